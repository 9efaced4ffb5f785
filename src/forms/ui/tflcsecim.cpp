/*
 * Shows a tickable list of items, ticks the ones whose codes appear in a code-list text, and turns
 * the ticked rows back into such a text. The constructor hands the item texts to CheckListDialog
 * in the same order as items_, so row i of list() and items_[i] always stand for the same item,
 * and chosenCodes depends on that match. choose runs the dialog modally and yields a value only
 * when it is accepted.
 */
#include "forms/ui/tflcsecim.h"

#include "core/codelist.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>

namespace morvena {

namespace {

// Texts in item order, so each list row lines up with items_ by index.
QStringList textsOf(const QList<ChoiceItem>& items)
{
    QStringList texts;
    for (const ChoiceItem& i : items)
        texts << i.text;
    return texts;
}

}  // namespace

TFLCSecim::TFLCSecim(const QList<ChoiceItem>& items, const QString& chosen, QWidget* parent)
    : CheckListDialog(QStringLiteral("Liste"), textsOf(items), {}, parent), items_(items)
{
    setObjectName(QStringLiteral("FLCSecim"));
    const QStringList codes = splitCodeList(chosen);
    for (int i = 0; i < items_.size(); ++i)
        list()->item(i)->setCheckState(codes.contains(items_[i].code.trimmed()) ? Qt::Checked : Qt::Unchecked);
    QPushButton* ok = buttons()->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("Seçili Olanları &Aktar"));
    QPushButton* all = buttons()->addButton(QStringLiteral("&Tümünü Seç"), QDialogButtonBox::ActionRole);
    all->setObjectName(QStringLiteral("BtnTumunuSec"));
    connect(all, &QPushButton::clicked, this, &TFLCSecim::checkAll);
}

void TFLCSecim::checkAll()
{
    // Only ticks rows and never unticks them.
    for (int i = 0; i < list()->count(); ++i)
        list()->item(i)->setCheckState(Qt::Checked);
}

QString TFLCSecim::chosenCodes() const
{
    QStringList codes;
    // Trimmed codes of the ticked rows, in list order, go to joinCodeList.
    for (int i = 0; i < items_.size(); ++i)
        if (list()->item(i)->checkState() == Qt::Checked)
            codes << items_[i].code.trimmed();
    return joinCodeList(codes);
}

std::optional<QString> TFLCSecim::choose(const QList<ChoiceItem>& items, const QString& chosen, QWidget* parent)
{
    TFLCSecim dialog(items, chosen, parent);
    // Anything but Accepted, including closing the window, gives nullopt rather than an empty
    // text.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenCodes();
}

}  // namespace morvena
