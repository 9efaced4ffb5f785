// A desktop database file is checked before anything writes to it.
#include "core/database.h"
#include "core/dbfilecheck.h"
#include "core/sqlerror.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace morvena;

namespace {

// Returns the SHA-256 of a file's bytes, or an empty array when the file can't be opened.
// Comparing two digests proves that a check left the file untouched.
QByteArray digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A failed ASSERT here returns only from this helper, not from the calling test.
void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A real database of a few hundred pages.
QString realDatabase(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("gercek.db"));
    Database db;
    ConnectionParams p;
    p.database = path;
    // With write-ahead logging off, all data stays in the one file, so copying its bytes gives a
    // whole database.
    p.writeAheadLog = false;
    db.open(p);
    db.exec(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, ADI TEXT)"));
    db.exec(QStringLiteral("CREATE INDEX IX_T ON T (ADI)"));
    // 3000 rows of about 200 characters each, inserted in one transaction, spread the data over
    // many pages, so a cut copy is missing some of them.
    Transaction tx(db);
    for (int i = 0; i < 3000; ++i)
        db.exec(QStringLiteral("INSERT INTO T (ADI) VALUES (?)"),
                {QVariant(QString(200, QChar(char16_t(u'a' + i % 26))).append(QString::number(i)))});
    tx.commit();
    return path;
}

}  // namespace

TEST(DatabaseFileCheck, EachKindOfBadFileIsToldOnceAndLeftAlone)
{
    QTemporaryDir dir;
    const QString real = realDatabase(dir);
    QFile source(real);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray whole = source.readAll();

    // 5000 random bytes stand for a file that is not a database at all.
    QByteArray noise(5000, '\0');
    for (char& c : noise)
        c = char(QRandomGenerator::global()->bounded(256));
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* told;  // empty: the file passes
    };
    // The cut file keeps 60% of the bytes: its start looks like a database, but pages are missing.
    // An empty file passes, like a sound one.
    const Case cases[] = {
        {"rastgele.db", noise, " bir veritabanı dosyası değil."},
        {"metin.db", QByteArray("Merhaba, bu bir metin dosyasıdır.\n"), " bir veritabanı dosyası değil."},
        {"yarim.db", whole.left(whole.size() * 6 / 10), " bozuk: "},
        {"bos.db", QByteArray(), ""},
        {"saglam.db", whole, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        write(path, c.bytes);
        const QByteArray before = digest(path);
        QString told;
        try {
            checkDatabaseFile(path);
        } catch (const UserError& e) {
            told = e.message();
        }
        // When a message is expected, it must contain both the expected fragment and the file's
        // path; otherwise no UserError may be thrown at all.
        if (*c.told)
            EXPECT_TRUE(told.contains(QString::fromUtf8(c.told)) && told.contains(path)) << told.toStdString();
        else
            EXPECT_TRUE(told.isEmpty()) << told.toStdString();
        // Whatever the outcome, the check must not change a single byte of the file.
        EXPECT_EQ(digest(path), before);
    }
    // A file that does not exist yet passes the check.
    EXPECT_NO_THROW(checkDatabaseFile(dir.filePath(QStringLiteral("yok.db"))));  // made as new

    // A read-only database is not opened for work, even by an administrator.
    const QString readOnly = dir.filePath(QStringLiteral("salt.db"));
    write(readOnly, whole);
    // The copy is made readable by everyone but writable by no one, so the check must refuse it.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    try {
        checkDatabaseFile(readOnly);
        ADD_FAILURE() << "a read-only file passed";
    } catch (const UserError& e) {
        EXPECT_TRUE(e.message().endsWith(QStringLiteral(" salt okunur; bu dosyayla çalışılamaz."))) << e.message().toStdString();
    }
}
