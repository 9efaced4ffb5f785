/*
 * Turns a report file's text into an RprDefinition and derives from it what the report run needs.
 * parseRprDefinition splits the text into the SQL line, an optional numeric output-type line and
 * the template lines, and picks a title line. loadRprDefinition resolves the file through
 * rprFilePath, decodes it and parses it. fields and typeMark scan the template's "[...]" tokens
 * through the helpers in the unnamed namespace, while writeRprWorkFiles and withGroupField produce
 * the work files and the template variant that a run prints.
 */
#include "reports/rprdefinition.h"

#include "core/codepage.h"
#include "core/installdir.h"
#include "core/turkish.h"
#include "core/sqlerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace morvena::reports {

namespace {

// Upper-case words that mark a template line as the title. They are matched against turkishUpper
// of each line, so they must stay upper case. Spaced forms are listed separately because the test
// is a plain substring search.
const QStringList& titleWords()
{
    static const QStringList words{QStringLiteral("LİSTESİ"), QStringLiteral("R A P O R U"), QStringLiteral("RAPORU"),
                                   QStringLiteral("L İ S T E S İ"), QStringLiteral("L I S T"), QStringLiteral("LIST"),
                                   QStringLiteral("R E P O R T"), QStringLiteral("REPORT")};
    return words;
}

// Both braces only need to appear somewhere on the line; their order is not checked, so "}{" also
// counts as a band line.
bool isBandLine(const QString& line) { return line.contains(u'{') && line.contains(u'}'); }

// The name inside a token: the modifier in front, type marks and blanks
// go; what stays is the field.
QString tokenField(QString inner)
{
    static const QString modifiers = QStringLiteral("%$€>~|+:^_");
    // Strips a leading run of modifiers and blanks. After "~" or "|", one digit goes with it, so
    // "~2NAME" becomes "NAME".
    while (!inner.isEmpty() && (modifiers.contains(inner.front()) || inner.front() == u' ')) {
        const QChar m = inner.front();
        inner.remove(0, 1);
        if ((m == u'~' || m == u'|') && !inner.isEmpty() && inner.front().isDigit())
            inner.remove(0, 1);
    }
    // Removes the first remaining colon and the type mark after it, so "TUTAR:N" gives "TUTAR".
    // Any text after the mark stays, and all blanks are dropped afterwards.
    const int colon = inner.indexOf(u':');
    if (colon >= 0)
        inner.remove(colon, 2);
    inner.remove(u' ');
    return inner;
}

// Every "[...]" token of a line with its type mark.
QList<std::pair<QString, QChar>> lineTokens(const QString& line)
{
    QList<std::pair<QString, QChar>> out;
    // Matches brackets with no bracket inside, so "[[A]]" yields only the token "A".
    static const QRegularExpression token(QStringLiteral("\\[([^\\[\\]]*)\\]"));
    for (auto it = token.globalMatch(line); it.hasNext();) {
        const QString inner = it.next().captured(1);
        // Tokens that contain "#" are skipped, and so are tokens that reduce to an empty field.
        if (inner.contains(u'#'))
            continue;
        const QString field = tokenField(inner);
        if (field.isEmpty())
            continue;
        // The mark is read from the raw text, searching from index 1 so that a leading ":"
        // modifier is not taken as the separator. For example, ":TARIH:d" gives field "TARIH" with
        // mark 'D'. The mark is null when nothing follows the colon.
        const int colon = inner.indexOf(u':', 1);
        const QChar mark = colon >= 0 && colon + 1 < inner.size() ? inner.at(colon + 1).toUpper() : QChar();
        out.append({field, mark});
    }
    return out;
}

}  // namespace

bool RprDefinition::isPerRowForm() const { return name.endsWith(QLatin1String(".SBL"), Qt::CaseInsensitive); }

QString RprDefinition::baseName() const
{
    const QString file = QFileInfo(name).fileName();
    return file.endsWith(QLatin1String(".RPR"), Qt::CaseInsensitive) ? file.chopped(4) : file;
}

// Only the first band line is scanned for a normal report, because the loop breaks after it; every
// line is scanned for a per-row form. Duplicates are dropped case-insensitively, and the first
// spelling is kept.
QStringList RprDefinition::fields() const
{
    QStringList out;
    for (const QString& line : templateLines) {
        if (!isPerRowForm() && !isBandLine(line))
            continue;
        for (const auto& [field, mark] : lineTokens(line)) {
            if (!out.contains(field, Qt::CaseInsensitive))
                out << field;
        }
        if (!isPerRowForm())
            break;
    }
    return out;
}

// Searches every template line, not only the band, and returns the first N or D mark found for the
// field. Other marks are passed over, and a field with no N or D mark gives a null QChar.
QChar RprDefinition::typeMark(const QString& field) const
{
    for (const QString& line : templateLines) {
        for (const auto& [name, mark] : lineTokens(line)) {
            if (name.compare(field, Qt::CaseInsensitive) == 0 && (mark == u'N' || mark == u'D'))
                return mark;
        }
    }
    return {};
}

RprDefinition parseRprDefinition(const QString& name, const QString& text)
{
    // Splitting on LF and then chopping a trailing CR parses LF and CRLF files alike. The empty
    // piece left by a final newline is removed so it does not become a template line.
    QStringList lines = text.split(u'\n');
    for (QString& l : lines) {
        if (l.endsWith(u'\r'))
            l.chop(1);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    RprDefinition def;
    def.name = name;
    // Empty text gives an empty SQL string and no template lines.
    def.sql = lines.value(0);
    int first = 1;
    // The second line is the output type only when it parses as an integer after blanks are
    // removed, so "1 2" gives 12. Otherwise it stays a template line and outputType stays 0.
    if (lines.size() > 1) {
        QString typeText = lines.at(1);
        typeText.remove(u' ');
        bool ok = false;
        const int type = typeText.toInt(&ok);
        if (ok) {
            def.outputType = type;
            first = 2;
        }
    }
    def.templateLines = lines.mid(first);
    // Every line is tested, so the last matching line becomes the title; the break only ends the
    // word loop for that one line.
    for (const QString& line : std::as_const(def.templateLines)) {
        const QString upper = turkishUpper(line);
        for (const QString& w : titleWords()) {
            if (upper.contains(w)) {
                def.title = line.trimmed();
                break;
            }
        }
    }
    return def;
}

QString rprFilePath(const InstallDir& home, const QString& name, bool server)
{
    // A name with either separator is used as its own path, with backslashes turned into slashes,
    // and is not looked up under the install directory.
    if (name.contains(u'/') || name.contains(u'\\'))
        return QDir::fromNativeSeparators(QString(name).replace(u'\\', u'/'));
    // On the server an existing "RprSS/" copy wins. Otherwise, and on clients, the "Rpr/" path is
    // returned without checking that it exists.
    if (server) {
        const QString ss = home.path(QStringLiteral("RprSS/") + name);
        if (QFileInfo::exists(ss))
            return ss;
    }
    return home.path(QStringLiteral("Rpr/") + name);
}

RprDefinition loadRprDefinition(const InstallDir& home, const QString& name, bool server)
{
    const QString path = rprFilePath(home, name, server);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw UserError(QDir::toNativeSeparators(path) + QStringLiteral(" Rapor Dosyasi Bulunamadi"));
    // The definition keeps the name as asked, not the resolved path.
    return parseRprDefinition(name, decodeUtf8OrCp1254(f.readAll()));
}

QString writeRprWorkFiles(const InstallDir& home, const RprDefinition& def, const QString& sourceText)
{
    // Backslashes are normalised before fileName, so Windows-style folders are also dropped and
    // only the file name reaches SafeFileName.
    const QString file = SafeFileName(QFileInfo(QString(def.name).replace(u'\\', u'/')).fileName());
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        // Throws when the file cannot be opened or when fewer bytes are written than given;
        // Truncate replaces any earlier content.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            throw UserError(QDir::toNativeSeparators(path) + QStringLiteral(" yazılamadı: ") + f.errorString());
    };
    home.folder(QStringLiteral("Rpr"));
    write(home.folder(QStringLiteral("Rprs")) + u'/' + file, sourceText.toUtf8());
    const QString tsr = home.folder(QStringLiteral("Tsr")) + u'/' + file;
    // The template is written in UTF-8 with CRLF after every line, including the last; this is the
    // path handed back for the text engine.
    write(tsr, def.templateLines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    return tsr;
}

QStringList withGroupField(const QStringList& templateLines, const QString& field)
{
    QStringList out = templateLines;
    int band = -1;
    for (int i = 1; i < out.size(); ++i) {
        if (isBandLine(out.at(i)))
            band = i;
    }
    if (band < 0)
        return out;
    QString line = out.at(band);
    // Only the first caret on the band line is removed, and this happens even when the field is
    // not found, so the line then has no group.
    const int caret = line.indexOf(u'^');
    if (caret >= 0)
        line.remove(caret, 1);
    // Case-insensitive prefix match on "[" plus the field, so field "TUT" also marks "[TUTAR]",
    // giving "[^TUTAR]". Only the first match gets the caret.
    const int at = line.indexOf(u'[' + field, 0, Qt::CaseInsensitive);
    if (at >= 0)
        line.insert(at + 1, u'^');
    out[band] = line;
    return out;
}

}  // namespace morvena::reports
