#pragma once

#include "core/database.h"

namespace morvena {

// The main connection: a Database that carries the session values the
// dataset behaviours read.
class TMorvenaDB : public Database {
public:
    using Database::Database;

    // "code (computer)" when change logging is on; empty switches the log off.
    QString eUserCode;
    QString eUserLang;
    // Branch number of the session; empty when the installation has no branches.
    QString eSUBEID;
};

}  // namespace morvena
