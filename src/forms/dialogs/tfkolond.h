#pragma once

#include "forms/dialogs/tfalansec.h"

namespace morvena {

// "Kolon Dizayn": the column chooser of the plain-grid list form. The caller
// fills and reads both lists; no sorting and no "all fields".
class TFKolonD : public TFAlanSec {
    Q_OBJECT
public:
    explicit TFKolonD(QWidget* parent = nullptr);

    // Shows the chooser modally over the hidden (available) and shown
    // (chosen) columns; on OK both lists hold the user's result in order.
    static bool choose(QWidget* parent, QStringList& available, QStringList& chosen);
};

}  // namespace morvena
