#pragma once

#include <QString>
#include <QStringList>

namespace morvena {

// Lists of codes kept in one text, each enclosed in commas: ",3,7,".
// The codes of such a text (blanks trimmed, empty parts dropped, each once).
QStringList splitCodeList(const QString& list);
// The text of codes: ",A,B,", empty when there are none.
QString joinCodeList(const QStringList& codes);

}  // namespace morvena
