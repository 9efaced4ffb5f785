/*
 * Copies, retires and renames designer layout files. Each operation picks a target that does not
 * exist yet, makes one file-system call and returns the target. When that call fails it raises a
 * UserError naming both paths.
 */
#include "reports/layoutfiles.h"

#include "core/installdir.h"
#include "core/sqlerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace morvena::reports {

namespace {

// Appends 1, 2, 3 and so on to the stem until no file has that name. For example, if "A.fr3 Kopya
// 1" exists, copying "A.fr3" yields "A.fr3 Kopya 2".
QString firstFree(const QString& stem)
{
    for (int n = 1;; ++n) {
        const QString candidate = stem + QString::number(n);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

void refuse(const QString& from, const QString& to)
{
    throw UserError(QDir::toNativeSeparators(from) + QStringLiteral(" → ") + QDir::toNativeSeparators(to)
                    + QStringLiteral(" yapılamadı."));
}

}  // namespace

QString copyLayoutFile(const QString& path)
{
    const QString target = firstFree(path + QStringLiteral(" Kopya "));
    if (!QFile::copy(path, target))
        refuse(path, target);
    return target;
}

QString retireLayoutFile(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = info.dir().filePath(QStringLiteral("SIL"));
    // The SIL folder beside the file is created first because QFile::rename does not create
    // directories.
    QDir().mkpath(folder);
    const QString target = firstFree(QDir(folder).filePath(info.fileName() + QStringLiteral(" Sil-")));
    if (!QFile::rename(path, target))
        refuse(path, target);
    return target;
}

QString renameLayoutFile(const QString& path, const QString& newName)
{
    // Cleaning can leave nothing, so emptiness is checked after SafeFileName.
    const QString name = SafeFileName(newName.trimmed());
    if (name.isEmpty())
        throw UserError(QStringLiteral("Yeni ad boş olamaz."));
    const QString target = QFileInfo(path).dir().filePath(name);
    if (QFileInfo::exists(target))
        throw UserError(QDir::toNativeSeparators(target) + QStringLiteral(" zaten var."));
    if (!QFile::rename(path, target))
        refuse(path, target);
    return target;
}

}  // namespace morvena::reports
