#pragma once

#include <QString>

namespace morvena {

// Configuration rows that hold a password: the system password and the
// feature passwords of section "Sistem", and any value already stored as a
// password hash. The configuration screen masks them and stores typed
// values as hashes.
bool isPasswordConfigRow(const QString& section, const QString& key, const QString& value);

// The value to store for a typed one: a hash for a password row (empty
// stays empty, a value that already is a hash stays as it is).
QString configValueToStore(const QString& section, const QString& key, const QString& typed);

}  // namespace morvena
