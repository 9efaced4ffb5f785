#pragma once

#include <QDialog>

class QButtonGroup;

namespace morvena::reports {

// "Çıktı Türünü Seçiniz": output types 0-5 as items; "&Raporla" keeps the
// choice (result 1), "&Kapat" cancels (result 2).
class TFLCTuru : public QDialog {
    Q_OBJECT
public:
    TFLCTuru(int current, QWidget* parent = nullptr);
    int chosen() const;
    // The chosen type, or -1 when closed.
    static int choose(int current, QWidget* parent);

private:
    QButtonGroup* group_;
};

}  // namespace morvena::reports
