/*
 * Chooses the installation's default database: a SQLite file of the DB folder or a database on a
 * PostgreSQL server. The radio group and the stacked pages stay in step by index, 0 for desktop
 * and 1 for server. Each non-spontaneous show reloads the fields from the database INI and, in
 * server mode, quietly lists the server's databases and marks the stored one. "&Seç" builds a
 * db::LocationChoice from the current page and, after confirmation, passes it to
 * db::chooseDefaultDatabase; "Yeni Şirket Kur" goes through db::createCompanyOnServer. Either one
 * accepts the dialog only on success.
 */
#include "app/dialogs/tfdysec.h"

#include "app/dialogs/databasegrid.h"

#include "core/sqlerror.h"
#include "core/tfsdm.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvena {

namespace {
// The INI group that holds the server name, the login name and the database name.
const QString kParams = QStringLiteral("SQL Server Params");
}

TFDYSec::TFDYSec(TFSDM& sdm, QWidget* parent)
    : QDialog(parent), sdm_(sdm), desktop_(new QRadioButton(QStringLiteral("Masaüstü (SQLite Veritabanı Dosyası)"))),
      server_(new QRadioButton(QStringLiteral("PostgreSQL Sunucusu"))), pages_(new QStackedWidget(this)),
      files_(new QListWidget), serverName_(new QLineEdit), userName_(new QLineEdit), password_(new QLineEdit),
      showDatabases_(new QPushButton(QStringLiteral("DB &Göster"))), grid_(new QTableWidget(0, 1)),
      newCompany_(new QPushButton(QStringLiteral("Yeni Şirket Kur"))),
      choose_(new QPushButton(QStringLiteral("&Seç"), this)), close_(new QPushButton(QStringLiteral("&Kapat"), this))
{
    setObjectName(QStringLiteral("TFDYSec"));
    setWindowTitle(QStringLiteral("Database Seç"));
    setModal(true);

    auto* group = new QGroupBox(QStringLiteral("Aktif Database"), this);
    group->setObjectName(QStringLiteral("RGAktifDatabase"));
    desktop_->setObjectName(QStringLiteral("RBMasaustu"));
    server_->setObjectName(QStringLiteral("RBSunucu"));
    // The button ids equal the page indexes, so the idClicked handler switches to the page given
    // by the id unchanged.
    auto* buttonsOfGroup = new QButtonGroup(this);
    buttonsOfGroup->addButton(desktop_, 0);
    buttonsOfGroup->addButton(server_, 1);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(desktop_);
    groupLayout->addWidget(server_);

    pages_->setObjectName(QStringLiteral("PC"));
    files_->setObjectName(QStringLiteral("FileListBox"));
    auto* desktopPage = new QWidget;
    desktopPage->setObjectName(QStringLiteral("TSMasaustu"));
    auto* desktopLayout = new QVBoxLayout(desktopPage);
    desktopLayout->addWidget(files_);

    serverName_->setObjectName(QStringLiteral("EdtServer"));
    userName_->setObjectName(QStringLiteral("EdtUser"));
    password_->setObjectName(QStringLiteral("EdtPsd"));
    password_->setEchoMode(QLineEdit::Password);
    showDatabases_->setObjectName(QStringLiteral("BtnDBGoster"));
    newCompany_->setObjectName(QStringLiteral("BtnYeniSirket"));
    setUpDatabaseGrid(grid_);
    auto* serverPage = new QWidget;
    serverPage->setObjectName(QStringLiteral("TSSunucu"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("SQL Server Adı / IP"), serverName_);
    fields->addRow(QStringLiteral("SQL User Name"), userName_);
    fields->addRow(QStringLiteral("SQL User Psd"), password_);
    auto* serverButtons = new QHBoxLayout;
    serverButtons->addWidget(showDatabases_);
    serverButtons->addStretch();
    serverButtons->addWidget(newCompany_);
    auto* serverLayout = new QVBoxLayout(serverPage);
    serverLayout->addLayout(fields);
    serverLayout->addLayout(serverButtons);
    serverLayout->addWidget(grid_);

    pages_->addWidget(desktopPage);
    pages_->addWidget(serverPage);

    choose_->setObjectName(QStringLiteral("BtnSec"));
    close_->setObjectName(QStringLiteral("BtnKapat"));
    // Enter belongs to the server edit ("DB &Göster"), not to a default button.
    for (QPushButton* b : {showDatabases_, newCompany_, choose_, close_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(choose_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(pages_);
    layout->addLayout(buttons);

    connect(buttonsOfGroup, &QButtonGroup::idClicked, this, [this](int id) { pages_->setCurrentIndex(id); });
    connect(showDatabases_, &QPushButton::clicked, this, [this] { showDatabases(); });
    connect(serverName_, &QLineEdit::returnPressed, this, [this] { showDatabases(); });
    connect(choose_, &QPushButton::clicked, this, &TFDYSec::chooseClicked);
    connect(newCompany_, &QPushButton::clicked, this, &TFDYSec::newCompanyClicked);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFDYSec::chooseLocationHook(TFSDM& sdm)
{
    TFDYSec form(sdm);
    return form.exec() == QDialog::Accepted;
}

bool TFDYSec::serverPage() const { return pages_->currentIndex() == 1; }

// setChecked does not emit QButtonGroup::idClicked, so the page is switched here as well.
void TFDYSec::setServerPage(bool server)
{
    (server ? server_ : desktop_)->setChecked(true);
    pages_->setCurrentIndex(server ? 1 : 0);
}

void TFDYSec::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore; only the show that Qt
    // issues before the dialog appears reloads the fields, so values typed earlier survive.
    if (event->spontaneous())
        return;
    // The location may be unknown yet (the form is also the start-up hook),
    // so the INI is read here rather than the session's location.
    const bool server = sdm_.ReadDbIni(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"), QStringLiteral("0"))
                        == u"1";
    serverName_->setText(sdm_.ReadDbIni(kParams, QStringLiteral("Server Name"), QString()));
    userName_->setText(sdm_.ReadDbIni(kParams, QStringLiteral("Login Name"), QStringLiteral("SA")));
    password_->setText(sdm_.location().password);  // given on the command line only
    // The same defaults as the location read: a missing key is written back.
    const QString file =
        sdm_.ReadDbIni(Session::ProgramName, QStringLiteral("Veri Tabanı Dosyası"), QStringLiteral("DB/MORVENA.db"));
    // Backslashes become slashes first, so a Windows-style stored path such as "DB\X.db" still
    // yields the file name "X.db" to mark in the list.
    loadFiles(QFileInfo(QString(file).replace(u'\\', u'/')).fileName());
    // Only "1" in the INI selects the server page; the default "0" or any other value shows the
    // desktop files.
    setServerPage(server);
    if (!server)
        return;
    // In quiet mode, with no stored server or login the grid stays empty and no message appears.
    showDatabases(true);
    const QString current = sdm_.ReadDbIni(kParams, QStringLiteral("Database Name"), QStringLiteral("MORVENA"));
    // MatchFixedString compares case-insensitively, so a stored "morvena" still marks a "MORVENA"
    // row; with no match, the first row stays current.
    const auto found = grid_->findItems(current, Qt::MatchFixedString);
    if (!found.isEmpty())
        grid_->setCurrentCell(found.first()->row(), 0);
}

// Refills the desktop list from db::desktopDatabaseFiles and makes the entry matching current
// (case-insensitively) the current item; with no match no row is current, and Seç then asks for a
// choice.
void TFDYSec::loadFiles(const QString& current)
{
    files_->clear();
    files_->addItems(db::desktopDatabaseFiles(sdm_));
    const auto found = files_->findItems(current, Qt::MatchFixedString);
    if (!found.isEmpty())
        files_->setCurrentItem(found.first());
}

db::ServerLogin TFDYSec::typedLogin() const
{
    // Server and login are trimmed, but the password is passed as typed, spaces included.
    return {serverName_->text().trimmed(), userName_->text().trimmed(), password_->text()};
}

bool TFDYSec::serverAndUserGiven()
{
    if (serverName_->text().trimmed().isEmpty()) {
        sdm_.ShowInfo(QStringLiteral("Önce Server Adını Yazınız"));
        serverName_->setFocus();
        return false;
    }
    if (userName_->text().trimmed().isEmpty()) {
        sdm_.ShowInfo(QStringLiteral("Önce User Adını Yazınız"));
        userName_->setFocus();
        return false;
    }
    return true;
}

void TFDYSec::showDatabases(bool quiet)
{
    const db::ServerLogin login = typedLogin();
    // In quiet mode missing fields simply skip the listing; otherwise serverAndUserGiven says
    // which field is missing and focuses it.
    if (quiet ? login.server.isEmpty() || login.login.isEmpty() : !serverAndUserGiven())
        return;
    // login is captured by reference; the lambda runs only inside loadDatabaseGrid, while login is
    // still alive. A failed listing sets listLoaded_ to false, which blocks Seç on the server
    // page.
    listLoaded_ = loadDatabaseGrid(sdm_, grid_, [this, &login] { return db::listServerDatabases(sdm_, login); });
}

void TFDYSec::chooseClicked()
{
    db::LocationChoice choice;
    choice.serverMode = serverPage();
    if (choice.serverMode) {
        if (!serverAndUserGiven())
            return;
        const QTableWidgetItem* item = grid_->currentItem();
        // Seç on the server page needs a successful listing and a current row.
        if (!listLoaded_ || !item) {
            sdm_.ShowInfo(QStringLiteral("Önce Databaseleri Seçiniz"));
            return;
        }
        // The login is read from the fields again here, so it is whatever the edits hold when Seç
        // is pressed.
        choice.login = typedLogin();
        choice.database = item->text();
    } else {
        const QListWidgetItem* item = files_->currentItem();
        if (!item) {
            sdm_.ShowInfo(QStringLiteral("Önce Databaseleri Seçiniz"));
            return;
        }
        choice.database = item->text();
    }
    // The question says that all users will work in this company when they next log in; answering
    // No leaves the dialog open.
    if (!sdm_.AskYesNo(QStringLiteral("Açılıştaki Varsayılan Şirketi ") + choice.database + QStringLiteral(" Olarak Seçtiniz ;")
                       + u'\n' + QStringLiteral(" Tüm Kullanıcılar Sisteme Tekrar Girdiğinde Bu Şirkette Çalışacaklar ! ")
                       + u'\n' + QStringLiteral("Emin misiniz ?")))
        return;
    try {
        // The busy cursor covers only the switch; a UserError is shown and the dialog stays open
        // for another choice.
        BusyScope busy(sdm_.prompter());
        db::chooseDefaultDatabase(sdm_, choice);
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
        return;
    }
    accept();
}

void TFDYSec::newCompanyClicked()
{
    if (!serverAndUserGiven())
        return;
    if (!sdm_.AskYesNo(QStringLiteral("Yeni Şirket Kurulacaktır ; Emin misiniz")))
        return;
    try {
        // A false result without an exception leaves the dialog open, and no message is shown from
        // here.
        if (!db::createCompanyOnServer(sdm_, typedLogin()))
            return;
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
        return;
    }
    accept();
}

}  // namespace morvena
