#pragma once

#include <QList>

namespace morvena {

class StdListForm;
struct ScreenColumn;
struct ScreenDef;

// Every screen of this area declared as data (checked against the layout).
QList<const ScreenDef*> personnelScreens();

// A list column of the employee's card beside a row keyed by SICILID.
ScreenColumn cardColumn(const char* field, const char* caption, int width);

// Without the wage right (USER.UCRETY) the wage fields leave the list (and
// with it the chooser, filters, sort, exports and the clipboard) and show as
// stars on the record page, where typing still works and copying does not.
// Returns whether the user may see wages.
bool withholdWagesWithoutRight(StdListForm& form, const QStringList& fields);

}  // namespace morvena
