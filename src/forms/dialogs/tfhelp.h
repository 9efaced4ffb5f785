#pragma once

#include <QDialog>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace morvena {

class TFSDM;

// "Help": the manual of a form and the user's own notes on it, read from
// "Help/<form name>" and "Help/<form name>Ek" under the installation folder.
// Shown without blocking; the program keeps one instance.
class TFHelp : public QDialog {
    Q_OBJECT
public:
    explicit TFHelp(TFSDM& sdm, QWidget* parent = nullptr);

    // The program's one window, created on first use, showing the help of
    // formName.
    static TFHelp* showHelp(TFSDM& sdm, const QString& formName);
    // The one window when it exists.
    static TFHelp* instance();

    // The form whose help is shown (label LDosya); read when shown.
    void setFormName(const QString& formName);
    QString formName() const;
    // The two files of the form; empty when the name leaves nothing.
    QString helpFile() const;
    QString notesFile() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    // "Kaydet" of the pop-up menu.
    void saveBoth();
    // "&Close": modified notes are written after the question; false when
    // the user keeps the window open.
    bool closeAsked();
    void writeNotes();
    void showPopup(const QPoint& pos);

    TFSDM* sdm_;
    QLabel* file_;
    QTabWidget* pages_;
    QPlainTextEdit* manual_;
    QPlainTextEdit* notes_;
    QMenu* popup_;
    QPushButton* close_;
};

}  // namespace morvena
