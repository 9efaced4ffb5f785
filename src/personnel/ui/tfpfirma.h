#pragma once

#include "forms/ui/tfstddev.h"

namespace morvena {

// "Firma": the company cards, under the user's company restriction. Cards
// of a company keep it from being deleted; the remote-connection field and
// the consolidation entry show only where remote companies are on.
class TFPFirma : public TFStdDev {
    Q_OBJECT
public:
    explicit TFPFirma(TFSDM& sdm, QWidget* parent = nullptr);

    static const ScreenDef& screen();

private:
    void startConsolidation();
};

}  // namespace morvena
