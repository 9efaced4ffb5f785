#pragma once

#include "payroll/payrollmodel.h"
#include "payroll/taxtariff.h"

#include <QHash>
#include <functional>
#include <optional>
#include <vector>

namespace morvena::payroll {

// Everything one payroll's calculation reads, loaded beforehand so the
// calculation itself runs without the database.
struct CalcInputs {
    Payroll record;
    Card card;
    ParamRecord param;
    std::vector<DayLine> dayLines;
    std::vector<AdditionLine> additions;
    const QHash<int, DayKind>* dayKinds = nullptr;          // PMESAI by MOTOID
    QHash<int, std::vector<double>> paramCoefficients;      // PARAMMESAI of the record's parameters: MESAIID -> KATSAYI
    const QHash<int, AdditionKind>* additionKinds = nullptr;  // PEKLER by EKOTOID
    PayrollSettings settings;
    double priorBase = 0;    // income-tax bases of the earlier months of the year
    double prevCarry1 = 0;   // excess of the previous month still unused
    double prevCarry2 = 0;   // excess of the month before, still unused
    // Income-tax base of a month's minimum wage, by month 1..12 of the year.
    std::array<double, 13> minimumWageBase{};
    int periodDays = 30;
    CalcMode mode = CalcMode::Normal;
};

// What the calculation tells the user, and what it asks.
struct CalcHost {
    std::function<void(const QString&)> info = [](const QString&) {};
    std::function<bool(const QString&)> confirm = [](const QString&) { return true; };
    std::function<void(const QString&)> status = [](const QString&) {};
};

struct CalcResult {
    Payroll record;
    std::vector<AdditionLine> additions;  // the payroll's lines after the calculation
};

// The payroll calculation: gross pay, SGK and unemployment premiums with
// floor, ceiling and carry-over, cumulative income tax, stamp tax, the
// minimum-wage exemptions or the living allowance, deductions and net pay.
// Throws UserError where the calculation must stop.
CalcResult calculatePayroll(const CalcInputs& in, CalcHost& host);

// The income-tax deduction of a disabled employee (degree 1 to 3) for the
// premium days, whole for 30 days; none for other cards.
std::optional<double> disabilityDeduction(const Card& card, const ParamRecord& p, double days);

// Income-tax base of the minimum wage of a month: gross less the
// employee's SGK and unemployment premiums, each in kuruş.
double minimumWageTaxBase(const ParamRecord& p);

// Copies the month's premium rates of the parameter record into a payroll:
// a retired worker pays the social-security support premium only.
void applyPremiumRates(Payroll& r, const ParamRecord& p, bool retired);

}  // namespace morvena::payroll
