#pragma once

#include "payroll/payrollmodel.h"

#include <QString>
#include <vector>

namespace morvena::payroll {

// The income-tax tariff of a parameter record: brackets up to the first
// unused limit (0, or not above the one before), each above with its rate.
class TaxTariff {
public:
    static TaxTariff of(const ParamRecord& p);

    int bracketCount() const { return int(rates_.size()); }
    // 0-based bracket of an annual cumulative base.
    int bracketOf(double base) const;
    double rateOf(int bracket) const { return rates_[size_t(bracket)]; }
    double lowerLimitOf(int bracket) const { return bracket == 0 ? 0.0 : limits_[size_t(bracket - 1)]; }
    // Tax of an annual cumulative base, slice by slice.
    double taxOn(double base) const;

private:
    std::vector<double> limits_;
    std::vector<double> rates_;
};

// A month's income tax on its base given the base of the earlier months:
// the true tax, and the split of the base into the part taxed in the top
// bracket and the rest.
struct MonthTax {
    double tax = 0;
    double base1 = 0, rate1 = 0;  // below the top bracket (or all of it)
    double base2 = 0, rate2 = 0;  // in the top bracket when the month crosses a limit
};
MonthTax monthTax(const TaxTariff& t, double prior, double base);

// The save check of the brackets: an empty limit may only be followed by empty ones.
// Returns the message, or empty when the limits are fine.
QString tariffLimitProblem(const ParamRecord& p);

}  // namespace morvena::payroll
