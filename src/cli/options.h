#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace morvena::cli {

// The command line: connection options, the command words, and named
// options (several of one name are kept in order; flags have no value).
struct Options {
    QString home, db, pg, user;
    QStringList command;
    QHash<QString, QStringList> named;

    QString value(const QString& name) const { return named.value(name).value(named.value(name).size() - 1); }
    QStringList values(const QString& name) const { return named.value(name); }
    bool has(const QString& name) const { return named.contains(name); }
    std::optional<int> intValue(const QString& name) const;
};

// Options that stand alone, without a value.
bool isFlag(const QString& name);

// Nothing when the line cannot be read (a value missing, two databases).
std::optional<Options> parseOptions(const QStringList& args);

}  // namespace morvena::cli
