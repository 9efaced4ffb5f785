#pragma once

#include "forms/listexport.h"
#include "reports/reportdata.h"
#include "reports/reportdesign.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTableView;
class QStandardItemModel;

namespace morvena {
class TFSDM;
}

namespace morvena::reports {

// "Rapor Tasarim ": line 1 of the editor is a statement, run into the grid;
// the template is generated from the grid's columns, previewed through the
// query form and saved as a report definition.
class TFRaporTas : public QDialog {
    Q_OBJECT
public:
    TFRaporTas(TFSDM& sdm, QWidget* parent = nullptr);
    ~TFRaporTas() override;

    QPlainTextEdit* editor() const { return MM_; }
    QTableView* grid() const { return DBG_; }
    QComboBox* tables() const { return tableCB_; }
    QLineEdit* title() const { return EBaslik_; }
    QString rowCountText() const;
    const ReportData& result() const { return rows_; }

    void setStatement(const QString& sql);  // a caller's command text as line 1
    void openFile(const QString& path);     // a definition file into the editor

    void chooseReport();      // F1
    void runStatement();      // F2
    void generateTemplate();  // F3
    void preview();           // F4
    void saveDefinition();    // F5
    void startNew();          // "Yeni Rapora Basla"
    void guidedDesign();      // "SQL Olustur" / Enter in the table chooser
    void tableStructure();    // "Tablo Yapısı "
    bool chooseFields();      // "Alanları Seç"
    void joinSelectedLines();
    void upperSelectedLines();
    void saveXml();           // "XML Olarak Kaydet"
    void saveGridView();      // "Tasarımı Kaydet"
    void openGridView(const QString& path = {});  // "Tasarımı Aç"
    void sendToSpreadsheet();  // "Morvena Excel"
    void printGrid();          // "Yazdır": the grid as a designed list, previewed
    // "Listeyi Excel e Gonder" / HTML / text: the shown columns to the
    // caption's file in the installation folder, then opened.
    QString exportGrid(ExportFormat format);
    void prepareWizard();      // "Sql Hazırla"
    void wizardToDesign();     // "Tasarıma Gönder"

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString firstLine() const;
    QList<DesignColumn> gridColumns() const;
    void fillGrid();

    TFSDM& sdm_;
    QPlainTextEdit* MM_;
    QTableView* DBG_;
    QStandardItemModel* model_;
    QTableView* data_;
    QComboBox* tableCB_;
    QLabel* RCLABEL_;
    QLineEdit* EBaslik_;
    QCheckBox* cb1_;
    QTabWidget* pages_;
    QPlainTextEdit* wizard_;
    QComboBox* wizardTable_;
    ReportData rows_;
    bool ran_ = false;
};

}  // namespace morvena::reports

namespace morvena::reports {

// Opens the design form after "Rapor Tasarıma Giriş Şifresi" (asked once,
// whoever calls), with a statement as line 1 or a definition file.
void openReportDesign(TFSDM& sdm, QWidget* parent, const QString& statement = {}, const QString& path = {});

}  // namespace morvena::reports
