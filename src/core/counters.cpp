/*
 * Hands out unique key numbers from the SAYACLAR table. counterNameFor links a table to its
 * counter, and counterKeyOf links a counter to the key column it must stay ahead of. drawCounter
 * moves the stored number past that column's largest value and hands it out inside one
 * transaction. It retries when another workstation creates the counter row at the same moment.
 */
#include "core/counters.h"

#include "core/database.h"
#include "core/sqlerror.h"
#include "core/sqlliterals.h"

namespace morvena {

namespace {

struct NamedCounter {
    const char* name;
    const char* table;
    const char* column;
};

// Counters whose name is not their table's.
constexpr NamedCounter kNamedCounters[] = {
    {"BORDRO", "PBORDRO", "BORDROID"},
    {"SICIL", "PSICIL", "SICILID"},
    {"UNVAN", "PUNVAN", "UNVANID"},
};

}  // namespace

QString counterNameFor(const QString& table)
{
    for (const NamedCounter& c : kNamedCounters)
        if (table.compare(QLatin1String(c.table), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(c.name);
    return table;
}

std::optional<CounterKey> counterKeyOf(Database& db, const QString& name)
{
    for (const NamedCounter& c : kNamedCounters)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return CounterKey{QString::fromLatin1(c.table), QString::fromLatin1(c.column)};
    // The name goes into SQL only after passing isPlainIdentifier, and only a single-column
    // integer primary key can be numbered.
    if (!isPlainIdentifier(name))
        return std::nullopt;
    const TableInfo info = db.tableInfo(name);
    const QStringList key = info.primaryKey();
    if (key.size() != 1 || !isIntegerKind(info.column(key.front())->kind))
        return std::nullopt;
    return CounterKey{name, key.front()};
}

QString counterFailureMessage(const QString& reason)
{
    return QStringLiteral("Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım Yaptırınız.(") + reason + u')';
}

int drawCounter(Database& db, const QString& name, const std::optional<CounterKey>& key)
{
    // The number after the table's largest key (1 without one).
    const QString past = key ? QStringLiteral("(SELECT COALESCE(MAX(%2), 0) + 1 FROM %1)")
                                   .arg(QuoteIdentifier(key->table), QuoteIdentifier(key->column))
                             : QStringLiteral("1");
    Transaction tx(db);
    for (int attempt = 0; attempt < 5; ++attempt) {
        // The UPDATE takes the larger of the stored number and past, stores one more than that,
        // and returns it; the number handed out is the returned value minus one. With SIRANO 10
        // and a largest key of 14, past is 15, so 16 is stored and 15 is handed out. With SIRANO
        // 20, 21 is stored and 20 is handed out.
        const ResultSet r = db.query(QStringLiteral("UPDATE SAYACLAR SET SIRANO = CASE WHEN SIRANO >= %1 THEN SIRANO "
                                                    "ELSE %1 END + 1 WHERE [TABLENAME] = ? AND SIRANO IS NOT NULL "
                                                    "RETURNING SIRANO")
                                         .arg(past),
                                     {name});
        if (!r.isEmpty()) {
            const int number = r.value(0, 0).toInt() - 1;
            tx.commit();
            return number;
        }
        // No usable row exists, so the counter starts at past and first + 1 is stored as the next
        // number.
        const int first = db.scalar(QStringLiteral("SELECT ") + past).toInt();
        // A row left without a number is given one; otherwise a new row.
        int n = db.exec(QStringLiteral("UPDATE SAYACLAR SET SIRANO = ? WHERE [TABLENAME] = ? AND SIRANO IS NULL"),
                        {first + 1, name});
        // ON CONFLICT DO NOTHING makes the insert affect 0 rows when another workstation inserted
        // the row meanwhile. The loop then retries the UPDATE, which now finds that row.
        if (n == 0)
            n = db.exec(QStringLiteral("INSERT INTO SAYACLAR ([TABLENAME], SIRANO) VALUES (?, ?) ON CONFLICT DO NOTHING"),
                        {name, first + 1});
        if (n == 1) {
            tx.commit();
            return first;
        }
        // Another workstation made the row meanwhile: take the next number from it.
    }
    // After five rounds without a number, the error is raised and tx's destructor rolls the
    // transaction back.
    throw UserError(QStringLiteral("Sayaç güncellenemedi: %1").arg(name));
}

}  // namespace morvena
