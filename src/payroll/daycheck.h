#pragma once

#include "payroll/daycount.h"

#include <QString>

namespace morvena {
class Database;
}

namespace morvena::payroll {

// The day checks after a calculation, on the stored payroll of that id and
// its own year and month. Empty when it passes, else the message.
// GunKontrol: missing days and reason, then the day lines' total.
QString GunKontrol(Database& db, int bordroId);
// PuantajGunKontrol: the day lines' total only, with the timesheet's text.
QString PuantajGunKontrol(Database& db, int bordroId);

}  // namespace morvena::payroll
