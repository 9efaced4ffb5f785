/*
 * Adds to SQLite the SQL functions the program's statements call, implemented in C++ through the
 * sqlite3 API on the connection's raw handle. Date parts are cut from the stored text at fixed
 * offsets. Turkish case changes go through turkishUpper and turkishLower. FN_ASGARIUCRETBUL runs
 * its own query on the same connection. Database::open calls registerSqliteFunctions after each
 * open and treats false as a failure.
 */
#include "core/compat_sqlite.h"

#include "core/dates.h"
#include "core/fieldkind.h"
#include "core/turkish.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>

namespace morvena {
namespace {

// Dates are stored as 'YYYY-MM-DD[ HH:MM:SS]'; reads the numeric part at
// the given offset, or NULL when the text is not a date.
void datePart(sqlite3_context* ctx, int argc, sqlite3_value** argv, int offset, int len)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int n = sqlite3_value_bytes(argv[0]);
    if (!text) {
        sqlite3_result_null(ctx);
        return;
    }
    // Offsets of 11 and beyond fall in the time part. A text of ten bytes or less is taken as a
    // date alone, so hour, minute and second give 0.
    if (offset >= 11 && n <= 10) {  // a plain date has no time: midnight
        sqlite3_result_int(ctx, 0);
        return;
    }
    // Offsets count bytes of the UTF-8 text. A text that is too short, or any non-digit in the
    // field, gives NULL, so YEAR on free text is NULL rather than a wrong number.
    if (n < offset + len) {
        sqlite3_result_null(ctx);
        return;
    }
    int v = 0;
    for (int i = offset; i < offset + len; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            sqlite3_result_null(ctx);
            return;
        }
        v = v * 10 + (text[i] - '0');
    }
    sqlite3_result_int(ctx, v);
}

// Offsets follow 'YYYY-MM-DD HH:MM:SS': year at 0, month at 5, day at 8, hour at 11, minute at 14
// and second at 17.
void fnYear(sqlite3_context* c, int n, sqlite3_value** v) { datePart(c, n, v, 0, 4); }
void fnMonth(sqlite3_context* c, int n, sqlite3_value** v) { datePart(c, n, v, 5, 2); }
void fnDay(sqlite3_context* c, int n, sqlite3_value** v) { datePart(c, n, v, 8, 2); }
void fnHour(sqlite3_context* c, int n, sqlite3_value** v) { datePart(c, n, v, 11, 2); }
void fnMinute(sqlite3_context* c, int n, sqlite3_value** v) { datePart(c, n, v, 14, 2); }
void fnSecond(sqlite3_context* c, int n, sqlite3_value** v) { datePart(c, n, v, 17, 2); }

void fnGetDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    const QByteArray s = canonicalDateTimeText(QDateTime::currentDateTime()).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, because s is freed when the function returns.
    sqlite3_result_text(ctx, s.constData(), int(s.size()), SQLITE_TRANSIENT);
}

QString argText(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QString s = argText(argv[0]);
    int end = s.size();
    // Only trailing blanks are dropped, and the count is in UTF-16 units: "ab  " gives 2, while "
    // ab" gives 4.
    while (end > 0 && s[end - 1] == u' ')
        --end;
    sqlite3_result_int(ctx, end);
}

void fnTrUpper(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, turkishUpper(argText(argv[0])));
}

void fnTrLower(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, turkishLower(argText(argv[0])));
}

// FN_AYISMI(month): Turkish month name, NULL outside 1..12.
void fnAyIsmi(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const char* name = sqlite3_value_type(argv[0]) == SQLITE_NULL ? nullptr : TurkishMonthName(sqlite3_value_int(argv[0]));
    if (!name) {
        sqlite3_result_null(ctx);
        return;
    }
    // SQLITE_STATIC makes SQLite keep the pointer without copying it, so the name must outlive the
    // statement.
    sqlite3_result_text(ctx, name, -1, SQLITE_STATIC);
}

// PARAYUVARLA(amount): the amount as a six-decimal number rounded to two
// decimals, halves away from zero.
void fnParaYuvarla(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Working in millionths first cuts off binary noise beyond six decimals. For 2.345, that gives
    // 2345000; adding 5000 and dividing by 10000 gives 235 cents, so 2.35. For -2.345 the result
    // is -2.35.
    const long long micro = std::llround(sqlite3_value_double(argv[0]) * 1e6);
    const long long cents = (std::llabs(micro) + 5000) / 10000;
    sqlite3_result_double(ctx, double(micro < 0 ? -cents : cents) / 100.0);
}

// FN_ASGARIUCRETBUL(year, month, company): the minimum wage of the month,
// the largest AUBUYUK of the company's parameter records covering it.
void fnAsgariUcretBul(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3* db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt* st = nullptr;
    // Parameters are year ?1, month ?2 and company ?3, bound from the arguments in that order. A
    // record covers the months from AY through AYBITIS; one without AYBITIS covers AY alone.
    const char* sql = "SELECT MAX(AUBUYUK) FROM PPARAMETRE WHERE YIL = ?1 AND FIRMAID = ?3 "
                      "AND AY <= ?2 AND COALESCE(AYBITIS, AY) >= ?2";
    // The statement is prepared afresh at each call and finalized on every path. A failed prepare,
    // or no matching record, gives NULL.
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        sqlite3_result_null(ctx);
        return;
    }
    for (int i = 0; i < 3; ++i)
        sqlite3_bind_value(st, i + 1, argv[i]);
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
        sqlite3_result_double(ctx, sqlite3_column_double(st, 0));
    else
        sqlite3_result_null(ctx);
    sqlite3_finalize(st);
}

}  // namespace

bool registerSqliteFunctions(QSqlDatabase& db)
{
    const QVariant h = db.driver()->handle();
    // The driver handle is read as sqlite3* only when Qt names it so; any other driver makes the
    // function return false.
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* handle = *static_cast<sqlite3* const*>(h.constData());
    if (!handle)
        return false;
    struct Fn {
        const char* name;
        int args;
        bool deterministic;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    // GETDATE and FN_ASGARIUCRETBUL are not marked deterministic. The first changes with time and
    // the second with table contents, so SQLite must not reuse their results within a statement.
    static const Fn fns[] = {
        {"YEAR", 1, true, fnYear},       {"MONTH", 1, true, fnMonth},     {"DAY", 1, true, fnDay},
        {"HOUR", 1, true, fnHour},       {"MINUTE", 1, true, fnMinute},   {"SECOND", 1, true, fnSecond},
        {"GETDATE", 0, false, fnGetDate}, {"LEN", 1, true, fnLen},        {"TRUPPER", 1, true, fnTrUpper},
        {"TRLOWER", 1, true, fnTrLower}, {"FN_AYISMI", 1, true, fnAyIsmi}, {"PARAYUVARLA", 1, true, fnParaYuvarla},
        {"FN_ASGARIUCRETBUL", 3, false, fnAsgariUcretBul},
    };
    for (const Fn& f : fns) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        // The first failed registration stops the loop; functions already registered stay on the
        // connection.
        if (sqlite3_create_function_v2(handle, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}

}  // namespace morvena
