/*
 * Checks whether a user may run a report, builds the report's SQL and runs it, and maintains the
 * user's report menu file. runRprDefinition is the main path: it puts the group field into the
 * template and gets the statement from preparedStatement, which applies the filter condition, the
 * order and the run-time replacements based on activePeriod. Under a ReportTimeout it then reads a
 * query into ReportData or executes any other statement. addToUserMenu and userMenuItems share one
 * file of "title=name" lines, located by userMenuPath.
 */
#include "reports/rprrun.h"

#include "core/codepage.h"
#include "core/installdir.h"
#include "core/login.h"
#include "core/rights.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace morvena::reports {

bool mayRunReport(TFSDM& sdm, const QString& name)
{
    // The three checks run in order: the RAPORLAR flag, then the list right (only when the setting
    // is "1"; the default is "0"), then the feature password, whose result is returned.
    if (!UserFlag(sdm, QStringLiteral("RAPORLAR")))
        throw UserError(QStringLiteral("Raporlara Giriş Yetkiniz Yok..."));
    if (sdm.ReadConfig(QStringLiteral("Raporlar"), QStringLiteral("Menudeki Raporlar Liste Yetkisi Ile Sinirli"), QStringLiteral("0")) == u"1"
        && !HasRight(sdm, name, Right::Liste))
        throw UserError(name + QStringLiteral(" raporunu almaya yetkili degilsiniz."));
    return AskFeaturePassword(sdm, QStringLiteral("Raporlama Şifresi"));
}

// The previous time-out is captured before the configured one (default "300") is set. A
// non-numeric setting gives 0 through toInt.
ReportTimeout::ReportTimeout(TFSDM& sdm) : db_(sdm.DB()), previous_(sdm.DB().timeout())
{
    db_.setTimeout(sdm.ReadConfig(QStringLiteral("Raporlar"), QStringLiteral("Zaman Asimi Suresi"), QStringLiteral("300")).toInt());
}

// Restoring in the destructor means a local ReportTimeout also resets the connection when the
// query throws.
ReportTimeout::~ReportTimeout() { db_.setTimeout(previous_); }

ActivePeriod activePeriod(TFSDM& sdm)
{
    const Session& s = sdm.session();
    ActivePeriod p{s.ActiveMonth, s.ActiveYear, s.ActiveCompanyId};
    // The DONEM fallback runs when either month or year is zero and then replaces both. The
    // company is taken from the row only when the session has none. With no row, the zeros stay.
    if (p.month == 0 || p.year == 0) {
        const ResultSet r = sdm.DB().query(
            QStringLiteral("SELECT DONEMAY, DONEMYIL, FIRMAID FROM DONEM WHERE USERK = ? ORDER BY DONEMYIL DESC, DONEMAY DESC LIMIT 1"),
            {s.CurrentUserCode});
        if (!r.isEmpty()) {
            p.month = r.value(0, 0).toInt();
            p.year = r.value(0, 1).toInt();
            if (p.company == 0)
                p.company = r.value(0, 2).toInt();
        }
    }
    return p;
}

BoundSql preparedStatement(TFSDM& sdm, const RprDefinition& def, const RprRunRequest& request, const QDate& today,
                           FilterCondition* conditionOut)
{
    const FilterCondition condition = buildFilterCondition(def, request.rows, request.extra, today);
    if (conditionOut)
        *conditionOut = condition;
    const QStringList fields = def.fields();
    // Blank sort and group fields are skipped; the others must be among def.fields() after
    // trimming, compared case-insensitively.
    for (const QString& f : {request.sortField, request.groupField}) {
        if (!f.trimmed().isEmpty() && !fields.contains(f.trimmed(), Qt::CaseInsensitive))
            throw UserError(f + QStringLiteral(" raporun alanlarından biri değil."));
    }
    // The file's own text is rewritten first, so typed values never are.
    const QString sql = runTimeSql(withOrder(def.sql, request.sortField, request.groupField), activePeriod(sdm), today);
    return insertCondition(BoundSql{sql, {}}, condition);
}

RprRun runRprDefinition(TFSDM& sdm, const RprDefinition& def, const RprRunRequest& request, const QDate& today)
{
    RprRun run;
    run.definition = def;
    // The group caret is applied only to run.definition. preparedStatement still gets the original
    // def, whose SQL and fields are the same.
    if (!request.groupField.trimmed().isEmpty())
        run.definition.templateLines = withGroupField(def.templateLines, request.groupField.trimmed());
    run.statement = preparedStatement(sdm, def, request, today, &run.condition);
    run.query = isQueryStatement(run.statement.sql);
    // The time-out is set only after the statement is built, so it covers just the query or
    // command.
    const ReportTimeout timeout(sdm);
    if (run.query)
        run.data = queryReportData(sdm.DB(), run.statement.sql, run.statement.params);
    else
        sdm.DB().exec(run.statement.sql, run.statement.params);
    return run;
}

QString userMenuPath(TFSDM& sdm)
{
    QString name = sdm.session().UserMenuFileName;
    // The session's menu file name wins; otherwise one is named after the computer under "MNU/".
    if (name.isEmpty())
        name = QStringLiteral("MNU/") + SafeFileName(sdm.session().ComputerName) + QStringLiteral(".MNU");
    return sdm.installDir().path(name);
}

QString addToUserMenu(TFSDM& sdm, const RprDefinition& def)
{
    sdm.installDir().folder(QStringLiteral("MNU"));
    const QString path = userMenuPath(sdm);
    QFile f(path);
    if (!f.open(QIODevice::Append))
        throw UserError(QDir::toNativeSeparators(path) + QStringLiteral(" yazılamadı: ") + f.errorString());
    QString title = def.title.trimmed();
    if (title.isEmpty())
        title = def.name.trimmed();
    // An "=" in the title is blanked so that the line's first "=" still separates title from name
    // when userMenuItems reads it back. The name itself is written as it is.
    title.replace(u'=', u' ');
    f.write((title + u'=' + def.name.trimmed() + QStringLiteral("\r\n")).toUtf8());
    return path;
}

QList<std::pair<QString, QString>> userMenuItems(TFSDM& sdm)
{
    QList<std::pair<QString, QString>> items;
    QFile f(userMenuPath(sdm));
    // A missing or unreadable menu file gives an empty list.
    if (!f.open(QIODevice::ReadOnly))
        return items;
    for (QString line : decodeUtf8OrCp1254(f.readAll()).split(u'\n')) {
        line = line.trimmed();
        const int eq = line.indexOf(u'=');
        // Lines whose "=" is missing, first or last are skipped. The name keeps any later "=".
        if (eq > 0 && eq + 1 < line.size())
            items.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return items;
}

}  // namespace morvena::reports
