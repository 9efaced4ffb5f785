// The SQL helpers of the shared data module.
#include "core/counters.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"

namespace morvena {

namespace {
const QString kQueryFailed = QStringLiteral("Query Calismadi");
const QString kConnectionMark = QStringLiteral("Bağlantı ");
}  // namespace

// Case-sensitive, and indexOf finds the first occurrence anywhere: "  SELECT" matches at 2,
// lower-case "select" never matches, and "INSERT INTO t SELECT ..." finds it at 14 and is run as a
// statement.
bool TFSDM::isQueryText(const QString& sql)
{
    // Upper-case "SELECT" starting at the first, second or third character.
    const int at = sql.indexOf(QLatin1String("SELECT"));
    return at >= 0 && at <= 2;
}

// A setting that is not a number, or is negative, falls back to 300 seconds; the read may itself
// show an error message.
int TFSDM::helperTimeout()
{
    bool ok = false;
    const int s = ReadConfig(QStringLiteral("Raporlar"), QStringLiteral("Zaman Asimi Suresi"), QStringLiteral("300")).toInt(&ok);
    return ok && s >= 0 ? s : 300;
}

// Queries land in the shared q result with errors dropped; other statements are traced when
// SqlTraceActive, and their row count is stored; a failure goes only to status panel 0 and leaves
// the earlier row count in place.
void TFSDM::ExecSql(const QString& sql, const QVariantList& params)
{
    BusyScope busy(*prompter_);
    ResultSet& q = work(Work::q);
    if (isQueryText(sql)) {
        try {
            db_->setTimeout(0);
            q = db_->query(sql, params);
        } catch (const UserError&) {
            q = ResultSet();  // a failing query is ignored here
        }
        return;
    }
    try {
        if (session_.SqlTraceActive)
            WriteSqlTrace(sql);
        db_->setTimeout(0);
        rowsAffected_ = db_->exec(sql, params);
    } catch (const UserError& e) {
        ShowStatus(e.message(), 0);
    }
}

void TFSDM::OpenSharedQuery(const QString& sql, Work w, const QVariantList& params)
{
    BusyScope busy(*prompter_);
    // Only q to q4 get the configured timeout; every other work result runs with 0, as ExecSql
    // does.
    const bool withTimeout = w == Work::q || w == Work::q2 || w == Work::q3 || w == Work::q4;
    ResultSet& target = work(w);
    if (isQueryText(sql)) {
        try {
            db_->setTimeout(withTimeout ? helperTimeout() : 0);
            target = db_->query(sql, params);
        } catch (const UserError& e) {
            target = ResultSet();
            const QString msg = e.message();
            // For q, a message containing the connection mark closes the connection; other work
            // results show the failure in an info box instead.
            if (w == Work::q) {
                if (msg.contains(kConnectionMark))
                    db_->close();
                else
                    ReportError(TranslateText(kQueryFailed) + QStringLiteral(" : ") + msg);
                ReportError(msg);
            } else {
                ShowInfo(TranslateText(kQueryFailed) + QStringLiteral(" : ") + msg);
            }
        }
        return;
    }
    // The trace is written before execution, so statements that then fail are traced too.
    if (session_.SqlTraceActive)
        WriteSqlTrace(sql);
    try {
        db_->setTimeout(withTimeout ? helperTimeout() : 0);
        rowsAffected_ = db_->exec(sql, params);
    } catch (const SqlError& e) {
        if (w != Work::q)
            throw;
        ReportError(e.message() + u' ' + e.statement());
    }
}

// True only when the query returned at least one row, so an empty result and a failure both give
// false; a connection error closes the connection without any message.
bool TFSDM::runOpenQuery(Work w, const QString& sql, const QVariantList& params, bool quiet)
{
    BusyScope busy(*prompter_);
    ResultSet& target = work(w);
    try {
        target = db_->query(sql, params);
        return !target.isEmpty();
    } catch (const UserError& e) {
        target = ResultSet();
        if (e.message().contains(kConnectionMark))
            db_->close();
        else if (quiet)
            ShowStatus(e.message(), 0);
        else
            ReportError(TranslateText(kQueryFailed) + QStringLiteral(" : ") + e.message());
        return false;
    }
}

bool TFSDM::OpenQuery(const QString& sql, const QVariantList& params) { return runOpenQuery(Work::qRapor, sql, params, false); }
bool TFSDM::OpenQuery2(const QString& sql, const QVariantList& params) { return runOpenQuery(Work::qRapor2, sql, params, false); }
// Shares qRapor with OpenQuery, so either call replaces the other's rows.
bool TFSDM::OpenQueryQuiet(const QString& sql, const QVariantList& params) { return runOpenQuery(Work::qRapor, sql, params, true); }

// On failure the work result is emptied, the caller's handler runs, and a null value is returned.
QVariant TFSDM::lookupValue(const QString& sql, const QVariantList& params,
                            const std::function<void(const UserError&)>& onError)
{
    BusyScope busy(*prompter_);
    ResultSet& qL = work(Work::qL);
    try {
        qL = db_->query(sql, params);
    } catch (const UserError& e) {
        qL = ResultSet();
        onError(e);
        return {};
    }
    return qL.value(0, 0);
}

double TFSDM::SqlValue(const QString& sql, const QVariantList& params)
{
    const QVariant v = lookupValue(sql, params, [this](const UserError& e) { ShowInfo(e.message()); });
    // A failure and a NULL value both give 0.0.
    return v.isNull() ? 0.0 : v.toDouble();
}

QString TFSDM::SqlLookup(const QString& sql, const QVariantList& params)
{
    // The failing statement's text from SqlError is preferred over the text that was passed in.
    const QVariant v = lookupValue(sql, params, [&](const UserError& e) {
        const auto* se = dynamic_cast<const SqlError*>(&e);
        ReportError(QStringLiteral("SQLLookup: ") + (se ? se->statement() : sql) + u' ' + e.message());
    });
    return v.isNull() ? QString() : v.toString();
}

// The counter is drawn under the key counterKeyOf gives for it; a lost connection is rethrown
// unchanged, while any other error is reported once before SilentAbort is thrown.
int TFSDM::NextNumber(const QString& counter)
{
    BusyScope busy(*prompter_);
    try {
        return drawCounter(*db_, counter, counterKeyOf(*db_, counter));
    } catch (const UserError& e) {
        // A lost connection is the caller's to handle, not a numbering fault.
        if (const auto* se = dynamic_cast<const SqlError*>(&e); se && se->connectionLost())
            throw;
        const QString msg = counterFailureMessage(e.message());
        ReportError(msg);
        throw SilentAbort(msg);
    }
}

}  // namespace morvena
