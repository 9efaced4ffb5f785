/*
 * Derives two things from a screen definition: the table columns it needs, and a select list that
 * adds looked-up and calculated columns to the table's own.
 */
#include "forms/screendef.h"

namespace morvena {

QStringList ScreenDef::storedFields() const
{
    QStringList out;
    for (const ScreenColumn& c : columns) {
        if (c.stored())
            out << c.field;
        // A lookup column also needs its key field in the table, since the subselect compares
        // against it.
        if (c.isLookupColumn())
            out << c.keyField;
    }
    out.removeDuplicates();
    return out;
}

QString ScreenDef::selectColumns() const
{
    const QString& self = table;
    QStringList extra;
    for (const ScreenColumn& c : columns) {
        if (c.isLookupColumn())
            extra << QStringLiteral("(SELECT L.%1 FROM %2 L WHERE L.%3 = %4.%5) AS %6")
                         .arg(c.result, c.table, c.key, self, c.keyField, c.field);
        else if (c.isCalculated())
            extra << QStringLiteral("(%1) AS %2").arg(c.expression, c.field);
    }
    if (extra.isEmpty())
        return {};
    return self + QStringLiteral(".*, ") + extra.join(QStringLiteral(", "));
}

}  // namespace morvena
