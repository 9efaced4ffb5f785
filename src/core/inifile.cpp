/*
 * Keeps an INI file as a list of sections, each a list of lines. A keyed line holds a trimmed key
 * and value; every other line keeps its raw text, so a load, edit and save round trip preserves
 * comments, blanks and order. parse builds the list from text and toText rebuilds it; load and
 * save wrap them with file I/O, save through QSaveFile. Lookups go through findSection and compare
 * names case-insensitively, taking the first match. appendEntry writes to a file directly without
 * parsing it whole.
 */
#include "core/inifile.h"

#include "core/codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace morvena {

namespace {
#ifdef Q_OS_WIN
// Line end written by toText and appendEntry. parse accepts LF preceded by any number of CRs,
// whichever platform wrote the file.
const char* const kEol = "\r\n";
#else
const char* const kEol = "\n";
#endif

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

bool IniFile::load()
{
    // Cleared first, so a missing file or a failed open never leaves the previous contents behind.
    sections_.clear();
    QFile f(path_);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    parse(decodeUtf8OrCp1254(f.readAll()));
    return true;
}

void IniFile::parse(const QString& text)
{
    sections_.clear();
    // A nameless section collects the lines before the first header. It is erased at the end when
    // nothing landed in it.
    sections_.push_back({QString(), {}});
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Byte-order marks, however many an editor left, on whichever line
        // (files pasted together) and behind blanks: a header behind one
        // would not be read, a key made of one would be lost on the next read.
        for (qsizetype at = 0; at < line.size() && (line[at].isSpace() || line[at] == QChar(0xFEFF));) {
            if (line[at] == QChar(0xFEFF))
                line.remove(at, 1);
            else
                ++at;
        }
        // CR LF, or CR CR LF from a file converted twice: every CR before the
        // LF belongs to the line end, or a comment would lose one per save.
        while (line.endsWith(u'\r'))
            line.chop(1);
        // Text ending in "\n" splits into a last empty element. Skipping it keeps each save from
        // adding a blank line.
        if (i == lines.size() - 1 && line.isEmpty())
            break;
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            const QString name = trimmed.mid(1, trimmed.size() - 2).trimmed();
            // "[]" before anything else is the part before any header, which
            // is written without one.
            if (!name.isEmpty() || sections_.size() > 1 || !sections_.front().lines.empty())
                sections_.push_back({name, {}});
            continue;
        }
        const int eq = line.indexOf(u'=');
        // Blank lines, lines starting with ";" and lines without "=" are kept raw. They are
        // written back unchanged and never found as keys.
        if (trimmed.isEmpty() || trimmed.startsWith(u';') || eq < 0) {
            sections_.back().lines.push_back({QString(), QString(), line});
            continue;
        }
        // Split at the first "=", so "a=b=c" gives key "a" and value "b=c". Spaces around both
        // parts are dropped.
        sections_.back().lines.push_back({line.left(eq).trimmed(), line.mid(eq + 1).trimmed(), QString()});
    }
    if (sections_.front().lines.empty())
        sections_.erase(sections_.begin());
}

QString IniFile::toText() const
{
    QString out;
    for (const Section& s : sections_) {
        // Only the leading nameless section is written without a header. An empty-named section
        // further down is written as "[]", so it reads back as a section of its own.
        if (!s.name.isEmpty() || &s != &sections_.front())
            out += u'[' + s.name + u']' + QLatin1String(kEol);
        for (const Line& l : s.lines)
            out += (l.key.isEmpty() ? l.raw : l.key + u'=' + l.value) + QLatin1String(kEol);
    }
    return out;
}

bool IniFile::save() const
{
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(toText().toUtf8());
    return f.commit();
}

IniFile::Section* IniFile::findSection(const QString& name)
{
    for (Section& s : sections_)
        if (sameName(s.name, name))
            return &s;
    return nullptr;
}

const IniFile::Section* IniFile::findSection(const QString& name) const
{
    // Reuses the mutable search; the pointer is handed back as const.
    return const_cast<IniFile*>(this)->findSection(name);
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    if (const Section* s = findSection(section))
        for (const Line& l : s->lines)
            if (!l.key.isEmpty() && sameName(l.key, key))
                return true;
    return false;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    if (const Section* s = findSection(section))
        for (const Line& l : s->lines)
            if (!l.key.isEmpty() && sameName(l.key, key))
                return l.value;
    return fallback;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    Section* s = findSection(section);
    if (!s) {
        // A missing section is appended at the end of the file under the name as given.
        sections_.push_back({section, {}});
        s = &sections_.back();
    }
    for (Line& l : s->lines) {
        if (!l.key.isEmpty() && sameName(l.key, key)) {
            l.value = value;
            return;
        }
    }
    // New keys go after the last key, before trailing blank lines.
    auto pos = s->lines.end();
    // Steps back over trailing blank raw lines, but not over comments. A section holding "a=1"
    // then a blank gets "b=2" between them, and the blank stays as the separator before the next
    // header.
    while (pos != s->lines.begin() && std::prev(pos)->key.isEmpty() && std::prev(pos)->raw.trimmed().isEmpty())
        --pos;
    s->lines.insert(pos, {key, value, QString()});
}

bool IniFile::removeKey(const QString& section, const QString& key)
{
    Section* s = findSection(section);
    if (!s)
        return false;
    for (auto it = s->lines.begin(); it != s->lines.end(); ++it) {
        if (!it->key.isEmpty() && sameName(it->key, key)) {
            s->lines.erase(it);
            return true;
        }
    }
    return false;
}

QStringList IniFile::sections() const
{
    QStringList r;
    for (const Section& s : sections_)
        if (!s.name.isEmpty())
            r << s.name;
    return r;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList r;
    if (const Section* s = findSection(section))
        for (const Line& l : s->lines)
            if (!l.key.isEmpty())
                r << l.key;
    return r;
}

bool IniFile::appendEntry(const QString& path, const QString& section, const QString& key, const QString& value)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QString lastSection;
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly))
            return false;
        // Only the tail is needed to know which section the file ends in.
        const qint64 size = f.size();
        // Reads at most the last 256 KiB. If the last header lies further back, lastSection stays
        // empty and a header is written.
        const qint64 tail = qMin<qint64>(size, 256 * 1024);
        f.seek(size - tail);
        const QStringList lines = decodeUtf8OrCp1254(f.read(tail)).split(u'\n');
        for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
            const QString t = it->trimmed();
            if (t.startsWith(u'[') && t.endsWith(u']')) {
                lastSection = t.mid(1, t.size() - 2).trimmed();
                break;
            }
        }
        f.close();
    }
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QString out;
    // A header is written unless the file's last header already names this section. An empty
    // section name always gets "[]".
    if (!sameName(lastSection, section) || lastSection.isEmpty())
        out += u'[' + section + u']' + QLatin1String(kEol);
    QString v = value;
    // CR and LF in the value become spaces, so the entry stays on one line and cannot start
    // another key or header.
    v.replace(u'\r', u' ').replace(u'\n', u' ');
    out += key + u'=' + v + QLatin1String(kEol);
    const QByteArray bytes = out.toUtf8();
    // True only when every byte was written and the flush succeeded.
    return f.write(bytes) == bytes.size() && f.flush();
}

}  // namespace morvena
