#pragma once

#include "forms/ui/tfstddev.h"

namespace morvena {

// Staff shuttle services; the card stores the service code.
class TFPSERVIS : public TFStdDev {
    Q_OBJECT
public:
    explicit TFPSERVIS(TFSDM& sdm, QWidget* parent = nullptr);

    static const ScreenDef& screen();
};

}  // namespace morvena
