#pragma once

#include <QString>
#include <QStringList>

namespace morvena {

// The installation folder that holds the program's side files ("Tnm", "DB",
// "Errors", "Database.Ini", ...): --home DIR, else MORVENA_HOME, else the
// executable's folder when writable, else the per-user data folder.
class InstallDir {
public:
    InstallDir() = default;
    explicit InstallDir(QString root);

    // Picks the folder from the arguments (and removes "--home DIR" from them).
    static InstallDir fromArguments(QStringList& args);

    const QString& root() const { return root_; }
    bool isValid() const { return !root_.isEmpty(); }

    // Absolute path of a name relative to the folder. "\" and "/" both
    // separate; existing entries are matched case-insensitively so names
    // written for Windows find their files on case-sensitive systems.
    QString path(const QString& relative) const;
    // As path(), creating the folder when missing.
    QString folder(const QString& relative) const;

private:
    QString root_;
};

// A file name built from data: separators, drive colons and ".." removed.
QString SafeFileName(const QString& name);

}  // namespace morvena
