#pragma once

class QSqlDatabase;

namespace morvena {

// Registers YEAR, MONTH, DAY, HOUR, MINUTE, GETDATE, LEN, TRUPPER and TRLOWER
// on an open SQLite connection. Returns false when the handle is unavailable.
bool registerSqliteFunctions(QSqlDatabase& db);

}  // namespace morvena
