// .xls workbooks (the older binary format) through FreeXL.
#include "core/fieldkind.h"
#include "forms/sheetreader_p.h"

#include <freexl.h>

#include <QFile>
#include <QFileInfo>

namespace morvena::sheet {

namespace {

// An open workbook; FreeXL wants its handle closed even after a failed open.
class XlsFile {
public:
    XlsFile(const QString& path, const SheetLimits& limits) : path_(path)
    {
        // FreeXL holds the whole file and its cells in memory.
        if (QFileInfo(path).size() > limits.maxBytes)
            failTooLarge(limits);
        // On a failed open the handle may still be set, so it is closed here. The constructor then
        // throws, and the destructor never runs.
        if (freexl_open(QFile::encodeName(path).constData(), &handle_) != FREEXL_OK) {
            freexl_close(handle_);
            failBroken(path_);
        }
    }
    ~XlsFile()
    {
        if (handle_)
            freexl_close(handle_);
    }
    XlsFile(const XlsFile&) = delete;
    XlsFile& operator=(const XlsFile&) = delete;

    QStringList names() const
    {
        unsigned int count = 0;
        check(freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count));
        QStringList out;
        // Sheets are selected by an unsigned short index, so at most 0xFFFF names are listed.
        for (unsigned int i = 0; i < count && i < 0xFFFF; ++i) {
            const char* name = nullptr;
            check(freexl_get_worksheet_name(handle_, (unsigned short)i, &name));
            out << QString::fromUtf8(name);
        }
        return out;
    }

    std::vector<SheetRow> cells(int sheet, const SheetLimits& limits) const
    {
        check(freexl_select_active_worksheet(handle_, (unsigned short)sheet));
        unsigned int rowCount = 0;
        unsigned short columnCount = 0;
        check(freexl_worksheet_dimensions(handle_, &rowCount, &columnCount));
        // The stated dimensions are checked before rows are allocated, so a file claiming too many
        // rows fails without allocating them.
        if (rowCount > unsigned(limits.maxRows) || columnCount > limits.maxColumns)
            failTooManyCells(limits);
        // Every row exists up front, empty ones included. placeCell drops null cells past a row's
        // last value, so rows end at their last value as in the other readers.
        std::vector<SheetRow> rows(rowCount);
        for (unsigned int r = 0; r < rowCount; ++r) {
            for (unsigned short c = 0; c < columnCount; ++c) {
                FreeXL_CellValue v;
                // A failing call on any one cell stops the whole read through check.
                check(freexl_get_cell_value(handle_, r, c, &v));
                placeCell(rows, r, c, cellOf(v), limits);
            }
        }
        return rows;
    }

private:
    void check(int rc) const
    {
        if (rc != FREEXL_OK)
            failBroken(path_);
    }

    // Integers and doubles both become numbers, and both kinds of text are decoded as UTF-8. Other
    // kinds, empty cells among them, fall to the default null cell.
    static SheetCell cellOf(const FreeXL_CellValue& v)
    {
        switch (v.type) {
        case FREEXL_CELL_INT:
            return SheetCell::ofNumber(v.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return SheetCell::ofNumber(v.value.double_value);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            return SheetCell::ofText(QString::fromUtf8(v.value.text_value));
        // Dates arrive as text and are parsed by valueFromDb as a DateTime value. A text that
        // gives no valid date ends as a null cell through ofDate.
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
            // "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS", our canonical forms.
            return SheetCell::ofDate(valueFromDb(QString::fromLatin1(v.value.text_value), FieldKind::DateTime).toDateTime());
        case FREEXL_CELL_TIME:
            // A time alone is put on the base date, so cellText shows it as HH:mm:ss.
            return SheetCell::ofDate(QDateTime(timeOfDayBaseDate(), QTime::fromString(QString::fromLatin1(v.value.text_value),
                                                                                      QStringLiteral("HH:mm:ss"))));
        default:
            return {};
        }
    }

    QString path_;
    const void* handle_ = nullptr;
};

}  // namespace

// Each call opens the file again. readXlsSheet reads the names and the sheet through one handle.
QStringList xlsSheetNames(const QString& path, const SheetLimits& limits) { return XlsFile(path, limits).names(); }

std::vector<SheetRow> readXlsSheet(const QString& path, const QString& name, const SheetLimits& limits)
{
    const XlsFile file(path, limits);
    return file.cells(sheetIndex(file.names(), name), limits);
}

}  // namespace morvena::sheet
