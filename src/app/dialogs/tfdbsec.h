#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace morvena {

class TFSDM;

// "Database List": the databases of the current server; "&Seç" takes the
// current one and keeps the list in the local file "Databases".
class TFDBSec : public QDialog {
    Q_OBJECT
public:
    explicit TFDBSec(TFSDM& sdm, QWidget* parent = nullptr);

    // The name taken by "&Seç"; empty until then.
    const QString& chosenName() const { return chosen_; }

private:
    void load();
    void chooseClicked();

    TFSDM& sdm_;
    QTableWidget* grid_;
    QPushButton* choose_;
    QString chosen_;
};

// "Geçici Şirket Seç" once its password is given: a database of the
// server's list or a file of "DB/", confirmed, becomes the temporary
// company until the program ends. True when one was chosen.
bool chooseTemporaryCompany(TFSDM& sdm, QWidget* parent = nullptr);

}  // namespace morvena
