#pragma once

#include "forms/ui/tfstddev.h"

namespace morvena {

// The employment documents of an employee of one kind (warning letters,
// minutes, paid and unpaid leave): dated standard texts, printed on their
// layouts. The kind comes from the session (the personnel card sets it).
class TFIhbar : public TFStdDev {
    Q_OBJECT
public:
    explicit TFIhbar(TFSDM& sdm, QWidget* parent = nullptr);

    static const ScreenDef& screen();
    int kind() const { return kind_; }

    // The document's layout with its row, company and card.
    void printDocument();

private:
    void fillNewDocument(TDDSet& ds);
    // The employee the form was opened for (its condition), or the row's.
    QVariant employee(TDDSet& ds) const;

    int kind_;
};

}  // namespace morvena
