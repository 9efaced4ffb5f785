/*
 * Turns a parameter record's income-tax limits and rates into a tariff and computes tax on annual
 * cumulative bases slice by slice. monthTax takes a month's tax as the tax on the earlier months'
 * base plus this month's, less the tax on the earlier base alone, and splits the month's base at
 * the top bracket's lower limit; tariffLimitProblem is the matching save check.
 */
#include "payroll/taxtariff.h"

namespace morvena::payroll {

TaxTariff TaxTariff::of(const ParamRecord& p)
{
    TaxTariff t;
    for (int i = 0; i < 5; ++i) {
        const double limit = p.gvLimit[size_t(i)];
        // Rates number one more than the accepted limits: limits 100, 200, 0 keep two limits and
        // rates gvOran[0..2].
        if (limit <= 0 || (!t.limits_.empty() && limit <= t.limits_.back()))
            break;
        t.limits_.push_back(limit);
    }
    for (size_t i = 0; i <= t.limits_.size(); ++i)
        t.rates_.push_back(p.gvOran[i]);
    return t;
}

int TaxTariff::bracketOf(double base) const
{
    int b = 0;
    // A base equal to a limit lands in the upper bracket.
    while (b < int(limits_.size()) && base >= limits_[size_t(b)])
        ++b;
    return b;
}

double TaxTariff::taxOn(double base) const
{
    if (base <= 0)
        return 0;
    long double tax = 0;
    double lower = 0;
    for (size_t i = 0; i < rates_.size(); ++i) {
        const double upper = i < limits_.size() ? limits_[i] : base;
        if (base <= lower)
            break;
        const double slice = std::min(base, upper) - lower;
        if (slice > 0)
            tax += (long double)slice * rates_[i] / 100.0L;
        lower = upper;
    }
    return double(tax);
}

MonthTax monthTax(const TaxTariff& t, double prior, double base)
{
    MonthTax m;
    if (base <= 0) {
        m.rate1 = t.rateOf(t.bracketOf(std::max(prior, 0.0)));
        return m;
    }
    const double cum = prior + base;
    m.tax = t.taxOn(cum) - t.taxOn(prior);
    const int top = t.bracketOf(cum);
    const double lower = t.lowerLimitOf(top);
    // Limits 100, rates 15 and 20, prior 80, base 50: cum 130 gives base2 30 at 20 and base1 20 at
    // 15, tax 21 − 12 = 9.
    if (top > 0 && prior < lower) {
        // The top bracket's part apart, everything below it as the rest.
        m.base2 = cum - lower;
        m.rate2 = t.rateOf(top);
        m.base1 = base - m.base2;
        m.rate1 = t.rateOf(top - 1);
    } else {
        m.base1 = base;
        m.rate1 = t.rateOf(top);
    }
    return m;
}

QString tariffLimitProblem(const ParamRecord& p)
{
    bool ended = false;
    double previous = 0;
    for (int i = 0; i < 5; ++i) {
        const double limit = p.gvLimit[size_t(i)];
        const bool unused = limit <= 0 || limit <= previous;
        if (ended && limit > 0)
            return QStringLiteral("Gelir vergisi dilim sınırları artan sırada girilmelidir; boş bırakılan bir sınırdan "
                                  "sonra yeni sınır girilemez.");
        if (unused)
            ended = true;
        else
            previous = limit;
    }
    return {};
}

}  // namespace morvena::payroll
