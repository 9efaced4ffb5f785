#pragma once

#include "forms/ui/tfstddev.h"

namespace morvena {

// "Dil Çeviri Tablosu": the captions of the forms in the other languages.
// "&Detay" gives the current row's translations to every form's row with
// the same Turkish caption.
class TFDilCeviri : public TFStdDev {
    Q_OBJECT
public:
    explicit TFDilCeviri(TFSDM& sdm, QWidget* parent = nullptr);

    void translateEverywhere();
};

}  // namespace morvena
