/*
 * Reads the session's and the station's settings into what text reports and raw printing need.
 * textReportContext fills titles, user and heading, the bold and listed-count switches, and two
 * callbacks that hold a reference to the session, so the context must not outlive it. The
 * embedded-query callback runs its line through the same run-time replacements and filter
 * condition as the report itself.
 */
#include "reports/reportsession.h"

#include "core/inifile.h"
#include "core/tfsdm.h"
#include "reports/rprrun.h"


namespace morvena::reports {

namespace {
// Only the text "1", blanks trimmed, turns a switch on; anything else, such as "yes" or "2", is
// off.
bool switchOn(const QString& value) { return value.trimmed() == u"1"; }
}  // namespace

QString titleLine2(TFSDM& sdm)
{
    // The file is read anew on every call.
    IniFile ini(sdm.installDir().path(QStringLiteral("Database.Ini")));
    ini.load();
    return ini.value(QStringLiteral("Rapor Tasarim"), QStringLiteral("Raporda Standart Unvan2"));
}

TextReportContext textReportContext(TFSDM& sdm, const QString& templateName, const QString& title,
                                    const FilterCondition& condition, const QDate& today, const QTime& now)
{
    TextReportContext c;
    c.templateName = templateName;
    c.title = title;
    c.filterSummary = condition.summary;
    c.titleLine2 = titleLine2(sdm);
    c.userCode = sdm.session().CurrentUserCode;
    const QString dbName = sdm.DB().dataSourceName();
    c.reportHeading = sdm.ReadConfig(QStringLiteral("Rapor Baslik"), dbName, dbName);
    c.today = today;
    c.now = now;
    c.boldByFontField = switchOn(sdm.ReadPcConfig(QStringLiteral("Printer"), QStringLiteral("FONT Alanina Göre Koyu Yaz"), QStringLiteral("0")));
    // The bold codes are read as integers; a setting that is not a number gives 0.
    c.boldOnCode = sdm.ReadPcConfig(QStringLiteral("Printer"), QStringLiteral("Dos Çıktısında Koyu Yazı Modu"), QStringLiteral("71")).toInt();
    c.boldOffCode =
        sdm.ReadPcConfig(QStringLiteral("Printer"), QStringLiteral("Dos Çıktısında Koyu Yazı Modu İptali"), QStringLiteral("72")).toInt();
    c.printListedCount = switchOn(sdm.ReadPcConfig(QStringLiteral("Rapor Ciktisi"), QStringLiteral("Listelenen Kismi Yazsin"), QStringLiteral("1")));
    // The condition and today are copied into the callback while sdm is held by reference; every
    // embedded line uses the report's day, not the moment it runs.
    c.embeddedQuery = [&sdm, condition, today](const QString& sqlLine) {
        const QString sql = runTimeSql(sqlLine, activePeriod(sdm), today);
        // The embedded line carries no values of its own before the condition goes in after each
        // of its WHERE keywords.
        const BoundSql bound = insertCondition(BoundSql{sql, {}}, condition);
        // A line that is not a query is executed with the bound values and yields empty report
        // data.
        if (!isQueryStatement(bound.sql)) {
            sdm.DB().exec(bound.sql, bound.params);
            return ReportData();
        }
        return queryReportData(sdm.DB(), bound.sql, bound.params);
    };
    c.translate = [&sdm](const QString& text) { return sdm.TranslateText(text); };
    return c;
}

RawPrintSettings rawPrintSettings(TFSDM& sdm)
{
    RawPrintSettings r;
    // A line count that is not a number reads as 0.
    r.linesPerPage = sdm.ReadPcConfig(QStringLiteral("Printer"), QStringLiteral("DOS Çıktı Satır Sayısı"), QStringLiteral("55")).toInt();
    r.condensed = switchOn(sdm.ReadPcConfig(QStringLiteral("Printer"), QStringLiteral("DOS Çıktısında Dar Yazı Komutu Gönder"), QStringLiteral("1")));
    r.finalFormFeed = switchOn(sdm.ReadPcConfig(QStringLiteral("Printer"), QStringLiteral("Sayfa Sonu Komutu Gonder"), QStringLiteral("1")));
    return r;
}

}  // namespace morvena::reports
