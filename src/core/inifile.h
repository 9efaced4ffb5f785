#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace morvena {

// Our INI file: keeps sections, keys and comments in file order, looks names
// up case-insensitively, stores values raw (no escaping, no list splitting).
// Reads UTF-8, and Windows-1254 files written by older installations.
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(QString path);

    // Reads the file; a missing file is an empty INI. False on read errors.
    bool load();
    // Writes atomically (UTF-8). False when the file cannot be written.
    bool save() const;
    const QString& path() const { return path_; }

    bool contains(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    bool removeKey(const QString& section, const QString& key);
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    void parse(const QString& text);
    QString toText() const;

    // Adds one key under a section at the end of a file without rewriting it
    // (logs). Creates the folder and file when missing. False on failure.
    static bool appendEntry(const QString& path, const QString& section, const QString& key, const QString& value);

private:
    struct Line {
        QString key;   // empty for comments and blank lines
        QString value;
        QString raw;   // comment or blank line as read
    };
    struct Section {
        QString name;
        std::vector<Line> lines;
    };
    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;

    QString path_;
    std::vector<Section> sections_;  // the first may have an empty name (lines before any header)
};

}  // namespace morvena
