#pragma once

#include "forms/ui/tfstddev.h"

namespace morvena {

// Standing cost definitions of employees; the working mode decides which amounts may be filled.
class TFMaliyetTanim : public TFStdDev {
    Q_OBJECT
public:
    explicit TFMaliyetTanim(TFSDM& sdm, QWidget* parent = nullptr);

    static const ScreenDef& screen();
};

}  // namespace morvena
