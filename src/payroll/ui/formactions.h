#pragma once

#include <QString>
#include <QVariantList>
#include <functional>

namespace morvena {

class StdListForm;
class TDDSet;

// The standard actions of a list form run the base's step; a payroll
// screen puts its own refusals and transactions in front of some of them.
// The action keeps its text, key and bar button.
void replaceAction(StdListForm& form, const QString& name, const std::function<void()>& run);

// The values of the dataset's current row, in field order.
QVariantList rowValues(const TDDSet& ds);

// Moves to the row whose field holds the value; false when it is not listed.
bool locateRow(TDDSet& ds, const QString& field, const QVariant& value);

}  // namespace morvena
