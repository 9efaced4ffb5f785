#pragma once

#include <QDialog>
#include <optional>

class QComboBox;

namespace morvena::reports {

// "Yazici Seçimi": the installed printers in a combo.
class TFDosCikti : public QDialog {
    Q_OBJECT
public:
    TFDosCikti(const QStringList& printers, QWidget* parent = nullptr);
    QString chosen() const;
    // The printer chosen, nothing after "&Vazgeç".
    static std::optional<QString> choose(const QStringList& printers, QWidget* parent);

private:
    QComboBox* combo_;
};

}  // namespace morvena::reports
