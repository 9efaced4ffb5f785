#pragma once

#include <QString>
#include <optional>

namespace morvena {

class Database;

// The key column a counter numbers. A number is never handed out at or
// below the column's largest value, so a counter that is missing, or left
// behind by a copy or an older database, starts past the table's rows.
struct CounterKey {
    QString table;
    QString column;
};

// The counter whose numbers a table's key takes, whoever inserts the row:
// payroll rows take "BORDRO" from the engine and from a list form alike.
QString counterNameFor(const QString& table);

// The key a named counter numbers: the counters named for what they number
// ("BORDRO", "SICIL", ...), else a table named like the counter with a
// one-column integer key; none for counters of slip numbers and the like.
std::optional<CounterKey> counterKeyOf(Database& db, const QString& name);

// Hands out the next number of a named counter in SAYACLAR, each number once
// across workstations: one atomic UPDATE ... RETURNING in a transaction. The
// stored SIRANO is the next number to hand out. A counter without a row (or
// with an empty one) starts at 1, or past the largest key when it has one.
// Throws UserError when the counter cannot be read or written.
int drawCounter(Database& db, const QString& name, const std::optional<CounterKey>& key);

// "Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım Yaptırınız.(<reason>)"
QString counterFailureMessage(const QString& reason);

}  // namespace morvena
