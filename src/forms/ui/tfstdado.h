#pragma once

#include "forms/ui/stdlistform.h"

class QCheckBox;
class QHBoxLayout;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace morvena {

class TnmFile;

// The older list form: a button bar, a search bar with the extra filter
// and the date filter, the column filter row, and its design in the text
// file "Tnm/<first 8 characters of the name>.tnm".
class TFStdAdo : public StdListForm {
    Q_OBJECT
public:
    TFStdAdo(TFSDM& sdm, const QString& componentName, const QString& caption, QWidget* parent = nullptr);

    // --- Published operations -------------------------------------------
    // Reads the design file (made from the grid when missing).
    void AlanlariOku();
    QString designFilePath() const;
    // "Tsr/<first 8 characters>.Lst", the list report's text template.
    QString listTemplatePath() const;

    QLineEdit* searchEdit() const { return EAra_; }
    const QString& extraFilter() const { return extraFilter_; }
    const QString& dateColumn() const { return dateColumn_; }
    bool dateFilterOn() const { return dateFilter_; }
    QMenu* popupMenu() const { return PupM_; }

protected:
    void createForm() override;
    void runShowSteps() override;
    SqlCondition userCondition() override;
    void headerClicked(int logical, Qt::KeyboardModifiers modifiers) override;
    void showTitle(const QString& title) override;
    void updateActions() override;
    QString openFailureQuestion(const QString& error, const TDDSet& ds) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void connectionReopened() override;

    // What the DAO twin leaves out or does its own way.
    virtual bool hasExtraFilter() const { return true; }
    virtual bool hasSecurityImages() const { return true; }
    // A date condition of the form's own (the DAO twin's title-bar filter).
    virtual std::optional<SqlCondition> ownDateCondition() { return std::nullopt; }
    virtual void afterDesignRead() {}

    QWidget* Panel1_ = nullptr;
    QHBoxLayout* titleLayout_ = nullptr;
    QWidget* Panel4_ = nullptr;
    QWidget* GBALt_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* LBul_ = nullptr;
    QLineEdit* EAra_ = nullptr;
    QToolButton* BBul_ = nullptr;
    QLabel* EkFilitre_ = nullptr;
    QCheckBox* cbTarihFiltreVar_ = nullptr;
    QDateEdit* datePicker_ = nullptr;
    QToolButton* SBEkFilitre_ = nullptr;
    QToolButton* SBSil_ = nullptr;
    QToolButton* LOGO_ = nullptr;
    QToolButton* LogImage_ = nullptr;
    QToolButton* GuvenlikImage_ = nullptr;
    QToolButton* RapImg_ = nullptr;
    QToolButton* SBHelp_ = nullptr;
    QMenu* PupM_ = nullptr;

    bool dateFilter_ = false;
    QString dateColumn_;
    bool dateHasTime_ = false;
    QString extraFilter_;
    QString sortColumn_;
    QString designedOrder_;
    bool orderKept_ = false;

private:
    void buildLayout();
    void buildPopup();
    void createDesignFile(TnmFile& file);
    QList<ListGrid::Column> columnsOf(const TnmFile& file, const QString& section, const ListGrid& grid, TDDSet& ds) const;
    void fillSectionFromGrid(TnmFile& file, const QString& section, ListGrid* grid, TDDSet* ds);
    void search();
    void editExtraFilter();
    void dateFilterToggled(bool on);
    void placeDatePicker();
    void printRecord();
    void listReport();
    void saveFormDesign();
    void writeDefaultListTemplate();
    void chooseColumns();
    void openInEditor(const QString& relativePath, bool guarded);
    // "Language Design": the form's caption file, read again when the editor closes.
    QString captionFilePath() const;
    QString captionLanguage() const;
    void editCaptionFile();
    void logoClicked();
    void selectToEnd();
    int autoSearchLimit();
};

}  // namespace morvena
