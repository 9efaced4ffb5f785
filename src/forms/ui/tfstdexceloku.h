#pragma once

#include "forms/dialogs/tfsimple.h"
#include "forms/sheetreader.h"
#include "forms/tddset.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace morvena {

class ListGrid;
class SheetModel;

// "Excelden Oku": copies the rows of a worksheet into a table, column by
// column by name. Choose the file, read the sheet, look at the target,
// transfer; the transfer asks the system password every time.
class TFStdExcelOku : public TFSimple {
    Q_OBJECT
public:
    explicit TFStdExcelOku(TFSDM& sdm, QWidget* parent = nullptr);
    ~TFStdExcelOku() override;

    // The four numbered buttons.
    void chooseFile();
    bool readSheet();
    void showTarget();
    void transfer();

    // The sheet's column names as they will be matched (after renames).
    QStringList columnNames() const;
    // A title click: the name to copy that column into.
    void renameColumn(int column);

    QLineEdit* fileEdit() const { return EFName_; }
    QComboBox* sheetBox() const { return EExt_; }
    QLineEdit* tableEdit() const { return ETable_; }
    QLineEdit* branchEdit() const { return ESKODU_; }
    QLabel* messageLabel() const { return LMsg_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillSheetNames();
    void setMessage(const QString& text);

    TDDSet THESAP_;
    SheetModel* sheet_;
    QPushButton* btnFile_;
    QPushButton* btnRead_;
    QPushButton* btnTarget_;
    QPushButton* btnTransfer_;
    QLineEdit* EFName_;
    QComboBox* EExt_;
    QTableView* DBG_;
    QLabel* LECount_;
    QLineEdit* ETable_;
    ListGrid* DBG2_;
    QLabel* LSCount_;
    QLabel* branchLabel_;
    QLineEdit* ESKODU_;
    QLabel* LMsg_;
    QList<QLabel*> notes_;
    bool translated_ = false;
};

}  // namespace morvena
