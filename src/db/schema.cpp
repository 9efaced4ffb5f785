/*
 * Holds the program's single table layout and the means to build it. theSchema builds a
 * function-local static once by running the six themed table lists. Each list adds tables through
 * Schema::add and fills them with the returned TableBuilder. instance() hands out that object
 * read-only, and addRuntimeTable changes it in place. Table and column lookups compare names
 * without regard to case, and kindOf turns column types into the field kinds that datasets use.
 */
#include "db/schema.h"

#include <QHash>

namespace morvena::db {

// Linear search: the first column whose name matches, regardless of case, wins; null when none
// does.
const Column* Table::column(const QString& n) const
{
    for (const Column& c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// The first Identity column in declaration order, or null when the table has none.
const Column* Table::identity() const
{
    for (const Column& c : columns)
        if (c.type == ColType::Identity)
            return &c;
    return nullptr;
}

QStringList Table::effectivePrimaryKey() const
{
    if (const Column* id = identity())
        return {id->name};
    return primaryKey;
}

// Identity maps to Int and both date types map to DateTime; a value outside the enum falls through
// to Unknown.
FieldKind fieldKindOf(ColType t)
{
    switch (t) {
    case ColType::Text: return FieldKind::Text;
    case ColType::Memo: return FieldKind::Memo;
    case ColType::Int:
    case ColType::Identity: return FieldKind::Int;
    case ColType::SmallInt: return FieldKind::SmallInt;
    case ColType::BigInt: return FieldKind::BigInt;
    case ColType::Float: return FieldKind::Float;
    case ColType::Bit: return FieldKind::Bit;
    case ColType::DateTime:
    case ColType::SmallDateTime: return FieldKind::DateTime;
    case ColType::Image: return FieldKind::Blob;
    }
    return FieldKind::Unknown;
}

// Names are read as Latin-1, so they must be plain literals, e.g. cols({"AY", "YIL"}).
QStringList cols(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names)
        out << QString::fromLatin1(n);
    return out;
}

// The new column has no default and stays nullable until notNull() follows; width is stored as
// given, 0 for the non-text helpers.
TableBuilder& TableBuilder::add(const QString& name, ColType type, int width)
{
    Column c;
    c.name = name;
    c.type = type;
    c.width = width;
    t_.columns.push_back(c);
    return *this;
}

TableBuilder& TableBuilder::text(const QString& n, int w) { return add(n, ColType::Text, w); }
TableBuilder& TableBuilder::memo(const QString& n) { return add(n, ColType::Memo); }
TableBuilder& TableBuilder::integer(const QString& n) { return add(n, ColType::Int); }
TableBuilder& TableBuilder::smallint(const QString& n) { return add(n, ColType::SmallInt); }
TableBuilder& TableBuilder::bigint(const QString& n) { return add(n, ColType::BigInt); }
TableBuilder& TableBuilder::flt(const QString& n) { return add(n, ColType::Float); }
TableBuilder& TableBuilder::bit(const QString& n) { return add(n, ColType::Bit); }
TableBuilder& TableBuilder::datetime(const QString& n) { return add(n, ColType::DateTime); }
TableBuilder& TableBuilder::smalldatetime(const QString& n) { return add(n, ColType::SmallDateTime); }
TableBuilder& TableBuilder::identity(const QString& n) { return add(n, ColType::Identity); }
TableBuilder& TableBuilder::image(const QString& n) { return add(n, ColType::Image); }

// Acts on columns.back(), so at least one column must have been added before this call.
TableBuilder& TableBuilder::notNull()
{
    t_.columns.back().notNull = true;
    return *this;
}

TableBuilder& TableBuilder::texts(const QStringList& names, int width)
{
    for (const QString& n : names)
        text(n, width);
    return *this;
}

TableBuilder& TableBuilder::integers(const QStringList& names)
{
    for (const QString& n : names)
        integer(n);
    return *this;
}

TableBuilder& TableBuilder::smallints(const QStringList& names)
{
    for (const QString& n : names)
        smallint(n);
    return *this;
}

TableBuilder& TableBuilder::floats(const QStringList& names)
{
    for (const QString& n : names)
        flt(n);
    return *this;
}

TableBuilder& TableBuilder::bits(const QStringList& names)
{
    for (const QString& n : names)
        bit(n);
    return *this;
}

TableBuilder& TableBuilder::datetimes(const QStringList& names)
{
    for (const QString& n : names)
        datetime(n);
    return *this;
}

// A second call replaces the key; without a name it becomes "PK_" plus the table name, e.g.
// "PK_PSICIL".
TableBuilder& TableBuilder::key(const QStringList& columns, const QString& name)
{
    t_.primaryKey = columns;
    t_.primaryKeyName = name.isEmpty() ? QStringLiteral("PK_") + t_.name : name;
    return *this;
}

TableBuilder& TableBuilder::unique(const QString& name, const QStringList& columns)
{
    t_.indexes.push_back({name, columns, true});
    return *this;
}

TableBuilder& TableBuilder::index(const QString& name, const QStringList& columns)
{
    t_.indexes.push_back({name, columns, false});
    return *this;
}

TableBuilder& TableBuilder::foreignKey(const QString& name, const QStringList& columns, const QString& refTable,
                                       const QStringList& refColumns)
{
    t_.foreignKeys.push_back({name, columns, refTable, refColumns});
    return *this;
}

// The builder refers into tables_, and the next push_back may move the vector's elements, so each
// builder must be finished before the next add.
TableBuilder Schema::add(const QString& name)
{
    tables_.push_back(Table{});
    tables_.back().name = name;
    return TableBuilder(tables_.back());
}

Schema& Schema::theSchema()
{
    // Built on first use in the order of these six calls, which is also the order in which
    // createMissingTables walks the tables.
    static Schema schema = [] {
        Schema s;
        addSystemTables(s);
        addCompanyTables(s);
        addPersonnelTables(s);
        addPayrollTables(s);
        addDeclarationTables(s);
        addModuleTables(s);
        return s;
    }();
    return schema;
}

const Schema& Schema::instance() { return theSchema(); }

// Works on the same static object that instance() returns; a push_back here may move the tables,
// so Table pointers taken earlier from table() should not be kept across the call.
void Schema::addRuntimeTable(const Table& t)
{
    Schema& s = theSchema();
    for (Table& existing : s.tables_) {
        if (existing.name.compare(t.name, Qt::CaseInsensitive) == 0) {
            existing = t;
            return;
        }
    }
    s.tables_.push_back(t);
}

const Table* Schema::table(const QString& name) const
{
    // The name is trimmed, then one pair of brackets is dropped, so " [USER] " finds the table
    // USER.
    QString n = name.trimmed();
    if (n.startsWith(u'[') && n.endsWith(u']'))
        n = n.mid(1, n.size() - 2);
    for (const Table& t : tables_)
        if (t.name.compare(n, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

FieldKind Schema::kindOf(const QString& tableName, const QString& column) const
{
    // A known table answers for itself: a column it lacks gives Unknown, without looking at any
    // other table.
    if (const Table* t = table(tableName)) {
        const Column* c = t->column(column);
        return c ? fieldKindOf(c->type) : FieldKind::Unknown;
    }
    // Views and joins: the kind every table with such a column agrees on.
    FieldKind kind = FieldKind::Unknown;
    // E.g. a column that is Text in two tables gives Text; if a third table has it as Int the
    // answer is Unknown, as it also is when no table has the column.
    for (const Table& t : tables_) {
        if (const Column* c = t.column(column)) {
            const FieldKind k = fieldKindOf(c->type);
            if (kind != FieldKind::Unknown && k != kind)
                return FieldKind::Unknown;
            kind = k;
        }
    }
    return kind;
}

}  // namespace morvena::db
