// Copying worksheet rows into a table of the database.
#include "forms/sheetimport.h"

#include "core/sqlerror.h"
#include "core/sqlliterals.h"
#include "core/tfsdm.h"
#include "core/turkish.h"
#include "db/schema.h"
#include "forms/listfilter.h"
#include "forms/tddset.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace morvena {

namespace {

// Tables a spreadsheet must never write: users and rights, configuration
// (passwords among it), form designs, menus, the logs and the counters.
const char* const kRefusedTables[] = {"USER", "USERD", "CONFIG", "TDCONNSTR", "FORMLAR", "FORMDETAY",
                                      "TDMENU",  "LOG",  "ERISIM", "SAYACLAR"};

// Reads a cell as a number for numeric fields. A number cell passes when it is finite. A text cell
// is tried as "Evet"/"Hayır" for bit fields, then as a typed number, then in Turkish notation.
// Date and other cell kinds give nullopt.
std::optional<double> numberOf(const SheetCell& cell, FieldKind kind)
{
    if (cell.kind == SheetCell::Kind::Number)
        return std::isfinite(cell.number) ? std::optional<double>(cell.number) : std::nullopt;
    if (cell.kind != SheetCell::Kind::Text)
        return std::nullopt;
    if (kind == FieldKind::Bit) {
        // What our own lists and exports show for a switch.
        const QString u = turkishUpper(cell.text.trimmed());
        if (u == QStringLiteral("EVET"))
            return 1;
        if (u == QStringLiteral("HAYIR"))
            return 0;
    }
    // This is tried first. When it finds no number, the locale read below handles texts with
    // thousands dots.
    if (const auto v = parseTypedNumber(cell.text, FieldKind::Float))
        return v->toDouble();
    // Amounts as our lists show them: "1.234,56".
    bool ok = false;
    const double v = QLocale(QLocale::Turkish, QLocale::Turkey).toDouble(cell.text.trimmed(), &ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

std::optional<QVariant> integerOf(double v, FieldKind kind)
{
    // The range depends on the kind: 32-bit for Int, 16-bit for SmallInt, 0 or 1 for Bit, ±2^53
    // for BigInt. For example, 3 for a Bit is out of range, and 2.5 fails for every kind.
    double low = double(std::numeric_limits<qint32>::min()), high = double(std::numeric_limits<qint32>::max());
    if (kind == FieldKind::SmallInt)
        low = -32768, high = 32767;
    else if (kind == FieldKind::Bit)
        low = 0, high = 1;
    else if (kind == FieldKind::BigInt)
        low = -9007199254740992.0, high = 9007199254740992.0;  // whole numbers a double holds exactly
    if (v != std::trunc(v) || v < low || v > high)
        return std::nullopt;
    // Every integer kind is returned as a qlonglong.
    return QVariant(qlonglong(v));
}

// A date cell is taken as it is. Text is tried as a typed date (at midnight), then with a time as
// dd.MM.yyyy HH:mm[:ss], then in the database's own form through valueFromDb.
std::optional<QDateTime> dateOf(const SheetCell& cell)
{
    if (cell.kind == SheetCell::Kind::Date)
        return cell.date;
    if (cell.kind != SheetCell::Kind::Text)
        return std::nullopt;
    const QString t = cell.text.trimmed();
    if (const QDate d = parseTypedDate(t); d.isValid())
        return QDateTime(d, QTime(0, 0));
    for (const QString& format : {QStringLiteral("dd.MM.yyyy HH:mm:ss"), QStringLiteral("dd.MM.yyyy HH:mm")})
        if (const QDateTime dt = QDateTime::fromString(t, format); dt.isValid())
            return dt;
    const QVariant canonical = valueFromDb(t, FieldKind::DateTime);
    if (canonical.typeId() == QMetaType::QDateTime && canonical.toDateTime().isValid())
        return canonical.toDateTime();
    return std::nullopt;
}

// A text field's width: the catalogue's, else our layout's (SQLite keeps none).
int widthOf(const FieldDef& f, const QString& table)
{
    if (f.width > 0)
        return f.width;
    if (const db::Table* t = db::Schema::instance().table(table))
        if (const db::Column* c = t->column(f.name))
            return c->width;
    // 0 means no width limit for fieldValueOfCell.
    return 0;
}

}  // namespace

QString checkImportTable(Database& db, const QString& typed)
{
    QString name = typed.trimmed();
    // The brackets are removed before the refused-table check, so "[USER]" is refused like "USER".
    // "[]" itself is not unwrapped.
    if (name.size() > 2 && name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2);  // a reserved name as SQL writes it
    if (name.isEmpty())
        throw UserError(QStringLiteral("Tablo Adını Yazınız"));
    for (const char* refused : kRefusedTables)
        if (name.compare(QLatin1String(refused), Qt::CaseInsensitive) == 0)
            throw UserError(QStringLiteral("%1 tablosuna Excel'den kayıt aktarılamaz.").arg(name.toUpper()));
    // A name that is not a plain identifier never reaches tableInfo and is reported as a wrong
    // name. Views are refused too.
    const TableInfo info = isPlainIdentifier(name) ? db.tableInfo(name) : TableInfo();
    if (!info.exists || info.isView)
        throw UserError(QStringLiteral("Tablo Adını Yanlış Girdiniz; Rapor Tasarım Menusunden Tablo Adlarını Görebilirsiniz..."));
    return name.toUpper();
}

// A null cell gives an empty QVariant, which leaves the field alone. A cell that does not fit the
// kind gives nullopt. Any other cell gives the converted value.
std::optional<QVariant> fieldValueOfCell(const SheetCell& cell, FieldKind kind, int width)
{
    if (cell.isNull())
        return QVariant();
    switch (kind) {
    case FieldKind::Text:
    case FieldKind::Memo: {
        const QString t = cellText(cell);
        // Text longer than the width is refused, not cut: with width 10, a 12-character text gives
        // nullopt.
        if (width > 0 && t.size() > width)
            return std::nullopt;
        return QVariant(t);
    }
    case FieldKind::Int:
    case FieldKind::SmallInt:
    case FieldKind::BigInt:
    case FieldKind::Bit: {
        const std::optional<double> v = numberOf(cell, kind);
        return v ? integerOf(*v, kind) : std::nullopt;
    }
    case FieldKind::Float: {
        const std::optional<double> v = numberOf(cell, kind);
        return v ? std::optional<QVariant>(*v) : std::nullopt;
    }
    case FieldKind::DateTime: {
        const std::optional<QDateTime> d = dateOf(cell);
        return d ? std::optional<QVariant>(*d) : std::nullopt;
    }
    case FieldKind::Blob:
        // A blob field takes no sheet value, so any non-null cell mapped to one fails its row.
        return std::nullopt;
    case FieldKind::Unknown:
        break;
    }
    // An Unknown kind takes the cell's text.
    return QVariant(cellText(cell));
}

SheetImportCounts importSheet(TFSDM& sdm, const QString& table, const QStringList& columns, std::span<const SheetRow> rows,
                              const QString& branchCode, const QString& errorList,
                              const std::function<void(const SheetImportCounts&)>& afterRow)
{
    // Rows are written through a dataset on the checked table. The whole import runs inside one
    // outer transaction, and each row also has its own transaction. A row that fails is cancelled,
    // counted as skipped and logged, and the import goes on with the next line.
    TMorvenaDB& db = sdm.DB();
    const QString name = checkImportTable(db, table);
    TDDSet target(sdm);
    target.eTableName = name;
    target.eFilter = QStringLiteral("1 = 0");  // the fields only: rows are written, never read
    target.open();

    // Sheet column → field; auto-increment fields are the database's.
    struct Mapping {
        int column;
        int field;
        int width;
    };
    std::vector<Mapping> mapping;
    for (int c = 0; c < columns.size(); ++c) {
        const int f = target.fieldIndex(columns[c].trimmed());
        // Sheet columns are matched to fields by header name. Unknown names, fields outside the
        // table and identity fields are dropped without notice.
        if (f >= 0 && target.field(f).inTable && !target.field(f).identity)
            mapping.push_back({c, f, widthOf(target.field(f), name)});
    }
    // When the table stores SKODU, the branch code is put on every row first. A sheet column named
    // SKODU is assigned after it, so a non-null cell there wins.
    const int branchField = target.fieldIndex(QStringLiteral("SKODU"));
    const SheetCell branch = SheetCell::ofText(branchCode);

    // A value that does not fit throws UserError, which the row's handler catches. A null
    // converted value leaves the field untouched.
    auto assign = [&target](const SheetCell& cell, int field, int width) {
        const FieldDef& f = target.field(field);
        const std::optional<QVariant> v = fieldValueOfCell(cell, f.kind, width);
        if (!v)
            throw UserError(QStringLiteral("%1 alanına uymayan değer: %2").arg(f.name, cellText(cell)));
        if (!v->isNull())
            target.setValue(field, *v);
    };

    SheetImportCounts counts;
    Transaction tx(db);
    int line = 1;  // the first row holds the names
    for (const SheetRow& row : rows) {
        ++line;
        if (std::all_of(row.begin(), row.end(), [](const SheetCell& c) { return c.isNull(); }))
            continue;  // an empty line is no record
        // The rows written stay in the dataset: drop them now and then.
        if ((counts.copied + counts.skipped) % 500 == 499)
            target.reopen();
        try {
            // The row's own transaction is committed only after post succeeds.
            Transaction each(db);
            if (!target.insert())
                throw UserError(QStringLiteral("Bu tabloya kayıt eklenemiyor."));
            if (branchField >= 0 && !branch.isNull() && target.field(branchField).inTable)
                assign(branch, branchField, widthOf(target.field(branchField), name));
            for (const Mapping& m : mapping)
                if (size_t(m.column) < row.size() && !row[size_t(m.column)].isNull())
                    assign(row[size_t(m.column)], m.field, m.width);
            target.post();
            each.commit();
            ++counts.copied;
        } catch (const UserError& e) {
            // The log names the failed row by its first field while the insert is still open,
            // otherwise by its sheet line, e.g. "7. satır".
            QString first = target.state() == TDDSet::State::Insert ? target.value(0).toString() : QString();
            if (first.isEmpty())
                first = QString::number(line) + QStringLiteral(". satır");
            target.cancel();
            ++counts.skipped;
            sdm.WriteActionLog(errorList, first + QStringLiteral(" hatalı eklenemiyor. ") + e.message());
        }
        // Called after every non-empty line with the running counts.
        if (afterRow)
            afterRow(counts);
    }
    // The outer transaction is committed only after all lines have been handled.
    tx.commit();
    return counts;
}

}  // namespace morvena
