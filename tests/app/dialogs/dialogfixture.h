#pragma once

#include "support/modal.h"

// What the dialog tests share: a prompter that also picks files, real
// databases on the test server (its catalogue lists databases, not the
// schemas the other tests use), and a module whose location comes from
// "Database.Ini" the way the program finds it.
#include "core/inifile.h"
#include "core/sqlerror.h"
#include "db/hooks.h"
#include "db/layout.h"
#include "support/testdb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUuid>
#include <ostream>
#include <QWidget>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace morvena::test {

class FilePrompter : public ScriptedPrompter {
public:
    std::deque<QString> files;  // answers of the file dialogs; empty: cancelled
    QStringList fileFolders;
    QString chooseFile(const QString&, const QString& folder, const QString&) override
    {
        fileFolders << folder;
        if (files.empty())
            return {};
        QString f = files.front();
        files.pop_front();
        return f;
    }
};

inline void dropServerDatabase(const QString& name)
{
    try {
        Database master;
        master.open(TestDatabase::serverParams());
        master.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + name + QStringLiteral(" WITH (FORCE)"));
    } catch (const UserError&) {
        // The server is thrown away after the run anyway.
    }
}

// A database of its own on the test server, with the layout.
class ServerDatabase {
public:
    ServerDatabase() : name_(QStringLiteral("dlg_") + QUuid::createUuid().toString(QUuid::Id128).left(16))
    {
        Database master;
        master.open(TestDatabase::serverParams());
        master.exec(QStringLiteral("CREATE DATABASE ") + name_);
        Database d;
        d.open(params());
        db::ensureLayout(d);
    }
    ~ServerDatabase() { dropServerDatabase(name_); }
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;
    const QString& name() const { return name_; }
    ConnectionParams params() const { return TestDatabase::serverParams(name_); }

private:
    QString name_;
};

// "host:port" of the test server as typed on the location form.
inline QString typedServerName()
{
    const ConnectionParams p = TestDatabase::serverParams();
    return p.port > 0 ? p.host + u':' + QString::number(p.port) : p.host;
}

inline QString iniText(const QString& home)
{
    QFile f(QDir(home).filePath(QStringLiteral("Database.Ini")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

inline QString iniValue(const QString& home, const QString& section, const QString& key)
{
    IniFile ini(QDir(home).filePath(QStringLiteral("Database.Ini")));
    ini.load();
    return ini.value(section, key, QStringLiteral("<yok>"));
}

// Two companies to switch between, on each engine, and a module started
// from "Database.Ini" on the first: the files "DB/MORVENA.db" and
// "DB/SUBE2.db", or two databases of the test server.
class LocationTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        IniFile ini(QDir(home.path()).filePath(QStringLiteral("Database.Ini")));
        if (server()) {
            first = std::make_unique<ServerDatabase>();
            second = std::make_unique<ServerDatabase>();
            firstName = first->name();
            secondName = second->name();
            ini.setValue(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"), QStringLiteral("1"));
            ini.setValue(QStringLiteral("SQL Server Params"), QStringLiteral("Server Name"), typedServerName());
            ini.setValue(QStringLiteral("SQL Server Params"), QStringLiteral("Login Name"), TestDatabase::serverParams().user);
            ini.setValue(QStringLiteral("SQL Server Params"), QStringLiteral("Database Name"), firstName);
        } else {
            firstName = QStringLiteral("MORVENA.db");
            secondName = QStringLiteral("SUBE2.db");
            ini.setValue(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"), QStringLiteral("0"));
            Database d;
            ConnectionParams p;
            p.database = QDir(home.path()).filePath(QStringLiteral("DB/SUBE2.db"));
            d.open(p);
            db::ensureLayout(d);
        }
        ASSERT_TRUE(ini.save());
        sdm = std::make_unique<TFSDM>(InstallDir(home.path()), QStringList{}, &prompter);
        db::installSchemaHooks(*sdm);
        ASSERT_TRUE(sdm->create());
    }
    void TearDown() override
    {
        sdm.reset();
        second.reset();
        first.reset();
    }
    bool server() const { return GetParam() == Engine::PostgreSQL; }
    // A connection of the test's own to the second company.
    ConnectionParams secondParams() const
    {
        if (server())
            return second->params();
        ConnectionParams p;
        p.database = QDir(home.path()).filePath(QStringLiteral("DB/SUBE2.db"));
        return p;
    }
    // The database the module works on now, as the location names it.
    QString connectedName() const
    {
        const QString d = sdm->DB().params().database;
        return server() ? d : QFileInfo(d).fileName();
    }

    QTemporaryDir home;
    FilePrompter prompter;
    std::unique_ptr<ServerDatabase> first, second;
    QString firstName, secondName;
    std::unique_ptr<TFSDM> sdm;
};

}  // namespace morvena::test
