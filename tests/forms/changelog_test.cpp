// Log texts without a database: cuts and long lines.
#include "forms/changelog.h"

#include <gtest/gtest.h>

#include <QDateTime>

using namespace morvena;

TEST(ChangeLog, ChangeTextIsCutAndLongLinesLeftOut)
{
    // There are ten changed text fields and one memo of 1200 characters.
    std::vector<LoggedField> fields;
    for (int i = 0; i < 10; ++i)
        fields.push_back({QStringLiteral("ALAN%1").arg(i), FieldKind::Text, QStringLiteral("eski"), QStringLiteral("yeni")});
    fields.push_back({QStringLiteral("NOTLAR"), FieldKind::Memo, QString(), QString(1200, u'x')});
    ChangeLogEntry e;
    ASSERT_TRUE(buildPostLogEntry(fields, true, e));
    // The change summary is cut to exactly 100 characters, well before all ten fields fit.
    EXPECT_EQ(e.change.size(), 100);
    EXPECT_TRUE(e.change.startsWith(QStringLiteral("BP : ALAN0:eski->yeni / ALAN1:")));
    EXPECT_FALSE(e.content.contains(QStringLiteral("NOTLAR")));  // a line of 1000 characters or more
    // There is one CR-ended content line per text field; the memo's line is left out because of
    // its length.
    EXPECT_EQ(e.content.count(u'\r'), 10);
}

TEST(ChangeLog, ValuesAsText)
{
    EXPECT_EQ(logValueText(QVariant()), QString());
    // A time of midnight shows the date only, and any other time adds hh:mm:ss.
    EXPECT_EQ(logValueText(QDateTime(QDate(2024, 1, 2), QTime(0, 0))), QStringLiteral("02.01.2024"));
    EXPECT_EQ(logValueText(QDateTime(QDate(2024, 1, 2), QTime(9, 5, 1))), QStringLiteral("02.01.2024 09:05:01"));
    EXPECT_EQ(logValueText(1234.5), QStringLiteral("1234.5"));
    EXPECT_EQ(logValueText(qlonglong(7)), QStringLiteral("7"));
}

TEST(ChangeLog, UnchangedEditAndBlobs)
{
    std::vector<LoggedField> fields{
        {QStringLiteral("ADI"), FieldKind::Text, QStringLiteral("a"), QStringLiteral("a")},
        {QStringLiteral("FOTO"), FieldKind::Blob, QByteArray("1"), QByteArray("2")},
    };
    ChangeLogEntry e;
    // The text field is unchanged and the blob difference is ignored, so an edit finds nothing to
    // log.
    EXPECT_FALSE(buildPostLogEntry(fields, true, e));  // blobs do not count as changes
    // With false, the entry is built even though nothing changed, and it is marked EKLE.
    ASSERT_TRUE(buildPostLogEntry(fields, false, e));
    EXPECT_EQ(e.operation, QStringLiteral("EKLE"));
    EXPECT_FALSE(e.content.contains(QStringLiteral("FOTO")));
    const ChangeLogEntry d = buildDeleteLogEntry(fields);
    // Delete entries list the blob field, but with the placeholder text instead of its bytes.
    EXPECT_TRUE(d.content.contains(QStringLiteral("FOTO        : (BLOB)\r")));
}
