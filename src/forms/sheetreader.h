#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace morvena {

// One cell of a worksheet.
struct SheetCell {
    enum class Kind { Null, Number, Text, Date };
    Kind kind = Kind::Null;
    double number = 0;  // Number (booleans read as 1 and 0)
    QString text;       // Text
    QDateTime date;     // Date; a time of day lies on 1899-12-30

    bool isNull() const { return kind == Kind::Null; }
    static SheetCell ofNumber(double v);
    static SheetCell ofText(const QString& t);
    static SheetCell ofDate(const QDateTime& d);
};

using SheetRow = std::vector<SheetCell>;

// The cell as a user would type it: an integral number as plain digits
// (12345678901, never 1.23457e+10 or "12345678901.0"), other numbers in the
// shortest form that reads back the same, dates as "dd.MM.yyyy[ HH:mm:ss]",
// a time of day as "HH:mm:ss", null as an empty text.
QString cellText(const SheetCell& cell);

// What a hostile or broken file may cost before reading stops with a message.
struct SheetLimits {
    qint64 maxBytes = 200LL * 1024 * 1024;  // unpacked size of a workbook, size of a text or .xls file
    int maxRows = 1048576;
    int maxColumns = 16384;
};

// Reads worksheets of .xlsx, .xls and .csv files (by extension). Every
// failure, a broken or hostile file included, throws UserError with a
// Turkish message; nothing else happens.
class SheetReader {
public:
    explicit SheetReader(QString path, SheetLimits limits = {});

    // The workbook's sheets in their order; a text file has one, named
    // after the file.
    QStringList sheetNames() const;
    // Every row of a sheet (exact name, else the same letters in any case);
    // rows are as long as their last cell, gaps are null cells or empty
    // rows. The first row holds the column names.
    std::vector<SheetRow> readSheet(const QString& name) const;

    enum class Format { Xlsx, Xls, Csv };
    Format format() const { return format_; }

private:
    QString path_;
    SheetLimits limits_;
    Format format_;
};

}  // namespace morvena
