#pragma once

#include "core/database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace morvena::test {

// A program run to its end: exit code, standard output and error.
struct ProcessRun {
    int code = -1;
    QString out, err;
};

// Runs a program with arguments; `input` goes to its standard input.
ProcessRun runProcess(const QString& program, const QStringList& args, const QByteArray& input = {}, int timeoutMs = 240000);

// A test database as morvena-cli's --db or --pg takes it.
QStringList cliConnection(const ConnectionParams& params, Engine engine);

}  // namespace morvena::test
