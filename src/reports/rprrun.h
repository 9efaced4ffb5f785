#pragma once

#include "reports/reportdata.h"
#include "reports/rprcondition.h"
#include "reports/rprdefinition.h"

#include <QDate>
#include <QList>
#include <QString>

namespace morvena {
class Database;
class TFSDM;
}

namespace morvena::reports {

// Who may run user reports: the user's "Raporlara Giriş İzni" switch, the
// list right on the report when the menu reports are limited to it, and
// the feature password "Raporlama Şifresi". Throws UserError with the reason;
// false when the password was not given.
bool mayRunReport(TFSDM& sdm, const QString& name);

// What the query form hands to a run.
struct RprRunRequest {
    QList<FilterRow> rows;
    QString extra;  // "Ek Koşullar", free SQL of the user
    QString sortField;
    QString groupField;
};

struct RprRun {
    RprDefinition definition;  // the template carries the group field when asked
    BoundSql statement;        // as run
    bool query = true;         // false: executed as a command, nothing to print
    ReportData data;
    FilterCondition condition;  // also for the template's embedded queries
};

// The report time-out ("Raporlar" / "Zaman Asimi Suresi") on the
// connection while it lives; the previous one comes back after.
class ReportTimeout {
public:
    explicit ReportTimeout(TFSDM& sdm);
    ~ReportTimeout();
    ReportTimeout(const ReportTimeout&) = delete;
    ReportTimeout& operator=(const ReportTimeout&) = delete;

private:
    Database& db_;
    int previous_;
};

// The active period the replacements use: the session's, else the user's
// DONEM row.
ActivePeriod activePeriod(TFSDM& sdm);

// The statement of a definition with the filter rows, order and run-time
// replacements applied.
BoundSql preparedStatement(TFSDM& sdm, const RprDefinition& def, const RprRunRequest& request, const QDate& today,
                           FilterCondition* condition = nullptr);

// Builds and runs the statement with the report time-out: a SELECT is read
// into report data, anything else executed.
RprRun runRprDefinition(TFSDM& sdm, const RprDefinition& def, const RprRunRequest& request, const QDate& today);

// "&Menüye Ekle": appends title=name to the user report menu file.
QString addToUserMenu(TFSDM& sdm, const RprDefinition& def);
// The user report menu file of this station or user.
QString userMenuPath(TFSDM& sdm);
// Its items as (title, report name), in order.
QList<std::pair<QString, QString>> userMenuItems(TFSDM& sdm);

}  // namespace morvena::reports
