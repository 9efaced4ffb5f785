#pragma once

class QSqlDatabase;

namespace morvena {

// Registers the compatibility functions (YEAR ... SECOND, GETDATE, LEN,
// TRUPPER, TRLOWER) and the layout's own functions (FN_AYISMI, PARAYUVARLA,
// FN_ASGARIUCRETBUL) on an open SQLite connection. Returns false when the
// handle is unavailable.
bool registerSqliteFunctions(QSqlDatabase& db);

}  // namespace morvena
