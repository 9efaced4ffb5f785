/*
 * Lets the user copy one table from another company into the current one. In PostgreSQL mode the
 * source is chosen from the server's database list; otherwise it is a .db file picked from the
 * install directory's DB folder. Choosing a source lists that database's user tables, and the copy
 * button then sends the chosen table to db::copyTableFromDatabase. source_ is set only after its
 * tables were listed without error, so the copy step always works with a source whose tables are
 * the ones on screen.
 */
#include "app/dialogs/tftableal.h"

#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "db/datacopy.h"
#include "db/sourcedb.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvena {

TFTableAl::TFTableAl(TFSDM& sdm, QWidget* parent)
    : QDialog(parent), sdm_(sdm), databases_(new QListWidget(this)), openFile_(new QPushButton(QStringLiteral("&Aç..."), this)),
      file_(new QLabel(this)), tables_(new QListWidget(this)),
      copy_(new QPushButton(QStringLiteral("Çalıştığımız Şirkete &Aktar"), this)),
      close_(new QPushButton(QStringLiteral("&Kapat"), this))
{
    setObjectName(QStringLiteral("TFTableAl"));
    setWindowTitle(QStringLiteral("Eski Şirketten Veri Al"));
    setModal(true);
    databases_->setObjectName(QStringLiteral("LstDatabases"));
    openFile_->setObjectName(QStringLiteral("BtnAc"));
    file_->setObjectName(QStringLiteral("LblDosya"));
    tables_->setObjectName(QStringLiteral("LstTables"));
    copy_->setObjectName(QStringLiteral("BtnAktar"));
    close_->setObjectName(QStringLiteral("BtnKapat"));
    // No button is auto-default, so pressing Enter in a list neither starts a copy nor closes the
    // dialog.
    for (QPushButton* b : {openFile_, copy_, close_})
        b->setAutoDefault(false);

    auto* source = new QVBoxLayout;
    source->addWidget(new QLabel(serverMode() ? QStringLiteral("Şirketler") : QStringLiteral("Dosya"), this));
    source->addWidget(databases_);
    source->addWidget(openFile_);
    source->addWidget(file_);
    source->addStretch();
    auto* tables = new QVBoxLayout;
    tables->addWidget(new QLabel(QStringLiteral("Tablolar"), this));
    tables->addWidget(tables_);
    auto* lists = new QHBoxLayout;
    lists->addLayout(source);
    lists->addLayout(tables);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);

    // Only one kind of source control is shown: the database list on a server, or the file button
    // with its path label on the desktop.
    databases_->setVisible(serverMode());
    openFile_->setVisible(!serverMode());
    file_->setVisible(!serverMode());

    connect(databases_, &QListWidget::currentRowChanged, this, &TFTableAl::databaseChosen);
    connect(openFile_, &QPushButton::clicked, this, &TFTableAl::openFileClicked);
    connect(tables_, &QListWidget::currentRowChanged, this, &TFTableAl::updateButtons);
    connect(copy_, &QPushButton::clicked, this, &TFTableAl::copyClicked);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // Only the server list is filled up front; desktop sources come later, one file at a time,
    // from openFileClicked.
    if (serverMode())
        loadDatabases();
    updateButtons();
}

// Worked out from the engine on every call rather than stored, so it always agrees with the
// database currently open.
bool TFTableAl::serverMode() const { return sdm_.DB().engine() == Engine::PostgreSQL; }

void TFTableAl::loadDatabases()
{
    try {
        // On failure the error is shown and the list stays empty, which leaves the copy button
        // disabled.
        databases_->addItems(db::serverDatabases(sdm_));
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
    }
}

void TFTableAl::databaseChosen()
{
    // The old source and its tables are dropped before loading, so a failed load leaves nothing
    // stale to copy from.
    source_.reset();
    tables_->clear();
    // currentItem is null when the selection is cleared, and then no source is loaded.
    if (const QListWidgetItem* item = databases_->currentItem()) {
        try {
            loadTables(db::serverSource(sdm_, item->text()));
        } catch (const UserError& e) {
            sdm_.ShowError(e.message());
        }
    }
    updateButtons();
}

void TFTableAl::openFileClicked()
{
    const QString path = sdm_.prompter().chooseFile(QStringLiteral("Aç"), sdm_.installDir().folder(QStringLiteral("DB")),
                                                    QStringLiteral("Databases (*.db)"));
    // A cancelled file dialog keeps the earlier file, its tables and source_ unchanged.
    if (path.isEmpty())
        return;
    source_.reset();
    tables_->clear();
    // The path is shown even if opening it fails next.
    file_->setText(QDir::toNativeSeparators(path));
    try {
        loadTables(db::desktopSource(path));
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
    }
    updateButtons();
}

void TFTableAl::loadTables(const ConnectionParams& source)
{
    // This connection only lists the tables; if open or userTables throws, source_ stays empty and
    // the exception reaches the caller's handler.
    Database db;
    db.open(source);
    tables_->addItems(db::userTables(db));
    source_ = source;
}

// Copy needs both a loaded source and a selected table.
void TFTableAl::updateButtons() { copy_->setEnabled(source_ && tables_->currentItem()); }

void TFTableAl::copyClicked()
{
    const QListWidgetItem* table = tables_->currentItem();
    if (!source_ || !table)
        return;
    // On a server, deleting first needs two yes answers; a no to either question copies without
    // deleting. On the desktop a single question decides.
    bool deleteFirst = false;
    if (serverMode())
        deleteFirst = sdm_.AskYesNo(QStringLiteral("Önce Eskileri Silinsin mi ? "))
                      && sdm_.AskYesNo(QStringLiteral("Hedef Dosyadaki Veriler Önce Silinecek Onaylayınız ?"));
    else
        deleteFirst = sdm_.AskYesNo(QStringLiteral("Aktarılacak Dosyadaki varolan bilgiler silinsin mi?"));
    int copied = 0;
    try {
        BusyScope busy(sdm_.prompter());
        copied = db::copyTableFromDatabase(sdm_, *source_, table->text(), deleteFirst);
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
        return;
    }
    // Reports the number returned by the copy, for example "PSICIL Tablosuna 12 Kayıt Aktarıldı."
    sdm_.ShowInfo(table->text() + QStringLiteral(" Tablosuna ") + QString::number(copied) + QStringLiteral(" Kayıt Aktarıldı."));
}

}  // namespace morvena
