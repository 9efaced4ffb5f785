#pragma once

#include <QString>
#include <functional>

namespace morvena {

class Database;

// Hands out the next number of a named counter in SAYACLAR, each number once
// across workstations: one atomic UPDATE ... RETURNING in a transaction. The
// stored SIRANO is the next number to hand out. A counter without a row (or
// with an empty one) starts at firstNumber(), which is called only then.
// Throws UserError when the counter cannot be read or written.
int drawCounter(Database& db, const QString& name, const std::function<int()>& firstNumber);

// "Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım Yaptırınız.(<reason>)"
QString counterFailureMessage(const QString& reason);

}  // namespace morvena
