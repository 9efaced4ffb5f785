#pragma once

#include <QList>

namespace morvena {

struct ScreenDef;

// Every screen of the payroll declared as data (checked against the layout).
QList<const ScreenDef*> payrollScreens();

}  // namespace morvena
