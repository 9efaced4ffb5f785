/*
 * Produces a finished report file in the requested output type. writeReportOutput picks a path by
 * type. Text, text-file and printer outputs build lines through buildTextReport. Designed outputs
 * fill a layout with session values, render it through renderLayout and write a PDF. File outputs
 * are written to a ".part" file by PendingFile and renamed over the target only when complete, and
 * failures raise a UserError.
 */
#include "reports/render/reportoutput.h"

#include "core/installdir.h"
#include "core/rights.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "reports/render/autolayout.h"
#include "reports/render/painter.h"
#include "reports/outputtype.h"
#include "reports/render/textpdf.h"
#include "reports/reportsession.h"
#include "reports/spreadsheetreport.h"
#include "reports/textfiles.h"
#include "reports/textpages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace morvena::reports {

namespace {

// Written beside the target and moved over it only when whole.
class PendingFile {
public:
    // The temporary path is the absolute target path with ".part" added.
    explicit PendingFile(const QString& target) : target_(QFileInfo(target).absoluteFilePath()), temp_(target_ + QStringLiteral(".part")) {}
    // Unless commit succeeded, the partial file is deleted, so an exception during writing leaves
    // no ".part" behind and never touches the target.
    ~PendingFile()
    {
        if (!done_)
            QFile::remove(temp_);
    }
    const QString& path() const { return temp_; }
    // The existing target is removed first because QFile::rename does not overwrite; the return
    // value is the absolute target path.
    QString commit()
    {
        QFile::remove(target_);
        if (!QFile::rename(temp_, target_))
            throw UserError(QDir::toNativeSeparators(target_) + QStringLiteral(" yazılamadı."));
        done_ = true;
        return target_;
    }

private:
    QString target_, temp_;
    bool done_ = false;
};

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A short write counts as a failure just like a failed open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw UserError(QDir::toNativeSeparators(path) + QStringLiteral(" yazılamadı: ") + f.errorString());
}

// An empty definition title falls back to the definition's base name.
QString reportTitle(const RprRun& run) { return run.definition.title.isEmpty() ? run.definition.baseName() : run.definition.title; }

}  // namespace

// The PDF goes to the ".part" file and is moved over the target only after writePdf returns
// without throwing.
QString writePdfFile(const PageModel& model, const QString& path, const QString& title)
{
    PendingFile out(path);
    writePdf(model, out.path(), title);
    return out.commit();
}

// The logo bytes are filled only when a logo path is found and the file opens; otherwise the logo
// stays empty. The two config values are kept as strings, with defaults "8" and "10".
NamedFill sessionFill(TFSDM& sdm, const QString& title, const QString& filterSummary, bool firstDesigner)
{
    NamedFill f;
    const QString logo = logoFile(sdm.installDir().root(), sdm.DB().eSUBEID.trimmed(), firstDesigner);
    if (!logo.isEmpty()) {
        QFile file(logo);
        if (file.open(QIODevice::ReadOnly))
            f.logo = file.readAll();
    }
    f.unvan2 = titleLine2(sdm);
    f.kosullar = filterSummary;
    f.baslik = title;
    const ActivePeriod p = activePeriod(sdm);
    f.activeMonth = QString::number(p.month);
    f.activeYear = QString::number(p.year);
    f.userName = sdm.session().CurrentUserName;
    f.firstDesigner = firstDesigner;
    f.infoFontSize = sdm.ReadConfig(QStringLiteral("Fast Report"), QStringLiteral("Bilgi Font Size"), QStringLiteral("8"));
    f.fieldWidthFactor = sdm.ReadConfig(QStringLiteral("Fast Report"), QStringLiteral("Font-Alan Genislik Katsayisi"), QStringLiteral("10"));
    return f;
}

// An invalid time falls back to the clock at this call.
LayoutInputs sessionInputs(TFSDM& sdm, const QList<DataSlot>& datasets, const QDateTime& now)
{
    LayoutInputs in;
    in.datasets = datasets;
    in.now = now.isValid() ? now : QDateTime::currentDateTime();
    in.installFolder = sdm.installDir().root();
    return in;
}

// A ".FRF" suffix (any case) selects the First family and is dropped, so "Stok.frf" gives name
// "Stok". A ".FR3" suffix is dropped and the family keeps its default. A bare name switches to
// First only when no Second-family file exists and a First-family one does.
NamedLayout resolveLayout(TFSDM& sdm, const QString& name)
{
    NamedLayout l;
    l.name = SafeFileName(name);
    const QString root = sdm.installDir().root();
    if (l.name.endsWith(QLatin1String(".FRF"), Qt::CaseInsensitive)) {
        l.family = LayoutFamily::First;
        l.name.chop(4);
    } else if (l.name.endsWith(QLatin1String(".FR3"), Qt::CaseInsensitive)) {
        l.name.chop(4);
    } else if (!QFileInfo::exists(layoutPath(root, LayoutFamily::Second, l.name))
               && QFileInfo::exists(layoutPath(root, LayoutFamily::First, l.name))) {
        l.family = LayoutFamily::First;
    }
    l.path = layoutPath(root, l.family, l.name);
    l.exists = QFileInfo::exists(l.path);
    return l;
}

void checkLayoutRight(TFSDM& sdm, const QString& name)
{
    // The right is checked only when this config value is "1".
    if (sdm.ReadConfig(QStringLiteral("Raporlar"), QStringLiteral("Menudeki Raporlar Liste Yetkisi Ile Sinirli"), QStringLiteral("0")) == u"1"
        && !HasRight(sdm, name, Right::Liste))
        throw UserError(name + QStringLiteral(" raporunu almaya yetkili degilsiniz."));
}

// slots_ holds pointers into data_, taken after every entry is built; slot i carries the name of
// the request's i-th dataset.
BoundDatasets::BoundDatasets(const PrintRequest& request)
{
    data_.reserve(size_t(request.datasets.size()));
    for (const PrintDataset& d : request.datasets)
        data_.emplace_back(d.rows);
    for (int i = 0; i < request.datasets.size(); ++i)
        slots_ << DataSlot{request.datasets.at(i).name, &data_[size_t(i)]};
}

Layout loadNamedLayout(TFSDM& sdm, LayoutFamily family, const QString& name)
{
    const QString path = layoutPath(sdm.installDir().root(), family, name);
    // A missing file is reported with its native path before any parsing.
    if (!QFileInfo::exists(path))
        throw UserError(QDir::toNativeSeparators(path) + QStringLiteral(" tasarım dosyası bulunamadı."));
    return loadLayout(path);
}

// Reads font, size, orientation threshold and line count from the PC's printer settings, with
// defaults. A size of zero or one that does not parse becomes 9. Returns the number of PDF pages
// written.
int writeTextPdf(TFSDM& sdm, const QStringList& lines, const QString& path, Prompter& prompter)
{
    const auto pc = [&sdm](const char* key, const char* fallback) {
        return sdm.ReadPcConfig(QStringLiteral("Printer"), QString::fromUtf8(key), QString::fromUtf8(fallback));
    };
    TextPrintLook look;
    look.fontFamily = pc("Windows Çıktısındaki Font Adı", "Courier New");
    look.fontSize = pc("Windows Çıktısındaki Font Büyüklüğü", "9").toDouble();
    if (look.fontSize <= 0)
        look.fontSize = 9;
    look.orientation = chooseOrientation(lines, Orientation::Portrait, pc("Windows Çıktısında Yatay Baskıya Geçiş Sınırı", "105").toInt(),
                                         int(look.fontSize), prompter);
    const int perPage = pageLineCount(pc("Windows Çıktısında Satır Sayısı", "75").toInt(), look.orientation);
    const PageModel model = textPageModel(paginateText(lines, perPage), look);
    writePdf(model, path);
    return int(model.pages.size());
}

ReportOutputResult writeReportOutput(TFSDM& sdm, const RprRun& run, const ReportOutputRequest& request,
                                     PrinterSystem& printers, Prompter& prompter)
{
    ReportOutputResult result;
    result.rows = run.data.rowCount();
    const QDateTime now = request.now.isValid() ? request.now : QDateTime::currentDateTime();
    const QString title = reportTitle(run);
    const RprDefinition& def = run.definition;
    int type = request.type;
    // A DesignedFr3 request falls back to ScreenTwo when no Second-family layout exists for the
    // base name.
    if (type == int(OutputType::DesignedFr3) && !QFileInfo::exists(layoutPath(sdm.installDir().root(), LayoutFamily::Second, def.baseName())))
        type = int(OutputType::ScreenTwo);

    // Built only in the branches that need lines; an aborted build becomes an error, and the line
    // count is recorded in the result.
    auto buildLines = [&]() {
        const TextReportContext ctx = textReportContext(sdm, def.name, title, run.condition, now.date(), now.time());
        const TextReportResult built = buildTextReport(def.templateLines, ctx, run.data, 0, run.data, prompter);
        if (built.aborted)
            throw UserError(def.name + QStringLiteral(" raporu tamamlanamadı."));
        result.lines = int(built.lines.size());
        return built;
    };
    // The layout is copied so filling the named objects leaves the caller's layout unchanged. Only
    // one slot, called "Master" and bound to run.data, is given to the layout pass.
    auto designed = [&](const Layout& layout, bool firstDesigner) {
        Layout filled = layout;
        fillNamedObjects(filled, sessionFill(sdm, title, run.condition.summary, firstDesigner));
        const PageModel model = renderLayout(filled, sessionInputs(sdm, {DataSlot{QStringLiteral("Master"), &run.data}}, now));
        result.pages = int(model.pages.size());
        result.path = writePdfFile(model, request.outPath, title);
    };

    switch (type) {
    case int(OutputType::Screen): {
        const TextReportResult built = buildLines();
        PendingFile out(request.outPath);
        result.pages = writeTextPdf(sdm, built.lines, out.path(), prompter);
        result.path = out.commit();
        break;
    }
    case int(OutputType::ScreenTwo): {
        AutoLayoutOptions options;
        options.columns = run.data.columns();
        designed(autoLayout(def.templateLines, options), false);
        break;
    }
    case int(OutputType::DesignedFrf):
        designed(loadNamedLayout(sdm, LayoutFamily::First, def.baseName()), true);
        break;
    case int(OutputType::DesignedFr3):
        designed(loadNamedLayout(sdm, LayoutFamily::Second, def.baseName()), false);
        break;
    case int(OutputType::Spreadsheet): {
        SpreadsheetLook look;
        look.sheetName = title;
        look.backgroundColours =
            sdm.ReadConfig(QStringLiteral("Excel"), QStringLiteral("Excelde Background Renkleri Kullan"), QStringLiteral("1")) == u"1";
        look.now = now;
        PendingFile out(request.outPath);
        writeReportSpreadsheet(exportTableOf(run.data, title), look, out.path());
        result.path = out.commit();
        break;
    }
    case int(OutputType::TextFile): {
        const TextReportResult built = buildLines();
        PendingFile out(request.outPath);
        writeTextFile(out.path(), built.lines);
        result.path = out.commit();
        break;
    }
    case int(OutputType::Xml): {
        PendingFile out(request.outPath);
        writeBytes(out.path(), rowsetXml(run.data));
        result.path = out.commit();
        break;
    }
    case int(OutputType::Printer): {
        const TextReportResult built = buildLines();
        RawPrintJob job;
        job.lines = built.lines;
        job.heading1 = built.heading1;
        job.heading2 = built.heading2;
        job.option = request.printer;
        job.documentName = def.name;
        job.settings = rawPrintSettings(sdm);
        // The callback passed here returns nullopt for any list of lines.
        const bool sent = printRaw(job, sdm.installDir(), printers, [](const QStringList&) { return std::nullopt; }, prompter);
        if (!sent)
            throw UserError(request.printer + QStringLiteral(" yazıcısına gönderilemedi."));
        result.path = request.printer;
        break;
    }
    default:
        // Any other type, including those that need a screen, is refused, naming the type number.
        throw UserError(QStringLiteral("Bu çıktı türü ekransız alınamaz: ") + QString::number(type));
    }
    return result;
}

}  // namespace morvena::reports
