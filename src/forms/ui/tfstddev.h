#pragma once

#include "forms/formdesign.h"
#include "forms/ui/stdlistform.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace morvena {

enum class ExportFormat;

// The banded-grid list form most screens derive from: its design lives in
// FORMLAR, the filter row above the grid and the column titles (sorting)
// become the list's conditions, a date bar and a branch selector narrow
// the list, and "&Araçlar" holds the layout, design and tool commands.
class TFStdDev : public StdListForm {
    Q_OBJECT
public:
    // A bare instance keeps the name "FSTDDEV" until the opener names it.
    explicit TFStdDev(TFSDM& sdm, const QString& componentName = QStringLiteral("FSTDDEV"), const QString& caption = {},
                      QWidget* parent = nullptr);

    // A bare list over a table, or over a SELECT (read-only).
    void showTable(const QString& table);
    void showSelect(const QString& select, const QVariantList& params = {});

    // How the derived form is designed; written into its design record
    // when the record is created.
    void setDateBarColumn(const QString& column);
    // Date bar defaults: 1 both today, 2 this month, 3 this year, else empty.
    void setDateBarTag(int tag) { dateBarTag_ = tag; }
    void setListEditing(bool on) { listEditing_ = on; }
    void setDetailEditing(bool on) { detailEditing_ = on; }
    void setDesignedMaximised(bool on) { designedMaximised_ = on; }

    // --- Published operations -------------------------------------------
    void ReadFormValues();
    void AlanlariOku();
    void ListeAlanlariniKaydet();

    const FormDesign& design() const { return design_; }
    QString statusText(int panel) const;
    QString recordPositionText() const;
    QDateEdit* firstDate() const { return SDTP1_; }
    QDateEdit* lastDate() const { return SDTP2_; }
    QLineEdit* branchSelector() const { return BESubeler_; }
    const QString& dateColumn() const { return dateColumn_; }
    QString gridLayoutFile() const;
    // Writes the list of the current page to a file (and opens it).
    QString exportList(ExportFormat format);

protected:
    void createForm() override;
    void runShowSteps() override;
    SqlCondition userCondition() override;
    SqlCondition branchCondition() override;
    void headerClicked(int logical, Qt::KeyboardModifiers modifiers) override;
    void showTitle(const QString& title) override;
    void updateActions() override;
    void selectRecord() override;
    bool askOnUnsavedClose() const override { return true; }
    void enterPastLastColumn() override;
    void PCChange() override;
    void listReopened() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SortKey {
        QString field;
        bool descending = false;
    };
    void buildBars();
    void buildToolsMenu(QMenu* menu);
    void buildExportMenu(QMenu* menu);
    void applyDateDefaults();
    void applyLabels();
    void renameLabel(QLabel* label);
    bool listHasField(const QString& field);
    void applySort();
    QString sortText() const;
    void restoreSort(const QString& text);
    void updateFilterInfo(const QStringList& parts);
    // The state line while the list is read: "Filtreleniyor" under the
    // user's filters, "Açılıyor" otherwise.
    void listOpening();
    bool filtering_ = false;
    void pickBranches();

    // Tool commands.
    void saveColumnLayout();
    void resetColumnLayout();
    void chooseRequiredFields();
    void resetFormDesign();
    void showDesignRecord();
    void languageTable();
    void copySelected();

    FormDesign design_;
    QString dateBarColumn_;
    int dateBarTag_ = 0;
    bool listEditing_ = false, detailEditing_ = false, designedMaximised_ = false;
    QString dateColumn_;
    QList<SortKey> sortKeys_;

    QToolBar* titleBar_ = nullptr;
    QToolBar* standardBar_ = nullptr;
    QToolBar* navigatorBar_ = nullptr;
    QToolBar* PStdT_ = nullptr;
    QLabel* mnuFormCaption_ = nullptr;
    QLabel* mnuRecInfo_ = nullptr;
    QLineEdit* BESubeler_ = nullptr;
    QAction* branchAction_ = nullptr;
    QDateEdit* SDTP1_ = nullptr;
    QDateEdit* SDTP2_ = nullptr;
    QStatusBar* SBar_ = nullptr;
    QLabel* statusPanels_[2] = {nullptr, nullptr};
    QWidget* filterInfo_ = nullptr;
    QLabel* filterInfoText_ = nullptr;
};

}  // namespace morvena
