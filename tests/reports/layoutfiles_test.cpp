// The chooser's file operations: copies and retired files take the first
// free number, renames stay in their folder.
#include "core/sqlerror.h"
#include "reports/layoutfiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace morvena;
using namespace morvena::reports;

TEST(LayoutFiles, CopiesRetiresAndRenames)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bordro.fr3"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<morvena-layout/>");
    f.close();

    // Each copy takes the lowest "Kopya N" number not yet present beside the original, so the
    // second call finds "Kopya 1" taken and gets 2.
    EXPECT_EQ(copyLayoutFile(path), dir.filePath(QStringLiteral("Bordro.fr3 Kopya 1")));
    EXPECT_EQ(copyLayoutFile(path), dir.filePath(QStringLiteral("Bordro.fr3 Kopya 2")));

    // Retiring moves the file into a SIL subfolder and adds a " Sil-N" suffix; once the same name
    // is recreated and retired again, Sil-1 is already taken there, so it becomes Sil-2.
    EXPECT_EQ(retireLayoutFile(dir.filePath(QStringLiteral("Bordro.fr3 Kopya 1"))), dir.filePath(QStringLiteral("SIL/Bordro.fr3 Kopya 1 Sil-1")));
    ASSERT_TRUE(QFile::copy(path, dir.filePath(QStringLiteral("Bordro.fr3 Kopya 1"))));
    EXPECT_EQ(retireLayoutFile(dir.filePath(QStringLiteral("Bordro.fr3 Kopya 1"))), dir.filePath(QStringLiteral("SIL/Bordro.fr3 Kopya 1 Sil-2")));

    // A name from the user cannot leave the folder.
    const QString moved = renameLayoutFile(dir.filePath(QStringLiteral("Bordro.fr3 Kopya 2")), QStringLiteral("../../Maas.fr3"));
    // Whatever directory parts the new name carries, the result lands in the source's own folder.
    EXPECT_EQ(QFileInfo(moved).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_EQ(renameLayoutFile(moved, QStringLiteral("Maas.fr3")), dir.filePath(QStringLiteral("Maas.fr3")));
    // Renaming onto a name already in the folder throws UserError and leaves the source file where
    // it was.
    EXPECT_THROW(renameLayoutFile(path, QStringLiteral("Maas.fr3")), UserError);  // taken
    EXPECT_TRUE(QFile::exists(path));
}
