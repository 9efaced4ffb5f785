/*
 * A change-password dialog that gathers the user, the old password and the new one twice, all as
 * upper-case text, and leaves the decision to ChangePassword. If that throws a UserError, the
 * message is shown and the dialog stays open. A refused change names the field to focus, and a
 * successful one accepts. Enter moves to the next field like Tab, Shift+Enter moves back, and
 * Enter on a focused button clicks it.
 */
#include "core/ui/tfsifred.h"

#include "core/login.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "core/ui/fieldstyle.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvena {

TFSifreD::TFSifreD(TFSDM& sdm, QWidget* parent)
    : QDialog(parent), sdm_(sdm), user_(new QLineEdit(this)), old_(new QLineEdit(this)), new_(new QLineEdit(this)),
      confirm_(new QLineEdit(this)), save_(new QPushButton(QStringLiteral("&Kaydet"), this))
{
    setObjectName(QStringLiteral("TFSifreD"));
    setWindowTitle(QStringLiteral("Şifre Değiştir"));
    user_->setObjectName(QStringLiteral("EdtKullanici"));
    old_->setObjectName(QStringLiteral("EdtEskiSifre"));
    new_->setObjectName(QStringLiteral("EdtYeniSifre"));
    confirm_->setObjectName(QStringLiteral("EdtKontrol"));
    save_->setObjectName(QStringLiteral("BtnKaydet"));
    for (QLineEdit* e : {user_, old_, new_, confirm_})
        ui::makeUpperCase(e);
    for (QLineEdit* e : {old_, new_, confirm_})
        ui::maskAsPassword(e);
    // As Save is not auto-default, it does not become the default button when focused, so Enter
    // stays with keyPressEvent below.
    save_->setAutoDefault(false);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kullanıcı Kodu"), user_);
    fields->addRow(QStringLiteral("Eski Şifre"), old_);
    fields->addRow(QStringLiteral("Yeni Şifre"), new_);
    fields->addRow(QStringLiteral("Yeni Şifre (Kontrol)"), confirm_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setTabOrder(user_, old_);
    setTabOrder(old_, new_);
    setTabOrder(new_, confirm_);
    setTabOrder(confirm_, save_);

    connect(save_, &QPushButton::clicked, this, &TFSifreD::save);
}

void TFSifreD::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only program-initiated shows reset the user field and focus; a spontaneous one from the
    // window system leaves the entries as typed.
    if (event->spontaneous())
        return;
    // Only the user field is prefilled; it stays editable, and the three password fields keep
    // whatever they held.
    user_->setText(sdm_.session().CurrentUserCode);
    old_->setFocus();
}

void TFSifreD::keyPressEvent(QKeyEvent* event)
{
    // Other keys, Escape among them, get QDialog's handling, so unlike the login form this dialog
    // can be rejected.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
        button->click();
    else if (event->modifiers() & Qt::ShiftModifier)
        focusPreviousChild();
    else
        focusNextChild();
}

void TFSifreD::save()
{
    // If ChangePassword throws a UserError, the message goes to an error box and the dialog stays
    // open with every entry intact.
    PasswordChangeResult r;
    try {
        r = ChangePassword(sdm_, user_->text(), old_->text(), new_->text(), confirm_->text());
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
        return;
    }
    if (r.changed) {
        accept();
        return;
    }
    // With None, focus stays where it was.
    switch (r.focus) {
    case PasswordChangeField::User: user_->setFocus(); break;
    case PasswordChangeField::Old: old_->setFocus(); break;
    case PasswordChangeField::New: new_->setFocus(); break;
    case PasswordChangeField::Confirm: confirm_->setFocus(); break;
    case PasswordChangeField::None: break;
    }
}

}  // namespace morvena
