/*
 * Sends raw print jobs through CUPS. `printers()` lists destinations as "name" or "name/instance".
 * `sendRaw` splits that form again and confirms the destination exists. It then creates a job and
 * streams the file in CUPS_FORMAT_RAW in 8192-byte chunks. It returns an empty string on success,
 * or an "Error:" text naming the step that failed. `makeCupsPrinterSystem` hands out an instance
 * behind the PrinterSystem interface.
 */
#include "reports/rawprint.h"

#include <QFile>

#include <cups/cups.h>

namespace morvena::reports {

namespace {

// Raw jobs through CUPS: the bytes reach the printer as they are, the
// messages are those the program has always shown for each step.
class CupsPrinterSystem : public PrinterSystem {
public:
    QStringList printers() override
    {
        // `cupsGetDests` allocates the array, which must be released with `cupsFreeDests` after
        // the names are copied.
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests(&dests);
        QStringList names;
        for (int i = 0; i < count; ++i) {
            QString name = QString::fromUtf8(dests[i].name);
            // The instance is joined with a slash, which is the form `sendRaw` splits apart.
            if (dests[i].instance)
                name += QLatin1Char('/') + QString::fromUtf8(dests[i].instance);
            names << name;
        }
        cupsFreeDests(count, dests);
        return names;
    }

    QString sendRaw(const QString& printer, const QString& filePath, const QString& documentName) override
    {
        const QByteArray full = printer.toUtf8();
        // The split is at the first slash: "lab/draft" gives name "lab" and instance "draft".
        const qsizetype slash = full.indexOf('/');
        const QByteArray name = slash < 0 ? full : full.left(slash);
        const QByteArray instance = slash < 0 ? QByteArray() : full.mid(slash + 1);
        // The lookup only proves the destination exists and is freed at once. The job calls below
        // pass only `name`.
        cups_dest_t* dest =
            cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), instance.isEmpty() ? nullptr : instance.constData());
        if (!dest)
            return QStringLiteral("Error:OpenPrinter!");
        cupsFreeDests(1, dest);

        QFile file(filePath);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("Error:OpenFile!");
        const QByteArray title = documentName.toUtf8();
        // `cupsCreateJob` returns 0 when no job could be created.
        const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), title.constData(), 0, nullptr);
        if (job == 0)
            return QStringLiteral("Error:StartDocPrinter!");
        // The last argument, 1, marks this as the job's only and last document.
        if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, title.constData(), CUPS_FORMAT_RAW, 1)
            != HTTP_STATUS_CONTINUE) {
            cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
            return QStringLiteral("Error:StartDocPrinter!");
        }
        while (!file.atEnd()) {
            const QByteArray chunk = file.read(8192);
            // On a failed write, the document is closed and then the job is cancelled, so no
            // partial job stays queued.
            if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, chunk.constData(), size_t(chunk.size())) != HTTP_STATUS_CONTINUE) {
                cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
                cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
                return QStringLiteral("Error:WritePrinter!");
            }
        }
        // `cupsFinishDocument` reports an IPP status, unlike the HTTP statuses checked above.
        if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) != IPP_STATUS_OK)
            return QStringLiteral("Error:EndDocPrinter!");
        return {};
    }
};

}  // namespace

std::unique_ptr<PrinterSystem> makeCupsPrinterSystem()
{
    return std::make_unique<CupsPrinterSystem>();
}

}  // namespace morvena::reports
