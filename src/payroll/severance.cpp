// Notice and severance pay of a leaver.
#include "payroll/severance.h"

#include "core/rounding.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"

#include <algorithm>

namespace morvena::payroll {

namespace {

const QString kSection = QStringLiteral("HESAPLAMA");

// "6,6" and "1770.62" alike; an unreadable value keeps the default.
double number(TFSDM& sdm, const QString& key, double def, const QString& defText)
{
    // Passes defText as the default and turns commas into dots, so "6,6" gives 6.6; text that
    // still fails to parse returns the double def.
    QString v = sdm.ReadConfig(kSection, key, defText).trimmed();
    v.replace(u',', u'.');
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : def;
}

// A whole year (month) of service ends the day before its anniversary.
int wholeYears(const QDate& start, const QDate& end)
{
    int n = 0;
    // Counts anniversaries whose eve falls on or before end: an end three years to the day after
    // the start passes three eves and gives 3. The 200 cap bounds the loop.
    while (n < 200 && start.addYears(n + 1).addDays(-1) <= end)
        ++n;
    return n;
}

int wholeMonths(const QDate& start, const QDate& end)
{
    int n = 0;
    // Capped at 12; called from the year anniversary, so it counts months of the unfinished year.
    while (n < 12 && start.addMonths(n + 1).addDays(-1) <= end)
        ++n;
    return n;
}

// Tax of a cumulative base over contiguous bands: above the third limit the fourth rate.
double bandTax(double base, const SeveranceSettings& s)
{
    // With defaults, a base of 10000 gives 7800 × 15% = 1170 plus 2200 × 20% = 440, so 1610;
    // taxLimits[3] is never read.
    double tax = 0, lower = 0;
    for (int i = 0; i < 3 && base > lower; ++i) {
        const double upper = s.taxLimits[size_t(i)];
        tax += (std::min(base, upper) - lower) * s.taxRates[size_t(i)] / 100;
        lower = upper;
    }
    if (base > lower)
        tax += (base - lower) * s.taxRates[3] / 100;
    return tax;
}

}  // namespace

SeveranceSettings readSeveranceSettings(TFSDM& sdm)
{
    SeveranceSettings s;
    s.ceiling = number(sdm, QStringLiteral("Kidem Tazminati Tavani"), 1770.62, QStringLiteral("1770.62"));
    s.yearDays = int(number(sdm, QStringLiteral("Kidem Tazminati Yillik Gun Sayisi"), 365, QStringLiteral("365")));
    // A zero or negative count would divide by zero in the severance amount.
    if (s.yearDays <= 0)
        s.yearDays = 365;
    const char* const limits[] = {"180", "540", "1080", "1081"};
    const char* const days[] = {"14", "28", "42", "56"};
    const char* const taxLimits[] = {"7800", "19800", "44700", "44701"};
    const char* const rates[] = {"15", "20", "27", "35"};
    for (size_t i = 0; i < 4; ++i) {
        const QString l = QString::fromLatin1(limits[i]);
        // Keys end in the default limit text, e.g. "Ihbar Tazminati GUNU 180"; an unreadable value
        // keeps the struct's own default.
        s.noticeLimits[i] = int(number(sdm, QStringLiteral("Ihbar Tazminati GUNU ") + l, s.noticeLimits[i], l));
        s.noticeDays[i] = int(number(sdm, QStringLiteral("Ihbar Tazminati Gun Sayisi ") + l, s.noticeDays[i], QString::fromLatin1(days[i])));
        const QString n = QString::number(i + 1);
        s.taxLimits[i] = number(sdm, QStringLiteral("Ihbar Tazminati Gelir Vergisi") + n, s.taxLimits[i], QString::fromLatin1(taxLimits[i]));
        s.taxRates[i] = number(sdm, QStringLiteral("Ihbar Tazminati Gelir Vergisi") + n + QStringLiteral(" Oran"), s.taxRates[i],
                               QString::fromLatin1(rates[i]));
    }
    s.stampPerMille = number(sdm, QStringLiteral("Damga Vergisi Orani Binde"), 6.6, QStringLiteral("6,6"));
    s.useCardExitDate = sdm.ReadConfig(kSection, QStringLiteral("Hesaplamada IstenAyrilis Tarihini Kullan"), QStringLiteral("0")).trimmed()
                        == u"1";
    s.decimals = sdm.session().AmountDecimals;
    return s;
}

QString SeveranceResult::periodText() const
{
    return QStringLiteral("GUN SAYISI : %1 YIL- %2 AY- %3 GUN (%4 GUN)").arg(years).arg(months).arg(days).arg(serviceDays);
}

double noticeIncomeTax(double base, double amount, const SeveranceSettings& s)
{
    // With defaults, base 7000 and amount 1000 give bandTax(8000) = 1210 less bandTax(7000) =
    // 1050, so 160.
    return RoundAmount(bandTax(base + amount, s) - bandTax(base, s), s.decimals);
}

SeveranceResult computeSeverance(const SeveranceInput& in, const SeveranceSettings& s)
{
    SeveranceResult r;
    const QDate end = in.exit.addDays(-in.deductDays);
    // Both ends count, so a start equal to end is 1 day; an invalid date gives 0, which the check
    // below rejects.
    const qint64 service = in.start.isValid() && in.exit.isValid() ? in.start.daysTo(end) + 1 : 0;
    if (service <= 0)
        throw UserError(QStringLiteral("Hata.Girdiğiniz Değerleri Kontrol.Ediniz... Hizmet süresi bulunamadı: çıkış tarihi, "
                                       "giriş tarihinden ve düşülecek günlerden sonra olmalı."));
    r.serviceDays = int(service);
    r.years = wholeYears(in.start, end);
    const QDate anniversary = in.start.addYears(r.years);
    r.months = wholeMonths(anniversary, end);
    // Days run from the month anniversary to end inclusive: an end three years to the day after
    // the start, spanning a leap year, gives 3 years, 0 months, 1 day and 1097 service days.
    r.days = int(anniversary.addMonths(r.months).daysTo(end)) + 1;

    const auto amount = [&](double x) { return RoundAmount(x, s.decimals); };
    // The first limit at or above the service picks the days, else the fourth entry applies: 200
    // days gives 28 with defaults.
    r.noticeDays = s.noticeDays[3];
    for (size_t i = 0; i < 3; ++i)
        if (r.serviceDays <= s.noticeLimits[i]) {
            r.noticeDays = s.noticeDays[i];
            break;
        }
    // Monthly wage over 30, whatever the month's length.
    r.brutIhbar = amount((in.wage + in.noticeExtra) / 30 * r.noticeDays);
    r.ihbarGelir = noticeIncomeTax(in.taxBase, r.brutIhbar, s);
    r.ihbarDamga = amount(r.brutIhbar * s.stampPerMille / 1000);
    r.netIhbar = amount(r.brutIhbar - (r.ihbarGelir + r.ihbarDamga));

    // Below one whole year brutKidem stays 0, and so do its stamp and net.
    if (r.years > 0) {
        double w = in.wage + in.severanceExtra;
        if (in.useCeiling)
            w = std::min(w, s.ceiling);
        const qint64 afterAnniversary = anniversary.daysTo(end) + 1;
        // Each whole year earns one monthly wage, capped if asked, and the days after the
        // anniversary, end included, a yearDays share of it.
        r.brutKidem = amount(r.years * w + afterAnniversary * w / s.yearDays);
    }
    r.kidemDamga = amount(r.brutKidem * s.stampPerMille / 1000);
    r.netKidem = amount(r.brutKidem - r.kidemDamga);
    return r;
}

}  // namespace morvena::payroll
