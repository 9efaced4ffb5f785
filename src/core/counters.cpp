#include "core/counters.h"

#include "core/database.h"
#include "core/sqlerror.h"

namespace morvena {

QString counterFailureMessage(const QString& reason)
{
    return QStringLiteral("Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım Yaptırınız.(") + reason + u')';
}

int drawCounter(Database& db, const QString& name, const std::function<int()>& firstNumber)
{
    Transaction tx(db);
    for (int attempt = 0; attempt < 5; ++attempt) {
        const ResultSet r = db.query(
            QStringLiteral("UPDATE SAYACLAR SET SIRANO = SIRANO + 1 WHERE [TABLENAME] = ? AND SIRANO IS NOT NULL "
                           "RETURNING SIRANO"),
            {name});
        if (!r.isEmpty()) {
            const int number = r.value(0, 0).toInt() - 1;
            tx.commit();
            return number;
        }
        const int first = firstNumber();
        // A row left without a number is given one; otherwise a new row.
        int n = db.exec(QStringLiteral("UPDATE SAYACLAR SET SIRANO = ? WHERE [TABLENAME] = ? AND SIRANO IS NULL"),
                        {first + 1, name});
        if (n == 0)
            n = db.exec(QStringLiteral("INSERT INTO SAYACLAR ([TABLENAME], SIRANO) VALUES (?, ?) ON CONFLICT DO NOTHING"),
                        {name, first + 1});
        if (n == 1) {
            tx.commit();
            return first;
        }
        // Another workstation made the row meanwhile: take the next number from it.
    }
    throw UserError(QStringLiteral("Sayaç güncellenemedi: %1").arg(name));
}

}  // namespace morvena
