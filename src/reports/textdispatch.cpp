/*
 * Routes one text report run to an output channel. runTextReport first adjusts the requested type
 * by template extension. It then serves the design and user-report spreadsheet cases without
 * reading the template. Next it reads the template with readTemplate and serves the second-screen
 * and list-layout cases from the raw template lines. Otherwise it builds the report with
 * buildTextReport and passes the lines or the band to the channel for the type. readTemplate
 * decodes the file as UTF-8 or Windows-1254 and splits it on any line-break style.
 */
#include "reports/textdispatch.h"

#include "core/codepage.h"
#include "core/prompter.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace morvena::reports {

bool readTemplate(const InstallDir& home, const QString& name, QStringList& lines, Prompter& prompter)
{
    const QString relative = QStringLiteral("Tsr/") + SafeFileName(name);
    QFile file(home.path(relative));
    if (!file.open(QIODevice::ReadOnly)) {
        // The message shows the name as given, not the sanitised one, after the Tsr folder written
        // with native separators.
        prompter.showError(QDir::toNativeSeparators(QDir(home.root()).filePath(QStringLiteral("Tsr"))) + QDir::separator()
                           + name + QStringLiteral(" Form Dosyasi Bulunamadi"));
        return false;
    }
    const QString text = decodeUtf8OrCp1254(file.readAll());
    // The CR LF pair is tried before lone LF and CR, so "a\r\nb" gives two lines, not three with
    // an empty one between.
    lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // A final line break does not make an empty output line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}

bool runTextReport(const TextReportRun& run, const InstallDir& home, const ReportData& header, int headerRow,
                   const ReportData& band, TextChannels& channels, Prompter& prompter)
{
    const QString& name = run.templateName;
    OutputType type = run.type;
    // A record template goes only to the printer or the screen; every other requested type becomes
    // Screen.
    if (isRecordTemplate(name) && type != OutputType::Printer)
        type = OutputType::Screen;
    if ((isRecordTemplate(name) || isListTemplate(name)) && type == OutputType::Design) {
        // When the password check says no, nothing is opened and the run counts as not sent.
        if (!channels.featurePassword(QStringLiteral("Liste Çıktı Tasarımı")))
            return false;
        channels.design(home.path(QStringLiteral("Tsr/") + SafeFileName(name)));
        return true;
    }
    // A user report sent to a spreadsheet never reads its template; the incoming band goes out
    // unchanged.
    if (isUserReport(name) && type == OutputType::Spreadsheet) {
        channels.spreadsheet(band, run.context.title);
        return true;
    }

    QStringList templateLines;
    if (!readTemplate(home, name, templateLines, prompter))
        return false;
    // These two channels get the template itself and the unbuilt band, not built lines.
    if (type == OutputType::ScreenTwo && (isUserReport(name) || isListTemplate(name))) {
        channels.screenTwo(name, templateLines, band);
        return true;
    }
    if (type == OutputType::Xml && isListTemplate(name)) {
        channels.listLayout(name, band);
        return true;
    }

    TextReportContext ctx = run.context;
    ctx.templateName = name;
    const TextReportResult built = buildTextReport(templateLines, ctx, header, headerRow, band, prompter);
    // An aborted build sends nothing, and the caller sees false.
    if (built.aborted)
        return false;
    switch (type) {
    case OutputType::Printer:
        channels.raw(built.lines, built.heading1, built.heading2, run.option);
        break;
    case OutputType::Spreadsheet:
        channels.spreadsheet(built.band, ctx.title);
        break;
    case OutputType::TextFile:
        channels.textFile(built.lines);
        break;
    case OutputType::Xml:
        channels.xml(built.band);
        break;
    // Screen and every type not named above end here, for example Design for a template that is
    // neither a record nor a list template.
    default:
        channels.screen(built.lines, name);
        break;
    }
    return true;
}

}  // namespace morvena::reports
