/*
 * Turns report text lines into bytes for character printers. printRaw settles the printer and
 * builds the bytes with prepareRawPrint. For a "FILE:" target it writes them under Temp; otherwise
 * writeRawWorkFile stores them and sendRaw passes the work file to the spooler, with errors shown
 * through the Prompter. FixedPrinterSystem stores each sent job in memory.
 */
#include "reports/rawprint.h"

#include "core/codepage.h"
#include "core/prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace morvena::reports {

namespace {

// Column titles above a "-- --" underline, when the engine kept none.
void findHeading(const QStringList& lines, QString& heading1, QString& heading2)
{
    // The search starts at the fourth line, so i - 1 is always valid. The first matching line
    // wins, and the line above it becomes heading1.
    for (qsizetype i = 3; i < lines.size(); ++i) {
        if (lines[i].contains(QLatin1String("-- --")) || lines[i].contains(QLatin1String("--  --"))) {
            heading1 = lines[i - 1];
            heading2 = lines[i];
            return;
        }
    }
}

}  // namespace

QByteArray prepareRawPrint(const QStringList& input, const QString& heading1, const QString& heading2,
                           const RawPrintSettings& settings)
{
    QStringList lines = input;
    if (lines.isEmpty())
        return {};
    // The condensed command, code 15, goes at the end of the first line rather than on a line of
    // its own.
    if (settings.condensed)
        lines[0] += QChar(15);
    QString h1 = heading1, h2 = heading2;
    if (h1.isEmpty() && h2.isEmpty())
        findHeading(input, h1, h2);

    const QByteArray crlf("\r\n");
    const int period = settings.linesPerPage - 1;
    QByteArray out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        out += encodeText(lines[i], CodePage::Cp857);
        if (period > 0 && i > 0 && i % period == 0 && i != lines.size() - 1) {
            out += '\f';
            out += crlf + encodeText(h1, CodePage::Cp857) + crlf + encodeText(h2, CodePage::Cp857);
        }
        out += crlf;
    }
    if (settings.finalFormFeed)
        out += QByteArray("\f") + crlf;
    return out;
}

QString writeRawWorkFile(const InstallDir& home, const QByteArray& bytes)
{
    const QDir temp(home.folder(QStringLiteral("Temp")));
    // A file still held by the spooler cannot be replaced: take the next one.
    for (int n = 0; n < 1000; ++n) {
        QFile file(temp.filePath(QStringLiteral("Dokum%1.Txt").arg(n)));
        // The names Dokum0.Txt through Dokum999.Txt are tried in turn. A file that fails to open
        // or cannot be written in full is skipped silently.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            continue;
        if (file.write(bytes) != bytes.size())
            continue;
        file.close();
        return file.fileName();
    }
    return {};
}

QString FixedPrinterSystem::sendRaw(const QString& printer, const QString& filePath, const QString& documentName)
{
    // When failWith is set, every send fails with that text before the printer or file is checked.
    if (!failWith.isEmpty())
        return failWith;
    if (!names_.contains(printer))
        return QStringLiteral("Error:OpenPrinter!");
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Error:OpenFile!");
    jobs.append({printer, documentName, file.readAll()});
    return {};
}

QString preselectPrinter(const QStringList& printers, const QString& option)
{
    if (option.isEmpty())
        return {};
    // An exact match beats a partial one. Given "HP Laser" listed before "HP", the option "hp"
    // still picks "HP".
    for (const QString& p : printers)
        if (p.compare(option, Qt::CaseInsensitive) == 0)
            return p;
    for (const QString& p : printers)
        if (p.contains(option, Qt::CaseInsensitive))
            return p;
    return {};
}

bool printRaw(const RawPrintJob& job, const InstallDir& home, PrinterSystem& printers, const PrinterChooser& choose,
              Prompter& prompter)
{
    if (job.lines.isEmpty())
        return false;
    const QStringList names = printers.printers();
    // A file target names itself; it need not be among the spooler's printers.
    QString printer = job.option.startsWith(QLatin1String("FILE:"), Qt::CaseInsensitive) ? job.option : preselectPrinter(names, job.option);
    if (printer.isEmpty()) {
        // Having no chooser counts as a cancel, and so does an empty choice.
        const std::optional<QString> chosen = choose ? choose(names) : std::nullopt;
        if (!chosen || chosen->isEmpty())
            return false;
        printer = *chosen;
    }

    BusyScope busy(prompter);
    const QByteArray bytes = prepareRawPrint(job.lines, job.heading1, job.heading2, job.settings);
    if (printer.startsWith(QLatin1String("FILE:"), Qt::CaseInsensitive)) {
        // The name after "FILE:" goes through SafeFileName. An empty result falls back to
        // Dokum.prn, and an existing file of that name is truncated.
        const QString name = SafeFileName(printer.mid(5));
        QFile file(QDir(home.folder(QStringLiteral("Temp"))).filePath(name.isEmpty() ? QStringLiteral("Dokum.prn") : name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            prompter.showError(QStringLiteral("Error:OpenFile!"));
            return false;
        }
        return true;
    }
    const QString workFile = writeRawWorkFile(home, bytes);
    if (workFile.isEmpty()) {
        prompter.showError(QStringLiteral("Error:OpenFile!"));
        return false;
    }
    const QString document = job.documentName.isEmpty() ? QFileInfo(workFile).fileName() : job.documentName;
    const QString error = printers.sendRaw(printer, workFile, document);
    if (!error.isEmpty()) {
        prompter.showError(error);
        return false;
    }
    return true;
}

}  // namespace morvena::reports
