#pragma once

#include "forms/ui/tfstddev.h"

namespace morvena::reports {

// "Özel Rapor": a read-only list of a saved grid view ("RprX/" + title):
// its statement, its columns and widths.
class TFRapor : public TFStdDev {
    Q_OBJECT
public:
    // The view file is read and its statement checked; throws UserError.
    TFRapor(TFSDM& sdm, const QString& viewPath, QWidget* parent = nullptr);

    // The view chosen in "RprX" after the report rights; nullptr when
    // refused or cancelled (the reason was shown).
    static TFRapor* choose(TFSDM& sdm, QWidget* parent);
};

}  // namespace morvena::reports
