#pragma once

#include <QString>
#include <QVariant>
#include <functional>

namespace morvena {
class TFSDM;
}

namespace morvena::db {

// The guarded schema steps. Each step has a CONFIG flag ("pending": runs
// while "1", then "0"; "done": runs while "0", then "1"), so it runs once per
// database whichever workstation starts first. The steps of one batch run
// under a database-wide lock. Objects the layout already has are not made
// again: such a step only sets its flag.
class SchemaSteps {
public:
    explicit SchemaSteps(TFSDM& sdm);

    void FirstCreationBatch();
    void SecondCreationBatch();
    void LoginSchemaSteps();
    void ShowTimeSteps();
    void AccessTraceStep();
    void ListFormTableSteps();
    // Every batch above in the program's order, for tools that bring a
    // database up to date in one go.
    void RunAll();

    // Versioned helpers: each has its own flag and makes its object from the layout.
    void EnsureView(const QString& version, const QString& view);
    void EnsureTable(const QString& table);
    void EnsureColumn(const QString& table, const QString& column);

    // Copies the card's columns into every payroll and counts paid-leave days.
    static void refreshPayrollCardData(TFSDM& sdm, bool reported);
    // Its statements, for the menu command that runs them in one transaction.
    static QStringList payrollCardRefreshStatements();

private:
    enum class Flag { Pending, Done };
    // Reads the flag (never from the cache), runs the body when due, writes the flag.
    void step(const QString& section, const QString& key, Flag convention, const std::function<void()>& body);
    // Statements of a step: quiet ones report to the status bar, reported ones
    // through the error report; a failure never stops the batch.
    void quiet(const QString& sql, const QVariantList& params = {});
    void reported(const QString& sql, const QVariantList& params = {});
    void ensureHelperStatement(const QString& sql);
    void tableStep(const QString& key, const QString& table, Flag convention = Flag::Pending);
    void ensureObjectTable(const QString& table);
    void ensureObjectColumn(const QString& table, const QString& column);
    void ensureObjectView(const QString& view, bool recreate);
    void ensureForeignKeys();
    template <typename F>
    void underLock(F&& batch);

    TFSDM& sdm_;
};

}  // namespace morvena::db
