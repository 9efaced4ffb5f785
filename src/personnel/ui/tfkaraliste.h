#pragma once

#include "forms/ui/tfstddev.h"

namespace morvena {

// The blacklist the personnel card writes and checks.
class TFKaraListe : public TFStdDev {
    Q_OBJECT
public:
    explicit TFKaraListe(TFSDM& sdm, QWidget* parent = nullptr);

    static const ScreenDef& screen();
};

}  // namespace morvena
