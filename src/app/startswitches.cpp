/*
 * Reads the start-up configuration into two places: session values on the data module's session,
 * and menu visibility switches returned as a MenuSwitches. A switch counts as on only when its
 * stored value is exactly "1". Rate keys go through intConfig, so a value that is not a whole
 * number falls back to its default. readStartSwitches also asks the active period for its lock
 * values partway through, so the period must be set up before it runs. birthdayCheck reads its own
 * switches, gets today's day and month from the database, counts employees whose birthday matches,
 * and asks the user only when there is at least one.
 */
#include "app/startswitches.h"

#include "app/activeperiod.h"
#include "core/rights.h"
#include "core/tfsdm.h"

namespace morvena {

namespace {

// A rate key holding something other than a whole number keeps its default.
int intConfig(TFSDM& sdm, const QString& key, int fallback)
{
    // The fallback is also passed as the default of ReadConfig, so a missing key yields it as
    // well; the value is trimmed first, so " 7 " gives 7 while "7%" fails and gives the fallback.
    bool ok = false;
    const int v = sdm.ReadConfig(QStringLiteral("Bordro"), key, QString::number(fallback)).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

}  // namespace

MenuSwitches readStartSwitches(TFSDM& sdm, ActivePeriod& period)
{
    Session& s = sdm.session();
    // The comparison is exact: "true", "on" or " 1" all count as off.
    auto on = [&sdm](const QString& section, const QString& key, const QString& fallback) {
        return sdm.ReadConfig(section, key, fallback) == u"1";
    };
    const QString bordro = QStringLiteral("Bordro"), menu = QStringLiteral("Menu");
    MenuSwitches m;
    // Read only so that its row exists.
    sdm.ReadConfig(bordro, QStringLiteral("Yuvarlamada Üst Limit"), QStringLiteral("1000"));
    s.QalV3Active = on(bordro, QStringLiteral("Cari Entegrasyonda QALV3 Aktif"), QStringLiteral("0"));
    m.shiftMenu = on(menu, QStringLiteral("Shift Zamanlari Menusu Gorunurlugu"), QStringLiteral("1"));
    m.humanResources = on(menu, QStringLiteral("Insan Kaynaklari Menusu Gorunurlugu"), QStringLiteral("1"));
    m.costMenu = on(menu, QStringLiteral("Sicilde Maliyet Menusu Gorunsun"), QStringLiteral("0"));
    period.readLockValues();
    s.LifeInsuranceAsPension = on(bordro, QStringLiteral("Hayat Sigorta Indirimi Alani Bireysel Emeklilik Olsun"), QStringLiteral("0"));
    s.ExtraReliefAsHealth = on(bordro, QStringLiteral("Ek Vergi Indirimi Alani Saglik Sigortasi Olsun"), QStringLiteral("0"));
    s.HealthPensionCombinedRate = intConfig(sdm, QStringLiteral("Saglik Bireysel Birarada Orani"), 10);
    s.HealthInsuranceRate = intConfig(sdm, QStringLiteral("Saglik Sigortasi Orani"), 5);
    s.PensionInsuranceRate = intConfig(sdm, QStringLiteral("Bireysel Sigortasi Orani"), 10);
    s.RemoteCompanyActive = on(QStringLiteral("Firma"), QStringLiteral("Uzak Aktif"), QStringLiteral("0"));
    m.vorsal = on(menu, QStringLiteral("Vorsal"), QStringLiteral("0"));
    // userMayPlan is read only when vorsal is on; otherwise it keeps its default of false.
    if (m.vorsal)
        m.userMayPlan = UserFlag(sdm, QStringLiteral("IKPY"));
    m.salaryReports = on(menu, QStringLiteral("Kestrana Raporlari"), QStringLiteral("0"));
    s.StopSaveOnWorkDayCheck = on(bordro, QStringLiteral("Calisma Gunu Kontrolunde Kaydetme Durdur"), QStringLiteral("0"));
    s.PaidLeaveFromCeiling = on(bordro, QStringLiteral("Ucretli Izinde Tavandan Hesapla"), QStringLiteral("0"));
    return m;
}

bool birthdayCheck(TFSDM& sdm)
{
    const QString system = QStringLiteral("Sistem");
    if (sdm.ReadConfig(system, QStringLiteral("Loginde Mail icin Dogum Gunu Kontrolu Yap"), QStringLiteral("0")) != u"1")
        return false;
    // The row has the day in column 0 and the month in column 1.
    const ResultSet today = sdm.DB().query(QStringLiteral("SELECT DAY(GETDATE()) AS GUN, MONTH(GETDATE()) AS AY"));
    if (today.isEmpty())
        return false;
    QString sql = QStringLiteral("SELECT COUNT(*) AS VARMI FROM PSICIL WHERE EMAIL <> '' ");
    if (sdm.ReadConfig(system, QStringLiteral("Sadece Calisan Personele Mail Gonder"), QStringLiteral("1")) == u"1")
        sql += QStringLiteral("AND CALISIYOR = 1 ");
    // The COALESCE turns a null SICILID into 0; a NULL in a NOT IN list would make the test
    // unknown for every employee and drop them all.
    sql += QStringLiteral("AND SICILID NOT IN (SELECT COALESCE(SICILID, 0) FROM PMAILSICIL WHERE GONDERILDI IS NULL OR GONDERILDI = 1) "
                          "AND MONTH(DOGUMTARIHI) = ? AND DAY(DOGUMTARIHI) = ?");
    // The binding order is month (column 1) then day (column 0), matching the placeholders
    // MONTH(...) = ? AND DAY(...) = ?. A count of zero, or a non-positive result, skips the
    // question.
    if (sdm.SqlValue(sql, {today.value(0, 1), today.value(0, 0)}) <= 0)
        return false;
    return sdm.AskYesNo(QStringLiteral("Doğum Günü Bugün Olan Personeller Tespit Edildi.Otomatik Mail Gönderim Formu Açılsınmı?"));
}

}  // namespace morvena
