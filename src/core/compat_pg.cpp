/*
 * Builds the SQL that installs, in PostgreSQL's public schema, functions with the names and
 * results that the program's SQL relies on in SQLite. Database::installCompatibility runs this
 * list in one transaction. It reads morvena_compat_version() to decide whether to skip a
 * reinstall, so that function returns kPostgresCompatVersion.
 */
#include "core/compat_pg.h"

namespace morvena {

QStringList postgresCompatStatements()
{
    // %1 is the function name and %2 the EXTRACT field: ("year", "YEAR") gives
    // public.year(timestamp).
    const QString part = QStringLiteral(
        "CREATE OR REPLACE FUNCTION public.%1(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE "
        "AS 'SELECT CAST(EXTRACT(%2 FROM $1) AS integer)'");
    QStringList s;
    // Quotes inside the function bodies are doubled because each body is itself a string literal.
    // SECOND floors the fractional seconds that EXTRACT returns, and GETDATE drops them through
    // LOCALTIMESTAMP(0). LEN ignores trailing blanks. round casts to numeric because PostgreSQL's
    // two-argument round works on numeric.
    s << part.arg(QStringLiteral("year"), QStringLiteral("YEAR"))
      << part.arg(QStringLiteral("month"), QStringLiteral("MONTH"))
      << part.arg(QStringLiteral("day"), QStringLiteral("DAY"))
      << part.arg(QStringLiteral("hour"), QStringLiteral("HOUR"))
      << part.arg(QStringLiteral("minute"), QStringLiteral("MINUTE"))
      << QStringLiteral(
             "CREATE OR REPLACE FUNCTION public.second(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE "
             "AS 'SELECT CAST(floor(EXTRACT(SECOND FROM $1)) AS integer)'")
      << QStringLiteral(
             "CREATE OR REPLACE FUNCTION public.getdate() RETURNS timestamp LANGUAGE sql STABLE "
             "AS 'SELECT CAST(LOCALTIMESTAMP(0) AS timestamp)'")
      << QStringLiteral(
             "CREATE OR REPLACE FUNCTION public.len(text) RETURNS integer LANGUAGE sql IMMUTABLE "
             "AS 'SELECT length(rtrim($1, '' ''))'")
      // translate() keeps this independent of the server's locale.
      << QStringLiteral(
             "CREATE OR REPLACE FUNCTION public.trupper(text) RETURNS text LANGUAGE sql IMMUTABLE "
             "AS 'SELECT upper(translate($1, ''abcçdefgğhıijklmnoöpqrsştuüvwxyzâîû'', "
             "''ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZÂÎÛ''))'")
      << QStringLiteral(
             "CREATE OR REPLACE FUNCTION public.trlower(text) RETURNS text LANGUAGE sql IMMUTABLE "
             "AS 'SELECT lower(translate($1, ''ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZÂÎÛ'', "
             "''abcçdefgğhıijklmnoöpqrsştuüvwxyzâîû''))'")
      << QStringLiteral(
             "CREATE OR REPLACE FUNCTION public.round(double precision, integer) RETURNS double precision "
             "LANGUAGE sql IMMUTABLE AS 'SELECT CAST(round(CAST($1 AS numeric), $2) AS double precision)'")
      << QStringLiteral(
             "CREATE OR REPLACE FUNCTION public.morvena_compat_version() RETURNS integer LANGUAGE sql IMMUTABLE "
             "AS 'SELECT %1'")
             .arg(kPostgresCompatVersion);
    return s;
}

}  // namespace morvena
