#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace morvena {

// The password prompt of the system and feature passwords; the caption is
// set by the caller.
class TFSifreGir : public QDialog {
    Q_OBJECT
public:
    explicit TFSifreGir(QWidget* parent = nullptr);

    void setPrompt(const QString& prompt);
    QString password() const;

    // The prompter's password question: true when confirmed, value then
    // holds the typed text.
    static bool ask(QWidget* parent, const QString& caption, const QString& prompt, QString& value);

private:
    QLabel* prompt_;
    QLineEdit* password_;
    QPushButton* save_;
    QPushButton* cancel_;
};

}  // namespace morvena
