/*
 * Carries out text-report output for a screen: each TextChannels method turns lines or ReportData
 * into a viewer dialog, a designed layout preview, an .xlsx file, a text or XML file, a layout
 * print request, a raw print job or an editor call. Most methods catch UserError and show its
 * message through TFSDM. The printer system and the file opener are process-wide slots reached
 * through accessor functions so they can be swapped. setTitles stores the title and summary that
 * screenTwo uses afterwards.
 */
#include "reports/ui/screenchannels.h"

#include "core/login.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/ui/listseams.h"
#include "reports/render/autolayout.h"
#include "reports/render/reportoutput.h"
#include "reports/reportsession.h"
#include "reports/spreadsheetreport.h"
#include "reports/textfiles.h"
#include "reports/ui/layoutprint.h"
#include "reports/ui/tfcikti.h"
#include "reports/ui/tfdoscikti.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace morvena::reports {

namespace {
// A function-local static, created on first use and shared by printerSystem and setPrinterSystem.
std::unique_ptr<PrinterSystem>& printerSlot()
{
    static std::unique_ptr<PrinterSystem> p;
    return p;
}
}  // namespace

PrinterSystem& printerSystem()
{
    // Built lazily on first use; after setPrinterSystem(nullptr), the next call builds a fresh
    // default.
    if (!printerSlot())
        printerSlot() = makeCupsPrinterSystem();
    return *printerSlot();
}

void setPrinterSystem(std::unique_ptr<PrinterSystem> printers) { printerSlot() = std::move(printers); }

// Returns a reference to the stored function so callers can assign a replacement; the default
// opens the path as a local-file URL with the desktop's handler.
std::function<void(const QString&)>& fileOpener()
{
    static std::function<void(const QString&)> f = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    return f;
}

ScreenChannels::ScreenChannels(TFSDM& sdm, QWidget* parent) : sdm_(sdm), parent_(parent) {}
ScreenChannels::~ScreenChannels() = default;

void ScreenChannels::setTitles(const QString& title, const QString& filterSummary)
{
    title_ = title;
    summary_ = filterSummary;
}

void ScreenChannels::screen(const QStringList& lines, const QString& caption)
{
    TFCikti viewer(sdm_, printerSystem(), lines, caption, parent_);
    viewer.exec();
}

void ScreenChannels::screenTwo(const QString& templateName, const QStringList& templateLines, const ReportData& band)
{
    try {
        AutoLayoutOptions options;
        options.columns = band.columns();
        const Layout layout = autoLayout(templateLines, options);
        // completeBaseName drops only the last suffix, so "dir/stok.list.txt" gives "stok.list".
        QString base = QFileInfo(templateName).completeBaseName();
        const QString path = layoutPath(sdm_.installDir().root(), LayoutFamily::Second, base);
        // The generated layout is saved only when no file exists at that path, so an existing file
        // is not overwritten; a failed save is reported and the preview still goes ahead.
        if (!QFileInfo::exists(path)) {
            try {
                saveLayout(layout, path);
            } catch (const UserError& e) {
                sdm_.ShowError(e.message());
            }
        }
        // The band is passed as the slot named "Master"; nothing is shown when layOutFilled
        // returns an empty result.
        if (const auto model = layOutFilled(sdm_, parent_, layout, {DataSlot{QStringLiteral("Master"), &band}}, title_, summary_, false))
            showPreview(sdm_, parent_, *model, title_.isEmpty() ? base : title_);
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
    }
}

void ScreenChannels::spreadsheet(const ReportData& band, const QString& title)
{
    try {
        SpreadsheetLook look;
        look.sheetName = title;
        // Background colours are on unless the config value is something other than "1", since "1"
        // is also the default.
        look.backgroundColours =
            sdm_.ReadConfig(QStringLiteral("Excel"), QStringLiteral("Excelde Background Renkleri Kullan"), QStringLiteral("1")) == u"1";
        const QString folder = sdm_.installDir().folder(QStringLiteral("Excel"));
        const QString path = QDir(folder).filePath(SafeFileName(title.isEmpty() ? QStringLiteral("Rapor") : title) + QStringLiteral(".xlsx"));
        writeReportSpreadsheet(exportTableOf(band, title), look, path);
        // Opened only after the workbook is written, because a UserError from the write skips this
        // line.
        fileOpener()(path);
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
    }
}

void ScreenChannels::textFile(const QStringList& lines)
{
    try {
        saveReportText(lines, sdm_.installDir(), sdm_.prompter());
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
    }
}

void ScreenChannels::xml(const ReportData& band)
{
    try {
        const QString path = saveRowsetXml(band, sdm_.installDir());
        sdm_.ShowInfo(QDir::toNativeSeparators(path) + QStringLiteral(" oluşturuldu."));
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
    }
}

void ScreenChannels::listLayout(const QString& templateName, const ReportData& band)
{
    PrintRequest request;
    // For example, "rapor.txt" asks for the layout "rapor.FR3".
    request.layout = QFileInfo(templateName).completeBaseName() + QStringLiteral(".FR3");
    request.datasets << PrintDataset{QStringLiteral("Master"), band.rows()};
    printLayoutRequest(sdm_, parent_, request);
}

void ScreenChannels::raw(const QStringList& lines, const QString& heading1, const QString& heading2, const QString& option)
{
    RawPrintJob job;
    job.lines = lines;
    job.heading1 = heading1;
    job.heading2 = heading2;
    job.option = option;
    job.settings = rawPrintSettings(sdm_);
    // The lambda lets the print job ask the user to pick one of the given names through a dialog
    // parented to this screen.
    printRaw(job, sdm_.installDir(), printerSystem(), [this](const QStringList& names) { return TFDosCikti::choose(names, parent_); },
             sdm_.prompter());
}

void ScreenChannels::design(const QString& path)
{
    // Nothing happens when the seams supply no text editor.
    if (const auto& editor = defaultListFormSeams().textEditor)
        editor(path, {});
}

bool ScreenChannels::featurePassword(const QString& feature) { return AskFeaturePassword(sdm_, feature); }

}  // namespace morvena::reports
