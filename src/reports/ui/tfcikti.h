#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QStatusBar;
class QToolBar;

namespace morvena {
class TFSDM;
}

namespace morvena::reports {

class PrinterSystem;

// "Rapor Çiktisi": the lines of a text report, with saving, fonts, the
// graphics and character printers, mail and the station settings on F1-F9.
class TFCikti : public QDialog {
    Q_OBJECT
public:
    TFCikti(TFSDM& sdm, PrinterSystem& printers, const QStringList& lines, const QString& caption, QWidget* parent = nullptr);

    void setHeading(const QString& first, const QString& second);
    QStringList lines() const;
    QPlainTextEdit* editor() const { return text_; }

    void saveText();          // F1
    void chooseFont();        // F2
    void openText();          // F3
    void printGraphics();     // F4
    void printCharacters();   // F5
    void savePdf();           // "PDF Olarak Kaydet"
    void showSettings();      // F8
    QString pageInfo() const; // double click on the tool bar

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyViewerFont();

    TFSDM& sdm_;
    PrinterSystem& printers_;
    QPlainTextEdit* text_;
    QToolBar* bar_;
    QString heading1_, heading2_;
};

}  // namespace morvena::reports
