#pragma once

#include <QDate>

namespace morvena {

QDate FirstOfMonth(const QDate& d);
QDate LastOfMonth(const QDate& d);
QDate FirstOfYear(const QDate& d);
QDate LastOfYear(const QDate& d);

// The Turkish name of a month 1..12 (UTF-8, static), null outside.
const char* TurkishMonthName(int month);

}  // namespace morvena
