/*
 * Converts between comma-enclosed code texts and lists of codes. Splitting trims each part and
 * keeps only the first of any duplicates, in their order; joining adds the enclosing commas.
 */
#include "core/codelist.h"

namespace morvena {

QStringList splitCodeList(const QString& list)
{
    QStringList codes;
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
        const QString code = part.trimmed();
        if (!code.isEmpty() && !codes.contains(code))
            codes << code;
    }
    return codes;
}

QString joinCodeList(const QStringList& codes)
{
    if (codes.isEmpty())
        return {};
    return u',' + codes.join(u',') + u',';
}

}  // namespace morvena
