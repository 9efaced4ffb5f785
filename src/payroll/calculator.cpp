/*
 * Calculates one payroll from its inputs and returns the record together with its addition lines.
 * run works on copies of the input record and additions and runs the cycle of steps A to E twice,
 * the second time with the premium days found by the first. It then caps the SGK and unemployment
 * bases, derives the premiums, the employer incentive, stamp tax and income tax with the
 * minimum-wage exemptions, and the net. nettenBrut grosses a net wage up by repeated calls to
 * bruttenNet. The host receives the messages and confirmations.
 */
#include "payroll/calculator.h"

#include "core/rounding.h"
#include "core/sqlerror.h"
#include "core/turkish.h"

#include <QLocale>
#include <cmath>

namespace morvena::payroll {

namespace {

double r2(double x) { return RoundCents(x); }
void capAt(double& x, double y) { x = std::min(x, y); }
void raiseTo(double& x, double y) { x = std::max(x, y); }

// Wage types and durations are compared without case or Turkish letters.
QString plain(const QString& s)
{
    // Only Ü, Ğ and İ are replaced after upper-casing; letters such as Ş or Ç stay as they are.
    QString t = turkishUpper(s.trimmed());
    t.replace(u'Ü', u'U').replace(u'Ğ', u'G').replace(u'İ', u'I');
    return t;
}


// Totals over day lines: the earnings, the parts liable to SGK, unemployment, stamp tax and income
// tax, and the days counted.
struct EarningSums {
    double mKazanc = 0, ssk = 0, iss = 0, dv = 0, gv = 0, days = 0;
};

class Calculator {
public:
    Calculator(const CalcInputs& in, CalcHost& host) : in_(in), host_(host), r_(in.record), adds_(in.additions) {}

    CalcResult run();
    double bruttenNet(const Payroll& stored, double g, double K) const;

private:
    void cycle();
    void stepA();
    void stepB();
    void stepC();
    void stepD();
    void stepE();
    double nettenBrut(double w);
    // Fixed for the whole calculation; the net-to-gross solver asks for them
    // on every step, so each is worked out once.
    const TaxTariff& tariff() const;
    double weightedDays() const;
    double minimumWageExemptionFactor(double days) const;
    double fullMonthIncomeTaxExemption() const;
    EarningSums dayLineSums(bool paidLeave, double g, double h) const;
    bool exemptionYear() const { return r_.yil >= kMinimumWageExemptionFromYear; }

    const CalcInputs& in_;
    CalcHost& host_;
    // The copy leaves the inputs untouched, and the second cycle starts from the values the first
    // one wrote.
    Payroll r_;
    std::vector<AdditionLine> adds_;
    double normalDays_ = 0, leaveDays_ = 0;
    double addSsk_ = 0;  // SGK-liable part of the additions
    // Declared mutable so that const methods can fill these caches on first use.
    mutable std::optional<TaxTariff> tariff_;
    mutable std::optional<double> weightedDays_, fullMonthExemption_;
};

const TaxTariff& Calculator::tariff() const
{
    if (!tariff_)
        tariff_ = TaxTariff::of(in_.param);
    return *tariff_;
}

double Calculator::weightedDays() const
{
    if (weightedDays_)
        return *weightedDays_;
    // Each day line adds its days times each of its kind's coefficients; 10 days with coefficients
    // 1 and 0.5 add 15. Kinds without coefficients in these parameters add nothing.
    long double d = 0;
    for (const DayLine& l : in_.dayLines) {
        auto it = in_.paramCoefficients.constFind(l.mesaiId);
        if (it == in_.paramCoefficients.constEnd())
            continue;
        for (double k : *it)
            d += (long double)k * l.gun;
    }
    weightedDays_ = double(d);
    return *weightedDays_;
}

EarningSums Calculator::dayLineSums(bool paidLeave, double g, double h) const
{
    EarningSums s;
    for (const DayLine& l : in_.dayLines) {
        auto found = in_.dayKinds->constFind(l.mesaiId);
        if (found == in_.dayKinds->constEnd())
            continue;
        const DayKind* kind = &*found;
        // A kind with uizn 1 is paid leave; each call sums either the paid-leave lines or all the
        // others.
        if ((kind->uizn == 1) != paidLeave)
            continue;
        auto it = in_.paramCoefficients.constFind(l.mesaiId);
        if (it == in_.paramCoefficients.constEnd())
            continue;  // kinds without a coefficient in these parameters do not count
        for (double k : *it) {
            // With 10 days, no hours, coefficient 1 and a daily gross of 500, the amount is 5000,
            // split into bases by the kind's factors. Days are counted once per coefficient.
            const long double amount = (long double)l.gun * k * g + (long double)l.saat * k * h;
            s.mKazanc += double(amount);
            s.ssk += double(kind->kSsk * amount);
            s.iss += double(kind->kIss * amount);
            s.dv += double(kind->kdVergi * amount);
            s.gv += double(kind->kVergi * amount);
            s.days += l.gun;
        }
    }
    return s;
}

// Step A: the month's gross, and the gross of net-amount additions.
void Calculator::stepA()
{
    // CostWage mode starts from grUcret instead of ucret.
    const double w = in_.mode == CalcMode::CostWage ? r_.grUcret : r_.ucret;
    const QString tip = plain(r_.ucretTip);
    const QString statu = plain(r_.ucretStatu);
    if (tip == u"NET") {
        double net = 0;
        for (const AdditionLine& a : adds_)
            if (in_.additionKinds && in_.additionKinds->contains(a.ekId))
                net += a.netTutar * in_.additionKinds->value(a.ekId).katsayi;
        // Net additions are grossed up as a difference. The wage alone and the wage plus the
        // additions scaled to a full month are both grossed up. The difference is scaled back to
        // sskEsasGun days: with 15 days, net 1000 counts as 2000 for a month, and half of the
        // gross difference is kept.
        if (in_.settings.nettenBrut && net > 0) {
            const double g1 = nettenBrut(w);
            const double d = r_.sskEsasGun != 0 ? r_.sskEsasGun : 30;
            const double g2 = nettenBrut(net * 30 / d + w);
            const double e = r_.sskEsasGun * (g2 - g1) / 30;
            // Spread the grossed-up difference over the net lines by their share.
            QHash<int, double> groups;
            double total = 0;
            for (const AdditionLine& a : adds_) {
                if (a.netTutar == 0 || !in_.additionKinds->contains(a.ekId))
                    continue;
                const double v = a.netTutar * in_.additionKinds->value(a.ekId).katsayi;
                groups[a.ekId] += v;
                total += v;
            }
            for (AdditionLine& a : adds_) {
                if (a.netTutar == 0 || !groups.contains(a.ekId))
                    continue;
                // A single group takes the whole difference. Otherwise each group takes its share
                // by net value: 300 and 700 of 1000 take 30% and 70%. Every line of a group
                // receives the whole group share.
                if (groups.size() == 1)
                    a.tutar = r2(e);
                else if (total != 0)
                    a.tutar = r2(e * groups.value(a.ekId) / total);
            }
        }
        r_.aylikBrut = nettenBrut(w);
    } else if (tip == u"BRUT") {
        // For a BRUT wage, AY is monthly, GUN is multiplied by calEsasGun, and SAAT also by the
        // hours per day.
        if (statu == u"AY")
            r_.aylikBrut = w;
        else if (statu == u"GUN")
            r_.aylikBrut = w * r_.calEsasGun;
        else if (statu == u"SAAT")
            r_.aylikBrut = w * r_.calEsasGun * in_.param.calSaati;
    }
    // Without working days, hours or calEsasGun, the daily and hourly gross keep their earlier
    // values, and no division by zero takes place.
    if (in_.param.calGunu == 0 || in_.param.calSaati == 0 || r_.calEsasGun == 0) {
        host_.info(QStringLiteral("Çalışma Gün ve Saatlerini Belirleyiniz"));
        return;
    }
    // A monthly gross of 30000 over 30 days and 7.5 hours gives 1000 a day and 133.33 an hour.
    r_.gunlukBrut = r_.aylikBrut / r_.calEsasGun;
    r_.saatlikBrut = r_.gunlukBrut / in_.param.calSaati;
}

double Calculator::nettenBrut(double w)
{
    const QString statu = plain(r_.ucretStatu);
    double t = w;
    if (statu == u"GUN")
        t = w * r_.calEsasGun;
    else if (statu == u"SAAT")
        t = w * r_.calEsasGun * in_.param.calSaati;
    double d = weightedDays();
    if (d == 0)
        d = 1;
    // The target net is scaled to the weighted days, with zero days taken as 1, and the result is
    // scaled back to 30 days.
    t = t * d / 30;
    if (t <= 0)
        return 0;  // nothing to gross up
    // Each step multiplies g by t/n, since (t-n)*g/n + g equals g*t/n. With t 1000, g 2000 and net
    // 1400, the next g is 1428.57. A net that is not positive doubles g. The search ends when the
    // net lies in [t, t+0.01); after 1000 steps it throws.
    double g = t / 0.5;
    for (int i = 0; i < 1000; ++i) {
        const double n = bruttenNet(in_.record, g, r_.kumDevir);
        if (n <= 0) {
            g *= 2;
            continue;
        }
        const double next = (t - n) * g / n + g;
        if (n - t >= 0 && n - t < 0.01)
            return r2(next * 30 / d);
        g = next;
    }
    throw UserError(QStringLiteral("Brut Ucret Bulunamıyor"));
}

double Calculator::minimumWageExemptionFactor(double days) const
{
    // Days as a share of a month, clamped to 0..30: 15 days give 0.5, and 45 give 1.
    return std::clamp(days, 0.0, 30.0) / 30.0;
}

// Tax of the minimum wage's cumulative base this month less last month's.
double Calculator::fullMonthIncomeTaxExemption() const
{
    if (fullMonthExemption_)
        return *fullMonthExemption_;
    const TaxTariff& tariff = this->tariff();
    double prior = 0;
    // Adds up the minimum-wage bases of the months before ay; index 0 is not used, and a month
    // outside 1..12 counts as zero.
    for (int m = 1; m < r_.ay && m <= 12; ++m)
        prior += in_.minimumWageBase[size_t(m)];
    const double month = r_.ay >= 1 && r_.ay <= 12 ? in_.minimumWageBase[size_t(r_.ay)] : 0;
    fullMonthExemption_ = tariff.taxOn(prior + month) - tariff.taxOn(prior);
    return *fullMonthExemption_;
}

double Calculator::bruttenNet(const Payroll& stored, double g, double K) const
{
    const ParamRecord& p = in_.param;
    double d = weightedDays();
    const double T = p.sskTavan;
    // c is the gross plus the carries used from the two previous months. The premium base is c
    // capped at T, or at T*d/30 when there are fewer than 30 weighted days; with T 30000 and 20
    // days the cap is 20000.
    const double c = g + stored.birAyOncDvrKul + stored.ikiAyOncDvrKul;
    // Retired cards pay only sgdp; other cards pay the sum of the five employee rates.
    const double rate = in_.card.isRetired() ? p.sgdp : p.sskAnalik + p.sskIsKaza + p.sskHastalik + p.sskMalulYas + p.issizlik;
    double b;
    if (d >= 30)
        b = c > T ? T : c;
    else
        b = c > T * d / 30 ? T * d / 30 : c;
    double h = g - rate * b / 100;
    if (in_.settings.bnSakatlik)
        h -= stored.gvIndirim;
    if (in_.settings.bnHayat)
        h -= stored.hayatsInd;
    if (in_.settings.bnEkMuafiyet)
        h -= stored.ekMuafiyet;
    const TaxTariff& tariff = this->tariff();
    // The tax is the tariff's difference over the cumulative base K, so slices already filled
    // earlier in the year are respected.
    const double tax = h > 0 ? tariff.taxOn(K + h) - tariff.taxOn(K) : 0;
    double stamp = g * stored.dvBinde / 1000;
    double incomeTax = tax;
    // Both exemptions are scaled by the share of the month, with zero weighted days counting as a
    // full month.
    if (exemptionYear()) {
        // The minimum wage's share of both taxes is not withheld.
        const double f = minimumWageExemptionFactor(d == 0 ? 30 : d);
        incomeTax = std::max(0.0, tax - fullMonthIncomeTaxExemption() * f);
        stamp = std::max(0.0, stamp - p.minimumWage() * stored.dvBinde / 1000 * f);
    }
    return g - rate * b / 100 - stamp - incomeTax;
}

// Step B: the card's standing additions, written again on every pass.
void Calculator::stepB()
{
    if (!in_.settings.sicilEkleri || in_.card.ekKesinti.trimmed().isEmpty() || !in_.additionKinds)
        return;
    QList<int> ids = in_.additionKinds->keys();
    std::sort(ids.begin(), ids.end());
    for (int id : ids) {
        const AdditionKind& k = in_.additionKinds->value(id);
        // ekKesinti holds ids between commas: id 7 matches only ",7,", so the first and last ids
        // need commas on both sides.
        if (k.iptal || !in_.card.ekKesinti.contains(u',' + QString::number(id) + u','))
            continue;
        // Lines of this id are removed first, so the second cycle replaces them instead of adding
        // copies.
        adds_.erase(std::remove_if(adds_.begin(), adds_.end(), [&](const AdditionLine& a) { return a.ekId == id; }),
                    adds_.end());
        double amount = k.tutar;
        // With tutar 100, maasOran 0.1 and aylikBrut 20000 the amount is 2100; if gunluk is set,
        // 15 days make it 1050.
        if (k.maasOran != 0)
            amount = r_.aylikBrut * k.maasOran + amount;
        if (k.gunluk)
            amount = r_.sskEsasGun * amount / 30;
        amount = r2(amount);
        // Under kestrana a union-dues kind becomes ekMuafiyet instead of a line. That value is
        // later taken off the tax base and added to the deductions.
        if (in_.settings.kestrana && k.sendikaAidati) {
            r_.ekMuafiyet = amount;
            continue;
        }
        adds_.push_back({0, id, amount, 0});
        host_.status(QStringLiteral("Bordro ID :") + QString::number(r_.bordroId) + QStringLiteral(" Eklenen :")
                     + QString::number(amount, 'g', QLocale::FloatingPointShortest));
    }
}

// Step C: earnings of the day lines and additions, and the bases.
void Calculator::stepC()
{
    double ek = 0, ekSsk = 0, ekIss = 0, ekDv = 0, ekGv = 0;
    for (const AdditionLine& a : adds_) {
        if (!in_.additionKinds || !in_.additionKinds->contains(a.ekId))
            continue;
        const AdditionKind& k = in_.additionKinds->value(a.ekId);
        // katsayi scales the amount, and each factor then takes the part liable to its premium or
        // tax.
        const double v = a.tutar * k.katsayi;
        ek += v;
        ekSsk += k.kSsk * v;
        ekIss += k.kIss * v;
        ekDv += k.kdVergi * v;
        ekGv += k.kVergi * v;
    }
    r_.ekKazanc = r2(ek);
    addSsk_ = ekSsk;

    const EarningSums normal = dayLineSums(false, r_.gunlukBrut, r_.saatlikBrut);
    double g = r_.gunlukBrut, h = r_.saatlikBrut;
    const double T = in_.param.sskTavan;
    // When normal earnings and additions already pass the ceiling and the setting is on,
    // paid-leave days are valued at T per calendar day.
    if (normal.ssk + ekSsk > T && in_.settings.paidLeaveFromCeiling && r_.calEsasGun != 0 && in_.param.calSaati != 0) {
        // Paid leave valued at the ceiling.
        g = T / r_.calEsasGun;
        h = T / r_.calEsasGun / in_.param.calSaati;
    }
    const EarningSums leave = dayLineSums(true, g, h);
    normalDays_ = normal.days;
    leaveDays_ = leave.days;

    // uiGun counts paid-leave days on every line whose kind is known, including kinds without
    // coefficients, which leave.days skips.
    double ui = 0;
    for (const DayLine& l : in_.dayLines)
        if (in_.dayKinds && in_.dayKinds->contains(l.mesaiId) && in_.dayKinds->value(l.mesaiId).uizn == 1)
            ui += l.gun;
    r_.uiGun = ui;

    r_.mKazanc = r2(normal.mKazanc + leave.mKazanc);
    r_.tKazanc = r_.ekKazanc + r_.mKazanc;
    r_.sskMatrahUcret = r2(normal.ssk);
    r_.sskMatrahEk = r2(ekSsk);
    r_.sskMatrahN = r2(normal.ssk + ekSsk);
    r_.sskMatrahUizn = r2(leave.ssk);
    r_.sskMatrah = r_.sskMatrahN + r_.sskMatrahUizn;
    r_.issMatrah = r2(normal.iss + ekIss + leave.iss);
    r_.dvMatrah = r2(normal.dv + ekDv + leave.dv);
    r_.gvMatrah = r2(normal.gv + ekGv + leave.gv);
}

// Step D: premium bases above the ceiling fill the two following months.
void Calculator::stepD()
{
    const double P2 = in_.prevCarry2, P1 = in_.prevCarry1;
    r_.ikiAyOncDvr = P2;
    r_.birAyOncDvr = P1;
    const double T = in_.param.sskTavan;
    // The paid-leave base is part of the month's base in every comparison.
    const double U = r_.sskMatrahUcret + r_.sskMatrahUizn;
    const double E = r_.sskMatrahEk;
    const double N = r_.sskMatrahN + r_.sskMatrahUizn;
    r_.artMatrah = r_.artMatrahKul = r_.ikiAyOncDvrKul = r_.birAyOncDvrKul = 0;
    auto setBase = [&](double v) {
        r_.sskMatrah = v;
        r_.issMatrah = v;
    };
    // The cases are tried in order. With T 30000, N 25000, P2 3000 and P1 4000, N+P2 is below T
    // and N+P2+P1 is above it, so all of P2 and 2000 of P1 are used and the base is T. When U
    // alone reaches T, the additions' base is carried forward and the base is capped later in run.
    if (U >= T) {
        if (E > 0)
            r_.artMatrah = E;
    } else if (N == T) {
        setBase(T);
    } else if (N > T) {
        r_.artMatrah = N - T;
        setBase(T);
    } else if (N + P2 == T) {
        r_.ikiAyOncDvrKul = P2;
        setBase(T);
    } else if (N + P2 > T) {
        r_.ikiAyOncDvrKul = T - N;
        setBase(T);
    } else if (N + P2 + P1 == T) {
        r_.ikiAyOncDvrKul = P2;
        r_.birAyOncDvrKul = P1;
        setBase(T);
    } else if (N + P2 + P1 > T) {
        r_.ikiAyOncDvrKul = P2;
        r_.birAyOncDvrKul = T - N - P2;
        setBase(T);
    } else {
        r_.ikiAyOncDvrKul = P2;
        r_.birAyOncDvrKul = P1;
        setBase(N + P2 + P1);
    }
}

// Step E: the minimum living allowance (paid until the minimum wage became tax free).
void Calculator::stepE()
{
    const PayrollSettings& s = in_.settings;
    // The allowance is a percentage: the card holder, plus the spouse, plus 7.5 each for the first
    // two children and 5 for each further child, up to agiMaxCocuk. 50 + 10 + 7.5 + 7.5 + 5 gives
    // 80.
    if (!exemptionYear() && s.agiHesapla && in_.card.agHesapla && r_.tKazanc > 0) {
        double p = s.agiKendisi;
        if (in_.card.agiEs)
            p += s.agiEsi;
        const int k = std::min(in_.card.agiCck, s.agiMaxCocuk);
        for (int c = 1; c <= k; ++c)
            p += c <= 2 ? 7.5 : 5;
        // agit is agiTutar times p% times agiGvOrani%; the multiplication and division by 12
        // cancel out.
        r_.agit = r2(in_.param.agiTutar * 12 * p / 100 * s.agiGvOrani / 100 / 12);
        r_.agiOran = p;
    }
    // Clears any value carried in the record whenever the allowance does not apply.
    if (exemptionYear() || !in_.card.agHesapla || r_.tKazanc == 0) {
        r_.agit = 0;
        r_.agiOran = 0;
    }
}

void Calculator::cycle()
{
    stepA();
    stepB();
    stepC();
    if (in_.settings.sskDevret)
        stepD();
    stepE();
}

CalcResult Calculator::run()
{
    const ParamRecord& p = in_.param;
    const Card& card = in_.card;
    // The year's earlier income-tax bases plus the card's kumulatifVM are the starting point of
    // this month's tax slices.
    const double prior = in_.priorBase + card.kumulatifVM;
    r_.kumDevir = prior;
    if (in_.settings.ekMaliyetGoster)
        r_.grUcret = card.ekMaliyet != 0 ? card.ekMaliyet : card.ucret;

    // The first cycle finds the day counts and sskEsasGun is set from them; the second cycle
    // recomputes everything that is scaled by days, such as daily additions and net additions.
    cycle();
    r_.sskEsasGun = normalDays_ + leaveDays_;
    if (in_.mode != CalcMode::KeepDays)
        r_.sskGun = in_.periodDays;
    cycle();

    const int days = int(normalDays_) + int(leaveDays_);
    // More than 30 days stops the calculation only if the host confirms; otherwise the calculation
    // continues.
    if (days > 30 && host_.confirm(QStringLiteral("SSK Esas Günü 30 Günden Fazla Olamaz ! ") + QString::number(days)))
        throw UserError(QStringLiteral("SSK Esas Günü 30 Günden Fazla Olamaz"));

    // f is the share of the month worked: 15 of 30 days gives 0.5, so the ceiling becomes 0.5T.
    const double f = p.calGunu != 0 ? r_.sskEsasGun / p.calGunu : r_.sskEsasGun / 30;
    const double u = leaveDays_ / 30;
    const double T = p.sskTavan, B = p.sskTaban;

    // SGK base between floor and ceiling.
    capAt(r_.sskMatrah, f == 0 ? T : f * T);
    if (leaveDays_ > 0)
        capAt(r_.sskMatrahUizn, T * u);
    if (in_.settings.sskTabanaYukselt)
        raiseTo(r_.sskMatrah, f * B);
    capAt(r_.sskMatrahUizn, T);
    r_.sskMatrah = r2(r_.sskMatrah);
    r_.sskMatrahUizn = r2(r_.sskMatrahUizn);
    // N is derived again so that N plus the paid-leave base equals the capped total.
    r_.sskMatrahN = r_.sskMatrah - r_.sskMatrahUizn;

    // Premiums, each in kuruş as paid.
    r_.sskIsciUizn = r2(r_.sskIsciY * r_.sskMatrahUizn / 100);
    r_.sskIsciN = r2(r_.sskIsciY * r_.sskMatrahN / 100);
    r_.sskIsci = r2(r_.sskIsciY * r_.sskMatrah / 100);
    r_.sskToplamUizn = r2((r_.sskIsciY + r_.sskIsveYUizn) * r_.sskMatrahUizn / 100);
    r_.sskToplamN = r2((r_.sskIsciY + r_.sskIsveY) * r_.sskMatrahN / 100);
    r_.sskToplam = r_.sskToplamN + r_.sskToplamUizn;
    r_.sskIsveIndsiz = r_.sskToplam - r_.sskIsci;
    r_.sskIsve = r_.sskToplam - r_.sskIsci;
    r_.sskIsveUizn = r_.sskToplamUizn - r_.sskIsciUizn;
    r_.sskIsveN = r_.sskToplamN - r_.sskIsciN;

    // Employer incentive: it lowers the employer's whole share, so the
    // employee and employer shares still add up to the total.
    auto apply = [&](int pct) {
        r_.sskIndOran = pct;
        r_.sskIndTutar = r2(f * (r_.sskIsveY * B / 100 * pct / 100));
        r_.sskIsve = std::max(0.0, r_.sskIsveIndsiz - r_.sskIndTutar);
        r_.sskToplam = r_.sskIsci + r_.sskIsve;
    };
    auto clear = [&] {
        r_.sskIndOran = 0;
        r_.sskIndTutar = 0;
    };
    // Disability comes first, then age, then law 5921. An invalid rate only reports the problem
    // and leaves the incentive fields as stored.
    if (card.ozurluHesaplansin) {
        if (card.ozurluOran == 50 || card.ozurluOran == 100)
            apply(card.ozurluOran);
        else
            host_.info(QStringLiteral(
                "Hata oluştu.İlgili Personelin Sicil Kartında Özürlü İndirimi için Girilen Oranı Kontrol Ediniz..."));
    } else if (card.yasHesaplansin) {
        if (QList<int>{20, 40, 60, 80, 100}.contains(card.yasOran))
            apply(card.yasOran);
        else
            host_.info(QStringLiteral(
                "Hata oluştu.İlgili Personelin Sicil Kartında Yaş İndirimi için Girilen Oranı Kontrol Ediniz..."));
    } else if (card.ebKanun.trimmed() == u"05921" || card.ebKanun.trimmed() == u"5921") {
        apply(100);
    } else {
        clear();
    }

    if (const std::optional<double> d = disabilityDeduction(card, p, r_.sskEsasGun))
        r_.gvIndirim = r2(*d);

    // Unemployment: the employee's share from the base before the floor.
    capAt(r_.issMatrah, f == 0 ? T : f * T);
    r_.issMatrah = r2(r_.issMatrah);
    // The employee share is taken before the base is raised to the floor, so the floor only raises
    // the total; the employer pays the difference.
    r_.issIsci = r2(r_.issIsciY * r_.issMatrah / 100);
    if (in_.settings.issTabanaYukselt)
        raiseTo(r_.issMatrah, r2(f * B));
    r_.issizlikToplam = r2((r_.issIsciY + r_.issIsvY) * r_.issMatrah / 100);
    r_.issIsve = r_.issizlikToplam - r_.issIsci;

    // Stamp tax; from 2022 the minimum wage's share is exempt.
    const double dayShare = minimumWageExemptionFactor(r_.sskEsasGun);
    const double stamp = r2(r_.dvMatrah * r_.dvBinde / 1000);
    // The exemption is the minimum wage's stamp tax times the share of the month, and never more
    // than the stamp tax itself.
    r_.dvIstisna = exemptionYear() ? std::min(stamp, r2(p.minimumWage() * r_.dvBinde / 1000 * dayShare)) : 0;
    r_.dvToplam = stamp - r_.dvIstisna;

    // Income tax, slice by slice over the year's cumulative base.
    r_.gvMatrah = std::max(0.0, r2(r_.gvMatrah - r_.hayatsInd - r_.ekMuafiyet - r_.gvIndirim - r_.sskIsci - r_.issIsci));
    const TaxTariff& tariff = this->tariff();
    const MonthTax mt = monthTax(tariff, prior, r_.gvMatrah);
    r_.gvMatrah1 = mt.base1;
    r_.gvDilim1Y = mt.rate1;
    r_.gvMatrah2 = mt.base2;
    r_.gvDilim2Y = mt.rate2;
    r_.kumDevir = prior;
    r_.gvToplamIndsiz = r2(mt.tax);
    // agit is capped by the tax, and the exemption takes at most what remains after agit.
    capAt(r_.agit, r_.gvToplamIndsiz);
    r_.gvIstisna = exemptionYear()
                       ? std::min(r2(fullMonthIncomeTaxExemption() * dayShare), r_.gvToplamIndsiz - r_.agit)
                       : 0;
    r_.gvToplam = std::max(0.0, r_.gvToplamIndsiz - r_.agit - r_.gvIstisna);

    // Deductions and net.
    r_.tKesinti = r_.gvToplam + r_.dvToplam + r_.sskIsci + r_.issIsci;
    if (in_.settings.kestrana)
        r_.tKesinti += r_.ekMuafiyet;
    r_.netUcret = r_.tKazanc - r_.tKesinti;
    // Each earlier debt is subtracted after the advance.
    r_.netOdenen = r_.netUcret - r_.oncekiAvans;
    for (double b : r_.oncekiBorc)
        r_.netOdenen -= b;
    if (in_.settings.yuvarlama) {
        for (double* v : {&r_.gvMatrah, &r_.netUcret, &r_.sskMatrah, &r_.sskIsci, &r_.issIsci, &r_.dvToplam, &r_.gvToplam,
                          &r_.netOdenen})
            *v = RoundCents(*v);
    }
    r_.netOdenen -= r_.yuvarlama;
    if (in_.mode == CalcMode::CostWage)
        r_.gNetOdenen = r_.netOdenen;
    // Sums and differences of kuruş amounts are stored in kuruş, without binary noise.
    for (double* v : {&r_.tKazanc, &r_.tKesinti, &r_.netUcret, &r_.netOdenen, &r_.gNetOdenen, &r_.sskMatrahN, &r_.sskToplam,
                      &r_.sskIsve, &r_.sskIsveN, &r_.sskIsveUizn, &r_.sskIsveIndsiz, &r_.issIsve, &r_.dvToplam, &r_.gvToplam,
                      &r_.gvIstisna, &r_.gvMatrah1, &r_.gvMatrah2})
        *v = std::round(*v * 100) / 100;
    return {r_, adds_};
}

}  // namespace

// Degrees 1 to 3 pick gvSakatlik[0..2]. Exactly 30 whole days give the full amount; otherwise the
// amount is pro rata, so 15 days give half.
std::optional<double> disabilityDeduction(const Card& card, const ParamRecord& p, double days)
{
    const QString degree = card.sakatlik.trimmed();
    if (degree != u"1" && degree != u"2" && degree != u"3")
        return std::nullopt;
    const double amount = p.gvSakatlik[size_t(degree.toInt() - 1)];
    return int(days) == 30 ? amount : amount / 30 * days;
}

double minimumWageTaxBase(const ParamRecord& p)
{
    const double gross = p.minimumWage();
    // The minimum wage less the employee SGK and unemployment premiums, each rounded to kuruş.
    return r2(gross - r2(gross * p.employeeSskRate() / 100) - r2(gross * p.issizlik / 100));
}

CalcResult calculatePayroll(const CalcInputs& in, CalcHost& host)
{
    if (!in.dayKinds || !in.additionKinds)
        throw UserError(QStringLiteral("Mesai ve ek tanımları yüklenmeden bordro hesaplanamaz."));
    Calculator c(in, host);
    return c.run();
}

void applyPremiumRates(Payroll& r, const ParamRecord& p, bool retired)
{
    // Retired cards pay sgdp rates and no unemployment premium.
    if (retired) {
        r.sskIsciY = p.sgdp;
        r.sskIsveY = p.sgdpV;
        r.sskIsveYUizn = p.sgdpV;
        r.issIsciY = 0;
        r.issIsvY = 0;
        return;
    }
    r.sskIsciY = p.employeeSskRate();
    r.sskIsveY = p.sskIsKazaV + p.sskMalulYasV + p.sskHastalikV + p.sskAnalikV;
    // Paid-leave days carry no occupational-accident premium.
    r.sskIsveYUizn = p.sskMalulYasV + p.sskHastalikV + p.sskAnalikV;
    r.issIsciY = p.issizlik;
    r.issIsvY = p.issizlikV;
}

}  // namespace morvena::payroll
