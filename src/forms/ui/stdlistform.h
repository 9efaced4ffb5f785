#pragma once

#include "core/fieldkind.h"
#include "forms/listfilter.h"
#include "forms/screendef.h"
#include "forms/ui/listgrid.h"
#include "forms/ui/listseams.h"

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabBar;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class QFormLayout;

namespace morvena {

class FieldEditors;
class FilterRow;
class SqlError;
class TDDSet;
class TFSDM;

// What the three list forms share: the list, record and detail pages, the
// record operations, rights, required fields, the query rebuild from the
// user's filters, the search, the filter tabs, keys and closing. TFStdDev,
// TFStdAdo and TFStdDao add their own bars, design storage and filters.
class StdListForm : public QMainWindow {
    Q_OBJECT
public:
    enum Page { ListPage = 0, RecordPage = 1, DetailPage = 2 };

    StdListForm(TFSDM& sdm, const QString& componentName, const QString& caption, QWidget* parent = nullptr);
    ~StdListForm() override;

    TFSDM& sdm() const { return sdm_; }
    QString formName() const { return objectName(); }
    const QString& caption() const { return caption_; }

    // --- What a derived form sets up (before the form is shown) ----------
    // The list dataset "tDBG": set its eTableName (and eFilter, eOrder, …).
    TDDSet& listDataset() { return *list_; }
    // Uses a dataset the caller owns; an open one is left open on close.
    void setListDataset(TDDSet* ds);
    // The detail dataset "TDBD" of the detail page and the record-detail
    // dataset of "RDBD"; asking for one makes its grid part of the form.
    TDDSet& useDetailDataset();
    TDDSet& useRecordDetailDataset();
    TDDSet* detailDataset() const { return detail_; }
    TDDSet* recordDetailDataset() const { return recordDetail_; }
    // Restricts the detail datasets to the current list row before they open.
    std::function<void(TDDSet& detail)> linkDetail;
    std::function<void(TDDSet& recordDetail)> linkRecordDetail;
    // A labelled editor of a list field on the record page ("DB" + field,
    // label "L" + field); the kind is looked up in the layout when not given.
    QWidget* addFieldEditor(const QString& field, const QString& label, FieldKind kind = FieldKind::Unknown);
    // A drop-down whose values come from a query (first column the value,
    // second the text shown; one column serves as both).
    QComboBox* addLookupEditor(const QString& field, const QString& label, const QString& sql, const QVariantList& params = {});
    // A fixed list: (stored value, shown text) pairs.
    QComboBox* addLookupEditor(const QString& field, const QString& label, const QList<QPair<QVariant, QString>>& items);
    // A drop-down of one of the program's code lists; reloadLookups()
    // reads it again.
    QComboBox* addLookupEditor(const QString& field, const QString& label, Lookup which);
    void reloadLookups();
    // New values for a drop-down of the record page.
    void setLookupItems(const QString& field, const QList<QPair<QVariant, QString>>& items);
    // Table, order, list columns and record editors from a declared screen.
    void applyScreen(const ScreenDef& def);
    // The designed list columns; none shows every field.
    void setListColumns(const QList<ListGrid::Column>& columns);
    // The record page's own panel, for editors of the derived form.
    QWidget* recordPanel() const { return Panel3_; }
    // The record page as tabs: the next editors go on a new tab, or a
    // widget of the derived form becomes one.
    void addEditorPage(const QString& title);
    int addRecordTab(QWidget* page, const QString& title);
    QTabWidget* recordTabs();
    // A bold heading above the next editors of the record page.
    void addEditorHeading(const QString& text);
    // A labelled widget of the derived form's own among the editors.
    void addEditorRow(const QString& label, QWidget* widget);

    // Script events of the form; empty ones are skipped.
    std::function<void(StdListForm&)> onFormBeforeShow;
    std::function<void(StdListForm&)> onFormAfterShow;
    std::function<void(StdListForm&)> onFormBeforeClose;
    std::function<void(TDDSet&)> onRecordBeforePost;
    std::function<void(TDDSet&)> onRecordAfterPost;

    // Marks an item of "StdMenu" as unavailable (its target is missing), so
    // that rights never enable it.
    static void setMenuItemAvailable(QAction* item, bool available);

    // A command of the derived form on the menu bar (or a menu of it); what
    // it raises is shown, not thrown on.
    QAction* addCommand(const QString& name, const QString& text, const std::function<void()>& command, QMenu* menu = nullptr);
    // Runs a command and shows what went wrong.
    void runGuarded(const std::function<void()>& command);

    // Commands handed to other areas; change them, then refreshCommands().
    ListFormSeams& seams() { return seams_; }
    void refreshCommands() { updateActions(); }

    // --- Opening ----------------------------------------------------------
    // The mode of the opener: 0 list, 1 one record (with the condition), -1 a
    // new record, 2 detail. Call before showing.
    void setMode(int mode, const QString& condition = {}, const QVariantList& params = {});
    int mode() const { return mode_; }
    // Shows the form modally; 1 after a save that closed it, else 0.
    int execModal();
    int modalResult() const { return modalResult_; }
    // The first field of the row saved last in mode 1 (for the opener).
    const QString& selectedKey() const { return selectedKey_; }
    static QString& lastSelectedKey();

    // --- Published operations --------------------------------------------
    virtual void RecordNoShow();
    virtual void PCChange();
    // Applies every filter of the form and reopens the list when the
    // conditions changed; false after a failure that was shown.
    virtual bool rebuildQuery();
    void Bul(const QString& text);
    void RecordShow();
    void KayitSil();
    bool ZorunluAlanKontrol();

    void addRecord();
    void editRecord();
    void viewRecord();
    virtual void selectRecord();
    bool saveRecord();
    void saveAndNew();
    void cancelRecord();
    void cloneRecord();
    void showDetail();
    void goFirst();
    void goPrior();
    void goNext();
    void goLast();

    Page currentPage() const;
    bool hasRecordPage() const;
    bool hasDetailPage() const;
    ListGrid* listGrid() const { return DBG_; }
    ListGrid* detailGrid() const { return DBD_; }
    ListGrid* recordDetailGrid() const { return RDBD_; }
    FilterRow* filterRow() const { return filterRow_; }
    QAction* action(const QString& objectName) const;

    // The operation of the current edit ("EKLE", "YENILE", "SIL", "COGALT").
    const QString& operationWord() const { return operationWord_; }
    const QStringList& requiredFields() const { return required_; }
    const QString& listTitle() const { return listTitle_; }
    int maxRows() const { return maxRows_; }
    // Total rows of the list under its conditions (the limit included).
    int totalRows() const { return totalRows_; }
    bool isRecordModified() const;
    void setExportFolder(const QString& folder) { exportFolder_ = folder; }

Q_SIGNALS:
    // The form has closed (its modal loop ends).
    void closed();

protected:
    // Once, before the form first shows (or gets its mode): the design
    // record or design file is read.
    virtual void createForm() {}
    // The show steps of the form.
    virtual void runShowSteps() = 0;
    // The user's conditions on the list (filters, dates, tabs).
    virtual SqlCondition userCondition() = 0;
    virtual SqlCondition branchCondition() { return {}; }
    // A click on a list column's title.
    virtual void headerClicked(int logical, Qt::KeyboardModifiers modifiers) { Q_UNUSED(logical) Q_UNUSED(modifiers) }
    virtual void showTitle(const QString& title) = 0;
    virtual void updateActions();
    // The question after a failed open.
    virtual QString openFailureQuestion(const QString& error, const TDDSet& ds) const;
    // The "Kapat" button: closes on the list page, cancels on the record page.
    virtual void closeCommand();
    // Whether closing from a modified record page asks first.
    virtual bool askOnUnsavedClose() const { return false; }
    // Called after the list was reopened by a rebuild.
    virtual void listReopened() {}
    // The server connection was lost and opened again for this form.
    virtual void connectionReopened() {}
    // Enter past the last column of the list grid.
    virtual void enterPastLastColumn();

    // Shared steps.
    void ensureCreated();
    // Opens a dataset: a lost connection is reopened once, another failure
    // offers (or, without asking, runs) the schema repair.
    bool openDataset(TDDSet& ds, bool askRepair);
    void openListOnShow();
    void removeUnusedPages();
    void activateModePage();
    void applyRights();
    void focusOnShow();
    void setPage(Page p);
    QString pageTitle(Page p);
    void buildTabs(const QString& column, const QStringList& captions, int width);
    void detailBack();
    void refreshBalance();
    void countDetail();
    int countRows(TDDSet& ds);
    QAction* makeAction(const QString& name, const QString& text, void (StdListForm::*slot)() = nullptr);
    void setActionEnabled(const char* name, bool on);
    // A button of a bar showing an action (named "B" + the action's name without "act").
    static QToolButton* barButton(QAction* a, QWidget* parent);
    void showError(const QString& text);
    // The default text template of a grid's visible columns; false (after
    // the message) when it cannot be written.
    bool writeGridTemplate(const QString& path, ListGrid& grid, const QString& title);
    bool writeTemplate(const QString& path, const QStringList& lines);
    // "Tsr/D<first 7 characters of the name><extension>": the detail page's templates.
    QString detailTemplatePath(const QString& extension) const;
    QString firstFieldValue() const;
    // The kind of a list field, known also while the list is closed.
    std::optional<FieldKind> listFieldKind(const QString& field) const;
    void beginEntry(const QString& word);
    // The first required field the row leaves empty, and what is said of it.
    QString firstMissingRequired(const TDDSet& ds) const;
    static QString requiredFieldMessage(const QString& field);
    // Deletes the grid's selected rows and the current one after the
    // question; the first failure is shown and stops. Returns how many went,
    // -1 when the question was declined.
    int deleteRows(ListGrid& grid, TDDSet& ds);

    // The size the form's design asks for (0: none); the opening size is
    // at least as wide as the list's columns and stays within the screen.
    void setDesignedSize(const QSize& size) { designedSize_ = size; }
    // First show as a window: the user's last geometry for this form, else
    // the opening size centred on the main window.
    void placeWindow();
    void rememberGeometry();
    QString geometryFilePath() const;

    // Inside a tab of the main window, a key the form binds wins over the
    // main menu's same key (both would otherwise fall silent).
    bool event(QEvent* e) override;
    bool runOwnShortcut(const QKeySequence& keys);
    // The form's keys work where the focus is inside it, not in the whole
    // main window it may be a tab of.
    void keepShortcutsInside();

    void setVisible(bool visible) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    TFSDM& sdm_;
    QString caption_;
    ListFormSeams seams_;
    int mode_ = 0;
    int modalResult_ = 0;
    bool created_ = false;
    bool shown_ = false;
    bool navigating_ = false;
    bool savingAndNew_ = false;
    bool qalMode_ = false;
    bool listWasOpen_ = false;
    bool recordDetailWasOpen_ = false;
    QString selectedKey_;
    QString exportFolder_;

    // Datasets.
    TDDSet* ownList_ = nullptr;
    TDDSet* list_ = nullptr;
    TDDSet* detail_ = nullptr;
    TDDSet* recordDetail_ = nullptr;

    // Design values.
    QString listTitle_, recordTitle_, detailTitle_;
    QStringList required_;
    int maxRows_ = 1000;
    QString tabColumn_;
    std::optional<SqlCondition> tabCondition_;
    int totalRows_ = 0;
    QHash<QString, FieldKind> listFields_;  // by upper-case name, from the last open

    // Rights ("right" flags of the action table).
    bool rightAdd_ = true, rightEdit_ = true, rightDelete_ = true, rightSelect_ = true, rightClone_ = true,
         rightPrint_ = true, rightList_ = true, rightDetail_ = true;

    // Current edit.
    QString operationWord_;
    QVariantList entryValues_;  // values when the record page's edit began
    QHash<QString, QAction*> actions_;  // made by makeAction, by name

    // Components.
    QTabWidget* PC_ = nullptr;
    QWidget* TSG_ = nullptr;
    QWidget* TSR_ = nullptr;
    QWidget* TSD_ = nullptr;
    QVBoxLayout* listLayout_ = nullptr;  // TabG, filter row, DBG, bars of the derived form
    QTabBar* TabG_ = nullptr;
    FilterRow* filterRow_ = nullptr;
    ListGrid* DBG_ = nullptr;
    QLabel* LCount_ = nullptr;
    QWidget* Panel3_ = nullptr;
    QWidget* editorsPanel_ = nullptr;
    QFormLayout* editorsLayout_ = nullptr;
    FieldEditors* editors_ = nullptr;
    ListGrid* RDBD_ = nullptr;
    QWidget* PAltToplam_ = nullptr;
    QWidget* recordButtons_ = nullptr;
    ListGrid* DBD_ = nullptr;
    QWidget* Panel8_ = nullptr;
    QLabel* LCountD_ = nullptr;
    QLabel* DBakiye_ = nullptr;
    QLineEdit* EAraD_ = nullptr;

    void detailReopen();
    // The grid and dataset of the page shown.
    ListGrid* pageGrid() const;
    TDDSet* pageDataset() const;
    // Commands both form families offer: the rights form (system password),
    // the log of the current row, the report design (feature password).
    void rightsDefinitions();
    void recordHistory();
    void reportDesign();

private:
    void hookListDataset();
    void detailAdd();
    void detailEdit();
    void detailDelete();
    void detailClone();
    void detailExcel();
    // CONFIG "StdForm" / "Detay Listede Excel Aktif": the detail goes to a spreadsheet.
    bool detailExcelOn();
    void detailPrint();
    void deleteRecordDetailRow();
    void enterRecordDetail();
    void searchDetail(const QString& text);
    void saveDetailIfChanged();
    Page lastPage_ = ListPage;
    QSize designedSize_;
    bool placed_ = false;
    bool hookedList_ = false;
    QList<QPair<QString, Lookup>> lookupEditors_;
    QTabWidget* recordTabs_ = nullptr;
};

}  // namespace morvena
