/*
 * Keeps one form's design settings in an INI-style file under the installation's Tnm folder; the
 * file is loaded once at construction and written only after a change. read returns the stored
 * value, or stores the fallback so the next save writes it out. set and clearSection mark the file
 * changed, and save writes it and clears that mark. titleOf and widthOf split a "title,width"
 * column entry.
 */
#include "forms/ui/tnmfile.h"

#include "core/installdir.h"

#include <QDir>
#include <QFileInfo>

namespace morvena {

namespace {

// A value no file holds, to tell a missing key from an empty one.
const QString kAbsent = QStringLiteral("\x01absent\x01");

}  // namespace

TnmFile::TnmFile(const InstallDir& home, const QString& componentName)
    : path_(QDir(home.folder(QStringLiteral("Tnm"))).filePath(SafeFileName(componentName.left(8)) + QStringLiteral(".tnm"))),
      ini_(path_)
{
    ini_.load();
}

bool TnmFile::hasColumns() const { return QFileInfo::exists(path_) && !ini_.keys(QStringLiteral("Alanlar")).isEmpty(); }

QString TnmFile::read(const QString& section, const QString& key, const QString& fallback)
{
    // kAbsent tells a missing key from one stored empty, so an empty value is returned as it is
    // and is not overwritten.
    const QString v = ini_.value(section, key, kAbsent);
    if (v != kAbsent)
        return v;
    ini_.setValue(section, key, fallback);
    dirty_ = true;
    return fallback;
}

void TnmFile::set(const QString& section, const QString& key, const QString& value)
{
    ini_.setValue(section, key, value);
    dirty_ = true;
}

void TnmFile::clearSection(const QString& section)
{
    for (const QString& k : ini_.keys(section))
        ini_.removeKey(section, k);
    dirty_ = true;
}

bool TnmFile::save()
{
    if (!dirty_)
        return true;
    dirty_ = false;
    return ini_.save();
}

QString TnmFile::titleOf(const QString& entry)
{
    const int comma = entry.indexOf(u',');
    return comma < 0 ? entry : entry.left(comma);
}

int TnmFile::widthOf(const QString& entry)
{
    const int comma = entry.indexOf(u',');
    bool ok = false;
    const int w = comma < 0 ? 0 : entry.mid(comma + 1).trimmed().toInt(&ok);
    // "Adı,25" gives 25. "Adı" and "Adı,x" give 30. "Adı,0" gives 0, because toInt reports
    // success.
    return ok ? w : 30;
}

}  // namespace morvena
