#pragma once

#include "core/inifile.h"

#include <QStringList>

namespace morvena {

class InstallDir;

// The design file of a TFStdAdo/TFStdDao form: "Tnm/" + the first 8
// characters of its component name + ".tnm". A value read and absent is
// written back with its default, so the file shows every setting it offers.
class TnmFile {
public:
    TnmFile(const InstallDir& home, const QString& componentName);

    const QString& path() const { return path_; }
    // The file holds a column list (a file without one is made again).
    bool hasColumns() const;
    QString read(const QString& section, const QString& key, const QString& fallback);
    QString value(const QString& section, const QString& key) const { return ini_.value(section, key); }
    QStringList keys(const QString& section) const { return ini_.keys(section); }
    void set(const QString& section, const QString& key, const QString& value);
    void clearSection(const QString& section);
    bool save();

    // "title,width" of a column entry; 30 when the width is not a number.
    static QString titleOf(const QString& entry);
    static int widthOf(const QString& entry);

private:
    QString path_;
    IniFile ini_;
    bool dirty_ = false;
};

}  // namespace morvena
