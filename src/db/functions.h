#pragma once

#include <QStringList>

namespace morvena::db {

// FN_AYISMI, FN_ASGARIUCRETBUL and PARAYUVARLA as PostgreSQL functions in
// the company's schema (SQLite gets them when the connection opens).
QStringList postgresLayoutFunctions();

}  // namespace morvena::db
