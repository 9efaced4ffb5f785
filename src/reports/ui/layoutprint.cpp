/*
 * Turns a print request into printed or previewed pages. printLayoutRequest resolves the layout
 * file and checks the user's right, and creates a missing file and opens it in the designer when
 * allowed. Otherwise it asks how to print, fills the named objects and lays the pages out under a
 * cancellable progress dialog, then sends them to a printer or the preview. The choice dialog and
 * the designer are reached through static std::function holders that other code replaces; the
 * designer holder is empty until assigned. A UserError from any step ends the request with its
 * message shown.
 */
#include "reports/ui/layoutprint.h"

#include "core/login.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "reports/render/painter.h"
#include "reports/render/reportoutput.h"

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QToolBar>

namespace morvena::reports {

namespace {

void paintAll(QPrinter& printer, const PageModel& model)
{
    const bool landscape = model.width > model.height;
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The page size gives the shorter side as width, with the orientation set apart: a 297 × 210
    // model becomes a landscape 210 × 297 page.
    printer.setPageSize(QPageSize(QSizeF(std::min(model.width, model.height), std::max(model.width, model.height)), QPageSize::Millimeter));
    // Full-page mode puts the origin at the paper edge, and each page is painted into the
    // printer's whole device rectangle.
    printer.setFullPage(true);
    QPainter painter(&printer);
    for (int i = 0; i < model.pages.size(); ++i) {
        if (i > 0)
            printer.newPage();
        paintPage(painter, model, i, QRectF(QPointF(0, 0), QSizeF(printer.width(), printer.height())));
    }
}

// The station's fixed printer ("StdPrinter" / computer + " Std Yazıcı").
QString stationPrinter(TFSDM& sdm)
{
    // Trimmed, so a blank setting counts as no fixed printer.
    return sdm.ReadConfig(QStringLiteral("StdPrinter"), sdm.session().ComputerName + QStringLiteral(" Std Yazıcı"), QString()).trimmed();
}

PrintChoice askChoice(QWidget* parent, bool mayDesign)
{
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(kDesignerCaption), QStringLiteral("Rapor nasıl alınsın?"), QMessageBox::NoButton, parent);
    QPushButton* preview = box.addButton(QStringLiteral("Raporu Ekranda &Göster"), QMessageBox::AcceptRole);
    QPushButton* print = box.addButton(QStringLiteral("&Yazdır"), QMessageBox::AcceptRole);
    // The design button exists only when mayDesign; any other way of closing ends as Cancel.
    QPushButton* design = mayDesign ? box.addButton(QStringLiteral("&Dizayn Et"), QMessageBox::ActionRole) : nullptr;
    box.addButton(QStringLiteral("&Vazgeç"), QMessageBox::RejectRole);
    box.setDefaultButton(preview);
    box.exec();
    if (box.clickedButton() == preview)
        return PrintChoice::Preview;
    if (box.clickedButton() == print)
        return PrintChoice::Print;
    if (design && box.clickedButton() == design)
        return PrintChoice::Design;
    return PrintChoice::Cancel;
}

}  // namespace

std::function<PrintChoice(QWidget*, bool)>& printChoiceDialog()
{
    // Built once with askChoice and returned by reference, so tests can assign their own function.
    static std::function<PrintChoice(QWidget*, bool)> f = askChoice;
    return f;
}

std::function<void(QWidget*, const QString&, const QList<DataSlot>&)>& layoutDesigner()
{
    // Empty until assigned; callers test it as a bool before calling.
    static std::function<void(QWidget*, const QString&, const QList<DataSlot>&)> f;
    return f;
}

QString choosePdfPath(TFSDM& sdm, const QString& title)
{
    const QString folder = sdm.installDir().folder(QStringLiteral("Text"));
    QString path = sdm.prompter().chooseSaveFile(QStringLiteral("PDF Olarak Kaydet"),
                                                 folder + u'/' + SafeFileName(title.isEmpty() ? QStringLiteral("Rapor") : title) + QStringLiteral(".pdf"),
                                                 QStringLiteral("PDF (*.pdf)"));
    // The extension is added only when absent, compared without case, so "a.PDF" stays as typed.
    if (!path.isEmpty() && !path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    return path;
}

void showPreview(TFSDM& sdm, QWidget* parent, const PageModel& model, const QString& title)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("ReportPreview"));
    dialog.setWindowTitle(title.isEmpty() ? QString::fromUtf8(kDesignerCaption) : title);
    // The model is captured by reference, which holds because exec() below runs the dialog to its
    // end before this function returns.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&model](QPrinter* p) { paintAll(*p, model); });
    // The PDF action goes onto the first tool bar found in the preview; without one there is no
    // such button.
    if (auto* bar = dialog.findChild<QToolBar*>()) {
        QAction* pdf = bar->addAction(QStringLiteral("PDF Olarak Kaydet"));
        pdf->setObjectName(QStringLiteral("SavePdf"));
        QObject::connect(pdf, &QAction::triggered, &dialog, [&sdm, &model, title] {
            const QString path = choosePdfPath(sdm, title);
            if (path.isEmpty())
                return;
            try {
                writePdfFile(model, path, title);
            } catch (const UserError& e) {
                // A failed write is shown and the preview stays open.
                sdm.ShowError(e.message());
            }
        });
    }
    dialog.exec();
}

bool printPages(TFSDM& sdm, QWidget* parent, const PageModel& model, const QString& title, const QString& printerName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    const QString fixed = printerName.isEmpty() ? stationPrinter(sdm) : printerName;
    // The printer is used only when the system knows one of exactly that name; otherwise the print
    // dialog decides, and cancelling it returns false before anything is painted.
    if (!fixed.isEmpty() && QPrinterInfo::printerInfo(fixed).printerName() == fixed) {
        printer.setPrinterName(fixed);
    } else {
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    paintAll(printer, model);
    return true;
}

std::optional<PageModel> layOutWithProgress(QWidget* parent, const Layout& layout, const LayoutInputs& inputs)
{
    QProgressDialog progress(QStringLiteral("Rapor hazırlanıyor..."), QStringLiteral("&Vazgeç"), 0, 100, parent);
    progress.setWindowModality(Qt::WindowModal);
    // Layouts that finish within half a second never show the dialog.
    progress.setMinimumDuration(500);
    const PageModel model = renderLayout(layout, inputs, [&progress](int done, int total) {
        // The maximum is at least 1, so a zero total still gives a valid range; processEvents()
        // keeps the cancel button live, and returning false passes the cancel to renderLayout.
        progress.setMaximum(std::max(1, total));
        progress.setValue(std::min(done, std::max(1, total)));
        QApplication::processEvents();
        return !progress.wasCanceled();
    });
    if (model.cancelled)
        return std::nullopt;
    return model;
}

std::optional<PageModel> layOutFilled(TFSDM& sdm, QWidget* parent, Layout layout, const QList<DataSlot>& datasets,
                                      const QString& title, const QString& filterSummary, bool firstDesigner)
{
    // layout is a copy, so filling named objects leaves the caller's layout unchanged.
    fillNamedObjects(layout, sessionFill(sdm, title, filterSummary, firstDesigner));
    return layOutWithProgress(parent, layout, sessionInputs(sdm, datasets, QDateTime::currentDateTime()));
}

bool mayDesignLayouts(TFSDM& sdm)
{
    // Needs both an installed designer and the feature password; without a designer the password
    // is not asked and the refusal is shown.
    if (layoutDesigner() && AskFeaturePassword(sdm, QStringLiteral("FR Rapor Tasarım")))
        return true;
    sdm.ShowError(QStringLiteral("Tasarım Degistirme Yetkiniz Sistemde Bulunamadı."));
    return false;
}

void printLayoutRequest(TFSDM& sdm, QWidget* parent, const PrintRequest& request)
{
    try {
        const NamedLayout named = resolveLayout(sdm, request.layout);
        checkLayoutRight(sdm, named.name);
        BoundDatasets bound(request);
        const bool firstDesigner = named.family == LayoutFamily::First;
        if (!named.exists) {
            // A missing layout is made and designed only by those who may design.
            if (!layoutDesigner() || !AskFeaturePassword(sdm, QStringLiteral("FR Rapor Tasarım"))) {
                sdm.ShowError(QDir::toNativeSeparators(named.path) + QStringLiteral(" tasarım dosyası bulunamadı."));
                return;
            }
            // An empty layout is written first, so the designer opens a file that exists.
            saveLayout(Layout::empty(), named.path);
            layoutDesigner()(parent, named.path, bound.slots());
            return;
        }
        const Layout layout = loadLayout(named.path);
        PrintChoice choice = PrintChoice::Preview;
        // withoutPreview forces printing; otherwise users at level 5 or below go straight to
        // preview, and only those above see the choice.
        if (request.withoutPreview)
            choice = PrintChoice::Print;
        else if (sdm.session().CurrentUserLevel > 5)
            choice = printChoiceDialog()(parent, bool(layoutDesigner()));
        if (choice == PrintChoice::Cancel)
            return;
        if (choice == PrintChoice::Design) {
            if (mayDesignLayouts(sdm))
                layoutDesigner()(parent, named.path, bound.slots());
            return;
        }
        const std::optional<PageModel> model = layOutFilled(sdm, parent, layout, bound.slots(), QString(), QString(), firstDesigner);
        if (!model)
            return;
        if (choice == PrintChoice::Print)
            printPages(sdm, parent, *model, named.name);
        else
            showPreview(sdm, parent, *model, named.name);
    } catch (const UserError& e) {
        // A SilentAbort ends the request without a message; any other UserError is shown.
        if (!dynamic_cast<const SilentAbort*>(&e))
            sdm.ShowError(e.message());
    }
}

}  // namespace morvena::reports
