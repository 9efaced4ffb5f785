// One table of an old company copied into the company we work on.
#include "app/dialogs/tftableal.h"
#include "oldcompany.h"

using namespace morvena;
using namespace morvena::test;

class TFTableAlTest : public OldCompanyTest {};

TEST_P(TFTableAlTest, CopiesTheChosenTable)
{
    const ConnectionParams old = makeOldCompany();
    {
        Database d;
        d.open(old);
        // EKSTRA exists only in the old company and is used later to check that a table missing
        // from the working company is refused.
        d.exec(QStringLiteral("CREATE TABLE EKSTRA (A INTEGER)"));
    }
    // A working-company department that the delete-first answer must remove before the copy.
    db().exec(QStringLiteral("INSERT INTO PDEPARTMAN (DEPKODU, DEPADI) VALUES ('ESKI', 'Silinecek')"));

    TFTableAl form(*sdm);
    form.show();
    auto* tables = form.findChild<QListWidget*>(QStringLiteral("LstTables"));
    auto* copy = form.findChild<QPushButton*>(QStringLiteral("BtnAktar"));
    ASSERT_TRUE(tables && copy);
    // Copying stays disabled until a table is chosen in the list.
    EXPECT_FALSE(copy->isEnabled());
    pickOldCompany(form, "LstDatabases");
    const auto departments = tables->findItems(QStringLiteral("PDEPARTMAN"), Qt::MatchExactly);
    ASSERT_EQ(departments.size(), 1);
    tables->setCurrentItem(departments.first());
    ASSERT_TRUE(copy->isEnabled());

    // When server() is true two questions are asked, otherwise one, so one Yes is queued for each
    // question expected below.
    files.answers = server() ? std::deque<Answer>{Answer::Yes, Answer::Yes} : std::deque<Answer>{Answer::Yes};
    QTest::mouseClick(copy, Qt::LeftButton);
    const QStringList asked = server() ? QStringList{QStringLiteral("Önce Eskileri Silinsin mi ? "),
                                                     QStringLiteral("Hedef Dosyadaki Veriler Önce Silinecek Onaylayınız ?")}
                                       : QStringList{QStringLiteral("Aktarılacak Dosyadaki varolan bilgiler silinsin mi?")};
    EXPECT_EQ(files.questions, asked);
    EXPECT_TRUE(files.errors.isEmpty()) << files.errors.join(u'\n').toStdString();
    // Three records are copied, and because 'ESKI' was deleted first the table holds exactly
    // three.
    EXPECT_EQ(files.infos.last(), QStringLiteral("PDEPARTMAN Tablosuna 3 Kayıt Aktarıldı."));
    EXPECT_EQ(count(QStringLiteral("PDEPARTMAN")), 3);
    EXPECT_EQ(count(QStringLiteral("PDEPARTMAN WHERE DEPKODU = 'ESKI'")), 0);

    // A table the company we work on does not have is refused.
    const auto extra = tables->findItems(QStringLiteral("EKSTRA"), Qt::MatchExactly);
    ASSERT_EQ(extra.size(), 1);
    tables->setCurrentItem(extra.first());
    // A No is queued, but the refusal comes as an error, no EKSTRA table is created and the
    // departments stay at three.
    files.answers = {Answer::No};
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(files.errors, QStringList{QStringLiteral("Çalışılan şirkette böyle bir tablo yok: EKSTRA")});
    EXPECT_FALSE(db().tableExists(QStringLiteral("EKSTRA")));
    EXPECT_EQ(count(QStringLiteral("PDEPARTMAN")), 3);
}

MORVENA_ON_BOTH_ENGINES(TFTableAlTest);
