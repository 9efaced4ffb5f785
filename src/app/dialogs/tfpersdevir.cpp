/*
 * Carries data from an older personnel company into the current one: either the whole table set or
 * only the cumulative tax bases. The source is a server database picked from a list when the open
 * connection is PostgreSQL, or else a .db file chosen with "&Aç..."; oldCompany turns that pick
 * into connection parameters. The full carry-over reports each copied table through a callback
 * that moves the progress bar and fills the copied list. The cumulative transfer asks for
 * confirmation first and shows only a final message.
 */
#include "app/dialogs/tfpersdevir.h"

#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "db/carryover.h"
#include "db/sourcedb.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvena {

TFPersDevir::TFPersDevir(TFSDM& sdm, QWidget* parent)
    : QDialog(parent), sdm_(sdm), companies_(new QListWidget(this)),
      openFile_(new QPushButton(QStringLiteral("&Aç..."), this)), file_(new QLabel(this)),
      progress_(new QProgressBar(this)), current_(new QLabel(this)), copied_(new QListWidget(this)),
      carryOver_(new QPushButton(QStringLiteral("&Devir İşlemini Başlat"), this)),
      cumulative_(new QPushButton(QStringLiteral("&Sadece Kümülatif Matrahları Aktar"), this)),
      close_(new QPushButton(QStringLiteral("&Kapat"), this))
{
    setObjectName(QStringLiteral("TFPersDevir"));
    setWindowTitle(QStringLiteral("Eski Şirketten Devir"));
    setModal(true);
    companies_->setObjectName(QStringLiteral("LstSirketler"));
    openFile_->setObjectName(QStringLiteral("BtnAc"));
    file_->setObjectName(QStringLiteral("LblDosya"));
    progress_->setObjectName(QStringLiteral("PB"));
    current_->setObjectName(QStringLiteral("LblTablo"));
    copied_->setObjectName(QStringLiteral("LstTablolar"));
    carryOver_->setObjectName(QStringLiteral("BtnDevir"));
    cumulative_->setObjectName(QStringLiteral("BtnKumulatif"));
    close_->setObjectName(QStringLiteral("BtnKapat"));
    // No button acts as an auto-default, so Enter does not start a carry-over.
    for (QPushButton* b : {openFile_, carryOver_, cumulative_, close_})
        b->setAutoDefault(false);
    // The bar's maximum is the number of tables that db::carryOverTables lists; the callback's
    // done count is set into this range.
    progress_->setRange(0, int(db::carryOverTables().size()));
    progress_->setValue(0);

    auto* source = new QVBoxLayout;
    source->addWidget(new QLabel(QStringLiteral("Bilgilerin Alınacağı Personel Şirketi"), this));
    source->addWidget(companies_);
    source->addWidget(openFile_);
    source->addWidget(file_);
    source->addStretch();
    auto* done = new QVBoxLayout;
    done->addWidget(current_);
    done->addWidget(copied_);
    auto* lists = new QHBoxLayout;
    lists->addLayout(source);
    lists->addLayout(done);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(carryOver_);
    buttons->addWidget(cumulative_);
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(progress_);
    layout->addLayout(buttons);

    // Only one set of source widgets is shown: the server list in PostgreSQL mode, and the file
    // button with its label otherwise.
    companies_->setVisible(serverMode());
    openFile_->setVisible(!serverMode());
    file_->setVisible(!serverMode());
    if (serverMode()) {
        // A listing failure is shown and the dialog still opens, with an empty list that makes
        // every start ask for a source.
        try {
            companies_->addItems(db::serverDatabases(sdm_));
        } catch (const UserError& e) {
            sdm_.ShowError(e.message());
        }
    }

    connect(openFile_, &QPushButton::clicked, this, &TFPersDevir::openFileClicked);
    connect(carryOver_, &QPushButton::clicked, this, &TFPersDevir::carryOverClicked);
    connect(cumulative_, &QPushButton::clicked, this, &TFPersDevir::cumulativeClicked);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

// Decided by the engine of the open connection, not by a session flag, so it follows the database
// the data goes into.
bool TFPersDevir::serverMode() const { return sdm_.DB().engine() == Engine::PostgreSQL; }

void TFPersDevir::openFileClicked()
{
    const QString path = sdm_.prompter().chooseFile(QStringLiteral("Aç"), sdm_.installDir().folder(QStringLiteral("DB")),
                                                    QStringLiteral("Databases (*.db)"));
    if (path.isEmpty())
        return;
    filePath_ = path;
    file_->setText(QDir::toNativeSeparators(path));
}

std::optional<ConnectionParams> TFPersDevir::oldCompany()
{
    // Server mode needs a current list row and desktop mode a chosen file; if either is missing,
    // the result is the message and nullopt.
    if (serverMode()) {
        if (const QListWidgetItem* item = companies_->currentItem())
            return db::serverSource(sdm_, item->text());
    } else if (!filePath_.isEmpty()) {
        return db::desktopSource(filePath_);
    }
    sdm_.ShowInfo(QStringLiteral("Bilgilerin Alınacağı Personel Şirket Bilgisini Giriniz."));
    return std::nullopt;
}

void TFPersDevir::carryOverClicked()
{
    // The bar, label and list are reset before every run, so a second start does not add to the
    // first run's list.
    progress_->setValue(0);
    current_->clear();
    copied_->clear();
    try {
        const std::optional<ConnectionParams> old = oldCompany();
        if (!old)
            return;
        BusyScope busy(sdm_.prompter());
        // The second argument is not used; the bar's range comes from the constructor.
        db::carryOverCompany(sdm_, *old, [this](int done, int, const QString& table) {
            current_->setText(QStringLiteral("Aktarılan Tablo : ") + table);
            progress_->setValue(done);
            copied_->addItem(table);
            // Repaints the label, bar and list during the copy; user input is excluded, so no
            // button can start another run meanwhile.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
        return;
    }
    sdm_.ShowInfo(QStringLiteral("Bilgiler eski şirketten içinde bulunduğunuz yeni şirkete başarıyla aktarıldı..."));
}

void TFPersDevir::cumulativeClicked()
{
    try {
        const std::optional<ConnectionParams> old = oldCompany();
        if (!old)
            return;
        // The source is checked before the question, so a missing source never leads to the
        // confirmation.
        if (!sdm_.AskYesNo(QStringLiteral("Kümülatif Matrahlar Seçmiş Olduğunuz Şirketten ") + u'\n'
                           + QStringLiteral("İçinde Bulunduğunuz Şirkete Aktarılacaktır.Emin misiniz?")))
            return;
        BusyScope busy(sdm_.prompter());
        db::carryOverCumulativeBases(sdm_, *old);
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
        return;
    }
    sdm_.ShowInfo(QStringLiteral("Kümülatif Vergi Matrahları Başarıyla Aktarıldı.") + u'\n'
                  + QStringLiteral(" Sicil Kartlarındaki Vergi İndirimi Alanından Kontrol Edebilirsiniz."));
}

}  // namespace morvena
