/*
 * Holds two record operations of list forms. The first copies the current row into a new insert,
 * leaving out key and numbering fields. The second turns a failed delete into a message that names
 * the referencing table. That table is taken from the server's own message when it names one. For
 * the desktop engine's bare "FOREIGN KEY constraint failed", it is found by probing each table
 * whose declared foreign keys point at the dataset's table for a row holding the current values.
 */
#include "forms/recordops.h"

#include "core/sqlerror.h"
#include "core/sqlliterals.h"
#include "db/schema.h"
#include "forms/tddset.h"

#include <QRegularExpression>

namespace morvena {

namespace {

// Fields a clone leaves for the new row's own numbering.
bool keptForNumbering(const FieldDef& f, int index, bool qalMode)
{
    const QString name = f.name.toUpper();
    if (name == u"ID" || name.contains(QLatin1String("OTOID")) || f.identity)
        return true;
    // Only at index 0 is a name holding "ID" treated as the row's key. A later field such as
    // "FIRMAID" is still copied.
    if (index == 0 && name.contains(QLatin1String("ID")))
        return true;
    // In QAL mode, integer DURUM and MUHFC are not copied either.
    return qalMode && (f.kind == FieldKind::Int || f.kind == FieldKind::SmallInt) && (name == u"DURUM" || name == u"MUHFC");
}

// The table whose rows still refer to the current row, from the layout's
// foreign keys (the desktop engine does not say which one).
QString referencingTable(TDDSet& ds)
{
    const QString parent = ds.TableNameFind().toUpper();
    for (const db::Table& t : db::Schema::instance().tables())
        for (const db::ForeignKey& fk : t.foreignKeys) {
            if (fk.refTable.compare(parent, Qt::CaseInsensitive) != 0)
                continue;
            QStringList where;
            QVariantList params;
            bool complete = true;
            for (int i = 0; i < fk.columns.size(); ++i) {
                // Each key column's value is read from the current row under the referenced
                // column's name. A NULL cannot be matched, so that foreign key is skipped.
                const QVariant v = ds.value(fk.refColumns.value(i));
                if (v.isNull()) {
                    complete = false;
                    break;
                }
                where << BracketName(fk.columns.at(i)) + QStringLiteral(" = ?");
                params << v;
            }
            if (!complete)
                continue;
            try {
                // LIMIT 1 stops at the first referencing row. The first table with one, in schema
                // order, is the one named.
                if (!ds.connection()
                         .query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(BracketName(t.name), where.join(QStringLiteral(" AND "))), params)
                         .isEmpty())
                    return t.name;
            } catch (const SqlError&) {
                // A table this database lacks cannot hold references.
            }
        }
    return {};
}

}  // namespace

void cloneCurrentRow(TDDSet& ds, bool qalMode)
{
    // Values are collected before insert, because insert moves the dataset onto the new, empty
    // row.
    QVariantList copied;
    for (int i = 0; i < ds.fieldCount(); ++i)
        copied << ds.value(i);
    // When insert is refused, nothing is changed.
    if (!ds.insert())
        return;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const FieldDef& f = ds.field(i);
        // Fields outside the table, NULL values and numbering fields keep whatever the new row
        // starts with.
        if (!f.inTable || copied.at(i).isNull() || keptForNumbering(f, i, qalMode))
            continue;
        ds.setValue(i, copied.at(i));
    }
}

QString deleteErrorMessage(TDDSet& ds, const SqlError& error)
{
    const QString text = error.message();
    const QString prefix = QStringLiteral("Silinen kayıtla ilişkili kayıtlar olduğu için kayıt silinemiyor! İlişkili tablo: ");
    // The server names the referencing table itself.
    static const QRegularExpression server(QStringLiteral("foreign key constraint \"[^\"]*\" on table \"([^\"]+)\""),
                                           QRegularExpression::CaseInsensitiveOption);
    // For a message like '... violates foreign key constraint "fk_x" on table "bordro"', the
    // result is the prefix plus "BORDRO".
    if (const QRegularExpressionMatch m = server.match(text); m.hasMatch())
        return prefix + m.captured(1).toUpper();
    if (text.contains(QLatin1String("FOREIGN KEY constraint failed"), Qt::CaseInsensitive)) {
        const QString table = referencingTable(ds);
        if (!table.isEmpty())
            return prefix + table;
    }
    // When no table can be named, the database's own text is returned.
    return text;
}

QString deleteQuestion(int rows)
{
    return QString::number(rows) + QStringLiteral(" Adet Seçili Kayıt Silinecektir. Emin misiniz ? ");
}

}  // namespace morvena
