#pragma once

#include "core/installdir.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace morvena {
class Prompter;
}

namespace morvena::reports {

// Station settings of character printers.
struct RawPrintSettings {
    int linesPerPage = 55;    // "DOS Çıktı Satır Sayısı"; 0 = no paging
    bool condensed = true;    // "DOS Çıktısında Dar Yazı Komutu Gönder"
    bool finalFormFeed = true;  // "Sayfa Sonu Komutu Gonder"
};

// The bytes sent to the printer: DOS Turkish, CR LF, a form feed and the two
// heading lines repeated at each page end. Without headings from the engine
// they are looked for in the text ("-- --" after the third line).
QByteArray prepareRawPrint(const QStringList& lines, const QString& heading1, const QString& heading2,
                           const RawPrintSettings& settings);

// Writes the bytes to "Temp/Dokum<n>.Txt", n the first number whose file can
// be created. Returns the path, or an empty string when none could be.
QString writeRawWorkFile(const InstallDir& home, const QByteArray& bytes);

// The spooler of the operating system.
class PrinterSystem {
public:
    virtual ~PrinterSystem() = default;
    virtual QStringList printers() = 0;
    // Sends the file as raw data; returns an error text, empty on success.
    virtual QString sendRaw(const QString& printer, const QString& filePath, const QString& documentName) = 0;
};

// Printers of the CUPS server.
std::unique_ptr<PrinterSystem> makeCupsPrinterSystem();

// A fixed list that records what it was sent; for tests and machines
// without a spooler.
class FixedPrinterSystem : public PrinterSystem {
public:
    struct Job {
        QString printer;
        QString documentName;
        QByteArray data;
    };
    explicit FixedPrinterSystem(QStringList names) : names_(std::move(names)) {}
    QStringList printers() override { return names_; }
    QString sendRaw(const QString& printer, const QString& filePath, const QString& documentName) override;

    QList<Job> jobs;
    QString failWith;  // returned by sendRaw when set

private:
    QStringList names_;
};

// The printer the option names: equal first, else containing it (case does
// not matter); empty when none does.
QString preselectPrinter(const QStringList& printers, const QString& option);

// Asks for a printer (the screen's "Yazici Seçimi"); nullopt = "&Vazgeç".
using PrinterChooser = std::function<std::optional<QString>(const QStringList& printers)>;

struct RawPrintJob {
    QStringList lines;
    QString heading1;
    QString heading2;
    QString option;        // printer name given to the engine
    QString documentName;  // empty: the work file's name
    RawPrintSettings settings;
};

// The whole raw print: choose the printer, prepare, write the work file and
// send it. A printer named "FILE:" + name writes the bytes to "Temp/" + name.
// Errors are shown through the prompter; true when the job went out.
bool printRaw(const RawPrintJob& job, const InstallDir& home, PrinterSystem& printers, const PrinterChooser& choose,
              Prompter& prompter);

}  // namespace morvena::reports
