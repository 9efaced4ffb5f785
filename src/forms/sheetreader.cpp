// Spreadsheet cells, the choice of reader and what the readers share.
#include "forms/sheetreader.h"

#include "core/fieldkind.h"
#include "core/sqlerror.h"
#include "forms/sheetreader_p.h"

#include <QFileInfo>
#include <QLocale>
#include <cmath>

namespace morvena {

// Every double becomes a Number cell, NaN and infinities included. Only ofText and ofDate can hand
// back a null cell.
SheetCell SheetCell::ofNumber(double v)
{
    SheetCell c;
    c.kind = Kind::Number;
    c.number = v;
    return c;
}

// An empty text yields a null cell, so a Text cell never holds an empty string. This lets
// placeCell drop empty fields at the end of a row just as it drops nulls.
SheetCell SheetCell::ofText(const QString& t)
{
    SheetCell c;
    if (t.isEmpty())
        return c;  // an empty text is an empty cell
    c.kind = Kind::Text;
    c.text = t;
    return c;
}

SheetCell SheetCell::ofDate(const QDateTime& d)
{
    SheetCell c;
    // An invalid date becomes a null cell instead of a Date cell with nothing in it. One example
    // is dateFromSerial's answer for an out-of-range serial.
    if (!d.isValid())
        return c;
    c.kind = Kind::Date;
    c.date = d;
    return c;
}

QString cellText(const SheetCell& cell)
{
    switch (cell.kind) {
    case SheetCell::Kind::Null:
        return {};
    case SheetCell::Kind::Text:
        return cell.text;
    case SheetCell::Kind::Date:
        // Any value on the base date prints as a time only, so a real date of 1899-12-30 cannot be
        // told apart from a time of day.
        if (cell.date.date() == timeOfDayBaseDate())
            return cell.date.time().toString(QStringLiteral("HH:mm:ss"));
        return displayDateTimeText(cell.date);
    case SheetCell::Kind::Number:
        break;
    }
    const double v = cell.number;
    // Identity numbers and account numbers are whole numbers: digits only.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e18)
        return QString::number(qint64(v));
    if (std::isfinite(v) && v == std::trunc(v))
        return QString::number(v, 'f', 0);
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

SheetReader::SheetReader(QString path, SheetLimits limits) : path_(std::move(path)), limits_(limits)
{
    // The format is chosen by the suffix alone, in any case. The content is first looked at when a
    // sheet or its names are read, so a mislabelled file fails there and not here.
    const QFileInfo info(path_);
    if (!info.isFile())
        throw UserError(QStringLiteral("Dosya bulunamadı: ") + path_);
    const QString suffix = info.suffix().toLower();
    if (suffix == u"xlsx")
        format_ = Format::Xlsx;
    else if (suffix == u"xls")
        format_ = Format::Xls;
    else if (suffix == u"csv" || suffix == u"txt")
        format_ = Format::Csv;
    else
        throw UserError(QStringLiteral("Bu dosya türü okunamaz (.xls, .xlsx ya da .csv olmalı): ") + path_);
}

QStringList SheetReader::sheetNames() const
{
    switch (format_) {
    case Format::Xlsx:
        return sheet::xlsxSheetNames(path_, limits_);
    case Format::Xls:
        return sheet::xlsSheetNames(path_, limits_);
    case Format::Csv:
        break;
    }
    return {QFileInfo(path_).completeBaseName()};
}

std::vector<SheetRow> SheetReader::readSheet(const QString& name) const
{
    switch (format_) {
    case Format::Xlsx:
        return sheet::readXlsxSheet(path_, name, limits_);
    case Format::Xls:
        return sheet::readXlsSheet(path_, name, limits_);
    case Format::Csv:
        break;
    }
    // This is called only for its throw. A text file has one sheet, so a name matching it neither
    // exactly nor in any case is refused, and the index itself is not needed.
    sheet::sheetIndex(sheetNames(), name);
    return sheet::readCsv(path_, limits_);
}

namespace sheet {

void failBroken(const QString& path)
{
    throw UserError(QStringLiteral("Dosya okunamadı; bozuk ya da uzantısının söylediği biçimde değil: ") + path);
}

void failTooLarge(const SheetLimits& limits)
{
    throw UserError(QStringLiteral("Dosya çok büyük; en fazla %1 MB okunabilir.").arg(limits.maxBytes / (1024 * 1024)));
}

void failTooManyCells(const SheetLimits& limits)
{
    throw UserError(QStringLiteral("Sayfa çok büyük; en fazla %1 satır ve %2 sütun okunabilir.")
                        .arg(limits.maxRows)
                        .arg(limits.maxColumns));
}

int sheetIndex(const QStringList& names, const QString& name)
{
    // An exact match wins. The case-insensitive loop runs only when it fails, and it stops at the
    // first hit because i is then no longer negative.
    int i = int(names.indexOf(name));
    for (int k = 0; i < 0 && k < names.size(); ++k)
        if (names[k].compare(name, Qt::CaseInsensitive) == 0)
            i = k;
    if (i < 0)
        throw UserError(QStringLiteral("Çalışma sayfası bulunamadı: ") + name);
    return i;
}

void placeCell(std::vector<SheetRow>& rows, qint64 row, qint64 column, SheetCell cell, const SheetLimits& limits)
{
    if (row < 0 || column < 0 || row >= limits.maxRows || column >= limits.maxColumns)
        failTooManyCells(limits);
    // Rows grow even for a null cell, so an empty row placed past the end still exists and later
    // rows keep their numbers.
    if (rows.size() <= size_t(row))
        rows.resize(size_t(row) + 1);
    SheetRow& r = rows[size_t(row)];
    if (cell.isNull() && r.size() <= size_t(column))
        return;  // rows end at their last value
    if (r.size() <= size_t(column))
        r.resize(size_t(column) + 1);
    r[size_t(column)] = std::move(cell);
}

QDateTime dateFromSerial(double serial, bool date1904)
{
    // Up to 9999-12-31; negative day numbers are not dates.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466)
        return {};
    // The serial is rounded to whole seconds before it is split: 45000.5 gives 3888043200 seconds,
    // that is 45000 days and 12:00:00.
    const qint64 seconds = qRound64(serial * 86400.0);
    const qint64 days = seconds / 86400;
    const QTime time = QTime(0, 0).addSecs(int(seconds % 86400));
    if (date1904)
        return QDateTime(QDate(1904, 1, 1).addDays(days), time);
    // Day 0 holds a time of day. Days 1-59 count from 1900-01-01; day 60 is
    // the 29 February 1900 that never was (read as the 28th) and from day
    // 61 on the count runs one ahead, hence the base 1899-12-30.
    const QDate base = timeOfDayBaseDate();
    // Traced: day 1 is base+2, 1900-01-01; day 59 is base+60, 1900-02-28; day 60 also lands on
    // base+60; day 61 is base+61, 1900-03-01; day 0 stays on the base.
    return QDateTime(days > 0 && days < 60 ? base.addDays(days + 1) : base.addDays(days), time);
}

}  // namespace sheet

}  // namespace morvena
