// The calculation without a database: published payroll figures of several
// years, and the rules around them.
#include "core/rounding.h"
#include "core/sqlerror.h"
#include "lawfixtures.h"
#include "payroll/calculator.h"
#include "payroll/tfdm.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace morvena;
using namespace morvena::payroll;
using morvena::test::lawParams;

namespace {

// Ids under which the day kinds and addition kinds are stored in Definitions. monthly and the
// tests look the kinds up by these ids.
enum DayKindId { kNormal = 1, kRest = 2, kOvertime = 5, kPaidLeave = 6 };
enum AdditionId { kBonus = 1, kGarnishment = 2, kMeal = 3, kUnionFee = 4 };

// The day and addition kinds every test calculates with, built once. CalcInputs keeps pointers
// into these hashes, so they must outlive every input made from them.
struct Definitions {
    QHash<int, DayKind> days;
    QHash<int, AdditionKind> additions;
    Definitions()
    {
        days.insert(kNormal, {kNormal, QStringLiteral("NORMAL"), 1, 1, 1, 1, 1, 0});
        days.insert(kRest, {kRest, QStringLiteral("HAFTA TATİLİ"), 1, 1, 1, 1, 1, 0});
        // Overtime differs from the normal day only in its factor of 1.5. The paid-leave kind
        // differs only in its last value.
        days.insert(kOvertime, {kOvertime, QStringLiteral("FAZLA MESAI"), 1, 1, 1, 1, 1.5, 0});
        days.insert(kPaidLeave, {kPaidLeave, QStringLiteral("ÜCRETLİ YILLIK İZİN"), 1, 1, 1, 1, 1, 1});
        AdditionKind bonus{kBonus, QStringLiteral("PRİM"), 1, 1, 1, 1, 1};
        AdditionKind garnishment{kGarnishment, QStringLiteral("İCRA KESİNTİSİ"), 0, 0, 0, 0, -1};
        AdditionKind meal{kMeal, QStringLiteral("YEMEK"), 1, 1, 1, 1, 1};
        // The meal addition is a daily amount: 1,500 for a full month, scaled by the days worked
        // (see CardAdditionsAreWrittenEveryCalculation).
        meal.tutar = 1500;
        meal.gunluk = true;
        AdditionKind union_{kUnionFee, QStringLiteral("SENDİKA AİDATI"), 0, 0, 0, 0, -1};
        union_.tutar = 250;
        // The union fee is flagged as such, which lets the customer switch turn it into an
        // exemption instead of a line.
        union_.sendikaAidati = true;
        for (const AdditionKind& k : {bonus, garnishment, meal, union_})
            additions.insert(k.ekotoId, k);
    }
};

const Definitions& definitions()
{
    // A function-local static is built on first use and lives until exit. This keeps the pointers
    // that monthly stores valid after it returns.
    static const Definitions d;
    return d;
}

// A prepared payroll of a gross monthly wage for a whole month.
CalcInputs monthly(const ParamRecord& p, int month, double wage, double days = 30)
{
    CalcInputs in;
    in.param = p;
    in.dayKinds = &definitions().days;
    in.additionKinds = &definitions().additions;
    // Each day kind's coefficient is copied into the parameter coefficients, so the parameter side
    // agrees with the kind definitions.
    for (int k : {kNormal, kRest, kOvertime, kPaidLeave})
        in.paramCoefficients[k] = {definitions().days.value(k).katsayi};
    // A single day line of the normal kind holds every worked day. Part months pass fewer days
    // here.
    in.dayLines = {{0, kNormal, days, 0}};
    in.card.sicilId = 1;
    in.card.agHesapla = true;
    in.card.sigortaStatusu = QStringLiteral("NORMAL");
    Payroll& r = in.record;
    r.bordroId = 1;
    r.sicilId = 1;
    r.yil = p.yil;
    r.ay = month;
    r.ucret = wage;
    r.ucretTip = QStringLiteral("BRUT");
    r.ucretStatu = QStringLiteral("AY");
    // All the base day counts come from the parameter's working days, so a part month changes only
    // the day line and, where a test sets it, periodDays.
    r.sskEsasGun = r.calEsasGun = r.verEsasGun = r.calGun = p.calGunu;
    // Premium rates are set on the record from the parameters before calculation. Tests that need
    // other rates, such as the retired-worker case, overwrite them afterwards.
    applyPremiumRates(r, p, false);
    r.dvBinde = p.damgaVergisi;
    // The minimum-wage tax base of each month, indexed 1 to 12, comes from that month's own law
    // parameters. This is how the exemptions follow a mid-year rise in the minimum wage.
    for (int m = 1; m <= 12; ++m)
        in.minimumWageBase[size_t(m)] = minimumWageTaxBase(lawParams(p.yil, m, m));
    return in;
}

CalcResult calc(const CalcInputs& in)
{
    // A default host, so any confirm or info callback the calculation uses stays unset.
    CalcHost host;
    return calculatePayroll(in, host);
}

// Months of one employee in order: the cumulative base and the carry-over
// follow from month to month as they do from stored payrolls.
std::vector<Payroll> year(int y, double wage, int months)
{
    std::vector<Payroll> out;
    // These are the values a stored payroll passes on to the next month: the cumulative tax base
    // and the two carry-overs of premium base.
    double prior = 0, carry1 = 0, carry2 = 0;
    for (int m = 1; m <= months; ++m) {
        CalcInputs in = monthly(lawParams(y, m, m), m, wage);
        in.priorBase = prior;
        in.prevCarry1 = carry1;
        in.prevCarry2 = carry2;
        const Payroll r = calc(in).record;
        // The cumulative base grows by both bracket parts of the month, whose sum the cumulative
        // test checks equals gvMatrah.
        prior += r.gvMatrah1 + r.gvMatrah2;
        // What is carried on is what was carried in less what was used. carry2 comes from the
        // one-month-old carry, and carry1 from this month's excess over the ceiling.
        carry2 = r.birAyOncDvr - r.birAyOncDvrKul;
        carry1 = r.artMatrah - r.artMatrahKul;
        out.push_back(r);
    }
    return out;
}

}  // namespace

TEST(PayrollLaw, PublishedMinimumWagePayslips)
{
    struct Case {
        int year, month;
        double gross, ssk, unemployment, taxBase, incomeTax, stamp, net, agi;
    };
    // The expected deductions are 14% and 1% of gross, rounded to cents. For 2024 that is 2,800.35
    // and 200.03, which gives a tax base of 20,002.50 - 2,800.35 - 200.03 = 17,002.12. With no
    // tax, that base is also the net.
    const Case cases[] = {
        // Before 2022: taxes withheld and the living allowance paid (single, no children).
        {2021, 1, 3577.50, 500.85, 35.78, 3040.87, 187.82, 27.15, 2825.90, 268.31},
        // From 2022: the minimum wage carries no income or stamp tax.
        {2022, 1, 5004.00, 700.56, 50.04, 4253.40, 0, 0, 4253.40, 0},
        {2022, 7, 6471.00, 905.94, 64.71, 5500.35, 0, 0, 5500.35, 0},
        {2023, 1, 10008.00, 1401.12, 100.08, 8506.80, 0, 0, 8506.80, 0},
        {2023, 7, 13414.50, 1878.03, 134.15, 11402.32, 0, 0, 11402.32, 0},
        {2024, 1, 20002.50, 2800.35, 200.03, 17002.12, 0, 0, 17002.12, 0},
        {2025, 1, 26005.50, 3640.77, 260.06, 22104.67, 0, 0, 22104.67, 0},
    };
    for (const Case& c : cases) {
        const Payroll r = calc(monthly(lawParams(c.year, c.month, c.month), c.month, c.gross)).record;
        // Labels failures with the period, for example 202407.
        SCOPED_TRACE(c.year * 100 + c.month);
        EXPECT_DOUBLE_EQ(r.aylikBrut, c.gross);
        EXPECT_DOUBLE_EQ(r.sskIsci, c.ssk);
        EXPECT_DOUBLE_EQ(r.issIsci, c.unemployment);
        EXPECT_DOUBLE_EQ(r.gvMatrah, c.taxBase);
        EXPECT_DOUBLE_EQ(r.gvToplam, c.incomeTax);
        EXPECT_DOUBLE_EQ(r.dvToplam, c.stamp);
        EXPECT_DOUBLE_EQ(r.agit, c.agi);
        EXPECT_DOUBLE_EQ(r.netUcret, c.net);
        EXPECT_DOUBLE_EQ(r.netOdenen, c.net);
        // The employee and employer shares must add up to the stored total in every case.
        EXPECT_DOUBLE_EQ(r.sskIsci + r.sskIsve, r.sskToplam);
    }
    // The employer's shares of the 2024 minimum wage.
    const Payroll r = calc(monthly(lawParams(2024), 1, 20002.50)).record;
    // These are 20.5% and 2% of 20,002.50, rounded to cents.
    EXPECT_DOUBLE_EQ(r.sskIsve, 4100.51);
    EXPECT_DOUBLE_EQ(r.issIsve, 400.05);
}

TEST(PayrollLaw, MinimumWageExemptionFollowsTheYearsBrackets)
{
    // 2023: the minimum wage's own cumulative base crosses 70,000 in August.
    const std::vector<Payroll> y2023 = year(2023, 13414.50, 12);
    // January to June use the first-half minimum wage: 8,506.80 × 15% = 1,276.02. July uses
    // 11,402.32 × 15% = 1,710.35. In August the minimum wage's cumulative base goes from 62,443.12
    // to 73,845.44, so 7,556.88 is taxed at 15% and 3,845.44 at 20%, giving 1,902.62. After that,
    // 11,402.32 × 20% = 2,280.46.
    const double expected2023[] = {1276.02, 1276.02, 1276.02, 1276.02, 1276.02, 1276.02,
                                   1710.35, 1902.62, 2280.46, 2280.46, 2280.46, 2280.46};
    for (int m = 0; m < 12; ++m)
        EXPECT_DOUBLE_EQ(y2023[size_t(m)].gvIstisna, expected2023[m]) << "2023/" << m + 1;
    // 2024 at the minimum wage: the exemption always equals the tax.
    const std::vector<Payroll> y2024 = year(2024, 20002.50, 12);
    // Six months of 17,002.12 make 102,012.72. July puts 7,987.28 at 15% and 9,014.84 at 20%,
    // giving 3,001.06. From August on, 17,002.12 × 20% = 3,400.42.
    const double expected2024[] = {2550.32, 2550.32, 2550.32, 2550.32, 2550.32, 2550.32,
                                   3001.06, 3400.42, 3400.42, 3400.42, 3400.42, 3400.42};
    for (int m = 0; m < 12; ++m) {
        EXPECT_DOUBLE_EQ(y2024[size_t(m)].gvIstisna, expected2024[m]) << "2024/" << m + 1;
        EXPECT_DOUBLE_EQ(y2024[size_t(m)].gvToplam, 0) << "2024/" << m + 1;
        EXPECT_DOUBLE_EQ(y2024[size_t(m)].netUcret, 17002.12) << "2024/" << m + 1;
    }
}

TEST(PayrollLaw, CumulativeTaxOfAHigherWage)
{
    // 2024, 50,000 gross: the base crosses 110,000 in March and 230,000 in June.
    const std::vector<Payroll> r = year(2024, 50000, 8);
    // Each month's base is 50,000 - 7,000 - 500 = 42,500. January tax is 6,375 at 15%. The net is
    // 42,500 - 6,375 + 2,550.32 exemption - 227.68 stamp = 38,447.64.
    const double net[] = {38447.64, 38447.64, 37572.64, 36322.64, 36322.64, 34572.64, 33798.38, 34197.74};
    const double tax[] = {6375, 6375, 7250, 8500, 8500, 10250, 11475, 11475};
    for (int m = 0; m < 8; ++m) {
        EXPECT_DOUBLE_EQ(r[size_t(m)].netUcret, net[m]) << m + 1;
        // gvToplamIndsiz is the tax before the minimum-wage exemption, so it shows the brackets
        // alone.
        EXPECT_DOUBLE_EQ(r[size_t(m)].gvToplamIndsiz, tax[m]) << m + 1;
        // The stamp tax stays the same every month. 50,000 at 7.59 per thousand is 379.50, less
        // the minimum wage's 151.82.
        EXPECT_DOUBLE_EQ(r[size_t(m)].dvToplam, 227.68) << m + 1;
        EXPECT_DOUBLE_EQ(r[size_t(m)].gvMatrah1 + r[size_t(m)].gvMatrah2, r[size_t(m)].gvMatrah) << m + 1;
    }
    // March: the part above 110,000 at 20%, the rest at 15%.
    EXPECT_DOUBLE_EQ(r[2].gvMatrah2, 17500);
    EXPECT_DOUBLE_EQ(r[2].gvDilim2Y, 20);
    // The cumulative base before March is 85,000. 110,000 - 85,000 leaves 25,000 at 15%, and the
    // other 17,500 at 20%, making 7,250.
    EXPECT_DOUBLE_EQ(r[2].gvMatrah1, 25000);
    EXPECT_DOUBLE_EQ(r[2].gvDilim1Y, 15);
    EXPECT_DOUBLE_EQ(r[2].kumDevir, 85000);
}

TEST(PayrollLaw, LivingAllowanceBefore2022)
{
    // 2021 still pays the allowance. The card asks for a non-working spouse and three children.
    CalcInputs in = monthly(lawParams(2021), 1, 3577.50);
    in.card.agiEs = true;
    in.card.agiCck = 3;
    const Payroll r = calc(in).record;
    EXPECT_DOUBLE_EQ(r.agiOran, 80);  // 50 + 10 spouse + 7.5 + 7.5 + 5
    // 3,577.50 × 80% × 15% = 429.30.
    EXPECT_DOUBLE_EQ(r.agit, 429.30);
    EXPECT_DOUBLE_EQ(r.gvToplam, 456.13 - 429.30);
    // Switching the card's calculation flag off removes the allowance entirely.
    in.card.agHesapla = false;
    EXPECT_DOUBLE_EQ(calc(in).record.agit, 0);
    // From 2022 there is no allowance, whatever the card says.
    CalcInputs now = monthly(lawParams(2024), 1, 30000);
    now.card.agiEs = true;
    EXPECT_DOUBLE_EQ(calc(now).record.agit, 0);
}

TEST(PayrollLaw, PartMonthAndRetiredWorkers)
{
    // Joined on 15 January 2024: 17 days, floor and exemptions for 17 days.
    CalcInputs in = monthly(lawParams(2024), 1, 20002.50, 17);
    // periodDays is set to the same 17 days as the day line, so the floor and the exemptions are
    // prorated too.
    in.periodDays = 17;
    Payroll r = calc(in).record;
    EXPECT_DOUBLE_EQ(r.sskGun, 17);
    // 20,002.50 × 17 / 30 = 11,334.75. Being exactly the prorated minimum wage, it carries no
    // income or stamp tax.
    EXPECT_DOUBLE_EQ(r.mKazanc, 11334.75);
    EXPECT_DOUBLE_EQ(r.sskMatrah, 11334.75);
    EXPECT_DOUBLE_EQ(r.gvToplam, 0);
    EXPECT_DOUBLE_EQ(r.dvToplam, 0);
    // 11,334.75 - 1,586.87 (14%) - 113.35 (1%) = 9,634.53.
    EXPECT_DOUBLE_EQ(r.netUcret, 9634.53);

    // A retired worker: support premium, no unemployment insurance.
    in = monthly(lawParams(2024), 1, 30000);
    in.card.sigortaStatusu = QStringLiteral("EMEKLI");
    // The retired worker's rates are set by hand after monthly, because monthly applied the normal
    // rates.
    in.record.sskIsciY = 7.5;
    in.record.sskIsveY = in.record.sskIsveYUizn = 22.5;
    in.record.issIsciY = in.record.issIsvY = 0;
    r = calc(in).record;
    EXPECT_DOUBLE_EQ(r.sskIsci, 2250);
    EXPECT_DOUBLE_EQ(r.issIsci, 0);
    EXPECT_DOUBLE_EQ(r.issizlikToplam, 0);
    // The base is 30,000 - 2,250 = 27,750. At 15% that is 4,162.50, less the minimum wage's
    // exemption.
    EXPECT_DOUBLE_EQ(r.gvToplam, 4162.50 - 2550.32);
    EXPECT_DOUBLE_EQ(r.dvToplam, 227.70 - 151.82);
    EXPECT_DOUBLE_EQ(r.netUcret, 30000 - 2250 - 1612.18 - 75.88);
}

TEST(PayrollLaw, NetWageIsGrossedUp)
{
    // The three targets include the 2024 minimum-wage net. The search must land within about one
    // kuruş of each target.
    for (double net : {17002.12, 30000.0, 100000.0}) {
        CalcInputs in = monthly(lawParams(2024), 1, net);
        in.record.ucretTip = QStringLiteral("NET");
        const Payroll r = calc(in).record;
        EXPECT_NEAR(r.netUcret, net, 0.011) << net;
        EXPECT_GT(r.aylikBrut, net);
    }
    // A zero net target gives a zero gross, never a division by zero.
    CalcInputs zero = monthly(lawParams(2024), 1, 0);
    zero.record.ucretTip = QStringLiteral("NET");
    const Payroll r = calc(zero).record;
    EXPECT_DOUBLE_EQ(r.aylikBrut, 0);
    EXPECT_TRUE(std::isfinite(r.netUcret));
}

TEST(PayrollLaw, CeilingAndCarryOverOfPremiumBases)
{
    const ParamRecord p = lawParams(2024);
    const double T = p.sskTavan;  // 150,018.75
    // December: a bonus takes the base 40,000 over the ceiling.
    CalcInputs dec = monthly(p, 12, 120000);
    // The bonus is chosen to bring the month exactly 40,000 over the ceiling.
    dec.additions = {{0, kBonus, T - 120000 + 40000, 0}};
    Payroll d = calc(dec).record;
    EXPECT_DOUBLE_EQ(d.sskMatrah, T);
    EXPECT_DOUBLE_EQ(d.artMatrah, 40000);
    // January of the next year uses it to fill its gap under the ceiling.
    ParamRecord p25 = lawParams(2025);
    // The 2024 ceiling is kept for January 2025, so the gap under the ceiling is exactly 25,000.
    p25.sskTavan = T;
    CalcInputs jan = monthly(p25, 1, T - 25000);
    // Only the unused part of December's excess is carried in.
    jan.prevCarry1 = d.artMatrah - d.artMatrahKul;
    Payroll j = calc(jan).record;
    EXPECT_DOUBLE_EQ(j.birAyOncDvr, 40000);
    EXPECT_DOUBLE_EQ(j.birAyOncDvrKul, 25000);
    EXPECT_DOUBLE_EQ(j.sskMatrah, T);

    // Paid-leave days stay part of the base that is compared and set.
    CalcInputs leave = monthly(p, 3, 60000, 25);
    leave.dayLines.push_back({0, kPaidLeave, 5, 0});
    leave.prevCarry1 = 10000;
    Payroll l = calc(leave).record;
    // sskMatrahUizn holds the leave-day part of the base.
    EXPECT_DOUBLE_EQ(l.sskMatrahUizn, 10000);
    EXPECT_DOUBLE_EQ(l.sskMatrah, 70000);  // 50,000 + 10,000 leave + 10,000 carried
    EXPECT_DOUBLE_EQ(l.sskMatrahN, 60000);
    EXPECT_DOUBLE_EQ(l.birAyOncDvrKul, 10000);
    EXPECT_DOUBLE_EQ(l.uiGun, 5);
}

TEST(PayrollLaw, EmployerIncentiveKeepsTheSharesWhole)
{
    CalcInputs in = monthly(lawParams(2024), 1, 40000, 25);
    in.dayLines.push_back({0, kPaidLeave, 5, 0});
    // The law code alone sets the incentive at 100%. Its amount is 20.5% of the 2024 floor, and
    // the employer share stays whole once the amount is subtracted.
    in.card.ebKanun = QStringLiteral("05921");
    Payroll r = calc(in).record;
    EXPECT_EQ(r.sskIndOran, 100);
    EXPECT_DOUBLE_EQ(r.sskIndTutar, RoundCents(20.5 * 20002.5 / 100));
    EXPECT_DOUBLE_EQ(r.sskIsveIndsiz - r.sskIndTutar, r.sskIsve);
    EXPECT_DOUBLE_EQ(r.sskIsci + r.sskIsve, r.sskToplam);
    // The disability flag wins over the law code; a wrong percentage is reported.
    in.card.ozurluHesaplansin = true;
    in.card.ozurluOran = 50;
    EXPECT_EQ(calc(in).record.sskIndOran, 50);
    // Only the percentages that calculatePayroll accepts give an incentive. 75 gives none and
    // reports a message through the host's info callback.
    in.card.ozurluOran = 75;
    QStringList messages;
    CalcHost host;
    host.info = [&](const QString& s) { messages << s; };
    r = calculatePayroll(in, host).record;
    EXPECT_EQ(r.sskIndOran, 0);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().contains(QStringLiteral("Özürlü İndirimi")));
}

TEST(PayrollRules, ZeroDivisorsAndTheDayCheck)
{
    CalcInputs in = monthly(lawParams(2024), 1, 20002.5);
    // A zero working-day count must be reported and must not leave any division result infinite or
    // NaN.
    in.param.calGunu = 0;
    QStringList messages;
    CalcHost host;
    host.info = [&](const QString& s) { messages << s; };
    Payroll r = calculatePayroll(in, host).record;
    EXPECT_TRUE(messages.contains(QStringLiteral("Çalışma Gün ve Saatlerini Belirleyiniz")));
    for (double v : {r.gunlukBrut, r.saatlikBrut, r.netUcret, r.sskMatrah, r.gvToplam})
        EXPECT_TRUE(std::isfinite(v));
    in.param.calGunu = 30;
    // A zero calEsasGun must not make the daily wage infinite either.
    in.record.calEsasGun = 0;
    r = calculatePayroll(in, host).record;
    EXPECT_TRUE(std::isfinite(r.gunlukBrut));

    // More than 30 days: yes stops, no goes on with 31.
    CalcInputs many = monthly(lawParams(2024), 1, 20002.5, 31);
    CalcHost yes;
    // confirm's answer decides the outcome: true raises UserError, false keeps the 31 days.
    yes.confirm = [](const QString&) { return true; };
    EXPECT_THROW(calculatePayroll(many, yes), UserError);
    CalcHost no;
    no.confirm = [](const QString&) { return false; };
    EXPECT_DOUBLE_EQ(calculatePayroll(many, no).record.sskEsasGun, 31);
}

TEST(PayrollRules, CardAdditionsAreWrittenEveryCalculation)
{
    CalcInputs in = monthly(lawParams(2024), 1, 30000, 20);
    // The card lists the meal (3) and the union fee (4). The typed meal line with id 7 is replaced
    // by the card's, and the garnishment line with id 8 is kept and listed first.
    in.card.ekKesinti = QStringLiteral(",3,4,");
    in.additions = {{7, kMeal, 999, 0}, {8, kGarnishment, 2000, 0}};  // a hand-made meal line is replaced
    CalcResult res = calc(in);
    ASSERT_EQ(res.additions.size(), 3u);
    EXPECT_EQ(res.additions[0].id, 8);
    EXPECT_EQ(res.additions[1].ekId, kMeal);
    EXPECT_DOUBLE_EQ(res.additions[1].tutar, 1000);  // 1,500 for 20 of 30 days
    EXPECT_EQ(res.additions[2].ekId, kUnionFee);
    // The meal adds 1,000, the garnishment takes 2,000 and the union fee takes 250.
    EXPECT_DOUBLE_EQ(res.record.ekKazanc, 1000 - 2000 - 250);
    // With the customer switch the union fee is an exemption, not a line.
    in.settings.kestrana = true;
    res = calc(in);
    EXPECT_EQ(res.additions.size(), 2u);
    EXPECT_DOUBLE_EQ(res.record.ekMuafiyet, 250);
}

TEST(PayrollRules, PensionAndHealthLimitsRoundAsTheSessionRounds)
{
    PayrollSettings s;
    s.lifeInsuranceAsPension = s.extraReliefAsHealth = true;
    ParamRecord prm;
    prm.sskTaban = 20000;
    Payroll p;
    // The limit is compared after rounding to amountDecimals. 1,234.567 becomes 1,234.57 at two
    // decimals, below 1,234.9, so it throws. It becomes 1,235 at zero decimals, which is enough.
    p.aylikBrut = 12345.67;  // pension limit 10 %: 1234.567
    p.hayatsInd = 1234.9;
    s.amountDecimals = 2;
    EXPECT_THROW(EmeklilikSaglikKontrol(p, prm, s), UserError);  // over 1234.57
    s.amountDecimals = 0;
    EXPECT_NO_THROW(EmeklilikSaglikKontrol(p, prm, s));  // within 1235
}
