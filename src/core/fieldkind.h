#pragma once

#include <QString>
#include <QVariant>

namespace morvena {

// The kinds of column the program knows; both engines map onto these.
enum class FieldKind {
    Unknown,
    Text,      // text n
    Memo,      // long text
    Int,
    SmallInt,
    BigInt,
    Float,
    Bit,       // stored as 0/1
    DateTime,  // dates, date-times and times of day (on 1899-12-30)
    Blob,
};

bool isNumericKind(FieldKind k);
bool isIntegerKind(FieldKind k);

// Canonical text of dates in both engines: 'YYYY-MM-DD' for a date (or a
// date-time at midnight), 'YYYY-MM-DD HH:MM:SS' with a time, times of day on
// 1899-12-30. One form keeps SQLite text comparison and PostgreSQL casts in step.
QString canonicalDateTimeText(const QDateTime& dt);
// As users read it: "dd.MM.yyyy", with " HH:mm:ss" unless at midnight.
QString displayDateTimeText(const QDateTime& dt);
QString canonicalDateText(const QDate& d);
QString canonicalTimeText(const QTime& t);

// A value as plain files and the command line write it, alike on both
// engines: "." decimals at the shortest precision that reads back the same
// (never an exponent), dates YYYY-MM-DD (a date's midnight left out, also
// from the text SQLite gives), booleans 0/1, NULL empty.
QString plainValueText(const QVariant& value);
QDate timeOfDayBaseDate();

// Reads a value as it came from either engine into the kind's natural type
// (QDateTime for dates, double for floats, qlonglong for integers).
QVariant valueFromDb(const QVariant& raw, FieldKind kind);

}  // namespace morvena
