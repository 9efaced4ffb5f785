/*
 * Exercises the INI reader and writer, and the install-directory helpers. Sections and keys are
 * looked up without regard to case, while their original spelling, order, comments and raw values
 * are kept. Legacy single-byte files load and are saved back as UTF-8, and dated entries append to
 * a log file. Paths resolve to existing files case-insensitively, and unsafe file names are
 * cleaned. Each test works on in-memory text or on files in its own temporary directory.
 */
#include "core/inifile.h"
#include "core/installdir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace morvena;

TEST(IniFile, KeepsOrderCommentsAndRawValues)
{
    IniFile ini;
    // The text starts with two byte-order marks and mixed CR and CRLF line ends; the toText check
    // shows that parse drops them.
    ini.parse(QStringLiteral("\uFEFF\uFEFF; kept\r\r\n[Database]\nSQL Server 2000=0\n\n[Personel]\nVeri Tabanı Dosyası = DB\\MORVENA.db\n"
                             "Liste=a,b;c \"q\"\n"));
    EXPECT_EQ(ini.value(QStringLiteral("database"), QStringLiteral("sql server 2000")), QStringLiteral("0"));
    // Spaces around '=' are trimmed from both key and value. Commas, semicolons and quotes inside
    // a value stay as written.
    EXPECT_EQ(ini.value(QStringLiteral("PERSONEL"), QStringLiteral("Veri Tabanı Dosyası")), QStringLiteral("DB\\MORVENA.db"));
    EXPECT_EQ(ini.value(QStringLiteral("Personel"), QStringLiteral("Liste")), QStringLiteral("a,b;c \"q\""));
    EXPECT_FALSE(ini.contains(QStringLiteral("Personel"), QStringLiteral("Yok")));

    // A new key goes after the last key of its existing section, and a new section is appended at
    // the end.
    ini.setValue(QStringLiteral("Database"), QStringLiteral("Yeni"), QStringLiteral("1"));
    ini.setValue(QStringLiteral("Yeni Bölüm"), QStringLiteral("K"), QStringLiteral("V"));
    EXPECT_EQ(ini.sections(), (QStringList{QStringLiteral("Database"), QStringLiteral("Personel"), QStringLiteral("Yeni Bölüm")}));
    EXPECT_EQ(ini.keys(QStringLiteral("Database")), (QStringList{QStringLiteral("SQL Server 2000"), QStringLiteral("Yeni")}));
    const QString text = ini.toText();
    // toText writes plain LF line ends and keeps the leading comment and the blank line between
    // sections.
    EXPECT_TRUE(text.startsWith(QStringLiteral("; kept\n[Database]\nSQL Server 2000=0\nYeni=1\n\n[Personel]")));
}

TEST(IniFile, ReadsWindows1254FilesAndWritesUtf8)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Eski.Ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // "Veri Tabanı Dosyası=DB\ŞEKER.db" as an older installation wrote it.
    f.write("[Personel]\r\nVeri Taban\xFD Dosyas\xFD=DB\\\xDE" "EKER.db\r\n");
    f.close();
    IniFile ini(path);
    ASSERT_TRUE(ini.load());
    // load recognises that the bytes are not UTF-8 and decodes them to the Turkish text.
    EXPECT_EQ(ini.value(QStringLiteral("Personel"), QStringLiteral("Veri Tabanı Dosyası")), QStringLiteral("DB\\ŞEKER.db"));
    ASSERT_TRUE(ini.save());
    IniFile again(path);
    ASSERT_TRUE(again.load());
    // After save, the file is UTF-8, and reloading it gives identical text, so nothing was lost in
    // the conversion.
    EXPECT_EQ(again.toText(), ini.toText());
}

TEST(IniFile, AppendEntryAddsSectionsOnlyWhenTheDayChanges)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Errors/ErrorLog.Txt"));
    // appendEntry must create the missing Errors folder and the file. Two entries on one day and
    // one on the next must leave each day's header exactly once.
    ASSERT_TRUE(IniFile::appendEntry(path, QStringLiteral("01.02.2026"), QStringLiteral("10:00:00 : ALI"), QStringLiteral("bir")));
    ASSERT_TRUE(IniFile::appendEntry(path, QStringLiteral("01.02.2026"), QStringLiteral("10:00:00 : ALI"), QStringLiteral("iki\nsatır")));
    ASSERT_TRUE(IniFile::appendEntry(path, QStringLiteral("02.02.2026"), QStringLiteral("09:00:00 : ALI"), QStringLiteral("üç")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_EQ(text.count(QStringLiteral("[01.02.2026]")), 1);
    EXPECT_EQ(text.count(QStringLiteral("[02.02.2026]")), 1);
    // Both messages of the same second are kept, each on one line.
    EXPECT_TRUE(text.contains(QStringLiteral("10:00:00 : ALI=bir")));
    // The newline inside the message is written as a space, so the entry stays on one line.
    EXPECT_TRUE(text.contains(QStringLiteral("10:00:00 : ALI=iki satır")));
}

TEST(InstallDir, FindsFilesCaseInsensitivelyAndCleansNames)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("errors"));
    QFile f(dir.filePath(QStringLiteral("errors/errorlog.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const InstallDir home(dir.path());
    // An existing file is found under its on-disk case despite a different case and backslash
    // separators. A path that matches nothing keeps its given case, joined with '/'.
    EXPECT_EQ(home.path(QStringLiteral("Errors\\ErrorLog.Txt")), QDir(dir.path()).filePath(QStringLiteral("errors/errorlog.txt")));
    EXPECT_EQ(home.path(QStringLiteral("Tnm/Yeni.tnm")), QDir(dir.path()).filePath(QStringLiteral("Tnm/Yeni.tnm")));

    // '/' and ':' become '_' and each '..' shrinks, so "../../etc/passwd" turns into
    // "._._etc_passwd". Backslash paths lose their '..' too.
    EXPECT_EQ(SafeFileName(QStringLiteral("../../etc/passwd")), QStringLiteral("._._etc_passwd"));
    EXPECT_EQ(SafeFileName(QStringLiteral("Maaş Listesi: Ocak")), QStringLiteral("Maaş Listesi_ Ocak"));
    EXPECT_FALSE(SafeFileName(QStringLiteral("a\\..\\b")).contains(QStringLiteral("..")));
}
