// The SQL tokenizer and the engine rewrite on any statement text
// (report definitions, user filters and forms hold SQL typed by users).
#include "fuzzcheck.h"

#include "core/database.h"
#include "core/sqllexer.h"
#include "core/sqlliterals.h"

using namespace morvena;

namespace {

// The string literals and comments of a statement, in order.
QStringList untouchable(const QString& sql)
{
    QStringList out;
    for (const SqlToken& t : tokenizeSql(sql))
        if (t.kind == SqlToken::String || t.kind == SqlToken::Comment)
            out << t.text;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = fuzzText(data, size);

    // Tokens cover the text exactly, none empty.
    QString joined;
    for (const SqlToken& t : tokenizeSql(sql)) {
        FUZZ_CHECK(!t.text.isEmpty());
        joined += t.text;
        unquoteToken(t);
    }
    FUZZ_CHECK(joined == sql);

    // The rewrite leaves literals and comments alone on both engines.
    const QStringList kept = untouchable(sql);
    FUZZ_CHECK(untouchable(translateSql(sql, Engine::SQLite)) == kept);
    FUZZ_CHECK(untouchable(translateSql(sql, Engine::PostgreSQL)) == kept);

    // No name ends its quoting early, whatever it holds.
    for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
        const std::vector<SqlToken> name = tokenizeSql(translateSql(BracketName(sql), engine));
        FUZZ_CHECK(name.size() == 1);
        FUZZ_CHECK(unquoteToken(name.front()) == (engine == Engine::PostgreSQL ? sql.toLower() : sql));
    }
    return 0;
}
