/*
 * Case mapping swaps the two letters whose Turkish pair differs from the default before QString's
 * own mapping runs; number parsing rewrites the Turkish marks before converting.
 */
#include "core/turkish.h"

namespace morvena {

QString turkishUpper(const QString& s)
{
    QString r = s;
    for (QChar& c : r) {
        if (c == u'i')
            c = u'İ';
        else if (c == u'ı')
            c = u'I';
    }
    return r.toUpper();
}

QString turkishLower(const QString& s)
{
    QString r = s;
    for (QChar& c : r) {
        if (c == u'I')
            c = u'ı';
        else if (c == u'İ')
            c = u'i';
    }
    return r.toLower();
}

std::optional<double> parseTurkishNumber(QString t)
{
    t.remove(u' ');
    // A comma marks the Turkish form: "1.234,5" loses its dots, becomes "1234.5" and parses; with
    // no comma, a dot stays the decimal point.
    if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(u',', u'.');
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

}  // namespace morvena
