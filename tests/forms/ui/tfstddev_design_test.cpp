// What the banded list keeps of its design: the FORMLAR row, label
// renames, the column layout file, and the reset of both; on both engines.
#include "listformfixture.h"

#include "forms/ui/gridlayoutfile.h"
#include "forms/ui/listgrid.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>

using namespace morvena;
using namespace morvena::test;

class TFStdDevDesignTest : public ListFormTest {
protected:
    QVariant formRow(const char* column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM FORMLAR WHERE FORMADI = 'FDENEME'").arg(QLatin1String(column)));
    }
};

TEST_P(TFStdDevDesignTest, FirstOpenWritesTheDesignRecordLaterOpensReadIt)
{
    {
        // The form lives in its own block so that it is destroyed before the stored row is changed
        // and a second form is opened.
        DenemeForm form(*sdm);
        form.resize(640, 480);
        form.show();
        // On the first opening the FORMLAR row is written from the form as designed: caption and
        // title, a row limit of 1000, table LFTEST and an order by the key.
        EXPECT_EQ(formRow("CAPTION").toString(), QStringLiteral("Deneme Listesi"));
        EXPECT_EQ(formRow("LBASLIK").toString(), QStringLiteral("Deneme Listesi"));
        EXPECT_EQ(formRow("MAXKAYIT").toInt(), 1000);
        EXPECT_EQ(formRow("ETABLENAME").toString(), QStringLiteral("LFTEST"));
        EXPECT_EQ(formRow("EORDER").toString(), QStringLiteral("[KAYITID]"));
        // WIDTH records the 640 that resize set before show.
        EXPECT_EQ(formRow("WIDTH").toInt(), 640);
        EXPECT_EQ(child<QLabel>(form, QStringLiteral("mnuFormCaption"))->text(), QStringLiteral("Deneme Listesi"));
    }
    // The stored row wins over the form as designed; a width of 100 or
    // less leaves the designed width (here wider than the columns need).
    db().exec(QStringLiteral("UPDATE FORMLAR SET LBASLIK = 'Kayıtlar', KBASLIK = 'Kayıt', MAXKAYIT = 3, WIDTH = 90, HEIGHT = 500 "
                             "WHERE FORMADI = 'FDENEME'"));
    // The second opening reads back title Kayıtlar, record title Kayıt, limit 3, width 90 and
    // height 500 from the row.
    DenemeForm form(*sdm);
    form.resize(780, 300);
    form.show();
    EXPECT_EQ(child<QLabel>(form, QStringLiteral("mnuFormCaption"))->text(), QStringLiteral("Kayıtlar"));
    // The stored width of 90 is not above 100, so the 780 from resize stays; the stored height of
    // 500 replaces the 300 from resize.
    EXPECT_EQ(form.width(), 780);
    EXPECT_EQ(form.height(), 500);
    // MAXKAYIT = 3 leaves only the first three keys, and LCount says only the first 3 are listed
    // and suggests filtering with % to see all of them.
    EXPECT_EQ(ids(form), (QList<int>{1, 2, 3}));
    EXPECT_EQ(child<QLabel>(form, QStringLiteral("LCount"))->text(),
              QStringLiteral("İlk 3 Kayıt ... Hepsi İçin % İle Filitreleyiniz... "));
    // actYenile opens the current row on the record page, and the caption there comes from
    // KBASLIK.
    trigger(form, "actYenile");
    EXPECT_EQ(child<QLabel>(form, QStringLiteral("mnuFormCaption"))->text(), QStringLiteral("Kayıt"));
    // The second opening read the existing row instead of adding another one.
    EXPECT_EQ(count(QStringLiteral("FORMLAR")), 1);
}

// A double click on a label asks for a new text through the prompter, and the rename is stored in
// ETIKETLER as NAME=text; so that later openings apply it.
TEST_P(TFStdDevDesignTest, DoubleClickRenamesALabelForGood)
{
    {
        DenemeForm form(*sdm);
        form.show();
        // The record page is opened first so that its labels are on screen for the double click.
        trigger(form, "actYenile");
        auto* label = child<QLabel>(form, QStringLiteral("LADI"));
        // The test prompter returns its queued texts in order; this is the single answer for the
        // LADI box.
        prompter.texts = {QStringLiteral("Adı Soyadı")};
        QTest::mouseDClick(label, Qt::LeftButton);
        EXPECT_EQ(prompter.questions.last(), QStringLiteral("Yeni Etiket|Yeni Etiket"));
        EXPECT_EQ(label->text(), QStringLiteral("Adı Soyadı"));
        // Cancelling the box changes nothing.
        prompter.texts = {QString()};
        // An empty answer counts as a cancelled box: LKODU keeps the text Kodu and no entry is
        // made for it.
        QTest::mouseDClick(child<QLabel>(form, QStringLiteral("LKODU")), Qt::LeftButton);
        EXPECT_EQ(child<QLabel>(form, QStringLiteral("LKODU"))->text(), QStringLiteral("Kodu"));
    }
    // After the form is gone, ETIKETLER holds only the LADI entry, because the cancelled LKODU box
    // left nothing.
    EXPECT_EQ(formRow("ETIKETLER").toString(), QStringLiteral("LADI=Adı Soyadı;"));
    // A fresh form applies the stored rename when it is shown.
    DenemeForm again(*sdm);
    again.show();
    EXPECT_EQ(child<QLabel>(again, QStringLiteral("LADI"))->text(), QStringLiteral("Adı Soyadı"));
}

TEST_P(TFStdDevDesignTest, ColumnLayoutIsSavedRestoredAndReset)
{
    // The path is declared outside the blocks so the file can still be checked after the form that
    // wrote it has been destroyed.
    QString path;
    {
        DenemeForm form(*sdm);
        form.show();
        ListGrid* grid = form.listGrid();
        QHeaderView* h = grid->horizontalHeader();
        // columnOf gives the logical column, while visualIndex gives the place where that column
        // is currently shown; ADI is widened to 222 and moved to visual place 0.
        grid->setColumnHidden(grid->columnOf(QStringLiteral("TUTAR")), true);
        grid->setColumnWidth(grid->columnOf(QStringLiteral("ADI")), 222);
        h->moveSection(h->visualIndex(grid->columnOf(QStringLiteral("ADI"))), 0);
        // A click 4 pixels into ADET's title sorts the list by ADET, which is why the reopened
        // form reports eOrder [ADET].
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(grid->columnOf(QStringLiteral("ADET"))) + 4, 4));
        // Reopening keeps what the user did to the columns.
        filter(form, QStringLiteral("KODU"), QStringLiteral("A"));
        // The refilter reran the query, and the hidden TUTAR and the 222 width of ADI survived it.
        EXPECT_TRUE(grid->isColumnHidden(grid->columnOf(QStringLiteral("TUTAR"))));
        EXPECT_EQ(grid->columnWidth(grid->columnOf(QStringLiteral("ADI"))), 222);
        // actKolonKaydet writes the layout file, and its name contains FDENEME2.tnm.
        trigger(form, "actKolonKaydet");
        path = form.gridLayoutFile();
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_TRUE(path.contains(QStringLiteral("FDENEME2.tnm")));
    }
    {
        // A new form reads that file at show and restores the hidden column, the width, the column
        // order and the sort.
        DenemeForm form(*sdm);
        form.show();
        ListGrid* grid = form.listGrid();
        EXPECT_TRUE(grid->isColumnHidden(grid->columnOf(QStringLiteral("TUTAR"))));
        EXPECT_EQ(grid->columnWidth(grid->columnOf(QStringLiteral("ADI"))), 222);
        EXPECT_EQ(grid->visibleColumns().first(), grid->columnOf(QStringLiteral("ADI")));
        // The sort stored in the layout becomes the dataset's eOrder.
        EXPECT_EQ(form.listDataset().eOrder, QStringLiteral("[ADET]"));

        // actKolonOrjinal deletes the file and puts the columns back as designed, with KAYITID
        // first again.
        trigger(form, "actKolonOrjinal");
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_FALSE(grid->isColumnHidden(grid->columnOf(QStringLiteral("TUTAR"))));
        EXPECT_EQ(grid->visibleColumns().first(), grid->columnOf(QStringLiteral("KAYITID")));
    }
    // A layout made for other fields is left alone.
    {
        DenemeForm form(*sdm);
        form.show();
        trigger(form, "actKolonKaydet");
    }
    // Adding EKALAN changes LFTEST's fields, and forgetCatalog is called so the next form works
    // from the new field list.
    db().exec(QStringLiteral("ALTER TABLE LFTEST ADD EKALAN INTEGER"));
    db().forgetCatalog();
    DenemeForm changed(*sdm);
    changed.show();
    // The saved layout no longer matches the fields, so it is not applied and EKALAN is shown.
    EXPECT_FALSE(changed.listGrid()->isColumnHidden(changed.listGrid()->columnOf(QStringLiteral("EKALAN"))));
}

// actFormOrjinal, given two yes answers, removes the FORMLAR and FORMDETAY rows and the layout
// file, and the next opening writes the row again from the design.
TEST_P(TFStdDevDesignTest, ResettingTheDesignRecreatesItOnTheNextOpen)
{
    QString layout;
    {
        DenemeForm form(*sdm);
        form.show();
        // A layout is saved first so that the second question has a file to delete.
        trigger(form, "actKolonKaydet");
        layout = form.gridLayoutFile();
        // A changed title and a FORMDETAY row give the reset stored design to remove.
        db().exec(QStringLiteral("UPDATE FORMLAR SET LBASLIK = 'Eski Başlık' WHERE FORMADI = 'FDENEME'"));
        db().exec(QStringLiteral("INSERT INTO FORMDETAY (FORMDETAYID, FORMADI, ALANADI) VALUES (1, 'FDENEME', 'ADI')"));
        // The answers are used in order: the first confirms deleting the design, the second also
        // deletes the column layouts.
        prompter.answers = {Answer::Yes, Answer::Yes};
        trigger(form, "actFormOrjinal");
        EXPECT_EQ(prompter.questions, (QStringList{QStringLiteral("Kullanıcı Form Dizaynı Silinecektir; Emin misiniz ?"),
                                                   QStringLiteral("Kolon Tasarımları da Silinsin mi ?")}));
        EXPECT_EQ(prompter.infos.last(), QStringLiteral("Lütfen Formu Kapatıp Tekrar Açınız"));
    }
    // The tables are checked after the form is destroyed.
    EXPECT_EQ(count(QStringLiteral("FORMLAR")), 0);
    EXPECT_EQ(count(QStringLiteral("FORMDETAY")), 0);
    EXPECT_FALSE(QFile::exists(layout));
    DenemeForm form(*sdm);
    form.show();
    // The reopened form writes the designed title again in place of Eski Başlık.
    EXPECT_EQ(formRow("LBASLIK").toString(), QStringLiteral("Deneme Listesi"));
}

// Each test of the fixture runs once on each database engine.
MORVENA_ON_BOTH_ENGINES(TFStdDevDesignTest);
