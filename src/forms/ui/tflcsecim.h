#pragma once

#include "forms/ui/checklistdialog.h"

#include <QList>
#include <optional>

namespace morvena {

// One line of the multiple-choice list: the code kept, the text shown.
struct ChoiceItem {
    QString code;
    QString text;
};

// The multiple-choice list "Liste": the codes of a ",A,B," text come ticked,
// "Seçili Olanları &Aktar" hands the ticked ones back in the same form
// (empty when none). Codes match whole: ",1," never ticks "11".
class TFLCSecim : public CheckListDialog {
    Q_OBJECT
public:
    TFLCSecim(const QList<ChoiceItem>& items, const QString& chosen, QWidget* parent = nullptr);

    QString chosenCodes() const;
    void checkAll();

    // Shows the list; the new text, or nothing when cancelled.
    static std::optional<QString> choose(const QList<ChoiceItem>& items, const QString& chosen, QWidget* parent);

private:
    QList<ChoiceItem> items_;
};

}  // namespace morvena
