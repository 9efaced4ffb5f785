/*
 * Date helpers that move a date to the first or last day of its month or year, plus a lookup of
 * Turkish month names.
 */
#include "core/dates.h"

namespace morvena {

QDate FirstOfMonth(const QDate& d) { return QDate(d.year(), d.month(), 1); }
QDate LastOfMonth(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }
QDate FirstOfYear(const QDate& d) { return QDate(d.year(), 1, 1); }
QDate LastOfYear(const QDate& d) { return QDate(d.year(), 12, 31); }

const char* TurkishMonthName(int month)
{
    static const char* const names[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    // Numbers outside 1..12 return null instead of indexing past the table.
    return month >= 1 && month <= 12 ? names[month - 1] : nullptr;
}

}  // namespace morvena
