#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace morvena {
class InstallDir;
}

namespace morvena::reports {


// A user report file: the SQL line, the output type line and the text
// template after them.
struct RprDefinition {
    QString name;  // as asked, e.g. "HRPL.RPR"
    QString sql;
    int outputType = 0;  // an OutputType number
    QStringList templateLines;
    QString title;  // the last title-like template line, trimmed

    // The filter fields: tokens of the record band (every line for ".SBL"),
    // decoration and type marks removed, "#" tokens skipped, in order, once.
    QStringList fields() const;
    // 'N', 'D' or a null QChar: the type mark a field's token carries.
    QChar typeMark(const QString& field) const;
    bool isPerRowForm() const;  // ".SBL"
    QString baseName() const;   // the name without ".RPR"
};

// Reads a definition from its text (line 2 that is not a number stays a
// template line).
RprDefinition parseRprDefinition(const QString& name, const QString& text);

// The file of a report: "Rpr/" + name, or "RprSS/" + name on the server when
// that exists; a name with a separator is a path of its own.
QString rprFilePath(const InstallDir& home, const QString& name, bool server);
// Reads the file (UTF-8, else Windows-1254); throws UserError with the Part's
// "Rapor Dosyasi Bulunamadi" message when it cannot.
RprDefinition loadRprDefinition(const InstallDir& home, const QString& name, bool server);

// The report query form's files: a copy into "Rprs/" and the template into
// "Tsr/" + name, which the text engine prints. Returns the template path.
QString writeRprWorkFiles(const InstallDir& home, const RprDefinition& def, const QString& sourceText);

// Group field: the last record band of the template gets "^" before the
// field (any earlier "^" removed).
QStringList withGroupField(const QStringList& templateLines, const QString& field);

}  // namespace morvena::reports
