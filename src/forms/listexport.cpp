/*
 * Writes an ExportTable as an xlsx workbook through libxlsxwriter, as HTML, XML or tab-separated
 * text, and as clipboard text. Every writer pulls its rows through forEachRow, so rows held in
 * memory and rows streamed by the source are written the same way, one at a time. cellText gives
 * the shared text form of a cell, and isExportNumber decides which cells count as numbers. The
 * text formats write through QSaveFile, so the target is replaced only when the commit succeeds;
 * each failure to write throws UserError with the path.
 */
#include "forms/listexport.h"

#include "core/fieldkind.h"
#include "core/installdir.h"
#include "core/sqlerror.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamWriter>
#include <functional>
#include <xlsxwriter.h>

namespace morvena {

namespace {

// Nulls become empty text, dates "dd.MM.yyyy", doubles a fixed two decimals (3.14159 gives "3.14",
// 1e6 gives "1000000.00"); integers and other types use QVariant's own text.
QString cellText(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        return displayDateTimeText(v.toDateTime());
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'f', 2);
    default:
        return v.toString();
    }
}


void writeXlsx(const ExportTable& t, const QString& path)
{
    // The C library takes a byte path, so the name is converted with the local file name encoding.
    const QByteArray file = QFile::encodeName(path);
    // Rows go to a temporary file as they come instead of staying in memory.
    lxw_workbook_options options{};
    // In this mode rows must be written in ascending order; the header row 0 comes first and rr
    // only grows, which keeps that order.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(file.constData(), &options);
    if (!book)
        throw UserError(QStringLiteral("Dosya yazılamadı: ") + path);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd.mm.yyyy");
    // Headers fill row 0 in bold, so data rows start at 1.
    for (int c = 0; c < t.headers.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), t.headers.at(c).toUtf8().constData(), bold);
    lxw_row_t rr = 0;
    t.forEachRow([&](const QVariantList& row) {
        // rr is advanced before the cells, so every row, even one of only nulls, takes its own
        // worksheet row.
        ++rr;
        for (int c = 0; c < row.size(); ++c) {
            const QVariant& v = row.at(c);
            if (v.isNull())
                continue;
            // Numeric cells are stored as worksheet numbers (converted to double), dates as date
            // cells with the day-only format, and all else as text through cellText.
            if (isExportNumber(v)) {
                worksheet_write_number(sheet, rr, lxw_col_t(c), v.toDouble(), nullptr);
            } else if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime) {
                const QDateTime dt = v.toDateTime();
                lxw_datetime when{dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
                                  double(dt.time().second())};
                worksheet_write_datetime(sheet, rr, lxw_col_t(c), &when, date);
            } else {
                worksheet_write_string(sheet, rr, lxw_col_t(c), cellText(v).toUtf8().constData(), nullptr);
            }
        }
    });
    // The file is produced when the workbook is closed, so write errors surface only at this call.
    if (workbook_close(book) != LXW_NO_ERROR)
        throw UserError(QStringLiteral("Dosya yazılamadı: ") + path);
}

// The body writes into a QTextStream on a QSaveFile; flushing before commit pushes buffered text
// into the file, and the commit replaces the target only on success, leaving an old file untouched
// on failure.
void writeText(const QString& path, const std::function<void(QTextStream&)>& body)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw UserError(QStringLiteral("Dosya yazılamadı: ") + path);
    QTextStream out(&f);
    body(out);
    out.flush();
    if (!f.commit())
        throw UserError(QStringLiteral("Dosya yazılamadı: ") + path);
}

// Tab-separated lines, titles first; tabs and line breaks inside cells become blanks.
void writeTabbed(const ExportTable& t, QTextStream& out)
{
    // Tabs and line feeds become blanks and carriage returns are removed, so "a\r\nb" becomes "a
    // b" and no cell can add a column or a line.
    auto clean = [](QString s) {
        s.replace(u'\t', u' ');
        s.replace(u'\n', u' ');
        s.remove(u'\r');
        return s;
    };
    QStringList heads;
    for (const QString& h : t.headers)
        heads << clean(h);
    out << heads.join(u'\t') << '\n';
    t.forEachRow([&](const QVariantList& row) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << clean(cellText(v));
        out << cells.join(u'\t') << '\n';
    });
}

}  // namespace

// Only these five types count: bool, float, short and numeric strings are written as text.
bool isExportNumber(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

void exportTable(const ExportTable& t, ExportFormat format, const QString& path)
{
    switch (format) {
    case ExportFormat::Xlsx:
        writeXlsx(t, path);
        return;
    case ExportFormat::Html:
        writeText(path, [&t](QTextStream& out) {
            // Title, headers and cell texts are HTML-escaped; numeric cells are right-aligned.
            out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << t.title.toHtmlEscaped()
                << "</title></head><body>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<tr>";
            for (const QString& h : t.headers)
                out << "<th>" << h.toHtmlEscaped() << "</th>";
            out << "</tr>\n";
            t.forEachRow([&out](const QVariantList& row) {
                out << "<tr>";
                for (const QVariant& v : row)
                    out << (isExportNumber(v) ? "<td align=\"right\">" : "<td>") << cellText(v).toHtmlEscaped() << "</td>";
                out << "</tr>\n";
            });
            out << "</table>\n</body></html>\n";
        });
        return;
    case ExportFormat::Xml: {
        // XML writes to its own QSaveFile because QXmlStreamWriter needs the device itself rather
        // than a text stream.
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            throw UserError(QStringLiteral("Dosya yazılamadı: ") + path);
        QXmlStreamWriter xml(&f);
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        xml.writeStartElement(QStringLiteral("Liste"));
        xml.writeAttribute(QStringLiteral("Baslik"), t.title);
        t.forEachRow([&](const QVariantList& row) {
            xml.writeStartElement(QStringLiteral("Kayit"));
            // Each cell is named by its header in the Adi attribute; cells beyond the header count
            // are left out.
            for (int c = 0; c < row.size() && c < t.headers.size(); ++c) {
                xml.writeStartElement(QStringLiteral("Alan"));
                xml.writeAttribute(QStringLiteral("Adi"), t.headers.at(c));
                xml.writeCharacters(cellText(row.at(c)));
                xml.writeEndElement();
            }
            xml.writeEndElement();
        });
        xml.writeEndElement();
        xml.writeEndDocument();
        // The writer's error is checked first; with an error the file is not committed and the
        // target stays as it was.
        if (xml.hasError() || !f.commit())
            throw UserError(QStringLiteral("Dosya yazılamadı: ") + path);
        return;
    }
    case ExportFormat::Text:
        writeText(path, [&t](QTextStream& out) { writeTabbed(t, out); });
        return;
    }
}

// When the cleaned and trimmed caption is empty, the base name "Liste" is used.
QString exportFileName(const QString& caption, ExportFormat format)
{
    QString base = SafeFileName(caption).trimmed();
    if (base.isEmpty())
        base = QStringLiteral("Liste");
    switch (format) {
    case ExportFormat::Xlsx: return base + QStringLiteral(".xlsx");
    case ExportFormat::Html: return base + QStringLiteral(".html");
    case ExportFormat::Xml: return base + QStringLiteral(".xml");
    case ExportFormat::Text: return base + QStringLiteral(".txt");
    }
    // Reached only for a value outside the four formats; the name then has no extension.
    return base;
}

// Same tab-separated layout as the Text export, built in memory; the stream is flushed so every
// line is in the string before it is returned.
QString clipboardText(const ExportTable& t)
{
    QString out;
    QTextStream stream(&out);
    writeTabbed(t, stream);
    stream.flush();
    return out;
}

// Held rows go first, then the source's rows when a source is set; a table may have both.
void ExportTable::forEachRow(const RowSink& sink) const
{
    for (const QVariantList& row : rows)
        sink(row);
    if (source)
        source(sink);
}

}  // namespace morvena
