#pragma once

#include <QList>
#include <QStringList>

namespace morvena {

struct ListTemplateColumn {
    QString field;
    QString title;
    int pixelWidth = 0;
    bool numeric = false;
};

// The default text template of a list report: heading lines with the
// date, time and user tokens, the list title, the column titles, a rule
// and the record band with one token per column.
QStringList defaultListTemplate(const QString& title, const QList<ListTemplateColumn>& columns, bool turkish, bool english);

// Writes template lines (CR LF); false when the file cannot be written.
bool writeTemplateFile(const QString& path, const QStringList& lines);

}  // namespace morvena
