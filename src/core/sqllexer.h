#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace morvena {

// A small SQL tokenizer: enough to rewrite identifiers and spot literals
// without touching what is inside strings and comments.
struct SqlToken {
    enum Kind { Word, Bracketed, Quoted, String, Number, Space, Comment, Punct };
    Kind kind;
    QString text;  // exactly as in the source
};

std::vector<SqlToken> tokenizeSql(const QString& sql);

// Content of a String token ('O''Neil' -> O'Neil) or of a Bracketed/Quoted one.
QString unquoteToken(const SqlToken& t);

}  // namespace morvena
