#pragma once

#include "forms/ui/tfstddev.h"

namespace morvena {

// "Konfigürasyon Tablosu": the configuration rows. Passwords are shown
// masked and stored as hashes; closing empties the configuration cache.
class TFConfig : public TFStdDev {
    Q_OBJECT
public:
    explicit TFConfig(TFSDM& sdm, QWidget* parent = nullptr);

protected:
    void PCChange() override;
    void closeEvent(QCloseEvent* e) override;
};

}  // namespace morvena
