/*
 * Writes an ExportTable as an xlsx workbook through libxlsxwriter. exportTableOf copies every cell
 * of a ReportData into table rows. writeReportSpreadsheet creates the cell formats and sets column
 * widths, then writes the header block, each row through forEachRow and a closing row of column
 * sums. Rows go strictly top to bottom, which constant-memory mode needs when the table has a
 * source. The file only reaches disk at workbook_close, so a write failure can surface there as
 * well as when the workbook is created.
 */
#include "reports/spreadsheetreport.h"

#include "core/sqlerror.h"

#include <QFile>
#include <QRegularExpression>
#include <xlsxwriter.h>

#include <algorithm>

namespace morvena::reports {

namespace {


lxw_format* cellFormat(lxw_workbook* book, bool bold, uint32_t font, uint32_t background, uint8_t border)
{
    // Every format uses Arial, the given font colour and the given border. A white background is
    // left unset, so the cell gets no fill.
    lxw_format* f = workbook_add_format(book);
    format_set_font_name(f, "Arial");
    if (bold)
        format_set_bold(f);
    format_set_font_color(f, font);
    if (background != LXW_COLOR_WHITE)
        format_set_bg_color(f, background);
    format_set_border(f, border);
    return f;
}

QByteArray utf8(const QString& s) { return s.toUtf8(); }

}  // namespace

ExportTable exportTableOf(const ReportData& data, const QString& title)
{
    ExportTable t;
    t.title = title;
    t.headers = data.columns();
    t.rows.reserve(size_t(data.rowCount()));
    for (int r = 0; r < data.rowCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < data.columnCount(); ++c)
            row << data.value(r, c);
        t.rows.push_back(std::move(row));
    }
    return t;
}

void writeReportSpreadsheet(const ExportTable& t, const SpreadsheetLook& look, const QString& path)
{
    const bool streamed = bool(t.source);
    lxw_workbook_options options{};
    // In constant-memory mode libxlsxwriter flushes each row as the next one starts, so rows must
    // be written in ascending order, as this function does.
    options.constant_memory = streamed ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    // workbook_new_opt returns null when the workbook cannot be created; the path is passed in the
    // local 8-bit encoding from QFile::encodeName.
    if (!book)
        throw UserError(QStringLiteral("Dosya yazılamadı: ") + path);
    // An empty name becomes "Morvena". The name is cut to 30 characters, and then brackets, colon,
    // star, question mark and both slashes are replaced by blanks.
    const QString sheetName = (look.sheetName.isEmpty() ? QStringLiteral("Morvena") : look.sheetName).left(30)
                                  .replace(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")), QStringLiteral(" "));
    lxw_worksheet* sheet = workbook_add_worksheet(book, utf8(sheetName).constData());
    const bool colours = look.backgroundColours;
    lxw_format* titles = cellFormat(book, true, LXW_COLOR_WHITE, colours ? 0x004080 : LXW_COLOR_WHITE, LXW_BORDER_THIN);
    // With colours off, headers and sums are white on white from cellFormat, so their font is
    // switched to black.
    if (!colours)
        format_set_font_color(titles, LXW_COLOR_BLACK);
    lxw_format* data = cellFormat(book, false, LXW_COLOR_BLACK, colours ? 0xFFFFCC : LXW_COLOR_WHITE, LXW_BORDER_THIN);
    lxw_format* dates = cellFormat(book, false, LXW_COLOR_BLACK, colours ? 0xFFFFCC : LXW_COLOR_WHITE, LXW_BORDER_THIN);
    // Date cells look like data cells but show day.month.year.
    format_set_num_format(dates, "dd.mm.yyyy");
    lxw_format* sums = cellFormat(book, true, LXW_COLOR_WHITE, colours ? 0x800040 : LXW_COLOR_WHITE, LXW_BORDER_DOUBLE);
    if (!colours)
        format_set_font_color(sums, LXW_COLOR_BLACK);
    lxw_format* small = workbook_add_format(book);
    format_set_font_size(small, 8);
    lxw_format* smallRight = workbook_add_format(book);
    format_set_font_size(smallRight, 8);
    format_set_align(smallRight, LXW_ALIGN_RIGHT);
    lxw_format* heading = workbook_add_format(book);
    format_set_font_size(heading, 14);
    format_set_font_color(heading, LXW_COLOR_NAVY);
    format_set_align(heading, LXW_ALIGN_CENTER);

    // At least one column is laid out even without headers; then last is 0 and the top-right cells
    // and the merge are skipped.
    const int columns = std::max<int>(1, int(t.headers.size()));
    const lxw_col_t last = lxw_col_t(columns - 1);
    // Widths from the titles and, when the rows are at hand, their text.
    std::vector<double> widths(size_t(columns), 8.0);
    for (int c = 0; c < t.headers.size(); ++c)
        widths[size_t(c)] = std::max(widths[size_t(c)], t.headers.at(c).size() * 1.2 + 2);
    for (const QVariantList& row : t.rows) {
        for (int c = 0; c < row.size() && c < columns; ++c)
            widths[size_t(c)] = std::min(60.0, std::max(widths[size_t(c)], row.at(c).toString().size() * 1.1 + 2));
    }
    for (int c = 0; c < columns; ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths[size_t(c)], nullptr);

    // A valid look.now fixes the stamped date and time; otherwise the current time is used.
    const QDateTime now = look.now.isValid() ? look.now : QDateTime::currentDateTime();
    // Rows are zero-based: rows 0 and 1 hold the stamps, row 2 the title, row 3 stays empty and
    // row 4 holds the column titles.
    worksheet_write_string(sheet, 0, 0, "Morvena", small);
    if (last > 0)
        worksheet_write_string(sheet, 0, last, utf8(now.toString(QStringLiteral("dd.MM.yyyy"))).constData(), smallRight);
    worksheet_write_string(sheet, 1, 0, utf8(look.titleLine1).constData(), small);
    if (last > 0)
        worksheet_write_string(sheet, 1, last, utf8(now.toString(QStringLiteral("HH:mm:ss"))).constData(), smallRight);
    if (last > 0)
        worksheet_merge_range(sheet, 2, 0, 2, last, utf8(t.title).constData(), heading);
    else
        worksheet_write_string(sheet, 2, 0, utf8(t.title).constData(), heading);
    for (int c = 0; c < t.headers.size(); ++c)
        worksheet_write_string(sheet, 4, lxw_col_t(c), utf8(t.headers.at(c)).constData(), titles);

    std::vector<double> totals(size_t(columns), 0.0);
    std::vector<bool> numeric(size_t(columns), false);
    // r starts on the header row and is advanced before each write, so data starts at row 5, the
    // sixth row.
    lxw_row_t r = 4;
    t.forEachRow([&](const QVariantList& row) {
        ++r;
        for (int c = 0; c < row.size() && c < columns; ++c) {
            const QVariant& v = row.at(c);
            // Nulls become styled blanks, numbers are written and summed, dates use the date
            // format and everything else is written as text. One number is enough to make a column
            // numeric in the sums row.
            if (v.isNull()) {
                worksheet_write_blank(sheet, r, lxw_col_t(c), data);
            } else if (isExportNumber(v)) {
                worksheet_write_number(sheet, r, lxw_col_t(c), v.toDouble(), data);
                totals[size_t(c)] += v.toDouble();
                numeric[size_t(c)] = true;
            } else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
                const QDateTime dt = v.toDateTime();
                // Seconds are kept whole, so any milliseconds are dropped.
                lxw_datetime when{dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
                                  double(dt.time().second())};
                worksheet_write_datetime(sheet, r, lxw_col_t(c), &when, dates);
            } else {
                worksheet_write_string(sheet, r, lxw_col_t(c), utf8(v.toString()).constData(), data);
            }
        }
    });
    // The sums row follows the last data row directly; with no rows it is row 5.
    ++r;
    for (int c = 0; c < columns; ++c) {
        if (numeric[size_t(c)])
            worksheet_write_number(sheet, r, lxw_col_t(c), totals[size_t(c)], sums);
        else
            worksheet_write_blank(sheet, r, lxw_col_t(c), sums);
    }
    // workbook_close writes the file and frees the workbook, so a disk error can first show here.
    if (workbook_close(book) != LXW_NO_ERROR)
        throw UserError(QStringLiteral("Dosya yazılamadı: ") + path);
}

}  // namespace morvena::reports
