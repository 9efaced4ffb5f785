/*
 * Wires reporting into the main window. Shipped report definitions are installed and mirrored into
 * a "Raporlar" folder tree, report commands and the report-choosing form are registered, and the
 * data module's print hook and chart form are set. The list forms' report seams are filled in
 * here: a list form's text, list, record and designer prints turn its datasets into report data
 * through datasetRows and hand them to the report engines. The main window is captured by
 * reference throughout, so it must outlive everything registered here.
 */
#include "app/ui/reportforms.h"

#include "app/menutable.h"
#include "app/ui/tfmain.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/tddset.h"
#include "forms/ui/listgrid.h"
#include "forms/ui/listseams.h"
#include "forms/ui/stdlistform.h"
#include "forms/ui/tnmfile.h"
#include "reports/defaults.h"
#include "reports/reportdata.h"
#include "reports/reportsession.h"
#include "reports/spreadsheetreport.h"
#include "reports/textdispatch.h"
#include "reports/ui/layoutdesigner.h"
#include "reports/ui/layoutprint.h"
#include "reports/ui/screenchannels.h"
#include "reports/render/layoutpass.h"
#include "reports/ui/tffilitre.h"
#include "reports/ui/tflcturu.h"
#include "reports/ui/tfgrafik.h"
#include "reports/ui/tfrapor.h"
#include "reports/ui/tfraporlar.h"
#include "reports/ui/tfraporsec.h"
#include "reports/ui/tfraportas.h"
#include "reports/ui/tfrpfsec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace morvena {

namespace {

// The rows of a list dataset as the report engines read them.
reports::ReportData datasetRows(const TDDSet& set)
{
    // Column names are upper-cased, so a field named "Adi" reaches the engines as "ADI".
    QStringList columns;
    QList<FieldKind> kinds;
    for (int i = 0; i < set.fieldCount(); ++i) {
        columns << set.field(i).name.toUpper();
        kinds << set.field(i).kind;
    }
    std::vector<QVariantList> rows;
    set.forEachRow([&rows](int, const QVariantList& values) {
        rows.push_back(values);
        return true;
    });
    return reports::ReportData(ResultSet(columns, std::move(rows)), kinds);
}

// A template on a list form's dataset: the header reads the current row of
// `header`, the band repeats over `band`.
void runTemplate(TFSDM& sdm, StdListForm& form, const QString& templatePath, const TDDSet& header, const TDDSet& band,
                 const QString& title)
{
    const reports::ReportData head = datasetRows(header);
    // When header and band are the same dataset, its rows are read once and shared instead of
    // being walked twice.
    const reports::ReportData rows = &band == &header ? head : datasetRows(band);
    reports::ScreenChannels channels(sdm, &form);
    channels.setTitles(title, QString());
    reports::TextReportRun run;
    run.templateName = QFileInfo(templatePath).fileName();
    run.type = reports::OutputType(sdm.session().ListOutputType);
    // The output type is the session's list output type, which the list report seam stores after
    // the user picks it.
    run.context = reports::textReportContext(sdm, run.templateName, title, {}, QDate::currentDate(), QTime::currentTime());
    // The header's record number is clamped at zero, so a dataset reporting -1 still prints with
    // row 0 as its current row.
    reports::runTextReport(run, sdm.installDir(), head, std::max(0, header.recNo()), rows, channels, sdm.prompter());
}

// "Yaz": a designed layout when the station prints records that way, else
// the record template, with the detail rows of the form.
void printRecord(TFSDM& sdm, StdListForm& form, const QString& name)
{
    TDDSet& list = form.listDataset();
    // The form's detail dataset is preferred; the record detail dataset is used only when the form
    // has no detail dataset.
    TDDSet* second = form.detailDataset() ? form.detailDataset() : form.recordDetailDataset();
    // A detail dataset that is closed on entry is opened for the print and closed again at the
    // end. One that was already open is left open.
    const bool opened = second && !second->isOpen();
    if (opened)
        second->open();
    // The setting must be exactly "1"; the default "0" or any other text falls through to the
    // record template.
    if (sdm.ReadConfig(QStringLiteral("Yazdır"), QStringLiteral("FRF Dizaynı Kullan"), QStringLiteral("0")) == u"1") {
        PrintRequest request;
        // An .FRF layout under FRF takes precedence. Otherwise the .FR3 name is requested without
        // checking that it exists.
        const bool first = QFileInfo::exists(sdm.installDir().path(QStringLiteral("FRF/") + SafeFileName(name) + QStringLiteral(".FRF")));
        request.layout = name + (first ? QStringLiteral(".FRF") : QStringLiteral(".FR3"));
        request.datasets << PrintDataset{QStringLiteral("Master"), datasetRows(list).rows()};
        for (TDDSet* d : {form.recordDetailDataset(), form.detailDataset()})
            if (d && d->isOpen())
                request.datasets << PrintDataset{QStringLiteral("Detay%1").arg(request.datasets.size() + 1), datasetRows(*d).rows()};
        reports::printLayoutRequest(sdm, &form, request);
    } else {
        const QString path = sdm.installDir().path(QStringLiteral("Tsr/") + SafeFileName(name) + QStringLiteral(".Rpf"));
        // With no open second dataset, the list serves as both header and band.
        runTemplate(sdm, form, path, list, second && second->isOpen() ? *second : list, form.windowTitle());
    }
    if (opened)
        second->close();
}

// The datasets of the chooser's prints: the list row, once for every
// selected row (the current one when none is), with the form's details.
QList<QList<PrintDataset>> rowPrints(StdListForm& form)
{
    TDDSet& list = form.listDataset();
    // Example: with grid rows 3 and 5 selected there are two prints. With none selected there is
    // one print of the current row, or of row 0 when recNo is negative.
    QList<int> rows = form.listGrid() ? form.listGrid()->selectedRowNumbers() : QList<int>();
    if (rows.isEmpty())
        rows << std::max(0, list.recNo());
    const reports::ReportData all = datasetRows(list);
    QList<PrintDataset> details;
    for (TDDSet* d : {form.recordDetailDataset(), form.detailDataset()})
        if (d && d->isOpen())
            details << PrintDataset{reports::slotPositionName(int(details.size()) + 2), datasetRows(*d).rows()};
    QList<QList<PrintDataset>> out;
    for (int row : rows) {
        // Row numbers past the end of the list's data are skipped, so a stale selection yields
        // fewer prints rather than an out-of-range read.
        if (row >= all.rowCount())
            continue;
        QVariantList values;
        for (int c = 0; c < all.columnCount(); ++c)
            values << all.value(row, c);
        // Each print gets a one-row master built from that row's values under the list's columns,
        // followed by the shared details.
        out << (QList<PrintDataset>{PrintDataset{QStringLiteral("Master"), ResultSet(all.columns(), {values})}} + details);
    }
    return out;
}

// The "Raporlar" tree starts as the menu has it: a folder per menu group,
// a copy of each menu report named by its caption; never over a user's file.
void buildReportTree(TFSDM& sdm)
{
    const InstallDir& home = sdm.installDir();
    for (const MenuItem& item : mainMenu()) {
        const QString command = QString::fromUtf8(item.command);
        // Menu paths are split on "|": "Raporlar|Bordro|Aylık" has three parts, namely the root,
        // one group folder and the report caption.
        QStringList path = QString::fromUtf8(item.path).split(u'|');
        // Only "report:" commands at least two levels under "Raporlar" are copied; every other
        // menu item is skipped.
        if (!command.startsWith(QLatin1String("report:")) || path.size() < 3 || path.first() != u"Raporlar")
            continue;
        // mid(7) drops the seven-character "report:" prefix, leaving the file name under Rpr.
        const QString source = home.path(QStringLiteral("Rpr/") + command.mid(7));
        if (!QFileInfo::exists(source))
            continue;
        QStringList groups;
        // The parts between the root and the caption become nested folders, each passed through
        // SafeFileName.
        for (const QString& g : path.mid(1, path.size() - 2))
            groups << SafeFileName(g);
        const QString folder = home.folder(QStringLiteral("Raporlar/") + groups.join(u'/'));
        const QString target = QDir(folder).filePath(SafeFileName(path.last().trimmed()) + QStringLiteral(".RPR"));
        // An existing target is never overwritten, so a user's edited copy survives every start.
        if (!QFileInfo::exists(target))
            QFile::copy(source, target);
    }
}

void fillUserMenu(TFMain& main, QMenu* menu)
{
    TFSDM& sdm = main.sdm();
    // The menu is cleared first because it is rebuilt on each aboutToShow; otherwise repeated
    // openings would append duplicate actions.
    menu->clear();
    for (const auto& [title, name] : reports::userMenuItems(sdm)) {
        QAction* a = menu->addAction(title);
        // The report name is captured by value, so each action runs the report it was built for
        // after the loop has moved on.
        QObject::connect(a, &QAction::triggered, &main, [&main, name] { reports::RunRprReport(main.sdm(), &main, name); });
    }
    if (menu->isEmpty())
        menu->addAction(QStringLiteral("(Boş)"))->setEnabled(false);
}

}  // namespace

void registerReportForms(TFMain& main)
{
    TFSDM& sdm = main.sdm();
    // Shipped definitions are installed before the tree is built, because buildReportTree copies
    // only report files that already exist under Rpr.
    reports::installDefaultReports(sdm.installDir());
    buildReportTree(sdm);
    CommandRegistry& c = main.commands();
    c.addKind(
        QStringLiteral("report"), [](const QString&) { return true; },
        [&main](const QString& name, const QString&) { reports::RunRprReport(main.sdm(), &main, name); });
    c.add(QStringLiteral("reportCatalogue"), [&main, &sdm] {
        try {
            // A UserError from the rights check is shown and the catalogue is not opened. A false
            // result simply returns, with no message shown here.
            if (!reports::mayRunReport(sdm, QStringLiteral("Raporlar")))
                return;
        } catch (const UserError& e) {
            sdm.ShowError(e.message());
            return;
        }
        reports::TFRaporlar catalogue(sdm, &main);
        catalogue.exec();
    });
    main.forms().registerForm(QStringLiteral("TFRapor"), [](TFSDM& m, QWidget* parent) -> QWidget* { return reports::TFRapor::choose(m, parent); });
    c.add(QStringLiteral("reportDesign"), [&main] { reports::openReportDesign(main.sdm(), &main); });
    c.add(QStringLiteral("chooseReport"), [&main, &sdm] {
        const QString path = sdm.prompter().chooseFile(QStringLiteral("Raporla"), sdm.installDir().folder(QStringLiteral("Rpr")),
                                                       QStringLiteral("Raporlar (*.*)"));
        // An empty path means the file chooser was cancelled. Only the file name is passed on, not
        // the folder the user browsed to.
        if (!path.isEmpty())
            reports::RunRprReport(sdm, &main, QFileInfo(path).fileName());
    });
    // From here on, every print request raised through the data module's hooks goes to the layout
    // printer, with the main window as parent.
    sdm.hooks().print = [&main](const PrintRequest& request) { reports::printLayoutRequest(main.sdm(), &main, request); };
    reports::installLayoutDesigner(sdm);
    reports::chartForm() = [&sdm](QWidget* parent, const QString& sql, const QVariantList& params, const reports::ReportData& rows) {
        reports::TFGrafik::open(sdm, parent, sql, params, rows);
    };

    QMenu* userMenu = main.menuFor({QStringLiteral("Raporlar"), QStringLiteral("Kullanıcı Raporları")});
    // The menu is filled now and refilled on every opening, so reports added during the session
    // appear the next time it opens.
    QObject::connect(userMenu, &QMenu::aboutToShow, &main, [&main, userMenu] { fillUserMenu(main, userMenu); });
    fillUserMenu(main, userMenu);

    ListFormSeams& s = defaultListFormSeams();
    s.textReport = [&sdm](StdListForm& form, const QString& templatePath, TDDSet& dataset) {
        runTemplate(sdm, form, templatePath, dataset, dataset, form.windowTitle());
    };
    s.listReport = [&sdm](StdListForm& form) {
        // The output type first; closing the choice prints nothing.
        const int type = reports::TFLCTuru::choose(sdm.session().ListOutputType, &form);
        if (type < 0)
            return;
        sdm.session().ListOutputType = type;
        // Only the first eight characters of the form name are used, so "TFPersonelMaliyet" looks
        // for a "TFPerson" list template.
        const QString path = sdm.installDir().path(QStringLiteral("Tsr/") + SafeFileName(form.formName().left(8)) + QStringLiteral(".Lst"));
        runTemplate(sdm, form, path, form.listDataset(), form.listDataset(), form.windowTitle());
    };
    s.printRecord = [&sdm](StdListForm& form, const QList<QPair<QString, QString>>& formats) {
        const QString designFile = TnmFile(sdm.installDir(), form.formName()).path();
        // An empty optional means no format was chosen, and nothing is printed.
        const std::optional<QString> chosen = reports::TFRPFSec::choose(sdm, formats, designFile, &form);
        if (chosen)
            printRecord(sdm, form, *chosen);
    };
    s.chooseDesignerReport = [&sdm](StdListForm& form, const QString& folder) {
        // The chooser is given a function rather than data, so the row prints reflect the
        // selection at the moment the chooser asks for them.
        reports::TFRaporSec chooser(sdm, folder, [&form] { return rowPrints(form); }, &form);
        chooser.exec();
    };
    s.reportDesign = [&main](const QString& statement) { reports::openReportDesign(main.sdm(), &main, statement); };
    s.spreadsheetExport = [&sdm](const ExportTable& table) {
        try {
            reports::SpreadsheetLook look;
            // Background colours are used only when the Excel setting reads exactly "1"; that is
            // also its default.
            look.backgroundColours =
                sdm.ReadConfig(QStringLiteral("Excel"), QStringLiteral("Excelde Background Renkleri Kullan"), QStringLiteral("1")) == u"1";
            const QString folder = sdm.installDir().folder(QStringLiteral("Excel"));
            const QString path = QDir(folder).filePath(exportFileName(table.title, ExportFormat::Xlsx));
            reports::writeReportSpreadsheet(table, look, path);
            // The file is opened only after the spreadsheet has been written. A UserError thrown
            // along the way is shown as an error instead.
            reports::fileOpener()(path);
        } catch (const UserError& e) {
            sdm.ShowError(e.message());
        }
    };
}

}  // namespace morvena
