#include "db/payslip.h"

namespace morvena::db {

ResultSet QHesapPusula(Database& db, int month, int year, const QString& depKoduPattern, const QString& sicilIdPattern,
                       const QString& grubuPattern)
{
    // Empty department or group count as "" so that "%" covers everybody.
    return db.query(QStringLiteral(
                        "SELECT * FROM QHESAPPUSULA WHERE AY = ? AND YIL = ? AND COALESCE(DEPKODU, '') LIKE ? "
                        "AND CAST(SICILID AS VARCHAR(20)) LIKE ? AND COALESCE(GRUBU, '') LIKE ? "
                        "ORDER BY DEPKODU, ADI, ADISOYADI LIMIT 10000"),
                    {month, year, depKoduPattern, sicilIdPattern, grubuPattern});
}

}  // namespace morvena::db
