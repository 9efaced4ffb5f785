#include "core/dates.h"

namespace morvena {

QDate FirstOfMonth(const QDate& d) { return QDate(d.year(), d.month(), 1); }
QDate LastOfMonth(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }
QDate FirstOfYear(const QDate& d) { return QDate(d.year(), 1, 1); }
QDate LastOfYear(const QDate& d) { return QDate(d.year(), 12, 31); }

}  // namespace morvena
