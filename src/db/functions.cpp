/*
 * Builds the three CREATE OR REPLACE FUNCTION statements that the layout needs on PostgreSQL.
 * Because they replace, running them again is harmless.
 */
#include "db/functions.h"

#include "db/views.h"

namespace morvena::db {

QStringList postgresLayoutFunctions()
{
    // The month-name expression is embedded in a quoted function body, so its single quotes are
    // doubled.
    return {
        QStringLiteral("CREATE OR REPLACE FUNCTION fn_ayismi(integer) RETURNS varchar(20) LANGUAGE sql IMMUTABLE AS "
                       "'SELECT CAST(")
            + monthNameCase(QStringLiteral("$1")).replace(u'\'', QStringLiteral("''")) + QStringLiteral(" AS varchar(20))'"),
        // Reads the company's parameter records, so it lives in its schema.
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION fn_asgariucretbul(integer, integer, integer) RETURNS double precision "
            "LANGUAGE sql STABLE AS 'SELECT MAX(aubuyuk) FROM pparametre WHERE yil = $1 AND firmaid = $3 "
            "AND ay <= $2 AND COALESCE(aybitis, ay) >= $2'"),
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION parayuvarla(double precision) RETURNS numeric(18,2) LANGUAGE sql IMMUTABLE AS "
            "'SELECT CAST(round(CAST($1 AS numeric(18,6)), 2) AS numeric(18,2))'"),
    };
}

}  // namespace morvena::db
