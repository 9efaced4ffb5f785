// Shipped definitions and layouts reach the installation folder once and
// never replace a user's own file.
#include "core/installdir.h"
#include "reports/defaults.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace morvena;

TEST(ReportDefaults, CopiedWhenMissingNeverOverAUsersFile)
{
    const QStringList shipped = reports::shippedReportFiles();
    ASSERT_TRUE(shipped.contains(QStringLiteral("Rpr/HRFL.RPR")));
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("rpr")));
    {
        QFile own(dir.filePath(QStringLiteral("rpr/hrfl.rpr")));  // the user's, in another case
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("SELECT 1\r\n0\r\n{[A]}\r\n");
    }
    const InstallDir home(dir.path());
    const QStringList copied = reports::installDefaultReports(home);
    EXPECT_FALSE(copied.contains(QStringLiteral("Rpr/HRFL.RPR")));
    EXPECT_EQ(copied.size(), shipped.size() - 1);
    QFile own(dir.filePath(QStringLiteral("rpr/hrfl.rpr")));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("SELECT 1\r\n0\r\n{[A]}\r\n"));
    EXPECT_TRUE(reports::installDefaultReports(home).isEmpty());  // the second start copies nothing
}
