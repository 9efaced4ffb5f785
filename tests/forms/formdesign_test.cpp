// The design record of a list form, its labels and required fields, and the
// operations on the current record.
#include "core/sqlerror.h"
#include "fixture_tables.h"
#include "forms/formdesign.h"
#include "forms/recordops.h"
#include "forms/tddset.h"
#include "support/testdb.h"

#include <QFileInfo>

using namespace morvena;
using morvena::test::DbTest;

class FormDesignTest : public DbTest {};

TEST_P(FormDesignTest, TheRowIsMadeOnceAndReadAfterwards)
{
    // FormDefaults hold the designed values. They are used when the FORMLAR row for the form is
    // made on the first read.
    FormDefaults f;
    f.formName = QStringLiteral("FPSicil");
    f.caption = QStringLiteral("Sicil Kartları");
    f.tableName = QStringLiteral("PSICIL");
    // The filter is 200 characters long and is stored as 150.
    f.filter = QString(200, u'x');
    f.dateBarCaption = QStringLiteral("ISEGIRIS");
    FormDesign d = readFormDesign(*sdm, f);
    EXPECT_EQ(d.listTitle, QStringLiteral("Sicil Kartları"));
    // Without a stored value, maxRows is 1000.
    EXPECT_EQ(d.maxRows, 1000);
    EXPECT_EQ(d.dateColumn, QStringLiteral("ISEGIRIS"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT LENGTH(EFILTER) FROM FORMLAR WHERE FORMADI = 'FPSicil'")).toInt(), 150);
    // A later change of the designed caption does not change the stored titles.
    db().exec(QStringLiteral("UPDATE FORMLAR SET LBASLIK = 'Personel', WSTATE = 2, ZORUNLUALAN = 'KODU,ADI,', TABS = ? "
                             "WHERE FORMADI = 'FPSicil'"),
              {QStringLiteral("A\r\nB")});
    f.caption = QStringLiteral("Başka");
    // The second read finds the row, so the new caption "Başka" is ignored and there is still one
    // row.
    d = readFormDesign(*sdm, f);
    EXPECT_EQ(d.listTitle, QStringLiteral("Personel"));
    EXPECT_TRUE(d.maximised);
    EXPECT_EQ(d.tabs, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM FORMLAR")).toInt(), 1);

    // Saving LAdi twice keeps only the last text. Values with ';' or a quote are stored unchanged.
    saveLabel(*sdm, QStringLiteral("FPSicil"), QStringLiteral("LAdi"), QStringLiteral("Adı; Soyadı"));
    saveLabel(*sdm, QStringLiteral("FPSicil"), QStringLiteral("LKod"), QStringLiteral("O'Kod"));
    saveLabel(*sdm, QStringLiteral("FPSicil"), QStringLiteral("LAdi"), QStringLiteral("İsim"));
    d = readFormDesign(*sdm, f);
    EXPECT_EQ(d.labels.value(QStringLiteral("LAdi")), QStringLiteral("İsim"));
    EXPECT_EQ(d.labels.value(QStringLiteral("LKod")), QStringLiteral("O'Kod"));
    EXPECT_EQ(d.labels.size(), 2);

    // Once the row is deleted, the next read makes it again from the defaults, so the title
    // follows the current caption.
    deleteFormDesign(*sdm, QStringLiteral("FPSicil"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM FORMLAR")).toInt(), 0);
    EXPECT_EQ(readFormDesign(*sdm, f).listTitle, QStringLiteral("Başka"));

    sdm->session().CurrentUserCode = QStringLiteral("AYSE");
    // The grid layout file lies in Tnm/<user code>/ and is named after the form plus "2.tnm".
    // Asking for the path also creates its folder.
    const QString layout = gridLayoutPath(*sdm, QStringLiteral("FPSicil"));
    EXPECT_TRUE(layout.endsWith(QStringLiteral("Tnm/AYSE/FPSicil2.tnm")));
    EXPECT_TRUE(QFileInfo(layout).dir().exists());
}

TEST_P(FormDesignTest, CloneLeavesTheNumbersAndDeleteNamesTheReferencingTable)
{
    db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI, UNVAN) VALUES (1, 'ACME', 'Acme A.Ş.')"));
    db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, ADI, FIRMA) VALUES (7, '007', 'Ali', 1)"));
    // The PBORDRO row points at card 7, so deleting that card must fail.
    db().exec(QStringLiteral("INSERT INTO PBORDRO (BORDROID, SICILID, YIL, AY) VALUES (1, 7, 2024, 1)"));

    TDDSet ds(*sdm);
    ds.eTableName = QStringLiteral("PSICIL");
    ds.open();
    // Cloning puts the dataset into Insert with the current row's values copied.
    cloneCurrentRow(ds);
    EXPECT_EQ(ds.state(), TDDSet::State::Insert);
    EXPECT_TRUE(ds.value(QStringLiteral("ADI")).toString() == u"Ali");
    EXPECT_EQ(ds.value(QStringLiteral("FIRMA")).toInt(), 1);
    // The first field holds "ID": it is numbered again, not copied.
    EXPECT_NE(ds.value(QStringLiteral("SICILID")).toInt(), 7);
    ds.cancel();

    ds.first();
    try {
        // remove throws SqlError, and deleteErrorMessage turns it into a message naming PBORDRO as
        // the related table.
        ds.remove();
        FAIL() << "a referenced card was deleted";
    } catch (const SqlError& e) {
        EXPECT_EQ(deleteErrorMessage(ds, e),
                  QStringLiteral("Silinen kayıtla ilişkili kayıtlar olduğu için kayıt silinemiyor! İlişkili tablo: PBORDRO"));
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PSICIL")).toInt(), 1);
    // The question for deleting several rows puts the count first, here 3.
    EXPECT_EQ(deleteQuestion(3), QStringLiteral("3 Adet Seçili Kayıt Silinecektir. Emin misiniz ? "));
}

MORVENA_ON_BOTH_ENGINES(FormDesignTest);
