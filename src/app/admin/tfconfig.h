#pragma once

#include "forms/ui/tfstddev.h"

namespace morvena {

// "Konfigürasyon Tablosu": the configuration rows. Passwords are shown
// masked and stored as hashes; closing empties the configuration cache.
// Opened under a condition, it saves only rows that meet it; rows of a
// workstation's system section need the system password.
class TFConfig : public TFStdDev {
    Q_OBJECT
public:
    explicit TFConfig(TFSDM& sdm, QWidget* parent = nullptr);

protected:
    void PCChange() override;
    void closeEvent(QCloseEvent* e) override;
};

}  // namespace morvena
