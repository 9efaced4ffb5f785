#pragma once

#include "forms/ui/tfstddev.h"

class QTableWidget;

namespace morvena {

// "Personel Maliyetleri": the cost ledger with the employees' cards, and
// its summary by period and department against cost kinds, which
// "Excele Gönder" writes to a spreadsheet.
class TFPersonelMaliyet : public TFStdDev {
    Q_OBJECT
public:
    explicit TFPersonelMaliyet(TFSDM& sdm, QWidget* parent = nullptr);

    static const ScreenDef& screen();
    QTableWidget* pivotGrid() const { return pivot_; }
    void refreshPivot();
    void sendToSpreadsheet();

private:
    QTableWidget* pivot_;
};

}  // namespace morvena
