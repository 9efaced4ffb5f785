#pragma once

#include "core/login.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace morvena {

class TFSDM;

// The login form. Its result says whether a user logged in; the caller ends
// the program otherwise.
class TFLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFLogin(TFSDM& sdm, QWidget* parent = nullptr);

    // Hooks of the login steps (company dataset, menus, messages).
    Login& login() { return login_; }

    // Escape and every other way out but "&Cancel" and a login are refused.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void okClicked();
    void cancelClicked();

    TFSDM& sdm_;
    Login login_;
    QLineEdit* code_;
    QLineEdit* password_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace morvena
