#pragma once

#include "forms/ui/tfstddev.h"

class QMenu;

namespace morvena {

// "Log Listesi": who changed what and when, read-only.
class TFLog : public TFStdDev {
    Q_OBJECT
public:
    explicit TFLog(TFSDM& sdm, QWidget* parent = nullptr);

    // "SQL Rapor Tasarıma Gönder": the logged statement of the current row,
    // with double quotes turned into single ones; empty for other rows.
    QString loggedStatement();
    // The list's pop-up menu.
    QMenu* popupMenu() const { return popup_; }

protected:
    void updateActions() override;

private:
    QMenu* popup_ = nullptr;
};

}  // namespace morvena
