/*
 * Chooses the installation folder once, from arguments, the environment or fallback locations, and
 * stores it as a clean absolute path. Relative names are resolved onto it one component at a time,
 * with case-insensitive matching against existing entries. folder adds creation of the result.
 * SafeFileName turns data into a single file-name component.
 */
#include "core/installdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace morvena {

InstallDir::InstallDir(QString root) : root_(QDir::cleanPath(QDir(root).absolutePath())) {}

InstallDir InstallDir::fromArguments(QStringList& args)
{
    // The first "--home" in either form returns at once. The value becomes the root and is created
    // when missing.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == u"--home" && i + 1 < args.size()) {
            const QString dir = args[i + 1];
            args.remove(i, 2);
            QDir().mkpath(dir);
            return InstallDir(dir);
        }
        if (args[i].startsWith(u"--home=")) {
            const QString dir = args[i].mid(7);
            args.removeAt(i);
            QDir().mkpath(dir);
            return InstallDir(dir);
        }
    }
    const QString env = qEnvironmentVariable("MORVENA_HOME");
    if (!env.isEmpty()) {
        QDir().mkpath(env);
        return InstallDir(env);
    }
    const QString exeDir = QCoreApplication::applicationDirPath();
    // The executable's folder is used only when it is writable; otherwise the per-user data folder
    // is created and used.
    if (!exeDir.isEmpty() && QFileInfo(exeDir).isWritable())
        return InstallDir(exeDir);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    return InstallDir(data);
}

QString InstallDir::path(const QString& relative) const
{
    QString rel = relative;
    rel.replace(u'\\', u'/');
    const QStringList parts = rel.split(u'/', Qt::SkipEmptyParts);
    QString current = root_;
    for (const QString& part : parts) {
        if (part == u"." )
            continue;
        QString chosen = part;
        const QDir dir(current);
        // A case-insensitive match is searched for only when the exact name is missing, hidden
        // entries included. When nothing matches, or the folder does not exist yet, the name keeps
        // the caller's spelling, so paths to new files still resolve. ".." is not skipped here;
        // cleanPath resolves it at the end.
        if (dir.exists() && !QFileInfo::exists(dir.filePath(part))) {
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            for (const QString& e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    chosen = e;
                    break;
                }
            }
        }
        current = dir.filePath(chosen);
    }
    return QDir::cleanPath(current);
}

QString InstallDir::folder(const QString& relative) const
{
    const QString p = path(relative);
    QDir().mkpath(p);
    return p;
}

QString SafeFileName(const QString& name)
{
    QString s = name;
    for (QChar c : {u'/', u'\\', u':', u'*', u'?', u'"', u'<', u'>', u'|'})
        s.replace(c, u'_');
    // Repeated until no ".." remains. "...." becomes ".." and then ".", which the check below
    // turns into "_".
    while (s.contains(QStringLiteral("..")))
        s.replace(QStringLiteral(".."), QStringLiteral("."));
    s = s.trimmed();
    if (s == u"." || s.isEmpty())
        s = QStringLiteral("_");
    return s;
}

}  // namespace morvena
