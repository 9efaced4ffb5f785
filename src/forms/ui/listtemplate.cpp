/*
 * Builds the default text template of a list report as lines, and writes such lines to disk.
 * defaultListTemplate lays out fixed heading lines with bracketed tokens, the title, then one
 * title, dash rule and token per column, each sized by printWidth. writeTemplateFile stores them
 * through a save file.
 */
#include "forms/ui/listtemplate.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace morvena {

namespace {

// Characters a column takes in print: its pixels by 8, room for its token,
// and a whole date for a date column.
int printWidth(const ListTemplateColumn& c)
{
    // For example, pixelWidth 120 and field "KOD" give qMax(15, 5) = 15 characters.
    int w = qMax(c.pixelWidth / 8, int(c.field.size()) + 2);
    const QString upper = c.field.toUpper();
    if (upper == QLatin1String("TARIH") || upper == QStringLiteral("TARİH"))
        w = qMax(w, 10);
    return w;
}

}  // namespace

QStringList defaultListTemplate(const QString& title, const QList<ListTemplateColumn>& columns, bool turkish, bool english)
{
    QStringList lines;
    lines << QString();
    lines << (turkish ? QStringLiteral(" Morvena Bilisim").leftJustified(87) + QStringLiteral("Tarih : [BUGUN   ]")
                      : QStringLiteral(" Morvena").leftJustified(87) + QStringLiteral("Date  : [BUGUN   ]"));
    lines << u' ' + QStringLiteral("[UNVAN1").leftJustified(84) + u']'
                 + (turkish ? QStringLiteral(" Saat  : [>BUSAAT ]") : QStringLiteral(" Time  : [>BUSAAT ]"));
    lines << u' ' + QStringLiteral("[UNVAN2").leftJustified(84) + u']'
                 + (turkish ? QStringLiteral(" Yetki.: [PYETKILI]") : QStringLiteral(" User  : [PYETKILI]"));
    lines << u' ' + title;
    lines << QString();
    QString heading, rule, tokens;
    for (const ListTemplateColumn& c : columns) {
        const int w = printWidth(c);
        heading += c.title.leftJustified(w, u' ', true);
        rule += QString(w, u'-');
        // A numeric column's token carries '|' for English and '>' otherwise before the field
        // name.
        tokens += u'[' + (c.numeric ? QString(english ? u'|' : u'>') : QString()) + c.field.leftJustified(w - 2) + u']';
    }
    // The first '[' is swapped for '{' and a '}' closes the band, e.g. "[KOD ][ADI ]" becomes
    // "{KOD ][ADI ]}".
    lines << heading << rule << u'{' + tokens.mid(1) + u'}';
    return lines;
}

bool writeTemplateFile(const QString& path, const QStringList& lines)
{
    // The folder is created first, since the save file cannot open in a folder that does not
    // exist.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Every line, the last one too, ends with CR LF, in UTF-8.
    f.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    // Only commit puts the file in place; a failed write leaves the earlier file and returns
    // false.
    return f.commit();
}

}  // namespace morvena
