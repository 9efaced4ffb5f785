#pragma once

#include "core/fieldkind.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace morvena::db {

// Column types of the layout; each engine maps them in ddl.cpp.
enum class ColType { Text, Memo, Int, SmallInt, BigInt, Float, Bit, DateTime, SmallDateTime, Identity, Image };

struct Column {
    QString name;
    ColType type = ColType::Int;
    int width = 0;          // text columns
    bool notNull = false;
    QString defaultSql;     // a literal both engines read ("0", "'TL'")
};

struct ForeignKey {
    QString name;
    QStringList columns;
    QString refTable;
    QStringList refColumns;
};

struct Index {
    QString name;
    QStringList columns;
    bool unique = false;
};

struct Table {
    QString name;
    std::vector<Column> columns;
    QString primaryKeyName;
    QStringList primaryKey;
    std::vector<Index> indexes;
    std::vector<ForeignKey> foreignKeys;

    const Column* column(const QString& name) const;
    const Column* identity() const;
    // The key the engines create: the identity column when there is one
    // (SQLite numbers only its row-id key), else the declared key.
    QStringList effectivePrimaryKey() const;
};

FieldKind fieldKindOf(ColType t);

// A list of column names written as plain literals.
QStringList cols(std::initializer_list<const char*> names);

// Fluent description of one table, used by the table lists.
class TableBuilder {
public:
    explicit TableBuilder(Table& t) : t_(t) {}
    TableBuilder& text(const QString& name, int width);
    TableBuilder& memo(const QString& name);
    TableBuilder& integer(const QString& name);
    TableBuilder& smallint(const QString& name);
    TableBuilder& bigint(const QString& name);
    TableBuilder& flt(const QString& name);
    TableBuilder& bit(const QString& name);
    TableBuilder& datetime(const QString& name);
    TableBuilder& smalldatetime(const QString& name);
    TableBuilder& identity(const QString& name);
    TableBuilder& image(const QString& name);
    // Modifiers of the column added last.
    TableBuilder& notNull();
    // Several columns of one type.
    TableBuilder& texts(const QStringList& names, int width);
    TableBuilder& integers(const QStringList& names);
    TableBuilder& smallints(const QStringList& names);
    TableBuilder& floats(const QStringList& names);
    TableBuilder& bits(const QStringList& names);
    TableBuilder& datetimes(const QStringList& names);
    TableBuilder& key(const QStringList& columns, const QString& name = {});
    TableBuilder& unique(const QString& name, const QStringList& columns);
    TableBuilder& index(const QString& name, const QStringList& columns);
    TableBuilder& foreignKey(const QString& name, const QStringList& columns, const QString& refTable,
                             const QStringList& refColumns);

private:
    TableBuilder& add(const QString& name, ColType type, int width = 0);
    Table& t_;
};

// The whole layout: every table the program creates, in creation order.
class Schema {
public:
    static const Schema& instance();
    // Tables made at run time (user-defined tables, test fixtures) join the
    // layout so datasets know their column types; a table of the same name
    // is replaced.
    static void addRuntimeTable(const Table& t);

    const std::vector<Table>& tables() const { return tables_; }
    const Table* table(const QString& name) const;
    // Type of a column by table, or by name alone when the table is unknown
    // (views); Unknown when nothing matches.
    FieldKind kindOf(const QString& table, const QString& column) const;

    TableBuilder add(const QString& name);

private:
    Schema() = default;
    static Schema& theSchema();
    std::vector<Table> tables_;
};

// The table lists, one per theme.
void addSystemTables(Schema& s);
void addCompanyTables(Schema& s);
void addPersonnelTables(Schema& s);
void addPayrollTables(Schema& s);
void addDeclarationTables(Schema& s);
void addModuleTables(Schema& s);

}  // namespace morvena::db
