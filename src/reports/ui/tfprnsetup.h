#pragma once

#include <QDialog>

class QComboBox;
class QFontComboBox;

namespace morvena {
class TFSDM;
}

namespace morvena::reports {

// "Ekran ve Yazici Ayarlari": viewer font, graphics printer lines and font,
// character printer lines and the standard output type of the station.
class TFPrnSetup : public QDialog {
    Q_OBJECT
public:
    TFPrnSetup(TFSDM& sdm, QWidget* parent = nullptr);
    // Writes the filled fields (empty ones are not stored).
    void save();

private:
    QComboBox* combo(const QString& name, const QStringList& items, const QString& current);

    TFSDM& sdm_;
    QFontComboBox* screenFont_;
    QComboBox* screenSize_;
    QComboBox* printLines_;
    QFontComboBox* printFont_;
    QComboBox* printSize_;
    QComboBox* dosLines_;
    QComboBox* outputType_;
};

}  // namespace morvena::reports
