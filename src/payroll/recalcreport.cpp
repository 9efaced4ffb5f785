// What a calculation changed: one comparison for the screen and the command line.
#include "payroll/recalcreport.h"

#include "core/fieldkind.h"
#include "payroll/records.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QLocale>
#include <cmath>

namespace morvena::payroll {

namespace {

// Tolerance for amounts: 10.004 and 10.000 count as equal, while 10.006 and 10.000 differ.
constexpr double kHalfKurus = 0.005;

// These overloads give compareLines the kind id of each line type.
int kindOf(const DayLine& l) { return l.mesaiId; }
int kindOf(const AdditionLine& l) { return l.ekId; }

bool isDateType(const QVariant& v)
{
    const int t = v.metaType().id();
    return t == QMetaType::QDate || t == QMetaType::QDateTime;
}

// Bool counts as a number, so true and 1 compare equal.
bool isNumberType(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Reads the value through valueFromDb as a DateTime and keeps the date part. A NULL gives an
// invalid QDate.
QDate asDate(const QVariant& v)
{
    const QVariant d = valueFromDb(v, FieldKind::DateTime);
    return d.isNull() ? QDate() : d.toDateTime().date();
}

bool numbersDiffer(double a, double b) { return std::fabs(a - b) > kHalfKurus; }

// Matches lines by their stored id. An after line with id 0, or with an id missing from before, is
// Added with zero before-values. A matched line is Changed when either of its two values moves by
// more than half a kuruş. A before line whose id was never matched is Removed. When several before
// lines share one id, the hash keeps only the last of them.
template <class Line, class Get>
void compareLines(const std::vector<Line>& before, const std::vector<Line>& after, bool dayLine, Get get,
                  std::vector<LineChange>& out)
{
    QHash<int, const Line*> old;
    for (const Line& l : before)
        old.insert(l.id, &l);
    QSet<int> seen;
    for (const Line& l : after) {
        const auto [a1, a2] = get(l);
        // An id of 0 means the line is not stored yet, so it is never matched, even against a
        // before line whose id is also 0.
        const Line* b = l.id ? old.value(l.id) : nullptr;
        if (!b) {
            out.push_back({LineChange::Added, dayLine, l.id, kindOf(l), 0, 0, a1, a2});
            continue;
        }
        seen.insert(l.id);
        const auto [b1, b2] = get(*b);
        if (numbersDiffer(a1, b1) || numbersDiffer(a2, b2))
            out.push_back({LineChange::Changed, dayLine, l.id, kindOf(l), b1, b2, a1, a2});
    }
    for (const Line& l : before)
        if (!seen.contains(l.id)) {
            const auto [b1, b2] = get(l);
            out.push_back({LineChange::Removed, dayLine, l.id, kindOf(l), b1, b2, 0, 0});
        }
}

}  // namespace

// Checks run in a fixed order: NULL first, then dates, then numbers, then text. So NULL differs
// from 0 and from an empty text, while two NULLs are equal.
bool valuesDiffer(const QVariant& before, const QVariant& after)
{
    if (before.isNull() || after.isNull())
        return before.isNull() != after.isNull();
    if (isDateType(before) || isDateType(after))
        return asDate(before) != asDate(after);
    if (isNumberType(before) || isNumberType(after)) {
        bool okA = false, okB = false;
        const double a = before.toDouble(&okA), b = after.toDouble(&okB);
        // When either side does not convert, e.g. text "abc" against 5, the comparison falls
        // through to text.
        if (okA && okB)
            return numbersDiffer(a, b);
    }
    return before.toString() != after.toString();
}

RecalcDifferences compareRecalc(const RecalcReport& r)
{
    RecalcDifferences d;
    const QStringList& columns = payrollWrittenColumns();
    // Values are taken by position. value(i) on a shorter list returns an invalid QVariant, which
    // counts as NULL.
    for (int i = 0; i < columns.size(); ++i) {
        QVariant before = r.before.values.value(i);
        QVariant after = r.after.values.value(i);
        // Dates come back as text from one engine and as dates from the other.
        if (isDateType(after) && !before.isNull())
            before = QVariant(asDate(before));
        if (valuesDiffer(before, after))
            d.fields.push_back({columns[i], before, after});
    }
    compareLines(r.before.dayLines, r.after.dayLines, true, [](const DayLine& l) { return std::pair{l.gun, l.saat}; }, d.lines);
    compareLines(r.before.additions, r.after.additions, false,
                 [](const AdditionLine& l) { return std::pair{l.tutar, l.netTutar}; }, d.lines);
    return d;
}

}  // namespace morvena::payroll
