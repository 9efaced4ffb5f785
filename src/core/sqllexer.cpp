/*
 * Splits SQL text into tokens whose texts, joined in order, give back the input exactly, so a
 * caller can rewrite some tokens and reassemble the rest untouched. Strings, quoted and bracketed
 * names, and comments each become one token, so words inside them are never seen as words.
 * unquoteToken then strips the outer marks and undoubles escaped ones.
 */
#include "core/sqllexer.h"

namespace morvena {

// Besides letters and digits, _, $, @ and # start or continue a word, so @p1 or #tmp stays one
// Word token.
static bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'@' || c == u'#'; }

std::vector<SqlToken> tokenizeSql(const QString& sql)
{
    std::vector<SqlToken> out;
    const int n = sql.size();
    int i = 0;
    auto push = [&](SqlToken::Kind k, int from, int to) { out.push_back({k, sql.mid(from, to - from)}); };
    while (i < n) {
        const QChar c = sql[i];
        const int start = i;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            push(SqlToken::Space, start, i);
        } else if (c == u'\'') {
            ++i;
            // An unclosed string runs to the end of the text instead of failing.
            while (i < n) {
                if (sql[i] == u'\'') {
                    // A doubled quote ('') is part of the string, not its end.
                    if (i + 1 < n && sql[i + 1] == u'\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(SqlToken::String, start, i);
        } else if (c == u'"' || c == u'[') {
            // A doubled closing mark ("" or ]]) stands for itself inside the name.
            const QChar close = c == u'"' ? u'"' : u']';
            ++i;
            while (i < n) {
                if (sql[i] == close) {
                    if (i + 1 < n && sql[i + 1] == close) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(c == u'"' ? SqlToken::Quoted : SqlToken::Bracketed, start, i);
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // The newline is not taken, so it starts the next Space token.
            while (i < n && sql[i] != u'\n')
                ++i;
            push(SqlToken::Comment, start, i);
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            i += 2;
            while (i + 1 < n && !(sql[i] == u'*' && sql[i + 1] == u'/'))
                ++i;
            // An unclosed block comment runs to the end of the text; qMin keeps i from passing n.
            i = qMin(n, i + 2);
            push(SqlToken::Comment, start, i);
        } else if (c.isDigit()) {
            // Dots are taken too, so 1.5 is one token; a letter ends it, so 1abc gives Number 1
            // and then Word abc.
            while (i < n && (sql[i].isDigit() || sql[i] == u'.'))
                ++i;
            push(SqlToken::Number, start, i);
        } else if (isWordChar(c)) {
            while (i < n && isWordChar(sql[i]))
                ++i;
            push(SqlToken::Word, start, i);
        } else {
            ++i;
            push(SqlToken::Punct, start, i);
        }
    }
    return out;
}

QString unquoteToken(const SqlToken& t)
{
    switch (t.kind) {
    case SqlToken::String: {
        QString s = t.text.mid(1, t.text.size() - 2);
        s.replace(QStringLiteral("''"), QStringLiteral("'"));
        return s;
    }
    case SqlToken::Bracketed:
        return t.text.mid(1, t.text.size() - 2).replace(QStringLiteral("]]"), QStringLiteral("]"));
    case SqlToken::Quoted:
        return t.text.mid(1, t.text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    default:
        return t.text;
    }
}

}  // namespace morvena
