/*
 * Modal printer picker that lists the given names in a combo. The static choose runs the dialog
 * and returns the selected name, or no value when the user cancels or the selection is empty.
 */
#include "reports/ui/tfdoscikti.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvena::reports {

TFDosCikti::TFDosCikti(const QStringList& printers, QWidget* parent) : QDialog(parent), combo_(new QComboBox(this))
{
    setObjectName(QStringLiteral("FDosCikti"));
    setWindowTitle(QStringLiteral("Yazici Seçimi"));
    combo_->setObjectName(QStringLiteral("CBYazici"));
    // Names keep their given order; an empty list leaves the combo empty, so choose returns no
    // value even after the print button is pressed.
    combo_->addItems(printers);
    auto* label = new QLabel(QStringLiteral("Lütfen &Yaziciyi Seçiniz :"), this);
    label->setBuddy(combo_);
    auto* print = new QPushButton(QStringLiteral("Ya&zdir"), this);
    print->setObjectName(QStringLiteral("BtnYazdir"));
    // Making this the default button lets Enter accept the dialog.
    print->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Vazgeç"), this);
    cancel->setObjectName(QStringLiteral("BtnVazgec"));
    connect(print, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(combo_);
    layout->addLayout(buttons);
}

QString TFDosCikti::chosen() const { return combo_->currentText(); }

std::optional<QString> TFDosCikti::choose(const QStringList& printers, QWidget* parent)
{
    TFDosCikti dialog(printers, parent);
    // chosen() can still be read after exec returns because the dialog lives on the stack until
    // the end of this function.
    if (dialog.exec() != QDialog::Accepted || dialog.chosen().isEmpty())
        return std::nullopt;
    return dialog.chosen();
}

}  // namespace morvena::reports
