/*
 * Lists the layout files of a folder and previews or prints the chosen one, once for each dataset
 * group that the rows callback returns. The management buttons rename, retire, copy, design or
 * create layouts, and the sidebar that holds them is shown to users of level 5 and above. A
 * standard printer per computer name is stored in the configuration and chosen in advance. Every
 * action reads currentPath and reloads the list, selecting the file it names.
 */
#include "reports/ui/tfraporsec.h"

#include "core/login.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "reports/layoutfiles.h"
#include "reports/render/layout.h"
#include "reports/render/reportoutput.h"
#include "reports/ui/layoutprint.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvena::reports {

namespace {
// The key includes the computer name, so each station keeps its own fixed printer.
QString fixedPrinterKey(TFSDM& sdm) { return sdm.session().ComputerName + QStringLiteral(" Std Yazıcı"); }
}  // namespace

TFRaporSec::TFRaporSec(TFSDM& sdm, const QString& folder, RowPrints rows, QWidget* parent)
    : QDialog(parent), sdm_(sdm), folder_(folder), rows_(std::move(rows)), files_(new QListWidget(this)), printers_(new QComboBox(this))
{
    setObjectName(QStringLiteral("FRaporSec"));
    setWindowTitle(QStringLiteral("Rapor Seç"));
    // The folder is created if it is missing, so a new folder shows an empty list.
    QDir().mkpath(folder_);
    files_->setObjectName(QStringLiteral("FileList"));
    printers_->setObjectName(QStringLiteral("CBPrinter"));
    // The empty first item stands for no printer chosen; its empty text is what gets passed on and
    // stored.
    printers_->addItem(QString());
    printers_->addItems(QPrinterInfo::availablePrinterNames());
    const QString fixed = sdm.ReadConfig(QStringLiteral("StdPrinter"), fixedPrinterKey(sdm), QString());
    // A stored printer that is no longer installed is ignored, and the empty item stays selected.
    if (!fixed.isEmpty() && printers_->findText(fixed) >= 0)
        printers_->setCurrentText(fixed);
    // Makes a named button that calls the given member function when clicked.
    auto button = [this](const QString& name, const QString& text, void (TFRaporSec::*slot)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    auto* screen = new QPushButton(QStringLiteral("&Ekran"), this);
    screen->setObjectName(QStringLiteral("BtnEkran"));
    connect(screen, &QPushButton::clicked, this, [this] { show(false); });
    auto* printer = new QPushButton(QStringLiteral("&Yazıcı"), this);
    printer->setObjectName(QStringLiteral("BtnYazici"));
    connect(printer, &QPushButton::clicked, this, [this] { show(true); });
    QWidget* manage = new QWidget(this);
    auto* ml = new QVBoxLayout(manage);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->addWidget(button(QStringLiteral("BtnAd"), QStringLiteral("&Ad Değiştir"), &TFRaporSec::rename));
    ml->addWidget(button(QStringLiteral("BtnSil"), QStringLiteral("Rapor Sil"), &TFRaporSec::remove));
    ml->addWidget(button(QStringLiteral("BtnKopya"), QStringLiteral("K&opyala"), &TFRaporSec::copy));
    ml->addWidget(button(QStringLiteral("BtnTasarla"), QStringLiteral("&Tasarla"), &TFRaporSec::design));
    ml->addWidget(button(QStringLiteral("BtnYeni"), QStringLiteral("Yeni Rapor"), &TFRaporSec::newReport));
    // Hiding the container hides all five buttons. design and newReport also check
    // mayDesignLayouts for themselves.
    manage->setVisible(sdm.session().CurrentUserLevel >= 5);
    auto* fix = button(QStringLiteral("BtnSabitle"), QStringLiteral("Seçilen Yazıcıyı Sabitle"), &TFRaporSec::fixPrinter);
    auto* close = new QPushButton(QStringLiteral("&Kapat"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* side = new QVBoxLayout;
    side->addWidget(screen);
    side->addWidget(printer);
    side->addWidget(manage);
    side->addStretch();
    side->addWidget(close);
    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(new QLabel(QStringLiteral("Yazıcı :"), this));
    printerRow->addWidget(printers_, 1);
    printerRow->addWidget(fix);
    auto* left = new QVBoxLayout;
    left->addWidget(files_);
    left->addLayout(printerRow);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(side);
    reload();
}

void TFRaporSec::reload(const QString& select)
{
    files_->clear();
    const QStringList names = QDir(folder_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    files_->addItems(names);
    // An empty select, or a name not in the list (-1), falls back to row 0 through std::max. With
    // an empty list nothing becomes current, and currentPath returns empty.
    const int at = select.isEmpty() ? 0 : int(names.indexOf(QFileInfo(select).fileName()));
    files_->setCurrentRow(std::max(0, at));
}

QString TFRaporSec::currentPath() const
{
    return files_->currentItem() ? QDir(folder_).filePath(files_->currentItem()->text()) : QString();
}

void TFRaporSec::show(bool toPrinter)
{
    const QString path = currentPath();
    if (path.isEmpty())
        return;
    try {
        // The layout is loaded and its named objects are filled from the session once; each
        // dataset group then gets its own layout pass and output.
        Layout layout = loadLayout(path);
        fillNamedObjects(layout, sessionFill(sdm_, QString(), QString(), false));
        for (const QList<PrintDataset>& datasets : rows_()) {
            PrintRequest request;
            request.datasets = datasets;
            BoundDatasets bound(request);
            const std::optional<PageModel> model = layOutWithProgress(this, layout, sessionInputs(sdm_, bound.slots(), QDateTime::currentDateTime()));
            // When no page model comes back, the remaining groups are skipped as well.
            if (!model)
                return;
            const QString title = QFileInfo(path).completeBaseName();
            if (!toPrinter) {
                showPreview(sdm_, this, *model, title);
            } else if (!printPages(sdm_, this, *model, title, printers_->currentText())) {
                return;
            }
        }
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
    }
}

void TFRaporSec::rename()
{
    const QString path = currentPath();
    QString name = files_->currentItem() ? files_->currentItem()->text() : QString();
    // name starts as the current file name, so the prompt opens with it and renaming goes ahead
    // only when the prompt is confirmed.
    if (path.isEmpty() || !sdm_.prompter().askText(QStringLiteral("Ad Değiştir"), QStringLiteral("Yeni adı"), name))
        return;
    try {
        // The path returned by renameLayoutFile is selected after the reload.
        reload(renameLayoutFile(path, name));
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
    }
}

void TFRaporSec::remove()
{
    const QString path = currentPath();
    if (path.isEmpty() || !sdm_.prompter().askYesNo(QDir::toNativeSeparators(path) + QStringLiteral(" Silinecektir ; Emin misiniz")))
        return;
    try {
        // The file is retired rather than deleted outright, and the reload selects the first row.
        retireLayoutFile(path);
        reload();
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
    }
}

void TFRaporSec::copy()
{
    const QString path = currentPath();
    if (path.isEmpty())
        return;
    try {
        reload(copyLayoutFile(path));
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
    }
}

void TFRaporSec::design()
{
    const QString path = currentPath();
    // Nothing happens when no layout designer is set, or when the user may not design layouts.
    if (path.isEmpty() || !layoutDesigner())
        return;
    if (mayDesignLayouts(sdm_))
        openDesigner(path);
}

void TFRaporSec::openDesigner(const QString& path)
{
    // The designer gets slots from the first dataset group only. With no groups, an empty request
    // gives it empty slots.
    const QList<QList<PrintDataset>> rows = rows_();
    PrintRequest request;
    if (!rows.isEmpty())
        request.datasets = rows.first();
    BoundDatasets bound(request);
    layoutDesigner()(this, path, bound.slots());
    // The reload lists any file changes and keeps the designed file selected.
    reload(path);
}

void TFRaporSec::newReport()
{
    // Nothing is made for those who may not design.
    if (!mayDesignLayouts(sdm_))
        return;
    QString name;
    if (!sdm_.prompter().askText(QStringLiteral("Yeni Rapor"), QStringLiteral("Yeni adı"), name) || name.trimmed().isEmpty())
        return;
    const QString path = QDir(folder_).filePath(SafeFileName(name.trimmed()));
    try {
        // An existing name is refused with a message instead of being overwritten.
        if (QFileInfo::exists(path))
            throw UserError(QDir::toNativeSeparators(path) + QStringLiteral(" zaten var."));
        // An empty layout is saved first, so the file shows in the list and the designer opens a
        // real file.
        saveLayout(Layout::empty(), path);
        reload(path);
        openDesigner(path);
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
    }
}

void TFRaporSec::fixPrinter()
{
    // Stores the current text as it is, including the empty item, under this computer's key.
    sdm_.WriteConfig(QStringLiteral("StdPrinter"), fixedPrinterKey(sdm_), printers_->currentText());
}

}  // namespace morvena::reports
