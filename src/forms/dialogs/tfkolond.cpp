/*
 * Reuses the field chooser as a plain column chooser, without sorting or "all fields", through the
 * static choose call.
 */
#include "forms/dialogs/tfkolond.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace morvena {

TFKolonD::TFKolonD(QWidget* parent) : TFAlanSec(parent)
{
    setObjectName(QStringLiteral("TFKolonD"));
    setWindowTitle(QStringLiteral("Kolon Dizayn"));
    // These controls are protected members of the base class so that this dialog can hide them.
    sort_->hide();
    sortLabel_->hide();
    all_->hide();
}

bool TFKolonD::choose(QWidget* parent, QStringList& available, QStringList& chosen)
{
    TFKolonD form(parent);
    for (const QString& s : available)
        form.addCandidate(s);
    for (const QString& s : chosen)
        form.addChosen(s);
    // When the dialog is cancelled, the caller's two lists are left exactly as they were passed
    // in.
    if (form.exec() != QDialog::Accepted)
        return false;
    available = form.candidates();
    chosen = form.chosen();
    return true;
}

}  // namespace morvena
