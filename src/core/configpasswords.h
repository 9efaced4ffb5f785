#pragma once

#include <QString>

namespace morvena {

// Configuration rows that hold a password: the system password and the
// feature passwords of section "Sistem", and any value already stored as a
// password hash. The configuration screen masks them and stores typed
// values as hashes.
bool isPasswordConfigRow(const QString& section, const QString& key, const QString& value);

// Rows of a workstation's own system section ("<computer>-Sistem"): they
// name programs that workstation starts (the calculator), so writing one
// needs the system password.
bool isWorkstationSystemRow(const QString& section);

// The value to store for a typed one: a hash for a password row (empty
// stays empty, a value that already is a hash stays as it is).
QString configValueToStore(const QString& section, const QString& key, const QString& typed);

}  // namespace morvena
