/*
 * Decides whether a column or key name is secret, and masks the literals a statement gives such
 * columns. Space and comment tokens are set aside, and each significant token keeps its index in
 * the full list. Two passes mark tokens, the text is rebuilt token by token, and connection-string
 * passwords are then masked by a regular expression.
 */
#include "core/redaction.h"

#include "core/sqllexer.h"

#include <QRegularExpression>
#include <QStringList>

namespace morvena {

bool isSecretName(const QString& name)
{
    // Matching is by substring of the uppercased name, so SIFRESI or USER_PASSWORD_HASH count as
    // secret.
    static const char* const parts[] = {"SIFRE", "ŞIFRE", "PAROLA", "PASSWORD", "PASSWD", "PSWD", "PWD",
                                        "HASH", "CONNSTR", "CONNECTIONSTRING", "SECRET"};
    QString n = name.toUpper();
    // Dropping brackets and quotes makes [dbo].[UZAK] become DBO.UZAK, which the suffix test
    // catches.
    n.remove(u'[').remove(u']').remove(u'"');
    // A company's remote connection (server, login and password in one text).
    if (n == QLatin1String("UZAK") || n.endsWith(QLatin1String(".UZAK")))
        return true;
    for (const char* p : parts)
        if (n.contains(QString::fromUtf8(p)))
            return true;
    return false;
}

namespace {

bool isValueToken(const SqlToken& t) { return t.kind == SqlToken::String || t.kind == SqlToken::Number; }

QString maskedLiteral(const SqlToken& t) { return t.kind == SqlToken::String ? QStringLiteral("'***'") : kRedacted; }

// Non-space tokens with their index in the full list.
struct Sig {
    size_t index;
    const SqlToken* token;
};

}  // namespace

QString redactSql(const QString& sql)
{
    std::vector<SqlToken> tokens = tokenizeSql(sql);
    std::vector<Sig> sig;
    for (size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind != SqlToken::Space && tokens[i].kind != SqlToken::Comment)
            sig.push_back({i, &tokens[i]});

    std::vector<bool> mask(tokens.size(), false);
    auto name = [](const SqlToken* t) { return unquoteToken(*t); };

    // col = 'x', col <> 'x', col LIKE 'x'
    for (size_t k = 0; k + 2 < sig.size(); ++k) {
        const SqlToken* a = sig[k].token;
        if (a->kind != SqlToken::Word && a->kind != SqlToken::Bracketed && a->kind != SqlToken::Quoted)
            continue;
        if (!isSecretName(name(a)))
            continue;
        size_t v = k + 1;
        QString op = sig[v].token->text;
        // When the operator comes as two tokens such as < and >, v steps over the second, so for
        // SIFRE <> 'x' the value is looked for at k+3. A lone < or ! skips the name, as does any
        // operator other than = and LIKE.
        if ((op == u"<" || op == u"!") && v + 1 < sig.size() && (sig[v + 1].token->text == u">" || sig[v + 1].token->text == u"="))
            ++v;
        else if (op.compare(u"LIKE", Qt::CaseInsensitive) != 0 && op != u"=")
            continue;
        // Only a string or number literal is masked; a ? mark or another column leaves the
        // statement as it was.
        if (v + 1 < sig.size() && isValueToken(*sig[v + 1].token))
            mask[sig[v + 1].index] = true;
    }

    // INSERT INTO t (a, SIFRESI, c) VALUES (1, 'x', 3)
    for (size_t k = 0; k < sig.size(); ++k) {
        if (sig[k].token->text.compare(u"INSERT", Qt::CaseInsensitive) != 0)
            continue;
        size_t p = k + 1;
        while (p < sig.size() && sig[p].token->text != u"(")
            ++p;
        // There is one flag per listed column, in order, so the flags line up with positions in
        // VALUES.
        QList<bool> secretCols;
        size_t q = p + 1;
        for (; q < sig.size() && sig[q].token->text != u")"; ++q) {
            const SqlToken* t = sig[q].token;
            if (t->text == u",")
                continue;
            secretCols << isSecretName(name(t));
        }
        size_t v = q + 1;
        // Stopping at a later INSERT keeps an INSERT without VALUES from borrowing the next
        // statement's list.
        while (v < sig.size() && sig[v].token->text.compare(u"VALUES", Qt::CaseInsensitive) != 0
               && sig[v].token->text.compare(u"INSERT", Qt::CaseInsensitive) != 0)
            ++v;
        if (v >= sig.size() || sig[v].token->text.compare(u"VALUES", Qt::CaseInsensitive) != 0)
            continue;
        ++v;
        if (v >= sig.size() || sig[v].token->text != u"(")
            continue;
        // depth counts nested parentheses, so the commas of a call such as CONVERT(a, b) do not
        // advance col; a closing parenthesis at depth 0 ends the list.
        int col = 0, depth = 0;
        for (size_t w = v + 1; w < sig.size(); ++w) {
            const QString& tx = sig[w].token->text;
            if (tx == u"(") {
                ++depth;
            } else if (tx == u")") {
                if (depth == 0)
                    break;
                --depth;
            } else if (tx == u"," && depth == 0) {
                ++col;
            } else if (col < secretCols.size() && secretCols[col] && isValueToken(*sig[w].token)) {
                mask[sig[w].index] = true;
            }
        }
    }

    QString out;
    out.reserve(sql.size());
    for (size_t i = 0; i < tokens.size(); ++i)
        out += mask[i] ? maskedLiteral(tokens[i]) : tokens[i].text;

    // Connection strings: Password=...; Pwd=...
    static const QRegularExpression conn(QStringLiteral(R"(\b(password|pwd)\s*=\s*[^;\s']*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    // This runs on the rebuilt text, so it also reaches a password inside a string literal. The
    // value stops at a semicolon, a space or a quote.
    out.replace(conn, QStringLiteral("\\1=***"));
    return out;
}

}  // namespace morvena
