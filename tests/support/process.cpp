/*
 * Runs a helper program to its end and captures its output, and builds the connection arguments a
 * command-line tool takes for a test database, a file for SQLite or a conninfo string for
 * PostgreSQL.
 */
#include "support/process.h"

#include <QProcess>

namespace morvena::test {

ProcessRun runProcess(const QString& program, const QStringList& args, const QByteArray& input, int timeoutMs)
{
    QProcess p;
    p.start(program, args);
    if (!input.isEmpty())
        p.write(input);
    // Closing standard input after the optional input lets a program that reads until end of input
    // go on and finish.
    p.closeWriteChannel();
    p.waitForFinished(timeoutMs);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QStringList cliConnection(const ConnectionParams& p, Engine engine)
{
    if (engine == Engine::SQLite)
        return {QStringLiteral("--db"), p.database};
    // The options, such as the schema's search_path, sit in single quotes so their space stays one
    // conninfo value.
    return {QStringLiteral("--pg"),
            QStringLiteral("host=%1 port=%2 user=%3 dbname=%4 options='%5'").arg(p.host).arg(p.port).arg(p.user, p.database, p.options)};
}

}  // namespace morvena::test
