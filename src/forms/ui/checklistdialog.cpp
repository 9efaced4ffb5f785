/*
 * A modal list with a check box per item. An item starts checked when the checked list names it,
 * ignoring case. OK and Cancel close the dialog through accept and reject, and the caller then
 * reads the checked texts back with checkedItems.
 */
#include "forms/ui/checklistdialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvena {

CheckListDialog::CheckListDialog(const QString& caption, const QStringList& items, const QStringList& checked, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this))
{
    setObjectName(QStringLiteral("TFCheckList"));
    setWindowTitle(caption);
    list_->setObjectName(QStringLiteral("CheckList"));
    for (const QString& item : items) {
        auto* it = new QListWidgetItem(item, list_);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        // Matching ignores case, so "Ankara" in checked ticks an item "ANKARA".
        it->setCheckState(checked.contains(item, Qt::CaseInsensitive) ? Qt::Checked : Qt::Unchecked);
    }
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QDialogButtonBox* buttons = buttons_;
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Tamam"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BtnOk"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Vazgeç"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BtnVazgec"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

// The texts are returned in list order, as given to the constructor.
QStringList CheckListDialog::checkedItems() const
{
    QStringList out;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked)
            out << list_->item(i)->text();
    return out;
}

// Every item whose text matches, ignoring case, is set. An unknown item changes nothing.
void CheckListDialog::setChecked(const QString& item, bool on)
{
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->text().compare(item, Qt::CaseInsensitive) == 0)
            list_->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

}  // namespace morvena
