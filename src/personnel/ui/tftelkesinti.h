#pragma once

#include "forms/sheetreader.h"

#include <QDialog>
#include <vector>

class QLineEdit;
class QTableWidget;

namespace morvena {

class TFSDM;

// Deductions (telephone bills) from a spreadsheet into the month's payrolls:
// the sheet the user picks is shown, and the transfer fills the configured
// payroll column where it is still empty.
class TFTelKesinti : public QDialog {
    Q_OBJECT
public:
    explicit TFTelKesinti(TFSDM& sdm, QWidget* parent = nullptr);

    // Reads a file into the grid; false (after the message) when it cannot.
    bool loadFile(const QString& path);
    void chooseFile();
    void transfer();
    QTableWidget* grid() const { return grid_; }

private:
    TFSDM& sdm_;
    QLineEdit* file_;
    QTableWidget* grid_;
    std::vector<SheetRow> sheet_;
};

}  // namespace morvena
