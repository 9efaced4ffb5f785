// Filling a payroll record from the card and the parameters.
#include "core/dates.h"
#include "core/tfsdm.h"
#include "currency/currencyrate.h"
#include "payroll/daycount.h"
#include "payroll/tfdm_internal.h"

namespace morvena::payroll {

namespace {

// Standard day lines spread over the counted weekdays and Sundays.
void splitDayLines(std::vector<DayLine>& lines, const PeriodDays& pd, const QHash<int, DayKind>& kinds)
{
    // Looks a line's kind up by its mesaiId. A kind missing from the map gives null, so that line
    // is counted with the other days below and its days are never overwritten.
    auto kindOf = [&](const DayLine& l) -> const DayKind* {
        auto it = kinds.constFind(l.mesaiId);
        return it == kinds.constEnd() ? nullptr : &*it;
    };
    // First pass: lines that are neither a normal nor a rest kind keep their own days, and those
    // days are taken off the weekdays left for the normal lines.
    double other = 0;
    for (const DayLine& l : lines) {
        const DayKind* k = kindOf(l);
        if (!k || (!k->isNormal() && !k->isRest()))
            other += l.gun;  // holidays, leave and the like
    }
    // Example: with 22 weekdays, a one-day holiday line and a two-day leave line give other = 3,
    // so each normal line gets 19.
    double weekdays = pd.weekdays;
    if (other > 0)
        weekdays -= other;
    double normalSum = 0;
    // Each normal line gets all the remaining weekdays, so two normal lines would both get 19.
    // Each rest line gets pd.restDays, and other lines stay as they are.
    for (DayLine& l : lines) {
        const DayKind* k = kindOf(l);
        if (k && k->isNormal()) {
            l.gun = weekdays;
            normalSum += l.gun;
        } else if (k && k->isRest()) {
            l.gun = pd.restDays;
        }
    }
    // Becomes negative only when a normal line exists and the other days exceed the weekdays, e.g.
    // 5 weekdays and 7 other days give -2. Normal lines then get pd.count, and every other line,
    // rest lines included, is set to 0.
    if (normalSum < 0) {
        for (DayLine& l : lines) {
            const DayKind* k = kindOf(l);
            l.gun = k && k->isNormal() ? pd.count : 0;
        }
    }
}

// Trims and upper-cases the code first, so " tl" counts as local. An empty or blank code also
// counts as local.
bool isLocalCurrency(const QString& code)
{
    const QString c = code.trimmed().toUpper();
    return c.isEmpty() || c == u"TL" || c == u"YTL";
}

}  // namespace

// Fills l.in.record in place from the card, the parameter record and the settings, and decides the
// day and addition lines the calculation will use. Nothing is saved here.
void TFDM::prepareRecord(Loaded& l)
{
    Payroll& p = l.in.record;
    const Card& c = l.in.card;
    const ParamRecord& prm = l.in.param;
    const PayrollSettings& s = l.in.settings;

    EmeklilikSaglikKontrol(p, prm, s);
    // Only a nonzero card amount replaces hayatsInd; a zero leaves the value the record already
    // had.
    if (c.hayatSigorta != 0)
        p.hayatsInd = c.hayatSigorta;

    // Wage in TL; a foreign wage needs the rate of its day.
    if (isLocalCurrency(c.ucretDvz)) {
        p.ucret = c.ucret;
    } else {
        // The rate's day is the first of the period, or the last with kurTarihi "AYINSONGUNU". A
        // card exit date replaces either one.
        const QDate first(p.yil, p.ay, 1);
        QDate rateDate = s.kurTarihi.trimmed() == u"AYINSONGUNU" ? LastOfMonth(first) : first;
        if (c.istenAyrilis.isValid())
            rateDate = c.istenAyrilis;
        const QString code = c.ucretDvz.trimmed().toUpper();
        const std::optional<double> rate = findCurrencyRate(sdm_.DB(), code, s.kurTipi, rateDate);
        // Without a rate, the thrown UserError stops preparation before any card field is copied
        // into the record.
        if (!rate)
            throw UserError(code + QStringLiteral(" için ") + rateDate.toString(QStringLiteral("dd.MM.yyyy"))
                            + QStringLiteral(" tarihli kur girilmemiş; döviz ücreti TL'ye çevrilemediği için bordro hazırlanmadı."));
        // Example: a wage of 1000 in a currency quoted at 30 becomes 30000.
        p.ucret = c.ucret * *rate;
    }

    p.dept = c.dept;
    p.unvanId = c.unvanId;
    p.hasUnvan = c.hasUnvan;
    p.iseGiris = c.iseGiris;
    p.istenAyrilis = c.istenAyrilis;
    p.sicilNo = c.sicilNo;
    p.ucretTip = c.ucretTipi;
    p.ucretStatu = c.ucretStatusu;
    p.adi = c.adi;
    p.soyadi = c.soyadi;
    p.sicilId = c.sicilId;
    // All three base day counts start from the parameter record's working days.
    p.sskEsasGun = p.calEsasGun = p.verEsasGun = prm.calGunu;

    applyPremiumRates(p, prm, c.isRetired());
    p.calGun = prm.calGunu;
    p.gvDilim1Y = prm.gvOran[0];
    p.gvDilim2Y = prm.gvOran[1];
    p.gvIndirim = prm.gvOzelIndirim;
    p.dvBinde = prm.damgaVergisi;
    // Runs after gvIndirim is set from gvOzelIndirim, so a returned disability deduction wins over
    // the special deduction.
    if (const std::optional<double> d = disabilityDeduction(c, prm, p.sskEsasGun))
        p.gvIndirim = *d;
    if (!s.sendikaDevrede)
        p.ekMuafiyet = 0;

    // Day lines: made once, from the period's standard lines.
    const PeriodDays pd = countPeriodDays(p.iseGiris, p.istenAyrilis, p.yil, p.ay, l.hasDayLines);
    // Day lines already stored for this payroll are kept as they are; outside batch runs the user
    // is told so.
    if (l.hasDayLines) {
        if (!batch)
            sdm_.ShowInfo(QStringLiteral("Bu Bordroya Ait Mesai Tanımları Olduğundan Yeniden Eklenmiyecektir"));
    } else {
        // Takes the period's standard lines from the run, and spreads them over the counted days
        // only when pd.split is set.
        l.in.dayLines = run().standardDayLines(prm.parametreId);
        if (pd.split)
            splitDayLines(l.in.dayLines, pd, run().dayKinds());
    }
    // Set in both branches, so the calculation always gets the period's counted days.
    l.in.periodDays = pd.count;

    // The period's standard additions, when the card's own are not used.
    if (!s.sicilEkleri) {
        // Additions already on the record are kept. The period's standard additions are appended
        // only when there are none, so they are never added twice.
        if (!l.in.additions.empty()) {
            if (!batch)
                sdm_.ShowInfo(QStringLiteral("Bu Bordroya Ait Ek Ücret Tanımları Olduğundan Yeniden Eklenmiyecektir"));
        } else {
            const std::vector<AdditionLine>& standard = run().periodAdditions(prm.parametreId);
            l.in.additions.insert(l.in.additions.end(), standard.begin(), standard.end());
        }
    }
}

// Loads the payroll, refuses a locked one, prepares it, calculates it in Normal mode and saves it,
// then runs the day check. All of this happens inside one write transaction, so a throw at any
// step leaves nothing saved.
RecalcReport TFDM::Parametreoku(int bordroId, DayCheck check)
{
    OwnRun scope(*this);
    RecalcReport report;
    inWriteTransaction([&] {
        Loaded l = load(bordroId);
        checkLock(l.in.record);
        prepareRecord(l);
        report = calculateAndSave(l, CalcMode::Normal, false);
        runDayCheck(report, check);
    });
    return report;
}

}  // namespace morvena::payroll
