/*
 * Lets the user pick a temporary company: a server database from a list in SQL server mode, or a
 * .db file of the DB folder otherwise. TFDBSec fills its grid from the maintenance connection when
 * it is built. On "&Seç" it stores the current name, writes the whole list to the install file
 * "Databases" and accepts. chooseTemporaryCompany takes that name, asks for confirmation and hands
 * it to db::chooseTemporaryDatabase.
 */
#include "app/dialogs/tfdbsec.h"

#include "app/dialogs/databasegrid.h"

#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "db/companydb.h"
#include "db/locationchoice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvena {

TFDBSec::TFDBSec(TFSDM& sdm, QWidget* parent)
    : QDialog(parent), sdm_(sdm), grid_(new QTableWidget(0, 1, this)),
      choose_(new QPushButton(QStringLiteral("&Seç"), this))
{
    setObjectName(QStringLiteral("TFDBSec"));
    setWindowTitle(QStringLiteral("Database List"));
    setModal(true);
    setUpDatabaseGrid(grid_);
    choose_->setObjectName(QStringLiteral("BtnSec"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(choose_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    connect(choose_, &QPushButton::clicked, this, &TFDBSec::chooseClicked);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &TFDBSec::chooseClicked);
    load();
}

void TFDBSec::load()
{
    loadDatabaseGrid(sdm_, grid_, [this] { return db::listServerDatabases(db::maintenanceParams(sdm_)); });
}

void TFDBSec::chooseClicked()
{
    // The double-click and the button share this path; with no current row nothing happens and the
    // dialog stays open.
    const QTableWidgetItem* current = grid_->currentItem();
    if (!current)
        return;
    chosen_ = current->text();
    QFile file(sdm_.installDir().path(QStringLiteral("Databases")));
    // Every row is written as one UTF-8 line, replacing the old file; if the file cannot be
    // opened, the choice is still taken.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        for (int i = 0; i < grid_->rowCount(); ++i)
            file.write(grid_->item(i, 0)->text().toUtf8() + '\n');
    }
    accept();
}

bool chooseTemporaryCompany(TFSDM& sdm, QWidget* parent)
{
    QString name;
    if (sdm.session().SqlServerMode) {
        TFDBSec form(sdm, parent);
        if (form.exec() != QDialog::Accepted)
            return false;
        name = form.chosenName();
    } else {
        const QString folder = sdm.installDir().folder(QStringLiteral("DB"));
        const QString path = sdm.prompter().chooseFile(QStringLiteral("Aç"), folder, QStringLiteral("Databases (*.db)"));
        if (path.isEmpty())
            return false;
        // The temporary company is named "DB/" + file, so it must lie there.
        const QFileInfo fi(path);
        // Both sides are compared as canonical paths, so a path such as "DB/../DB/x.db" still
        // counts as lying in the folder.
        if (QFileInfo(fi.absolutePath()).canonicalFilePath() != QFileInfo(folder).canonicalFilePath()) {
            sdm.ShowError(QStringLiteral("Veritabanı dosyası DB klasöründen seçilmelidir."));
            return false;
        }
        name = fi.fileName();
    }
    // A server row with an empty name ends here, before the question is asked.
    if (name.isEmpty())
        return false;
    if (!sdm.AskYesNo(QStringLiteral("Geçici Olarak ") + name + QStringLiteral(" Çalışacaksınız. Emin misiniz ? ")))
        return false;
    try {
        BusyScope busy(sdm.prompter());
        db::chooseTemporaryDatabase(sdm, name);
    } catch (const UserError& e) {
        sdm.ShowError(e.message());
        return false;
    }
    return true;
}

}  // namespace morvena
