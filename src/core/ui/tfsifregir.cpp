/*
 * A small masked password prompt with an optional message line. Save accepts and Vazgeç rejects,
 * and the static ask wraps one modal run of it.
 */
#include "core/ui/tfsifregir.h"

#include "core/ui/fieldstyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvena {

TFSifreGir::TFSifreGir(QWidget* parent)
    : QDialog(parent), prompt_(new QLabel(this)), password_(new QLineEdit(this)),
      save_(new QPushButton(QStringLiteral("&Kaydet"), this)), cancel_(new QPushButton(QStringLiteral("&Vazgeç"), this))
{
    setObjectName(QStringLiteral("TFSifreGir"));
    prompt_->setObjectName(QStringLiteral("LblSifre"));
    password_->setObjectName(QStringLiteral("EdtSifre"));
    save_->setObjectName(QStringLiteral("BtnKaydet"));
    cancel_->setObjectName(QStringLiteral("BtnVazgec"));
    // Unlike the login forms, the field does not upper-case, so the text comes back exactly as
    // typed.
    ui::maskAsPassword(password_);
    prompt_->setVisible(false);
    // Save is the default button, so Enter in the field accepts the dialog.
    save_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addWidget(password_);
    layout->addLayout(buttons);

    connect(save_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TFSifreGir::setPrompt(const QString& prompt)
{
    prompt_->setText(prompt);
    // An empty prompt hides the label, so no blank line shows above the field.
    prompt_->setVisible(!prompt.isEmpty());
}

QString TFSifreGir::password() const { return password_->text(); }

bool TFSifreGir::ask(QWidget* parent, const QString& caption, const QString& prompt, QString& value)
{
    TFSifreGir form(parent);
    form.setWindowTitle(caption);
    form.setPrompt(prompt);
    // Cancel, Escape or closing the window leave value untouched and return false.
    if (form.exec() != QDialog::Accepted)
        return false;
    value = form.password();
    return true;
}

}  // namespace morvena
