#pragma once

#include "forms/ui/tfstddev.h"

namespace morvena {

// The kinds of additions and deductions the payrolls use.
class TFPEkler : public TFStdDev {
    Q_OBJECT
public:
    explicit TFPEkler(TFSDM& sdm, QWidget* parent = nullptr);

    static const ScreenDef& screen();
};

}  // namespace morvena
