/*
 * Helpers for payroll list forms: one reroutes a standard action to a given function run through
 * the form's runGuarded, one copies the current row's values, and one moves the cursor to the row
 * whose field holds a value. Lookup uses the dataset's key index when the field is its key, and a
 * row scan otherwise.
 */
#include "payroll/ui/formactions.h"

#include "forms/tddset.h"
#include "forms/ui/stdlistform.h"

#include <QAction>

namespace morvena {

void replaceAction(StdListForm& form, const QString& name, const std::function<void()>& run)
{
    QAction* a = form.action(name);
    if (!a)
        return;
    // Dropping the form's earlier connections first keeps the base step from running as well as
    // the new one.
    QObject::disconnect(a, &QAction::triggered, &form, nullptr);
    QObject::connect(a, &QAction::triggered, &form, [&form, run] { form.runGuarded(run); });
}

QVariantList rowValues(const TDDSet& ds)
{
    QVariantList values;
    if (ds.isOpen() && ds.recNo() >= 0)
        for (int i = 0; i < ds.fieldCount(); ++i)
            values << ds.value(i);
    return values;
}

bool locateRow(TDDSet& ds, const QString& field, const QVariant& value)
{
    if (!ds.isOpen() || value.isNull())
        return false;
    if (ds.isKeyed() && ds.keyField().compare(field, Qt::CaseInsensitive) == 0) {
        const QList<int> rows = ds.rowsOfKeys({value});
        return !rows.isEmpty() && ds.moveTo(rows.first());
    }
    const int column = ds.fieldIndex(field);
    int found = -1;
    ds.forEachRow([&](int row, const QVariantList& values) {
        // Values are compared as text, so 5 and "5" match, and the scan stops at the first match.
        if (values.value(column).toString() == value.toString()) {
            found = row;
            return false;
        }
        return true;
    });
    return found >= 0 && ds.moveTo(found);
}

}  // namespace morvena
