// The log list and the message list: what they let a user see and change.
#include "app/admin/tflog.h"
#include "app/admin/tfmesaj.h"
#include "forms/tddset.h"
#include "forms/ui/filterrow.h"
#include "support/testdb.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

using namespace morvena;
using morvena::test::DbTest;

class AdminLogTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Two users give the sender-name lookup something to resolve: 'AYSE' is named 'Ayşe' and
        // 'S' is named 'Supervisor', so the message test can tell a match on the sender from a
        // match on any user.
        db().exec(QStringLiteral("INSERT INTO [USER] (KODU, ADI, YETKISI, YGRUBU, PERSONEL) VALUES ('S', 'Supervisor', 7, 0, 1), "
                                 "('AYSE', 'Ayşe', 3, 0, 1)"));
        // The message row inserted in the second test has ALAN = 'S', the user made current here.
        sdm->session().CurrentUserCode = QStringLiteral("S");
    }
    // Callers dereference the result at once, so every name passed must be an action the form has.
    static QAction* act(StdListForm& form, const char* name) { return form.action(QString::fromLatin1(name)); }
    template <typename W>
    static W* child(QWidget& form, const char* name)
    {
        // EXPECT_NE records the missing name as a failure but the null pointer is still returned,
        // so a caller that dereferences it stops the test there.
        W* w = form.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_P(AdminLogTest, TheLogIsReadOnlyYetEditShowsTheRowAndSqlRowsGoToTheDesigner)
{
    db().exec(QStringLiteral("INSERT INTO [LOG] (TARIH, SAAT, [TABLE], [USER], ISLEM, KAYITNO, DEGISIKLIK, ICERIK1) VALUES "
                             "('2024-05-03', '11:00:00', 'SQL', 'S(PC1)', 'SQL', '', 'x', 'UPDATE PSICIL SET ADI = \"X\"'), "
                             "('2024-05-02', '10:00:00', 'PSICIL', 'S (PC1)', 'YENILE', '7', 'ADI', 'ADI=Can')"));
    TFLog form(*sdm);
    form.show();
    TDDSet& ds = form.listDataset();
    ASSERT_EQ(ds.rowCount(), 2);
    // A zero mask allows no kind of update, and the add, delete and duplicate actions follow it by
    // staying disabled.
    EXPECT_EQ(ds.eAllowedUpdateKinds, 0);
    for (const char* name : {"actEkle", "actSil", "actCogalt"})
        EXPECT_FALSE(act(form, name)->isEnabled()) << name;

    // "Yenile" works, but only shows the row.
    ASSERT_TRUE(act(form, "actYenile")->isEnabled());
    act(form, "actYenile")->trigger();
    EXPECT_EQ(form.currentPage(), StdListForm::RecordPage);
    // The record page opens, but the dataset stays in Browse and the edits are read-only, so
    // nothing can be typed into the row.
    EXPECT_EQ(ds.state(), TDDSet::State::Browse);
    EXPECT_TRUE(child<QLineEdit>(form, "DBKULLANICI")->isReadOnly());
    EXPECT_TRUE(child<QPlainTextEdit>(form, "DBICERIK1")->isReadOnly());
    act(form, "actKapat")->trigger();
    EXPECT_EQ(form.currentPage(), StdListForm::ListPage);

    // The statement command is on the list's pop-up, disabled without the designer.
    form.seams().reportDesign = {};
    form.refreshCommands();
    QAction* send = act(form, "actSqlRapor");
    ASSERT_NE(send, nullptr);
    EXPECT_EQ(send->text(), QStringLiteral("SQL Rapor Tasarıma Gönder"));
    EXPECT_TRUE(form.popupMenu()->actions().contains(send));
    // The grid leaves its context menu to the form, so the menu it shows is popupMenu, the one
    // holding the statement command.
    EXPECT_EQ(form.listGrid()->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_FALSE(send->isEnabled());

    QStringList designed;
    form.seams().reportDesign = [&designed](const QString& sql) { designed << sql; };
    form.refreshCommands();
    ASSERT_TRUE(send->isEnabled());  // the first row is the newest: the logged statement
    send->trigger();
    EXPECT_EQ(designed, QStringList{QStringLiteral("UPDATE PSICIL SET ADI = 'X'")});
    // No refreshCommands call follows the move, so the action's enabled state follows the current
    // row by itself; the second row is the PSICIL change.
    form.goNext();
    EXPECT_FALSE(send->isEnabled());  // a row change has no statement
}

TEST_P(AdminLogTest, AReceivedMessageIsOnlyReadNeverRewritten)
{
    // OKUNDU 0 puts the row in the unread list that the form shows.
    db().exec(QStringLiteral("INSERT INTO MESAJ (TARIH, OKUNDU, MESAJ, GONDEREN, ALAN) VALUES (?, 0, 'Toplantı 10:00', 'AYSE', 'S')"),
              {QDateTime::currentDateTime()});
    TFMesaj form(*sdm);
    form.show();
    // The text is compared exactly, trailing blank included.
    EXPECT_EQ(act(form, "actEkle")->text(), QStringLiteral("&Ekle "));
    TDDSet& ds = form.listDataset();
    ASSERT_EQ(ds.rowCount(), 1);
    // The sender's name is looked up: it filters through the sender's code.
    QLineEdit* senderName = form.filterRow()->edit(QStringLiteral("GONDERENADI"));
    ASSERT_NE(senderName, nullptr);
    // "ayş" finds AYSE's row through the name 'Ayşe'; "Super" finds nothing even though
    // 'Supervisor' is a user, because only senders are searched. Return applies each filter.
    for (const auto& [typed, rows] : {std::pair{"ayş", 1}, {"Super", 0}}) {
        senderName->setText(QString::fromUtf8(typed));
        QTest::keyClick(senderName, Qt::Key_Return);
        EXPECT_EQ(ds.rowCount(), rows) << typed;
    }
    senderName->clear();
    // An empty filter and Return bring back the full list.
    QTest::keyClick(senderName, Qt::Key_Return);
    ASSERT_EQ(ds.rowCount(), 1);

    act(form, "actYenile")->trigger();
    EXPECT_EQ(form.currentPage(), StdListForm::RecordPage);
    // For a received message the save action is labelled "&Okudum" rather than saving edits.
    EXPECT_EQ(act(form, "actKaydet")->text(), QStringLiteral("&Okudum"));
    auto* to = child<QComboBox>(form, "DBALAN");
    auto* text = child<QPlainTextEdit>(form, "DBMESAJ");
    EXPECT_FALSE(to->isEnabled());
    EXPECT_TRUE(text->isReadOnly());
    QTest::keyClicks(text, QStringLiteral("degisti"));
    // The dataset refuses a new recipient and stays in Browse even after keys were typed into the
    // text.
    EXPECT_FALSE(ds.setValue(QStringLiteral("ALAN"), QStringLiteral("AYSE")));
    EXPECT_EQ(ds.state(), TDDSet::State::Browse);

    // A failing "&Okudum" leaves the row as unchangeable as before.
    test::addFaultTrigger(db(), QStringLiteral("mesaj_red"), QStringLiteral("MESAJ"), QStringLiteral("UPDATE"), QStringLiteral("1=1"));
    // The trigger fails every UPDATE on MESAJ (condition 1=1), so the save reports an error and
    // must not unlock the row.
    act(form, "actKaydet")->trigger();
    EXPECT_FALSE(prompter.errors.isEmpty());
    EXPECT_EQ(ds.state(), TDDSet::State::Browse);
    EXPECT_TRUE(text->isReadOnly());
    // PostgreSQL needs the table named in DROP TRIGGER; SQLite does not take it.
    db().exec(QStringLiteral("DROP TRIGGER mesaj_red") + (GetParam() == Engine::PostgreSQL ? QStringLiteral(" ON MESAJ") : QString()));

    act(form, "actKaydet")->trigger();
    // The row is marked read with its text unchanged, so the keys typed earlier never reached the
    // table.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM MESAJ WHERE OKUNDU = 1 AND MESAJ = 'Toplantı 10:00'")).toInt(), 1);
    EXPECT_EQ(ds.rowCount(), 0);  // it left the unread list

    // A new message is typed freely.
    act(form, "actEkle")->trigger();
    // A new row is not locked: recipient and text can be edited.
    EXPECT_TRUE(to->isEnabled());
    EXPECT_FALSE(text->isReadOnly());
}

// Instantiates the parameterised tests once per engine; GetParam() tells them apart, as at the
// trigger drop.
MORVENA_ON_BOTH_ENGINES(AdminLogTest);
