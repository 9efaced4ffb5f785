// counter_worker <sqlite file | conninfo> <counter> <count>
// Draws numbers from one counter and prints them, one per line.
#include "core/counters.h"
#include "core/database.h"

#include <QCoreApplication>
#include <cstdio>

using namespace morvena;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Exactly three arguments are required; any other count exits with 2, which is distinct from
    // the 1 returned when a draw fails.
    if (argc != 4)
        return 2;
    const QString target = QString::fromLocal8Bit(argv[1]);
    ConnectionParams p;
    // An '=' marks a conninfo string for the server engine; any other target is taken as the path
    // of an SQLite file.
    if (target.contains(u'=')) {
        p = ConnectionParams::fromConninfo(target);
    } else {
        p.engine = Engine::SQLite;
        p.database = target;
    }
    Database db;
    db.open(p);
    const QString name = QString::fromLocal8Bit(argv[2]);
    const int count = QString::fromLocal8Bit(argv[3]).toInt();
    // Each drawn number goes to standard output on its own line so the caller can collect them,
    // and the first exception stops the loop and goes to stderr.
    try {
        for (int i = 0; i < count; ++i)
            std::printf("%d\n", drawCounter(db, name, std::nullopt));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
