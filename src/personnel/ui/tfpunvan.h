#pragma once

#include "forms/ui/tfstddev.h"

namespace morvena {

// Positions with their monthly head count and salary budget; a position cards use cannot be deleted.
class TFPUNVAN : public TFStdDev {
    Q_OBJECT
public:
    explicit TFPUNVAN(TFSDM& sdm, QWidget* parent = nullptr);

    static const ScreenDef& screen();
};

}  // namespace morvena
