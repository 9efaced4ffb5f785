#include "db/payslip.h"

#include <QStringList>

namespace morvena::db {

ResultSet QHesapPusula(Database& db, int month, int year, const QString& depKoduPattern, const QString& sicilIdPattern,
                       const QString& grubuPattern, const std::optional<QList<int>>& companies)
{
    QVariantList params{month, year, depKoduPattern, sicilIdPattern, grubuPattern};
    QString company;
    if (companies) {
        // The view has no company of the payroll; one payroll per employee and month finds it.
        QStringList marks;
        for (int id : *companies) {
            marks << QStringLiteral("?");
            params << id;
        }
        company = marks.isEmpty() ? QStringLiteral(" AND 1 = 0")
                                  : QStringLiteral(" AND EXISTS (SELECT 1 FROM PBORDRO PB WHERE PB.SICILID = QHESAPPUSULA.SICILID "
                                                   "AND PB.YIL = QHESAPPUSULA.YIL AND PB.AY = QHESAPPUSULA.AY AND PB.PFIRMAID IN (")
                                        + marks.join(u',') + QStringLiteral("))");
    }
    // Empty department or group count as "" so that "%" covers everybody;
    // the order is spelt out for NULLs, which the engines sort apart.
    return db.query(QStringLiteral("SELECT * FROM QHESAPPUSULA WHERE AY = ? AND YIL = ? AND COALESCE(DEPKODU, '') LIKE ? "
                                   "AND CAST(SICILID AS VARCHAR(20)) LIKE ? AND COALESCE(GRUBU, '') LIKE ?")
                        + company
                        + QStringLiteral(" ORDER BY COALESCE(DEPKODU, ''), COALESCE(ADI, ''), COALESCE(ADISOYADI, ''), SICILID "
                                         "LIMIT 10000"),
                    params);
}

}  // namespace morvena::db
