/*
 * Brings a dataset's table in line with its declared fields, then reopens the dataset. A missing
 * table is first created with only an integer key column named after the table. Each declared
 * field the catalog lacks is then added, with a column type chosen from its field kind. The
 * catalog cache is dropped after the changes, and the runtime schema is extended so later reads
 * see the new columns with their kinds.
 */
#include "forms/schemarepair.h"

#include "core/sqlerror.h"
#include "core/sqlliterals.h"
#include "core/tfsdm.h"
#include "db/ddl.h"
#include "db/schema.h"
#include "forms/tddset.h"

namespace morvena {

namespace {

bool columnTypeOf(const DeclaredField& f, Engine e, db::ColType& type)
{
    if (f.autoIncrement) {
        // Only the server can add a numbered column to an existing table.
        type = db::ColType::Identity;
        // On engines other than PostgreSQL an auto-increment field is reported as an unknown type
        // and skipped.
        return e == Engine::PostgreSQL;
    }
    switch (f.kind) {
    case FieldKind::Text: type = db::ColType::Text; return true;
    case FieldKind::Memo: type = db::ColType::Memo; return true;
    case FieldKind::Blob: type = db::ColType::Image; return true;
    case FieldKind::Int:
    case FieldKind::BigInt: type = db::ColType::Int; return true;
    case FieldKind::SmallInt: type = db::ColType::SmallInt; return true;
    case FieldKind::Float: type = db::ColType::Float; return true;
    case FieldKind::DateTime: type = db::ColType::DateTime; return true;
    case FieldKind::Bit: type = db::ColType::Bit; return true;
    // Kinds without a mapping, such as Unknown, are reported to the user and not added.
    default: return false;
    }
}

}  // namespace

void RepairDatasetSchema(TDDSet& ds)
{
    TMorvenaDB& db = ds.connection();
    TFSDM& sdm = ds.sdm();
    const QString table = ds.eTableName.trimmed();
    // A dataset without declared fields, or a table name that is not a plain identifier, is only
    // reopened.
    if (!ds.declaredFields.empty() && isPlainIdentifier(table)) {
        const Engine e = db.engine();
        if (!db.tableExists(table)) {
            // A table of its key column only; the fields follow below.
            db::Table t;
            t.name = table.toUpper();
            // For example, table "istek" gets a not-null key column "ISTEKID".
            db::TableBuilder(t).integer(t.name + QStringLiteral("ID")).notNull().key({t.name + QStringLiteral("ID")});
            for (const QString& sql : db::createTableStatements(t, e))
                sdm.OpenSharedQuery(sql, Work::q);
            // The cached catalog must be dropped so that tableInfo below sees the new table.
            db.forgetCatalog();
        }
        const TableInfo info = db.tableInfo(table);
        db::Table runtime;
        if (const db::Table* known = db::Schema::instance().table(table))
            runtime = *known;
        else
            runtime.name = table.toUpper();
        for (const DeclaredField& f : ds.declaredFields) {
            if (info.column(f.name))
                continue;
            db::Column c;
            c.name = f.name.toUpper();
            c.width = f.size;
            if (!columnTypeOf(f, e, c.type)) {
                sdm.ShowInfo(QStringLiteral("Bu Alan Tipi Bulunamadı; Field Name :") + f.name);
                continue;
            }
            sdm.OpenSharedQuery(db::addColumnStatement(table, c, e), Work::q);
            // Only columns absent from the layout are added, so nothing is listed twice.
            if (!runtime.column(c.name))
                runtime.columns.push_back(c);
        }
        db.forgetCatalog();
        // The dataset reads the new columns with their kinds from now on.
        db::Schema::addRuntimeTable(runtime);
    }
    ds.close();
    ds.open();
}

}  // namespace morvena
