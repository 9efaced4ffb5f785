#pragma once

#include "core/database.h"

#include <QString>
#include <functional>
#include <span>

namespace morvena {
class TFSDM;
}

namespace morvena::db {

// The tables a company carries over into an empty database, in copy order,
// with the subject named when the new database already has rows in it.
struct CarryOverTable {
    const char* table;
    const char* subject;
};
std::span<const CarryOverTable> carryOverTables();

// Carries the definitions and personnel of an old company database into the
// current, empty one: checks, then all tables in one transaction (so it
// lands whole or not at all), then the cumulative tax bases. progress gets
// each table copied. Throws UserError with the message to show.
void carryOverCompany(TFSDM& sdm, const ConnectionParams& old,
                      const std::function<void(int done, int total, const QString& table)>& progress = {});

// Only the cumulative tax bases of the cards (from the old payrolls).
void carryOverCumulativeBases(TFSDM& sdm, const ConnectionParams& old);

}  // namespace morvena::db
