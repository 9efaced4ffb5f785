/*
 * A modal login dialog whose checks live in a Login object; the form only fills fields, moves
 * focus and closes. A program-initiated show takes the code from Login::onShow and clears the
 * password; Ok, or Enter in the password field, hands both texts to Login::submit, whose result
 * either accepts the dialog or names the field to focus. Escape, the close button and reject() do
 * nothing, so the user leaves only by logging in or by confirming Cancel.
 */
#include "core/ui/tflogin.h"

#include "core/tfsdm.h"
#include "core/ui/fieldstyle.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvena {

TFLogin::TFLogin(TFSDM& sdm, QWidget* parent)
    : QDialog(parent), sdm_(sdm), login_(sdm), code_(new QLineEdit(this)), password_(new QLineEdit(this)),
      ok_(new QPushButton(QStringLiteral("&Ok"), this)), cancel_(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("TFLogin"));
    setWindowTitle(Session::ApplicationTitle);
    setModal(true);
    code_->setObjectName(QStringLiteral("EdtKodu"));
    password_->setObjectName(QStringLiteral("EdtSifre"));
    ok_->setObjectName(QStringLiteral("BtnOk"));
    cancel_->setObjectName(QStringLiteral("BtnCancel"));
    ui::makeUpperCase(code_);
    ui::makeUpperCase(password_);
    ui::maskAsPassword(password_);
    // Enter is the form's own: it moves on, or logs in from the password field.
    for (QPushButton* b : {ok_, cancel_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kullanıcı Kodu"), code_);
    fields->addRow(QStringLiteral("Şifre"), password_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setTabOrder(code_, password_);
    setTabOrder(password_, ok_);
    setTabOrder(ok_, cancel_);

    connect(ok_, &QPushButton::clicked, this, &TFLogin::okClicked);
    connect(cancel_, &QPushButton::clicked, this, &TFLogin::cancelClicked);
}

void TFLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, so the fields are reset only when the
    // program itself shows the dialog.
    if (event->spontaneous())
        return;
    code_->setText(login_.onShow());
    password_->clear();
    code_->setFocus();
}

void TFLogin::okClicked()
{
    sdm_.session().CurrentUserLevel = 0;
    const QString code = code_->text();
    // With a code typed and focus still on it, Ok just moves on to the password, as Enter does.
    if (!code.isEmpty() && focusWidget() == code_) {
        password_->setFocus();
        return;
    }
    const LoginResult r = login_.submit(code, password_->text());
    if (r.ok) {
        accept();
        return;
    }
    if (r.focus == LoginField::Code) {
        code_->setFocus();
    } else if (r.focus == LoginField::Password) {
        password_->setFocus();
        if (r.selectPassword)
            password_->selectAll();
    }
}

void TFLogin::cancelClicked()
{
    sdm_.session().CurrentUserLevel = 0;
    if (sdm_.AskYesNo(QStringLiteral("Program Kapanacaktır ; Emin misiniz ?")))
        done(QDialog::Rejected);
}

// Left empty so that Escape and any other reject path keep the dialog open; Cancel closes through
// done() instead.
void TFLogin::reject() {}

void TFLogin::keyPressEvent(QKeyEvent* event)
{
    // Every key that reaches the dialog is consumed, so QDialog's own Escape and default-button
    // handling never runs.
    event->accept();
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return;
    QWidget* focused = focusWidget();
    if (focused == password_)
        okClicked();
    else if (auto* button = qobject_cast<QPushButton*>(focused))
        button->click();
    else
        focusNextChild();
}

// Ignoring the event keeps the window's close button from ending the dialog.
void TFLogin::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace morvena
