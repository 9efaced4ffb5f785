#pragma once

#include "forms/ui/tfstddev.h"

namespace morvena {

// Former employment periods written by the personnel card.
class TFPSICESKI : public TFStdDev {
    Q_OBJECT
public:
    explicit TFPSICESKI(TFSDM& sdm, QWidget* parent = nullptr);

    static const ScreenDef& screen();
};

}  // namespace morvena
