// A dataset whose table or columns are missing is repaired and opened.
#include "core/sqlerror.h"
#include "db/schema.h"
#include "forms/schemarepair.h"
#include "forms/tddset.h"
#include "support/testdb.h"

using namespace morvena;
using morvena::test::DbTest;

// Tests RepairDatasetSchema, which takes a TDDSet whose table or declared columns are missing from
// the database, adds what is absent and leaves the dataset open. The first test starts from no
// table at all and checks what each engine can create. The second removes one column from an
// existing fixture table and checks that only that column is added back and the stored row
// survives. Both run on each engine.
class SchemaRepairTest : public DbTest {};

TEST_P(SchemaRepairTest, AddsTheMissingTableAndFields)
{
    // Repaired tables join the layout of the process: one name per engine.
    const QString table = QStringLiteral("YENI") + engineName(GetParam()).toUpper();
    TDDSet ds(*sdm);
    ds.eTableName = table;
    ds.declaredFields = {{QStringLiteral("ADI"), FieldKind::Text, 40},
                         {QStringLiteral("AKTIF"), FieldKind::Bit},
                         {QStringLiteral("TARIH"), FieldKind::DateTime},
                         {QStringLiteral("TUTAR"), FieldKind::Float},
                         {QStringLiteral("NOTU"), FieldKind::Memo},
                         {QStringLiteral("SIRA"), FieldKind::Int, 0, true}};
    // Before the repair the table does not exist, so opening it throws SqlError.
    EXPECT_THROW(ds.open(), SqlError);
    RepairDatasetSchema(ds);
    ASSERT_TRUE(ds.isOpen());
    // Besides the declared fields, the repair adds a key column named after the table with ID
    // appended, for example YENIPOSTGRESQL plus ID.
    EXPECT_TRUE(ds.hasField(table + QStringLiteral("ID")));
    for (const char* f : {"ADI", "AKTIF", "TARIH", "TUTAR", "NOTU"})
        EXPECT_TRUE(ds.hasField(QString::fromLatin1(f))) << f;
    const TableInfo info = db().tableInfo(table);
    // PostgreSQL keeps the declared text width of 40, stores a Bit field as SmallInt and makes
    // SIRA an identity column, with no information message.
    if (GetParam() == Engine::PostgreSQL) {
        EXPECT_EQ(info.column(QStringLiteral("ADI"))->width, 40);
        EXPECT_EQ(info.column(QStringLiteral("AKTIF"))->kind, FieldKind::SmallInt);
        EXPECT_TRUE(info.column(QStringLiteral("SIRA"))->identity);
        EXPECT_TRUE(prompter.infos.isEmpty());
    } else {
        // SQLite cannot add a numbered column to a table.
        EXPECT_FALSE(info.column(QStringLiteral("SIRA")));
        // The one column SQLite cannot add is reported through prompter.infos with its field name,
        // and the rest of the repair still goes ahead.
        EXPECT_EQ(prompter.infos, QStringList{QStringLiteral("Bu Alan Tipi Bulunamadı; Field Name :SIRA")});
    }
    // Dates are dates afterwards on both engines.
    ASSERT_TRUE(ds.insert());
    // A leap day is written, posted and read back after reopen, so the value survives the round
    // trip as a date-time on both engines.
    ds.setValue(QStringLiteral("TARIH"), QDate(2024, 2, 29));
    ds.post();
    ds.reopen();
    EXPECT_EQ(ds.value(QStringLiteral("TARIH")).toDateTime().date(), QDate(2024, 2, 29));
}

TEST_P(SchemaRepairTest, AddsOnlyWhatAnExistingTableLacks)
{
    // UZAK is dropped directly and a row is added, so the repair meets a table that holds data but
    // lacks one declared column.
    db().exec(QStringLiteral("ALTER TABLE PFIRMA DROP COLUMN UZAK"));
    db().exec(QStringLiteral("INSERT INTO PFIRMA (KISAADI) VALUES ('A')"));
    db().forgetCatalog();
    TDDSet ds(*sdm);
    ds.eTableName = QStringLiteral("PFIRMA");
    ds.declaredFields = {{QStringLiteral("KISAADI"), FieldKind::Text, 15}, {QStringLiteral("UZAK"), FieldKind::Text, 255}};
    RepairDatasetSchema(ds);
    EXPECT_TRUE(ds.hasField(QStringLiteral("UZAK")));
    // The single row and its KISAADI survive, so the table was altered in place rather than built
    // again.
    EXPECT_EQ(ds.rowCount(), 1);
    EXPECT_EQ(ds.value(QStringLiteral("KISAADI")).toString(), QStringLiteral("A"));
}

MORVENA_ON_BOTH_ENGINES(SchemaRepairTest);
