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

}  // namespace morvena
