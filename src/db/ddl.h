#pragma once

#include "core/database.h"
#include "db/schema.h"

#include <QStringList>

namespace morvena::db {

// Identifier as written in DDL: quoted lower case on PostgreSQL (what an
// unquoted name folds to, and safe for reserved words), bracketed on SQLite.
QString ddlName(const QString& name, Engine e);

// Type and constraints of one column, as in CREATE TABLE / ADD COLUMN.
QString columnDefinition(const Column& c, Engine e, bool inlineIdentityKey);

// CREATE TABLE with its key, then its indexes. Foreign keys are inline on
// SQLite and separate (foreignKeyStatements) on PostgreSQL.
QStringList createTableStatements(const Table& t, Engine e);
QStringList foreignKeyStatements(const Table& t, Engine e);
QString addColumnStatement(const QString& table, const Column& c, Engine e);

}  // namespace morvena::db
