// Internal messages: sending to one user or to every row of the user table,
// the unread and the full list, marking as read.
#include "core/messages.h"
#include "core/sqlerror.h"
#include "support/testdb.h"

using namespace morvena;
using morvena::test::DbTest;

class MessagesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The sender, a user and a group row (groups are rows of the same table).
        db().exec(QStringLiteral("INSERT INTO [USER] (KODU, YGRUBU) VALUES ('S', 0), ('ALI', 0), ('MUH', 1)"));
        sdm->session().CurrentUserCode = QStringLiteral("S");
    }
    QStringList listed(const QString& user, bool showRead)
    {
        // The condition comes with its own bound parameters, so the user code never enters the SQL
        // text.
        const BoundCondition c = MessageListCondition(user, showRead);
        const ResultSet r = db().query(QStringLiteral("SELECT MESAJ FROM MESAJ WHERE ") + c.text
                                           + QStringLiteral(" ORDER BY ID"),
                                       c.params);
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, 0).toString();
        return out;
    }
};

TEST_P(MessagesTest, EverybodyMeansEveryUserRowWithGroupsAndSender)
{
    // The return value is the number of rows written, here 3 for the three USER rows, and the text
    // is stored trimmed.
    EXPECT_EQ(SendToEverybody(*sdm, QStringLiteral("  Toplantı saat 14:00  \n")), 3);

    const ResultSet r = db().query(QStringLiteral("SELECT ALAN, GONDEREN, OKUNDU, MESAJ, TARIH FROM MESAJ ORDER BY ALAN"));
    ASSERT_EQ(r.rowCount(), 3);
    const QStringList recipients = {QStringLiteral("ALI"), QStringLiteral("MUH"), QStringLiteral("S")};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.value(i, QStringLiteral("ALAN")).toString(), recipients[i]);
        EXPECT_EQ(r.value(i, QStringLiteral("GONDEREN")).toString(), QStringLiteral("S"));
        EXPECT_EQ(r.value(i, QStringLiteral("OKUNDU")).toInt(), 0);
        EXPECT_EQ(r.value(i, QStringLiteral("MESAJ")).toString(), QStringLiteral("Toplantı saat 14:00"));
        EXPECT_FALSE(r.value(i, QStringLiteral("TARIH")).isNull());
    }
    // The group row MUH receives its own unread copy.
    EXPECT_EQ(UnreadMessageCount(*sdm, QStringLiteral("MUH")), 1);
}

TEST_P(MessagesTest, TheUnreadListLeavesOutReadMessages)
{
    SendMessage(*sdm, QStringLiteral("ALI"), QStringLiteral("bir"));
    SendMessage(*sdm, QStringLiteral("ALI"), QStringLiteral(" iki "));
    SendMessage(*sdm, QStringLiteral("MUH"), QStringLiteral("üç"));
    // The lowest ID is the first message sent, "bir".
    const int first = db().scalar(QStringLiteral("SELECT MIN(ID) FROM MESAJ")).toInt();
    MarkMessageRead(*sdm, first);

    EXPECT_EQ(listed(QStringLiteral("ALI"), false), QStringList{QStringLiteral("iki")});
    // With read messages shown, "bir" is back, and " iki " was stored trimmed.
    EXPECT_EQ(listed(QStringLiteral("ALI"), true), (QStringList{QStringLiteral("bir"), QStringLiteral("iki")}));
    EXPECT_EQ(UnreadMessageCount(*sdm, QStringLiteral("ALI")), 1);
    // A user code with a quote is a value like any other.
    EXPECT_TRUE(listed(QStringLiteral("AL'I"), true).isEmpty());
}

TEST_P(MessagesTest, AMessageWithoutRecipientIsRefused)
{
    try {
        // A recipient made only of spaces counts as none, and the send throws UserError.
        SendMessage(*sdm, QStringLiteral("  "), QStringLiteral("kime?"));
        FAIL() << "sent without recipient";
    } catch (const UserError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Lütfen Mesajı ALacak Olanın Adını Giriniz."));
    }
    // Nothing was inserted before the refusal.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM MESAJ")).toInt(), 0);
}

MORVENA_ON_BOTH_ENGINES(MessagesTest);
