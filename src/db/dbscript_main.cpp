// Writes the creation script of a company database (shipped as DB/dbscript.sql).
#include "db/script.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Exits with 2 on a wrong argument count, and with 1 when the file cannot be opened or
    // committed.
    if (argc != 2) {
        std::fprintf(stderr, "usage: morvena-dbscript OUTPUT\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The target is replaced only on commit, so a failed run leaves an earlier script untouched.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write(morvena::db::creationScriptText().toUtf8());
    return f.commit() ? 0 : 1;
}
