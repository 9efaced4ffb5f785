// What a clerk types into the filters of a list form, on every kind of column.
// The first byte picks the column; the rest is the typed text.
#include "fuzzcheck.h"

#include "core/database.h"
#include "forms/listfilter.h"
#include "forms/ui/filtertext.h"

using namespace morvena;

namespace {

// Typed text reaches the statement only as bound values: one "?" per value,
// no quote of a literal in the text, and every value one the engines accept.
void checkBound(const SqlCondition& c)
{
    FUZZ_CHECK(c.text.count(u'?') == c.params.size());
    FUZZ_CHECK(!c.text.contains(u'\''));
    for (const QVariant& v : c.params)
        Database::bindable(v);  // throws on NaN and infinities
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const FieldKind kinds[] = {FieldKind::Text, FieldKind::Memo, FieldKind::Int, FieldKind::SmallInt,
                                      FieldKind::BigInt, FieldKind::Float, FieldKind::Bit, FieldKind::DateTime};
    const uint8_t pick = data[0];
    FilterColumn column;
    column.field = QStringLiteral("F");
    column.kind = kinds[pick % std::size(kinds)];
    column.hasTime = pick & 0x10;
    column.timeOfDay = pick & 0x20;
    if (pick & 0x40) {
        column.keyField = QStringLiteral("KOD");
        column.lookupTable = QStringLiteral("TANIM");
        column.lookupKey = QStringLiteral("ID");
        column.resultField = QStringLiteral("AD");
    }
    const QString typed = fuzzText(data + 1, size - 1);

    if (const std::optional<SqlCondition> c = columnFilterCondition(column, typed)) {
        FUZZ_CHECK(!c->isEmpty());
        checkBound(*c);
    }

    const ParsedFilter parsed = parseFilterCriterion(column, typed);
    if (parsed.criterion) {
        FilterGroup group;
        group.criteria.push_back(*parsed.criterion);
        group.negated = pick & 0x80;
        checkBound(gridFilterCondition(group));
    }
    return 0;
}
