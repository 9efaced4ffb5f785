// The table dataset on both engines: SELECT composition, numbering,
// null-to-zero, branch, rights, change log, paging.
#include "core/sqlerror.h"
#include "fixture_tables.h"
#include "forms/tddset.h"
#include "support/testdb.h"

using namespace morvena;
using morvena::test::DbTest;

TEST(TDDSetCompose, SelectFromProperties)
{
    QTemporaryDir home;
    TFSDM sdm(InstallDir(home.path()), {});
    TDDSet ds(sdm);
    ds.eTableName = QStringLiteral("PSICIL");
    ds.eFilter = QStringLiteral("AKTIF=1");
    ds.eOrder = QStringLiteral("SICILNO");
    // A plain table name is bracketed, eFilter is wrapped once on its own and again in the outer
    // WHERE group, and eOrder follows ORDER BY; the doubled spaces belong to the expected text, so
    // any change to how the parts are joined breaks this check.
    EXPECT_EQ(ds.composeSelect(), QStringLiteral("SELECT  * FROM [PSICIL] WHERE ( (AKTIF=1) ) ORDER BY SICILNO "));

    // The leading and trailing spaces of eFilterUser are trimmed before it is wrapped, as the next
    // expected text shows "(TARIH >= ?)".
    ds.eFilterUser = QStringLiteral(" TARIH >= ? ");
    ds.eFilterSube = QStringLiteral("SUBEID IN (1,2)");
    ds.eColumns = QStringLiteral("SICILID, ADI");
    ds.eDistinct = true;
    ds.eTop = QStringLiteral("50");
    // The filters join with " AND " in the order eFilter, eFilterUser, eFilterSube; eDistinct and
    // eColumns replace the star, and eTop becomes a trailing LIMIT after the ORDER BY.
    EXPECT_EQ(ds.composeSelect(),
              QStringLiteral("SELECT DISTINCT SICILID, ADI FROM [PSICIL] WHERE ( (AKTIF=1)  AND  (TARIH >= ?)  AND  (SUBEID IN (1,2)) ) "
                             "ORDER BY SICILNO  LIMIT 50"));
    // With both flags, eFilter and eFilterSube leave the WHERE, and composeParams drops
    // eFilterParams with them, so the one remaining placeholder gets exactly the one user value
    // and the list of values still matches the list of placeholders.
    ds.eFilterOptions = foNotUseFilter | foNotUseSubeFilter;
    ds.eFilterUserParams = {QDate(2024, 1, 1)};
    ds.eFilterParams = {1};
    EXPECT_EQ(ds.composeSelect(),
              QStringLiteral("SELECT DISTINCT SICILID, ADI FROM [PSICIL] WHERE ( (TARIH >= ?) ) ORDER BY SICILNO  LIMIT 50"));
    EXPECT_EQ(ds.composeParams(), QVariantList{QDate(2024, 1, 1)});

    TDDSet joined(sdm);
    // A table name that holds a join is used as it stands, with no brackets, and no WHERE is added
    // when no filter is set.
    joined.eTableName = QStringLiteral("PSICIL S LEFT JOIN PDEPARTMAN D ON D.DEPKODU = S.DEPT");
    EXPECT_EQ(joined.composeSelect(), QStringLiteral("SELECT  * FROM PSICIL S LEFT JOIN PDEPARTMAN D ON D.DEPKODU = S.DEPT"));
}

// TableNameFind takes the word after FROM in commandText and upper-cases it, keeping any brackets;
// with no FROM it gives an empty string, and with such a commandText a set eTableName is returned.
TEST(TDDSetCompose, TableNameFind)
{
    QTemporaryDir home;
    TFSDM sdm(InstallDir(home.path()), {});
    TDDSet ds(sdm);
    ds.commandText = QStringLiteral("select * from [user] where kodu = 'A'");
    EXPECT_EQ(ds.TableNameFind(), QStringLiteral("[USER]"));
    ds.commandText = QStringLiteral("SELECT ADI FROM PSICIL");
    EXPECT_EQ(ds.TableNameFind(), QStringLiteral("PSICIL"));
    ds.commandText = QStringLiteral("SELECT 1");
    EXPECT_EQ(ds.TableNameFind(), QString());
    ds.eTableName = QStringLiteral("PBORDRO");
    EXPECT_EQ(ds.TableNameFind(), QStringLiteral("PBORDRO"));
}

class TDDSetTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, because the fixture tables are created through its db().
        DbTest::SetUp();
        morvena::test::createFixtureTables(db());
    }
    int logRows() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM [LOG]")).toInt(); }
    ResultSet lastLog()
    {
        // LOGID descending with LIMIT 1 gives the newest log row.
        return db().query(QStringLiteral("SELECT [USER], ISLEM, [TABLE], KAYITNO, DEGISIKLIK, ICERIK1, TARIH, SAAT FROM [LOG] "
                                         "ORDER BY LOGID DESC LIMIT 1"));
    }
    // Row i gets SICILID i, ADET i and the name "Kişi i", so the tests below can predict values
    // from the row number.
    void addPeople(int upTo)
    {
        for (int i = 1; i <= upTo; ++i)
            db().exec(QStringLiteral("INSERT INTO PSTEST (SICILID, ADI, ADET) VALUES (?, ?, ?)"), {i, QStringLiteral("Kişi %1").arg(i), i});
    }
    // The dataset is returned already open, ordered by SICILID, so the current row is the lowest
    // SICILID.
    std::unique_ptr<TDDSet> people()
    {
        auto ds = std::make_unique<TDDSet>(*sdm);
        ds->eTableName = QStringLiteral("PSTEST");
        ds->eOrder = QStringLiteral("SICILID");
        ds->open();
        return ds;
    }
};

TEST_P(TDDSetTest, CommandTextIsUsedUnchangedAndClearedOnClose)
{
    addPeople(3);
    TDDSet ds(*sdm);
    ds.eTableName = QStringLiteral("PSTEST");
    ds.eFilter = QStringLiteral("1 = 0");
    // A set commandText is used unchanged: eFilter "1 = 0" is ignored, and the bound 2 keeps ADET
    // 2 and 3, so there are two rows and the first is Kişi 2; the field name "adi" shows that
    // lookup ignores case.
    ds.commandText = QStringLiteral("SELECT ADI FROM PSTEST WHERE ADET >= ? ORDER BY ADET");
    ds.commandParams = {2};
    ds.open();
    ASSERT_EQ(ds.rowCount(), 2);
    EXPECT_EQ(ds.value(QStringLiteral("adi")).toString(), QStringLiteral("Kişi 2"));
    ds.close();
    EXPECT_TRUE(ds.commandText.isEmpty());
    // commandText was cleared on close, so the statement now comes from eTableName and eFilter,
    // and "1 = 0" matches no row.
    ds.open();  // composed from the properties now
    EXPECT_EQ(ds.rowCount(), 0);
    ds.close();
    // eNotClrCT keeps commandText through close.
    ds.eNotClrCT = true;
    ds.commandText = QStringLiteral("SELECT * FROM PSTEST");
    ds.open();
    ds.close();
    EXPECT_EQ(ds.commandText, QStringLiteral("SELECT * FROM PSTEST"));
}

TEST_P(TDDSetTest, NewRowsAreNumberedFromTheTableMaximum)
{
    // With 41 rows the next number is 42, and the counter row in SAYACLAR is left at 43, the
    // number after the one handed out.
    addPeople(41);
    auto ds = people();
    ASSERT_TRUE(ds->insert());
    EXPECT_EQ(ds->value(QStringLiteral("SICILID")).toInt(), 42);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE [TABLENAME] = 'PSTEST'")).toInt(), 43);
    ds->setValue(QStringLiteral("ADI"), QStringLiteral("Yeni"));
    ds->post();
    ASSERT_TRUE(ds->insert());
    EXPECT_EQ(ds->value(QStringLiteral("SICILID")).toInt(), 43);
    // Cancelling does not give 43 back, so the next insert gets 44, and the table ends with 41 + 2
    // = 43 rows.
    ds->cancel();  // a cancelled row keeps its number used
    ASSERT_TRUE(ds->insert());
    EXPECT_EQ(ds->value(QStringLiteral("SICILID")).toInt(), 44);
    ds->post();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PSTEST")).toInt(), 43);
}

TEST_P(TDDSetTest, NumberingFailureStopsTheInsert)
{
    // Without the counter table no number can be read.
    db().exec(QStringLiteral("DROP TABLE SAYACLAR"));
    auto ds = people();
    // insert returns false instead of throwing, stays in Browse, shows exactly one error whose
    // text begins with the fixed message, and adds no row.
    EXPECT_FALSE(ds->insert());
    EXPECT_EQ(ds->state(), TDDSet::State::Browse);
    ASSERT_EQ(prompter.errors.size(), 1);
    EXPECT_TRUE(prompter.errors[0].startsWith(QStringLiteral("Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım Yaptırınız.(")));
    EXPECT_EQ(ds->rowCount(), 0);
}

TEST_P(TDDSetTest, EmptyNumbersBecomeZeroButKeysStayEmpty)
{
    TDDSet ds(*sdm);
    ds.eTableName = QStringLiteral("PBTEST");
    ds.open();
    // Nothing is set before post: KAYITID is numbered as 1, SICILID stays null, and the numeric
    // ADET and TUTAR are written as 0 rather than null.
    ASSERT_TRUE(ds.insert());
    ds.post();
    const ResultSet r = db().query(QStringLiteral("SELECT KAYITID, SICILID, ADET, TUTAR FROM PBTEST"));
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, 0).toInt(), 1);
    EXPECT_TRUE(r.value(0, 1).isNull());
    EXPECT_EQ(r.value(0, 2).toInt(), 0);
    EXPECT_FALSE(r.value(0, 2).isNull());
    EXPECT_DOUBLE_EQ(r.value(0, 3).toDouble(), 0.0);
    EXPECT_FALSE(r.value(0, 3).isNull());

    // eNotSetNumFZero turns the zero filling off, so the second row, numbered 2, keeps ADET null.
    ds.eNotSetNumFZero = true;
    ASSERT_TRUE(ds.insert());
    ds.post();
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT ADET FROM PBTEST WHERE KAYITID = 2")).isNull());
}

TEST_P(TDDSetTest, BranchIsAssignedWhereRequired)
{
    // db().eSUBEID is the value copied into SUBEID; eSubeZorunlu is set after open and still takes
    // effect on the next insert.
    db().eSUBEID = QStringLiteral("3");
    auto ds = people();
    ds->eSubeZorunlu = true;
    ASSERT_TRUE(ds->insert());
    EXPECT_EQ(ds->value(QStringLiteral("SUBEID")).toInt(), 3);
    // Zero counts as empty here: post fills in 3 again, while a non-zero 5 set on edit is kept.
    ds->setValue(QStringLiteral("SUBEID"), 0);
    ds->post();  // a zero branch is filled again on post
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SUBEID FROM PSTEST")).toInt(), 3);
    ds->edit();
    ds->setValue(QStringLiteral("SUBEID"), 5);
    ds->post();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SUBEID FROM PSTEST")).toInt(), 5);
}

TEST_P(TDDSetTest, RightsRefuseSilently)
{
    addPeople(2);
    auto ds = people();
    // ukModify alone refuses insert and remove; each returns false and the two rows stay.
    ds->eAllowedUpdateKinds = ukModify;
    EXPECT_FALSE(ds->insert());
    EXPECT_FALSE(ds->remove());
    EXPECT_EQ(ds->rowCount(), 2);
    // Without ukModify both edit and setValue return false and the state stays Browse; no message
    // box is shown for any refusal, while remove now succeeds.
    ds->eAllowedUpdateKinds = ukInsert | ukDelete;
    EXPECT_FALSE(ds->edit());
    EXPECT_FALSE(ds->setValue(QStringLiteral("ADI"), QStringLiteral("x")));
    EXPECT_EQ(ds->state(), TDDSet::State::Browse);
    EXPECT_EQ(prompter.boxCount(), 0);
    EXPECT_TRUE(ds->remove());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PSTEST")).toInt(), 1);
}

TEST_P(TDDSetTest, ChangeLogOnPost)
{
    // The log keeps only the first 15 characters of the user code: "ALI (PC01-UZUN-" is exactly
    // 15.
    db().eUserCode = QStringLiteral("ALI (PC01-UZUN-BILGISAYAR)");
    auto ds = people();
    ASSERT_TRUE(ds->insert());
    ds->setValue(QStringLiteral("ADI"), QStringLiteral("O'Neil"));
    ds->setValue(QStringLiteral("SIFRESI"), QStringLiteral("GIZLI1"));
    ds->setValue(QStringLiteral("SIFREHASH"), QStringLiteral("$argon2id$gizli"));
    ds->setValue(QStringLiteral("TARIH"), QDate(2024, 3, 5));
    // An insert logs ISLEM "EKLE" with the new number 1 in KAYITNO and "BP : " with no field list;
    // ICERIK1 has one line per field, the name padded to 12 characters, dates as dd.MM.yyyy,
    // SIFREHASH as stars and SIFRESI left out entirely; the log TARIH is today.
    ds->post();
    ASSERT_EQ(logRows(), 1);
    ResultSet r = lastLog();
    EXPECT_EQ(r.value(0, QStringLiteral("USER")).toString(), QStringLiteral("ALI (PC01-UZUN-"));
    EXPECT_EQ(r.value(0, QStringLiteral("ISLEM")).toString(), QStringLiteral("EKLE"));
    EXPECT_EQ(r.value(0, QStringLiteral("TABLE")).toString(), QStringLiteral("PSTEST"));
    EXPECT_EQ(r.value(0, QStringLiteral("KAYITNO")).toString(), QStringLiteral("1"));
    EXPECT_EQ(r.value(0, QStringLiteral("DEGISIKLIK")).toString(), QStringLiteral("BP : "));
    const QString content = r.value(0, QStringLiteral("ICERIK1")).toString();
    EXPECT_TRUE(content.contains(QStringLiteral("ADI         : O'Neil\r")));
    EXPECT_TRUE(content.contains(QStringLiteral("TARIH       : 05.03.2024\r")));
    EXPECT_TRUE(content.contains(QStringLiteral("SIFREHASH   : ***\r")));
    EXPECT_FALSE(content.contains(QStringLiteral("SIFRESI ")));
    EXPECT_FALSE(content.contains(QStringLiteral("GIZLI1")));
    EXPECT_FALSE(content.contains(QStringLiteral("argon2id")));
    EXPECT_EQ(valueFromDb(r.value(0, QStringLiteral("TARIH")), FieldKind::DateTime).toDateTime().date(), QDate::currentDate());

    // Posting an unchanged row writes nothing.
    ASSERT_TRUE(ds->edit());
    // No field changed, so no log row is added.
    ds->post();
    EXPECT_EQ(logRows(), 1);

    // One changed field: one row naming only that field.
    ds->edit();
    // Only ADI changed: ISLEM "YENILE", DEGISIKLIK "ADI:O'Neil->Veli / ", and in ICERIK1 the old
    // value, a tab, "--> " and the new value.
    ds->setValue(QStringLiteral("ADI"), QStringLiteral("Veli"));
    ds->post();
    ASSERT_EQ(logRows(), 2);
    r = lastLog();
    EXPECT_EQ(r.value(0, QStringLiteral("ISLEM")).toString(), QStringLiteral("YENILE"));
    EXPECT_EQ(r.value(0, QStringLiteral("DEGISIKLIK")).toString(), QStringLiteral("BP : ADI:O'Neil->Veli / "));
    EXPECT_TRUE(r.value(0, QStringLiteral("ICERIK1")).toString().contains(QStringLiteral("ADI         : O'Neil\t--> Veli\r")));

    // A changed secret shows only stars, the clear password column nothing.
    ds->edit();
    // The SIFRESI change leaves no trace; SIFREHASH is listed with stars on both sides of the
    // arrow.
    ds->setValue(QStringLiteral("SIFRESI"), QStringLiteral("GIZLI2"));
    ds->setValue(QStringLiteral("SIFREHASH"), QStringLiteral("$argon2id$yeni"));
    ds->post();
    r = lastLog();
    EXPECT_EQ(r.value(0, QStringLiteral("DEGISIKLIK")).toString(), QStringLiteral("BP : SIFREHASH:***->*** / "));
    EXPECT_FALSE(r.value(0, QStringLiteral("ICERIK1")).toString().contains(QStringLiteral("GIZLI")));
}

TEST_P(TDDSetTest, ChangeLogOnDeleteAndSwitchedOff)
{
    addPeople(2);
    db().exec(QStringLiteral("UPDATE PSTEST SET SIFRESI = 'GIZLI'"));
    auto ds = people();
    // No user code: no log at all.
    ds->edit();
    ds->setValue(QStringLiteral("ADI"), QStringLiteral("x"));
    ds->post();
    ds->remove();
    EXPECT_EQ(logRows(), 0);

    db().eUserCode = QStringLiteral("ALI (PC01)");
    // This remove deletes SICILID 2 and logs ISLEM "SIL", DEGISIKLIK "BD" and the whole row in
    // ICERIK1; on delete SIFRESI does appear, but only as stars.
    ASSERT_TRUE(ds->remove());
    ASSERT_EQ(logRows(), 1);
    const ResultSet r = lastLog();
    EXPECT_EQ(r.value(0, QStringLiteral("ISLEM")).toString(), QStringLiteral("SIL"));
    EXPECT_EQ(r.value(0, QStringLiteral("DEGISIKLIK")).toString(), QStringLiteral("BD"));
    EXPECT_EQ(r.value(0, QStringLiteral("KAYITNO")).toString(), QStringLiteral("2"));
    const QString content = r.value(0, QStringLiteral("ICERIK1")).toString();
    EXPECT_TRUE(content.startsWith(QStringLiteral("SICILID     : 2\rADI         : Kişi 2\r")));
    EXPECT_TRUE(content.contains(QStringLiteral("SIFRESI     : ***\r")));
    EXPECT_FALSE(content.contains(QStringLiteral("GIZLI")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PSTEST")).toInt(), 0);
}

TEST_P(TDDSetTest, AFailedPostKeepsTheEditAndLogsNothing)
{
    addPeople(1);
    db().eUserCode = QStringLiteral("ALI");
    auto ds = people();
    ds->edit();
    ds->setValue(QStringLiteral("ADI"), QStringLiteral("Başka"));
    // The row vanishes under the open dataset, so the update reaches no row.
    db().exec(QStringLiteral("DELETE FROM PSTEST"));  // another workstation deleted it
    // post throws UserError and keeps the Edit state and the edited value, and no log row is
    // written.
    EXPECT_THROW(ds->post(), UserError);
    EXPECT_EQ(ds->state(), TDDSet::State::Edit);
    EXPECT_EQ(ds->value(QStringLiteral("ADI")).toString(), QStringLiteral("Başka"));
    EXPECT_EQ(logRows(), 0);
    // A form's before-post check stops the post the same way.
    ds->cancel();
    // A throwing beforePost stops the insert's post the same way, leaving the state Insert.
    ds->beforePost = [](TDDSet&) { throw UserError(QStringLiteral("Adı boş olamaz")); };
    ASSERT_TRUE(ds->insert());
    EXPECT_THROW(ds->post(), UserError);
    EXPECT_EQ(ds->state(), TDDSet::State::Insert);
}

TEST_P(TDDSetTest, IdentityKeysComeBackAndKeylessTablesStillUpdate)
{
    TDDSet cfg(*sdm);
    cfg.eTableName = QStringLiteral("CONFIG");
    cfg.open();
    ASSERT_TRUE(cfg.insert());
    cfg.setValue(QStringLiteral("SECTIONSTR"), QStringLiteral("S'1"));
    cfg.post();
    // After post, the engine-generated CONFIGID is read back into the dataset, and the bound value
    // with a quote finds the same row.
    EXPECT_GT(cfg.value(QStringLiteral("CONFIGID")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT CONFIGID FROM CONFIG WHERE SECTIONSTR = ?"), {QStringLiteral("S'1")}).toInt(),
              cfg.value(QStringLiteral("CONFIGID")).toInt());

    // LANG has no key of its own, so the update and the delete must still reach only the current
    // row.
    db().exec(QStringLiteral("INSERT INTO LANG (LANG, SENTENCE, TRANSLATION) VALUES ('ENGLISH', 'Evet', 'Evet'), ('ENGLISH', 'Hayır', 'Hayır')"));
    TDDSet lang(*sdm);
    lang.eTableName = QStringLiteral("LANG");
    lang.eOrder = QStringLiteral("SENTENCE");
    lang.open();
    ASSERT_EQ(lang.rowCount(), 2);
    // Ordered by SENTENCE, "Evet" is first; only its TRANSLATION changes and "Hayır" keeps its
    // own.
    lang.edit();
    lang.setValue(QStringLiteral("TRANSLATION"), QStringLiteral("Yes"));
    lang.post();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TRANSLATION FROM LANG WHERE SENTENCE = 'Evet'")).toString(), QStringLiteral("Yes"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TRANSLATION FROM LANG WHERE SENTENCE = 'Hayır'")).toString(), QStringLiteral("Hayır"));
    lang.next();
    // next moves to "Hayır", and the remove deletes only that row, leaving one.
    ASSERT_TRUE(lang.remove());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM LANG")).toInt(), 1);
}

TEST_P(TDDSetTest, RowsAreReadInPages)
{
    {
        // One transaction keeps the 1000 inserts together.
        Transaction tx(db());
        addPeople(1000);
        tx.commit();
    }
    // A statement of the caller's is read forward (keyed reading has its own tests).
    TDDSet ds(*sdm);
    ds.setPageSize(100);
    ds.commandText = QStringLiteral("SELECT * FROM PSTEST ORDER BY SICILID");
    ds.open();
    // Only the first page of 100 rows is held, and canFetchMore reports that more remain.
    EXPECT_EQ(ds.rowCount(), 100);
    EXPECT_TRUE(ds.canFetchMore());
    // Index 99 is the last row of the first page, counting from zero.
    ASSERT_TRUE(ds.moveTo(99));
    ds.next();  // crossing the page reads the next one
    EXPECT_EQ(ds.value(QStringLiteral("SICILID")).toInt(), 101);
    EXPECT_EQ(ds.rowCount(), 200);
    // last reads every remaining page, so 1000 rows are held and canFetchMore turns false.
    ds.last();
    EXPECT_EQ(ds.rowCount(), 1000);
    EXPECT_FALSE(ds.canFetchMore());
    EXPECT_EQ(ds.value(QStringLiteral("SICILID")).toInt(), 1000);
    // Moving past the last row sets eof.
    ds.next();
    EXPECT_TRUE(ds.eof());
    int n = 0;
    for (ds.first(); !ds.eof(); ds.next())
        ++n;
    EXPECT_EQ(n, 1000);
}

TEST_P(TDDSetTest, BoundFiltersOnlyFilter)
{
    addPeople(3);
    // The stored name is text that would change the meaning of a statement if pasted into it.
    db().exec(QStringLiteral("UPDATE PSTEST SET ADI = ? WHERE SICILID = 2"), {QStringLiteral("x' OR '1'='1")});
    TDDSet ds(*sdm);
    ds.eTableName = QStringLiteral("PSTEST");
    ds.eFilter = QStringLiteral("ADI = ?");
    ds.eFilterParams = {QStringLiteral("x' OR '1'='1")};
    ds.open();
    // Bound through eFilterParams, the text matches as a plain value: exactly row 2.
    ASSERT_EQ(ds.rowCount(), 1);
    EXPECT_EQ(ds.value(QStringLiteral("SICILID")).toInt(), 2);
    ds.eFilterParams = {QStringLiteral("'; DELETE FROM PSTEST; --")};
    // reopen binds the new eFilterParams; the value matches no row and the table keeps its three
    // rows.
    ds.reopen();
    EXPECT_EQ(ds.rowCount(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PSTEST")).toInt(), 3);
}

// Every TEST_P of this fixture runs once per engine.
MORVENA_ON_BOTH_ENGINES(TDDSetTest);
