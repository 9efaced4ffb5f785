#pragma once

#include <QString>

namespace morvena {

// Argon2id hash (libsodium's string form) of a password. An empty password
// stays empty: it means "no password".
QString hashPassword(const QString& clear);

// Whether the typed text matches what is stored. An empty stored value is
// no password and matches only an empty answer; a stored value that is not
// a hash is a legacy clear value and is compared exactly.
bool verifyPassword(const QString& stored, const QString& typed);

bool isPasswordHash(const QString& stored);

}  // namespace morvena
