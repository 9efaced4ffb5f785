// Text files: fields separated by ";", "," or a tab (whichever the first
// line uses most), quoted fields as spreadsheet programs write them.
#include "core/codepage.h"
#include "core/sqlerror.h"
#include "forms/sheetreader_p.h"

#include <QFile>

namespace morvena::sheet {

namespace {

// Only the first line counts, with quoted parts skipped. Ties go to the earlier candidate, so a
// line with no separator, or with as many commas as semicolons, gives ';'.
QChar separatorOf(QStringView text)
{
    const QChar candidates[] = {u';', u',', u'\t'};
    int counts[3] = {0, 0, 0};
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted)
            for (int i = 0; i < 3; ++i)
                counts[i] += c == candidates[i];
    }
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (counts[i] > counts[best])
            best = i;
    return candidates[best];
}

}  // namespace

std::vector<SheetRow> readCsv(const QString& path, const SheetLimits& limits)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        failBroken(path);
    // The size is checked before reading, and again on the bytes read. The read is capped at one
    // byte past the limit in case the file grows in between.
    if (file.size() > limits.maxBytes)
        failTooLarge(limits);
    const QByteArray bytes = file.read(limits.maxBytes + 1);
    if (bytes.size() > limits.maxBytes)
        failTooLarge(limits);
    if (bytes.contains('\0'))
        throw UserError(QStringLiteral("Dosya bir metin (CSV) dosyası değil: ") + path);
    QString text = decodeUtf8OrCp1254(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    const QChar sep = separatorOf(text);
    std::vector<SheetRow> rows;
    qint64 row = 0;
    qint64 col = 0;
    QString field;
    bool quoted = false;
    bool any = false;  // the line so far holds something
    auto endField = [&] {
        // An empty field becomes a null cell through ofText, so a line ending in separators leaves
        // no trailing cells.
        placeCell(rows, row, col, SheetCell::ofText(field), limits);
        field.clear();
        ++col;
    };
    auto endLine = [&] {
        if (any || col > 0) {
            endField();
        } else if (rows.size() <= size_t(row)) {
            // This happens only when the row does not exist yet. Placing a null at column 0 grows
            // the row list without giving the row a cell.
            placeCell(rows, row, 0, {}, limits);  // an empty line is an empty row
        }
        ++row;
        col = 0;
        any = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        // Inside quotes, a doubled quote is one quote, and separators and line ends are kept. Text
        // after the closing quote is still added to the same field.
        if (quoted) {
            if (c != u'"')
                field += c;
            else if (i + 1 < n && text[i + 1] == u'"')
                field += text[++i];
            else
                quoted = false;
        } else if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c == sep) {
            endField();
            any = true;
        } else if (c == u'\r' || c == u'\n') {
            // CR LF, a lone CR and a lone LF each end exactly one line.
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            endLine();
        } else {
            field += c;
            any = true;
        }
    }
    // A last line without a line end is closed here. After a final line end nothing is pending, so
    // no extra empty row appears.
    if (any || col > 0)
        endLine();
    return rows;
}

}  // namespace morvena::sheet
