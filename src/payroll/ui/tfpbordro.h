#pragma once

#include "forms/ui/detailtab.h"
#include "forms/ui/tfstddev.h"
#include "payroll/tfdm.h"
#include "payroll/ui/recalctext.h"

class QComboBox;
class QDockWidget;
class QPlainTextEdit;
class QProgressBar;
class QSpinBox;

namespace morvena {

class TFPuantaj;

// "Bordro": the payroll records of one month of the active company, one
// payroll at a time with its day lines and additions. Every change or
// calculation is refused while the active period or the payroll's own month
// is locked; after every calculation the panel "Hesaplama Farkları" tells
// what it changed.
class TFPBordro : public TFStdDev {
    Q_OBJECT
public:
    explicit TFPBordro(TFSDM& sdm, QWidget* parent = nullptr);
    ~TFPBordro() override;

    static const ScreenDef& screen();
    static const QList<DetailDef>& detailDefs();
    static QString columnCaption(const QString& column);
    // The wage right (USER.UCRETY); without it the form says so and stays shut.
    static bool mayOpen(TFSDM& sdm);

    payroll::TFDM& tfdm() { return tfdm_; }
    DetailTab* dayLines() const { return dayLines_; }
    DetailTab* additionLines() const { return additions_; }
    QDockWidget* differencesPanel() const { return differencesDock_; }
    QString differencesText() const;
    QComboBox* monthList() const { return months_; }
    QSpinBox* yearBox() const { return year_; }
    QProgressBar* progressBar() const { return progress_; }
    bool refused() const { return refused_; }

    // Menu commands.
    void readAndCalculate();  // F2
    void recalculate();       // F3
    void openParameters();    // F4
    TFPuantaj* quickTimesheet();
    void costWageCalculate();
    void recalculateAll();
    void openCard();

    // The timesheet's hand-overs: the pending edit is saved before it
    // recalculates, and the list and differences follow what it did.
    void postPendingEdit();
    void afterTimesheetCalculation(const payroll::RecalcReport& report, const QString& who);

    // The month and year of the list (the lists above it).
    void showPeriod(int year, int month);

protected:
    void runShowSteps() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterPastLastColumn() override;

private:
    using Calc = std::function<payroll::RecalcReport(int bordroId)>;
    void addCommands();
    void addPeriodPanel();
    void addDifferencesPanel();
    void guardStandardActions();
    // The lock tests: the active period, and the current payroll's own month.
    bool activeLocked();
    bool ownLocked();
    void refuseWhenLocked(const QString& message, bool ownPeriod);
    // Posts the pending edit and calculates in one transaction; a failure
    // takes both back and leaves the edit on screen.
    payroll::RecalcReport postAndCalculate(const Calc& calc);
    void restoreEdit(const QVariantList& pending, bool inserting, const QVariant& bordroId);
    // After a calculation: the list again, the row found, the differences.
    void calculated(const payroll::RecalcReport& report);
    void reloadAt(const QVariant& bordroId);
    // Reads the list again under its conditions, with its row count.
    void reopenList();
    void showDifferences(const QString& text);
    RecalcNames names();
    QString who() const;
    int currentId();
    void navigate(void (StdListForm::*move)());
    void saveAndRecalculate();
    void deletePayroll();
    void warnLaterMonths(const QVariant& year, const QVariant& month);
    // Field rules while editing.
    void rowEdited();
    void fillFromCard(const QVariant& sicilId);
    void checkLimits();
    void checkAdditionLimit(TDDSet& line);
    void applyLabelCaptions();
    void renameLabel(QLabel* label, const QString& key);
    void showCaptionStrip();

    payroll::TFDM tfdm_;
    DetailTab* dayLines_ = nullptr;
    DetailTab* additions_ = nullptr;
    QDockWidget* differencesDock_ = nullptr;
    QPlainTextEdit* differences_ = nullptr;
    QWidget* periodPanel_ = nullptr;
    QComboBox* months_ = nullptr;
    QSpinBox* year_ = nullptr;
    QProgressBar* progress_ = nullptr;
    bool refused_ = false;
    bool settingFields_ = false;
    // The row's deductions, missing days and limited fields as last seen.
    QVariantList watched_;
    int watchedRow_ = -1;
};

}  // namespace morvena
