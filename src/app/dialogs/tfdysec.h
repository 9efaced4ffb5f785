#pragma once

#include "db/locationchoice.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace morvena {

class TFSDM;

// "Database Seç": the installation's default database, a file of "DB/" or
// a database of a PostgreSQL server. Accepted once a choice is made; the
// caller checks the user again in the new database.
class TFDYSec : public QDialog {
    Q_OBJECT
public:
    explicit TFDYSec(TFSDM& sdm, QWidget* parent = nullptr);

    // For TFSDM::Hooks::chooseLocation: the form, when no location is known.
    static bool chooseLocationHook(TFSDM& sdm);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool serverPage() const;
    void setServerPage(bool server);
    db::ServerLogin typedLogin() const;
    // "Önce Server Adını Yazınız" / "Önce User Adını Yazınız".
    bool serverAndUserGiven();
    // "DB &Göster"; quiet leaves the missing fields unsaid (the load on show).
    void showDatabases(bool quiet = false);
    void loadFiles(const QString& current);
    void chooseClicked();
    void newCompanyClicked();

    TFSDM& sdm_;
    QRadioButton* desktop_;
    QRadioButton* server_;
    QStackedWidget* pages_;
    QListWidget* files_;
    QLineEdit* serverName_;
    QLineEdit* userName_;
    QLineEdit* password_;
    QPushButton* showDatabases_;
    QTableWidget* grid_;
    QPushButton* newCompany_;
    QPushButton* choose_;
    QPushButton* close_;
    bool listLoaded_ = false;
};

}  // namespace morvena
