/*
 * Describes two test tables: PSTEST, with one column of each kind the dataset tests need, and
 * PBTEST, keyed on KAYITID. It registers both as runtime tables in the schema, then lays out the
 * given database so they exist on whichever engine it runs. Callers run it in their own SetUp
 * before they insert rows.
 */
#pragma once

#include "core/database.h"
#include "db/layout.h"
#include "db/schema.h"

namespace morvena::test {

// Tables of the dataset tests, created from the layout builder on either engine.
inline void createFixtureTables(Database& db)
{
    using namespace morvena::db;
    std::vector<Table> tables(2);
    tables[0].name = QStringLiteral("PSTEST");
    TableBuilder(tables[0])
        .integer(QStringLiteral("SICILID")).notNull()
        .text(QStringLiteral("ADI"), 30)
        .integer(QStringLiteral("ADET"))
        .flt(QStringLiteral("TUTAR"))
        .integer(QStringLiteral("SUBEID"))
        .datetime(QStringLiteral("TARIH"))
        .text(QStringLiteral("SIFRESI"), 15)
        .text(QStringLiteral("SIFREHASH"), 100)
        .bit(QStringLiteral("AKTIF"))
        .key({QStringLiteral("SICILID")});
    tables[1].name = QStringLiteral("PBTEST");
    TableBuilder(tables[1])
        .integer(QStringLiteral("KAYITID")).notNull()
        .integer(QStringLiteral("SICILID"))
        .integer(QStringLiteral("ADET"))
        .flt(QStringLiteral("TUTAR"))
        .key({QStringLiteral("KAYITID")});
    // The tables are registered before ensureLayout is called, so the layout step sees both of
    // them.
    for (const Table& t : tables)
        Schema::addRuntimeTable(t);
    ensureLayout(db);
}

}  // namespace morvena::test
