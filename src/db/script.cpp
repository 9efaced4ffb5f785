/*
 * Builds the creation script of a company database and runs it. creationScriptText puts the layout
 * together as PostgreSQL batches: the database, then every table, then every foreign key, then the
 * functions, then the views. ensureCreationScriptFile writes that text once to the installation's
 * DB folder. RunCreationScript reads a script line by line, cuts it into batches at GO lines and
 * puts the company code in place of the placeholder. Batches run on the maintenance connection
 * until a USE batch moves the rest onto the new database.
 */
#include "db/script.h"

#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "db/ddl.h"
#include "db/functions.h"
#include "db/schema.h"
#include "db/views.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace morvena::db {

namespace {
const QString kGo = QStringLiteral("GO");
const QString kPlaceholder = QStringLiteral("OTELADI");
}  // namespace

QString creationScriptText()
{
    // The script is always built for PostgreSQL, whatever engine the current company uses.
    const Engine e = Engine::PostgreSQL;
    QStringList batches;
    batches << QStringLiteral("CREATE DATABASE \"OTELADI\"") << QStringLiteral("USE OTELADI");
    const Schema& schema = Schema::instance();
    for (const Table& t : schema.tables())
        batches << createTableStatements(t, e);
    // Foreign keys come in a second pass after every table exists, so a key may point to a table
    // that the layout adds later.
    for (const Table& t : schema.tables())
        batches << foreignKeyStatements(t, e);
    batches << postgresLayoutFunctions();
    for (const ViewDef& v : viewDefinitions())
        batches << QStringLiteral("CREATE VIEW ") + ddlName(v.name, e) + QStringLiteral(" AS\n") + v.select;
    QString text = QStringLiteral("-- Creation script of a company database; OTELADI is the company code.\n");
    for (const QString& b : batches)
        text += b + QStringLiteral("\nGO\n");
    return text;
}

QString ensureCreationScriptFile(TFSDM& sdm)
{
    const QString path = sdm.installDir().folder(QStringLiteral("DB")) + QStringLiteral("/dbscript.sql");
    // An existing file is returned untouched, so the text is written only the first time and later
    // layout changes never reach that file.
    if (QFileInfo::exists(path))
        return path;
    // QSaveFile writes to a temporary file and only replaces the target on commit, so a failed
    // write leaves no half-written script behind.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw UserError(QStringLiteral("Oluşturma betiği yazılamadı: ") + path);
    f.write(creationScriptText().toUtf8());
    if (!f.commit())
        throw UserError(QStringLiteral("Oluşturma betiği yazılamadı: ") + path);
    return path;
}

int RunCreationScript(const QString& scriptPath, const QString& companyCode, const ConnectionParams& maintenance,
                      bool stopOnError)
{
    QFile f(scriptPath);
    if (!f.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("Betik dosyası açılamadı: ") + scriptPath);
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);

    Database master;
    master.open(maintenance);
    Database company;
    Database* target = &master;
    int run = 0;
    QStringList batch;
    while (!in.atEnd()) {
        QString line = in.readLine();
        // The placeholder is replaced on every line, so both CREATE DATABASE and USE end up naming
        // the company code.
        line.replace(kPlaceholder, companyCode);
        // Any line that begins with GO closes the batch gathered so far, and the GO line itself is
        // dropped.
        if (!line.startsWith(kGo)) {
            batch << line;
            continue;
        }
        // Comment lines before a statement belong to its batch.
        QStringList lines = batch;
        batch.clear();
        while (!lines.isEmpty() && (lines.front().trimmed().isEmpty() || lines.front().trimmed().startsWith(QLatin1String("--"))))
            lines.removeFirst();
        const QString sql = lines.join(u'\n').trimmed();
        if (sql.isEmpty())
            continue;
        // A USE batch opens a second connection with the maintenance settings and the named
        // database. For example, with company code F01 the line USE OTELADI becomes USE F01, and
        // every later batch runs on database F01.
        if (sql.startsWith(QLatin1String("USE "), Qt::CaseInsensitive)) {
            ConnectionParams p = maintenance;
            p.database = sql.mid(4).trimmed();
            company.open(p);
            target = &company;
            continue;
        }
        try {
            target->exec(sql);
            ++run;
        } catch (const SqlError&) {
            if (stopOnError)
                throw;
        }
    }
    return run;
}

}  // namespace morvena::db
