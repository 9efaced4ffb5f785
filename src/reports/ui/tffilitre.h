#pragma once

#include "reports/rprdefinition.h"
#include "reports/rprrun.h"

#include <QDialog>
#include <QList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;

namespace morvena {
class TFSDM;
}

namespace morvena::reports {

// "Sorgu": the query form of a user report. Seven filter rows from the
// template's fields, a free condition, sort and group fields and the
// output type; "&Raporla" runs the report, the design page edits its file.
class TFFilitre : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 7;

    TFFilitre(TFSDM& sdm, const QString& reportName, QWidget* parent = nullptr);

    // Loads the file (on show); false after a message when it cannot.
    bool load();
    // "&Raporla" on the report page: builds, runs and prints.
    void report();
    // The filter rows as typed.
    QList<FilterRow> filterRows() const;
    RprRunRequest request() const;
    int outputType() const;
    void setOutputType(int type);
    void addToMenu();  // "&Menüye Ekle"
    void saveDesign();  // "Kayde&t" on the design page
    const RprDefinition& definition() const { return def_; }

    // Row widgets by number, for keys and tests.
    QComboBox* fieldBox(int row) const { return rows_.at(row).field; }
    QLineEdit* firstEdit(int row) const { return rows_.at(row).first; }
    QLineEdit* lastEdit(int row) const { return rows_.at(row).last; }
    QLabel* firstLabel(int row) const { return rows_.at(row).firstName; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QComboBox* field = nullptr;
        QLineEdit* first = nullptr;
        QLineEdit* last = nullptr;
        QLabel* firstName = nullptr;
        QLabel* lastName = nullptr;
        QRadioButton* orButton = nullptr;
    };
    void buildReportPage(QWidget* page);
    void buildDesignPage(QWidget* page);
    void pageChanged(int index);
    void runButton();
    void stepValue(int row, QLineEdit* edit, QLabel* label, bool up);
    void stepDate(QLineEdit* edit, QLabel* label, int days);
    void designLayout();
    void rights();

    TFSDM& sdm_;
    QString name_;
    QString sourceText_;
    RprDefinition def_;
    bool loaded_ = false;
    QList<Row> rows_;
    QComboBox* order_ = nullptr;
    QComboBox* group_ = nullptr;
    QLineEdit* pageLength_ = nullptr;
    QLineEdit* extra_ = nullptr;
    QButtonGroup* types_ = nullptr;
    QLabel* title_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QPlainTextEdit* designText_ = nullptr;
    QLabel* designPath_ = nullptr;
    QCheckBox* wordWrap_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* design_ = nullptr;
    bool designAllowed_ = false;
};

// The one entry of user reports (menus, the catalogue, "Raporla", the user
// menu): access, the file, then the query form modally.
void RunRprReport(TFSDM& sdm, QWidget* parent, const QString& name);

// The chart of a report's rows (output type 4), where the chart is built.
std::function<void(QWidget* parent, const QString& sql, const QVariantList& params, const ReportData& rows)>& chartForm();

}  // namespace morvena::reports
