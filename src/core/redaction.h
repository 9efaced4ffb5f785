#pragma once

#include <QString>

namespace morvena {

// The one list of secrets: password and hash columns, connection strings.
// Used by the change log, the statement trace and the error log.
bool isSecretName(const QString& columnOrKey);

inline const QString kRedacted = QStringLiteral("***");

// Masks the literal values that a statement gives to secret columns
// (SIFRESI='x', INSERT column lists, Password=... in connection strings).
QString redactSql(const QString& sql);

}  // namespace morvena
