#pragma once

#include "forms/ui/tfstddev.h"

class QCheckBox;

namespace morvena {

// "Mesaj Listesi": the session user's messages (unread ones unless read
// ones are asked for), reading and sending them.
class TFMesaj : public TFStdDev {
    Q_OBJECT
public:
    explicit TFMesaj(TFSDM& sdm, QWidget* parent = nullptr);

    QCheckBox* showReadBox() const { return showRead_; }
    QCheckBox* everybodyBox() const { return everybody_; }
    bool rebuildQuery() override;

protected:
    void PCChange() override;
    void updateActions() override;

private:
    void save();
    void requery();

    QCheckBox* showRead_;
    QCheckBox* everybody_;
};

}  // namespace morvena
