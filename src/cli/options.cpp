/*
 * Turns the raw argument list into an Options record. Words without a leading "--" become the
 * command words, in order. A name in the flag set is stored with an empty value. Any other
 * "--name" takes the next argument as its value. The home, db, pg and user values go to their own
 * fields, and the last one given wins. Other named values are kept in order, so value() reads the
 * last one and values() reads them all.
 */
#include "cli/options.h"

namespace morvena::cli {

std::optional<int> Options::intValue(const QString& name) const
{
    bool ok = false;
    // value() gives the last value given, or an empty string when the option is absent; toInt then
    // fails, so "--year 20x4" or a missing option gives nothing instead of 0.
    const int v = value(name).toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

bool isFlag(const QString& name)
{
    static const QStringList flags{QStringLiteral("all-companies"), QStringLiteral("active-only"), QStringLiteral("per-department"),
                                   QStringLiteral("diff"),          QStringLiteral("exclude-trainees"), QStringLiteral("exclude-partners"),
                                   QStringLiteral("from-cards"),    QStringLiteral("ceiling"),          QStringLiteral("group-entry")};
    return flags.contains(name);
}

std::optional<Options> parseOptions(const QStringList& args)
{
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        if (!a.startsWith(QLatin1String("--"))) {
            o.command << a;
            continue;
        }
        const QString name = a.mid(2);
        if (isFlag(name)) {
            // The empty entry makes has() true; a repeated flag just adds another empty entry.
            o.named[name] << QString();
            continue;
        }
        // A valued option at the very end, as in "report X --out", rejects the whole line.
        if (i + 1 >= args.size())
            return std::nullopt;
        // The next argument is taken whatever it looks like, so "--out --diff" gives out the value
        // "--diff".
        const QString v = args[++i];
        if (name == u"home")
            o.home = v;
        else if (name == u"db")
            o.db = v;
        else if (name == u"pg")
            o.pg = v;
        else if (name == u"user")
            o.user = v;
        else
            o.named[name] << v;
    }
    // The line is rejected when it has no command word, or when both --db and --pg are given.
    if (o.command.isEmpty() || (!o.db.isEmpty() && !o.pg.isEmpty()))
        return std::nullopt;
    return o;
}

}  // namespace morvena::cli
