// Adding, editing, cloning, deleting and moving between records of the
// banded list, with their questions, required fields, the one-record mode
// and the detail page, on both engines.
#include "listformfixture.h"

#include "forms/listtexts.h"
#include "forms/tddsetmodel.h"
#include "forms/ui/checklistdialog.h"
#include "forms/ui/listgrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

using namespace morvena;
using namespace morvena::test;

class TFStdDevRecordTest : public ListFormTest {
protected:
    // Record-page editors are named DB followed by the field name.
    QLineEdit* editor(QWidget& form, const char* field) { return child<QLineEdit>(form, QStringLiteral("DB") + QString::fromLatin1(field)); }
    // The text is replaced through keystrokes (select all, backspace, then typing) so the form
    // receives a user edit.
    void retype(QWidget& form, const char* field, const QString& text)
    {
        QLineEdit* e = editor(form, field);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        typeText(e, text);
    }
    // This reads ADI as stored in LFTEST, not as shown on screen.
    QString adi(int id)
    {
        return db().scalar(QStringLiteral("SELECT ADI FROM LFTEST WHERE KAYITID = ?"), {id}).toString();
    }
};

TEST_P(TFStdDevRecordTest, AddSaveAndCancelWithTheirQuestions)
{
    DenemeForm form(*sdm);
    showActive(form);
    EXPECT_EQ(form.statusText(0), QString());
    // The position text is the current record over the total.
    EXPECT_EQ(form.recordPositionText(), QStringLiteral("1 / 10"));

    trigger(form, "actEkle");
    EXPECT_EQ(form.currentPage(), StdListForm::RecordPage);
    EXPECT_EQ(form.statusText(0), QStringLiteral("Yeni Kayıt"));
    // While a new record is open, it counts as record 11 of 11.
    EXPECT_EQ(form.recordPositionText(), QStringLiteral("11 / 11"));
    EXPECT_EQ(form.listDataset().value(QStringLiteral("KAYITID")).toInt(), 11);  // numbered from the counter
    retype(form, "KODU", QStringLiteral("Z01"));
    retype(form, "ADI", QStringLiteral("Zeynep Işık"));
    // The click makes AKTIF save as 1.
    child<QCheckBox>(form, QStringLiteral("DBAKTIF"))->click();
    trigger(form, "actKaydet");
    EXPECT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join(u'\n').toStdString();
    EXPECT_EQ(adi(11), QStringLiteral("Zeynep Işık"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT AKTIF FROM LFTEST WHERE KAYITID = 11")).toInt(), 1);
    // Saving returns to the list, clears the status and adds the row to the total.
    EXPECT_EQ(form.currentPage(), StdListForm::ListPage);
    EXPECT_EQ(form.statusText(0), QString());
    EXPECT_EQ(form.totalRows(), 11);

    // Ctrl+K saves and opens the next new record.
    trigger(form, "actEkle");
    retype(form, "ADI", QStringLiteral("Birinci"));
    QTest::keyClick(editor(form, "ADI"), Qt::Key_K, Qt::ControlModifier);
    // The first record is stored, and the form stays in Insert on the record page for the next
    // one.
    EXPECT_EQ(count(QStringLiteral("LFTEST WHERE ADI = 'Birinci'")), 1);
    EXPECT_EQ(form.listDataset().state(), TDDSet::State::Insert);
    EXPECT_EQ(form.currentPage(), StdListForm::RecordPage);
    // So does Ctrl+Ins; Enter in an editor moves on to the next one.
    retype(form, "KODU", QStringLiteral("Z02"));
    // Enter moves the focus from KODU to ADI.
    QTest::keyClick(editor(form, "KODU"), Qt::Key_Return);
    EXPECT_TRUE(editor(form, "ADI")->hasFocus());
    typeText(editor(form, "ADI"), QStringLiteral("İkinci"));
    QTest::keyClick(editor(form, "ADI"), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(count(QStringLiteral("LFTEST WHERE ADI = 'İkinci' AND KODU = 'Z02'")), 1);
    EXPECT_EQ(form.listDataset().state(), TDDSet::State::Insert);
    // Nothing typed yet: leaving asks nothing.
    trigger(form, "actKapat");
    // The 13 rows are the 10 originals plus Zeynep, Birinci and İkinci; the untouched new record
    // added nothing.
    EXPECT_TRUE(prompter.questions.isEmpty());
    EXPECT_EQ(form.currentPage(), StdListForm::ListPage);
    EXPECT_EQ(count(QStringLiteral("LFTEST")), 13);

    // Changes thrown away only after a yes. (New rows went in where the
    // list stood, so the row is looked up by its key.)
    form.listGrid()->goToRow(ids(form).indexOf(2));
    trigger(form, "actYenile");
    // actYenile opens the row in Edit, with the status Düzelt.
    EXPECT_EQ(form.statusText(0), QStringLiteral("Düzelt"));
    EXPECT_EQ(editor(form, "ADI")->text(), QStringLiteral("ali veli"));
    retype(form, "ADI", QStringLiteral("Değişecek"));
    // Answering No keeps the record open in Edit; answering Yes drops the change and returns to
    // the list.
    prompter.answers = {Answer::No};
    trigger(form, "actKapat");
    EXPECT_EQ(prompter.questions.last(), QStringLiteral("Yaptığınız değişiklikler kaydedilmeyecek ! Emin misiniz ?"));
    EXPECT_EQ(prompter.questionTitles.last(), QStringLiteral("Kaydetmeden Çıkıyorsunuz !"));
    EXPECT_EQ(form.currentPage(), StdListForm::RecordPage);
    EXPECT_EQ(form.listDataset().state(), TDDSet::State::Edit);
    prompter.answers = {Answer::Yes};
    trigger(form, "actKapat");
    EXPECT_EQ(form.currentPage(), StdListForm::ListPage);
    EXPECT_EQ(adi(2), QStringLiteral("ali veli"));

    // Closing the form from a changed record asks as well.
    trigger(form, "actYenile");
    retype(form, "ADI", QStringLiteral("Kapanırken"));
    prompter.answers = {Answer::No};
    // close() asks its own question; No keeps the form open, and Yes closes it without saving.
    form.close();
    EXPECT_EQ(prompter.questions.last(), QStringLiteral("Kaydetmeden kapatıyorsunuz. Emin misiniz?"));
    EXPECT_TRUE(form.isVisible());
    prompter.answers = {Answer::Yes};
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(adi(2), QStringLiteral("ali veli"));
}

TEST_P(TFStdDevRecordTest, NavigationSavesAndFollowsTheGrid)
{
    DenemeForm form(*sdm);
    form.show();
    trigger(form, "actYenile");
    // The previous-record action is off on the first row.
    EXPECT_FALSE(form.action(QStringLiteral("actOnceki"))->isEnabled());
    retype(form, "ADI", QStringLiteral("Ali Rıza"));
    // actSonraki saves Ali Rıza to row 1 before moving on to row 2, and stays on the record page.
    trigger(form, "actSonraki");
    EXPECT_EQ(adi(1), QStringLiteral("Ali Rıza"));
    EXPECT_EQ(form.currentPage(), StdListForm::RecordPage);
    EXPECT_EQ(form.recordPositionText(), QStringLiteral("2 / 10"));
    EXPECT_EQ(editor(form, "ADI")->text(), QStringLiteral("ali veli"));
    EXPECT_EQ(form.listGrid()->currentIndex().row(), 1);
    trigger(form, "actSon");
    EXPECT_EQ(form.recordPositionText(), QStringLiteral("10 / 10"));
    // On the last row the next-record action is off.
    EXPECT_FALSE(form.action(QStringLiteral("actSonraki"))->isEnabled());
    trigger(form, "actIlk");
    // Back on row 1, the saved text is shown.
    EXPECT_EQ(editor(form, "ADI")->text(), QStringLiteral("Ali Rıza"));

    // Gör shows the row without letting typing change it.
    trigger(form, "actKapat");
    // actGor opens the row read-only, and the dataset stays in Browse.
    trigger(form, "actGor");
    EXPECT_TRUE(editor(form, "ADI")->isReadOnly());
    EXPECT_EQ(form.listDataset().state(), TDDSet::State::Browse);

    // Esc goes back to the list, and from the list closes the form.
    QTest::keyClick(editor(form, "ADI"), Qt::Key_Escape);
    EXPECT_EQ(form.currentPage(), StdListForm::ListPage);
    EXPECT_TRUE(form.isVisible());
    // Esc in the grid closes the whole form.
    QTest::keyClick(form.listGrid(), Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST_P(TFStdDevRecordTest, GridKeysMoveAcrossAndStartANewRecord)
{
    DenemeForm form(*sdm);
    showActive(form);
    ListGrid* grid = form.listGrid();
    grid->setFocus();
    const QList<int> columns = grid->visibleColumns();
    // At least two visible columns are needed for Enter to move across.
    ASSERT_GE(columns.size(), 2);
    // Enter moves to the next visible column, while End and Home jump to the last and first
    // record.
    grid->setCurrentIndex(grid->model()->index(0, columns.first()));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().column(), columns.at(1));
    QTest::keyClick(grid, Qt::Key_End);
    EXPECT_EQ(form.recordPositionText(), QStringLiteral("10 / 10"));
    QTest::keyClick(grid, Qt::Key_Home);
    EXPECT_EQ(form.recordPositionText(), QStringLiteral("1 / 10"));

    // Enter in the last column adds a record.
    grid->setCurrentIndex(grid->model()->index(0, columns.last()));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(form.listDataset().state(), TDDSet::State::Insert);
    EXPECT_EQ(form.currentPage(), StdListForm::RecordPage);
}

TEST_P(TFStdDevRecordTest, CloneCopiesTheRowUnderANewKey)
{
    DenemeForm form(*sdm);
    form.show();
    // List row 2 is key 3, İsmail, with KODU B01 and TUTAR 30.
    form.listGrid()->goToRow(2);
    trigger(form, "actCogalt");
    EXPECT_EQ(form.currentPage(), StdListForm::RecordPage);
    // The clone opens a new record marked by the operation word COGALT.
    EXPECT_EQ(form.operationWord(), QStringLiteral("COGALT"));
    trigger(form, "actKaydet");
    const ResultSet r = db().query(QStringLiteral("SELECT KAYITID, KODU, ADI, TUTAR FROM LFTEST WHERE ADI = ? ORDER BY KAYITID"),
                                   {QStringLiteral("İsmail")});
    // Ordered by key, the original comes first and the copy second, with key 11 and the same KODU
    // and TUTAR.
    ASSERT_EQ(r.rowCount(), 2);
    EXPECT_EQ(r.value(1, 0).toInt(), 11);
    EXPECT_EQ(r.value(1, 1).toString(), QStringLiteral("B01"));
    EXPECT_DOUBLE_EQ(r.value(1, 3).toDouble(), 30.0);
}

TEST_P(TFStdDevRecordTest, DeleteAsksForTheSelectedRowsAndReportsReferences)
{
    DenemeForm form(*sdm);
    form.show();
    ListGrid* grid = form.listGrid();
    // The helper clears the selection and then selects whole rows by list position.
    auto selectRows = [&](QList<int> rows) {
        grid->clearSelection();
        for (int r : rows)
            grid->selectionModel()->select(grid->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    // The current row 3 (key 4) plus the selected rows 4 and 5 (keys 5 and 6) make three records.
    grid->goToRow(3);
    selectRows({4, 5});  // the current row counts too
    // Answering No leaves all 10 rows; answering Yes removes keys 4, 5 and 6.
    prompter.answers = {Answer::No};
    trigger(form, "actSil");
    EXPECT_EQ(prompter.questions.last(), QStringLiteral("3 Adet Seçili Kayıt Silinecektir. Emin misiniz ? "));
    EXPECT_EQ(count(QStringLiteral("LFTEST")), 10);
    prompter.answers = {Answer::Yes};
    trigger(form, "actSil");
    EXPECT_EQ(count(QStringLiteral("LFTEST")), 7);
    EXPECT_EQ(count(QStringLiteral("LFTEST WHERE KAYITID IN (4, 5, 6)")), 0);
    EXPECT_EQ(ids(form), (QList<int>{1, 2, 3, 7, 8, 9, 10}));
    EXPECT_EQ(child<QLabel>(form, QStringLiteral("LCount"))->text(), QStringLiteral("Toplam : 7 Kayıt"));

    // A row other rows refer to stays, and the message names their table.
    grid->clearSelection();
    // Row 1 is key 2, which LFDETAY rows refer to; the delete fails with a single error naming
    // that table and leaves 7 rows.
    grid->goToRow(1);
    prompter.answers = {Answer::Yes};
    trigger(form, "actSil");
    ASSERT_EQ(prompter.errors.size(), 1);
    EXPECT_EQ(prompter.errors.last(), QStringLiteral("Silinen kayıtla ilişkili kayıtlar olduğu için kayıt silinemiyor! İlişkili tablo: LFDETAY"));
    EXPECT_EQ(count(QStringLiteral("LFTEST WHERE KAYITID = 2")), 1);
    EXPECT_EQ(ids(form).size(), 7);
}

TEST_P(TFStdDevRecordTest, RequiredFieldsKeepTheRecordOpen)
{
    // ZORUNLUALAN lists the required fields, each followed by a comma.
    db().exec(QStringLiteral("INSERT INTO FORMLAR (FORMADI, CAPTION, ZORUNLUALAN) VALUES ('FDENEME', 'Deneme Listesi', 'KODU,ADI,')"));
    DenemeForm form(*sdm);
    form.show();
    // The trailing comma yields no empty entry.
    EXPECT_EQ(form.requiredFields(), (QStringList{QStringLiteral("KODU"), QStringLiteral("ADI")}));
    trigger(form, "actEkle");
    retype(form, "KODU", QStringLiteral("R1"));
    trigger(form, "actKaydet");
    // Only KODU was typed, so the warning names ADI; a \r separates its two lines.
    ASSERT_FALSE(prompter.warnings.isEmpty());
    EXPECT_EQ(prompter.warnings.last(),
              QStringLiteral("ADI Alanı Doldurulması Zorunludur\rLütfen Kaydetmeden Önce Bu Alanı Doldurunuz"));
    EXPECT_EQ(form.listDataset().state(), TDDSet::State::Insert);
    EXPECT_EQ(form.currentPage(), StdListForm::RecordPage);
    EXPECT_EQ(count(QStringLiteral("LFTEST")), 10);
    retype(form, "ADI", QStringLiteral("Tamam"));
    trigger(form, "actKaydet");
    EXPECT_EQ(count(QStringLiteral("LFTEST WHERE KODU = 'R1'")), 1);

    // The dataset itself refuses such a row, whoever posts it.
    TDDSet& ds = form.listDataset();
    // Posting the dataset directly throws UserError for the missing KODU, so the rule holds
    // outside the save action too; cancel then drops the insert.
    ASSERT_TRUE(ds.insert());
    ds.setValue(QStringLiteral("ADI"), QStringLiteral("Kodsuz"));
    EXPECT_THROW(ds.post(), UserError);
    ds.cancel();

    // "Zorunlu Alanları Seç" stores a new list.
    onModal<CheckListDialog>([](CheckListDialog* d) {
        d->setChecked(QStringLiteral("ADI"), false);
        d->setChecked(QStringLiteral("ADET"), true);
        d->findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
    });
    trigger(form, "actZorunluAlan");
    // The new list is stored in the same comma-terminated form and keeps KODU.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ZORUNLUALAN FROM FORMLAR WHERE FORMADI = 'FDENEME'")).toString(),
              QStringLiteral("KODU,ADET,"));
    EXPECT_EQ(form.requiredFields(), (QStringList{QStringLiteral("KODU"), QStringLiteral("ADET")}));
}

TEST_P(TFStdDevRecordTest, OneRecordModeSavesAndHandsBackTheKey)
{
    DenemeForm form(*sdm);
    // setMode(1, ...) opens the one record chosen by a bound condition directly on the record
    // page.
    form.setMode(1, QStringLiteral("KAYITID = ?"), {4});
    form.show();
    EXPECT_EQ(form.currentPage(), StdListForm::RecordPage);
    EXPECT_EQ(editor(form, "ADI")->text(), QStringLiteral("ılgaz"));
    retype(form, "ADI", QStringLiteral("Ilgaz"));
    trigger(form, "actKaydet");
    // Saving closes the form with modalResult 1 and hands back the key as text.
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.modalResult(), 1);
    EXPECT_EQ(form.selectedKey(), QStringLiteral("4"));
    EXPECT_EQ(adi(4), QStringLiteral("Ilgaz"));

    DenemeForm missing(*sdm);
    missing.setMode(1, QStringLiteral("KAYITID = ?"), {99});
    // For a key with no row, setMode warns before show and opens a new record instead.
    EXPECT_EQ(prompter.warnings.last(), QStringLiteral("Aradığınız kayıt olmadığından yeni kayıt açılacaktır!"));
    EXPECT_EQ(missing.listDataset().state(), TDDSet::State::Insert);
}

TEST_P(TFStdDevRecordTest, DetailPageFollowsTheListWithItsBalance)
{
    // The :ADI in DBASLIK is replaced by the current row's ADI in the detail caption.
    db().exec(QStringLiteral("INSERT INTO FORMLAR (FORMADI, CAPTION, DBASLIK) VALUES ('FDENEME', 'Deneme Listesi', 'Hareketler :ADI')"));
    DenemeForm form(*sdm);
    form.show();
    form.listGrid()->goToRow(1);
    // Row 1 is key 2, which has two LFDETAY rows.
    trigger(form, "actDetay");
    EXPECT_EQ(form.currentPage(), StdListForm::DetailPage);
    EXPECT_EQ(form.detailDataset()->rowCount(), 2);
    EXPECT_EQ(child<QLabel>(form, QStringLiteral("DBakiye"))->text(), balanceLine(true, 150, true, 40));
    EXPECT_EQ(child<QLabel>(form, QStringLiteral("mnuFormCaption"))->text(), QStringLiteral("Hareketler ali veli"));
    // Deleting is not done from the detail page's list bar.
    EXPECT_EQ(count(QStringLiteral("LFDETAY")), 2);
    // actSonraki moves the main list; key 3 has no detail rows, and the caption follows the new
    // row.
    trigger(form, "actSonraki");
    EXPECT_EQ(form.detailDataset()->rowCount(), 0);
    EXPECT_EQ(child<QLabel>(form, QStringLiteral("mnuFormCaption"))->text(), QStringLiteral("Hareketler İsmail"));
    // actDKapat returns to the list and closes the detail dataset.
    trigger(form, "actDKapat");
    EXPECT_EQ(form.currentPage(), StdListForm::ListPage);
    EXPECT_FALSE(form.detailDataset()->isOpen());
}

TEST_P(TFStdDevRecordTest, RightsFromRowsAndFromLevels)
{
    Session& s = sdm->session();
    // With security on and rights code GRP, USERD rows for the form caption and for its Menu entry
    // set the rights.
    s.SecurityActive = true;
    s.CurrentRightsCode = QStringLiteral("GRP");
    s.CurrentUserLevel = 9;
    // In the form row, LISTE, EKLE, SEC and DETAY are non-zero while YENILE, SIL and COGALT are 0;
    // the Menu row allows Liste and Yenile.
    db().exec(QStringLiteral("INSERT INTO USERD (KODU, FORM, LISTE, EKLE, YENILE, SIL, SEC, COGALT, YAZDIR, DETAY, RAPOR) "
                             "VALUES ('GRP', 'Deneme Listesi', 1, 1, 0, 0, 1, 0, 0, -1, 0), "
                             "('GRP', 'Deneme Listesi Menu', 1, 0, 1, 0, 0, 0, 0, 0, 0)"));
    // Three top menus are added before show so that the Menu row can switch them.
    auto menuOf = [](TFStdDev& form) {
        for (const char* title : {"Liste", "Ekle", "Yenile"})
            form.menuBar()->addMenu(QString::fromLatin1(title));
    };
    {
        DenemeForm form(*sdm);
        menuOf(form);
        form.show();
        EXPECT_TRUE(form.action(QStringLiteral("actEkle"))->isEnabled());
        EXPECT_FALSE(form.action(QStringLiteral("actYenile"))->isEnabled());
        EXPECT_FALSE(form.action(QStringLiteral("actSil"))->isEnabled());
        EXPECT_FALSE(form.action(QStringLiteral("actCogalt"))->isEnabled());
        // A DETAY of -1 counts as allowed.
        EXPECT_TRUE(form.action(QStringLiteral("actDetay"))->isEnabled());
        const QList<QAction*> items = form.menuBar()->actions();
        EXPECT_TRUE(items[0]->isEnabled());
        EXPECT_FALSE(items[1]->isEnabled());
        EXPECT_TRUE(items[2]->isEnabled());
        // Status field 1 names the rights code and both USERD entries that were read.
        EXPECT_EQ(form.statusText(1), QStringLiteral("User : GRP    Form : Deneme Listesi  ve  Deneme Listesi Menu "));
    }
    // Without rows the level decides: adding from 2, editing from 3, deleting from 4.
    db().exec(QStringLiteral("DELETE FROM USERD"));
    struct Level {
        int level;
        bool add, edit, remove, menu;
    };
    // Each level expects its own actions; the Yenile menu comes on from level 2.
    for (const Level& l : {Level{1, false, false, false, false}, Level{2, true, false, false, true}, Level{3, true, true, false, true},
                           Level{4, true, true, true, true}}) {
        // The level is added to any failure message.
        SCOPED_TRACE(l.level);
        s.CurrentUserLevel = l.level;
        DenemeForm form(*sdm);
        menuOf(form);
        form.show();
        EXPECT_EQ(form.action(QStringLiteral("actEkle"))->isEnabled(), l.add);
        EXPECT_EQ(form.action(QStringLiteral("actYenile"))->isEnabled(), l.edit);
        EXPECT_EQ(form.action(QStringLiteral("actSil"))->isEnabled(), l.remove);
        EXPECT_EQ(form.menuBar()->actions()[2]->isEnabled(), l.menu);
    }
    // A form without a record page edits in its grid only with the right to.
    s.CurrentUserLevel = 2;
    // The false argument builds the form without a record page.
    DenemeForm bare(*sdm, false);
    bare.show();
    EXPECT_FALSE(bare.hasRecordPage());
    // At level 2 the grid stays read-only, and level 3 lets it be edited.
    EXPECT_TRUE(bare.listGrid()->isReadOnly());
    s.CurrentUserLevel = 3;
    DenemeForm editable(*sdm, false);
    editable.show();
    EXPECT_FALSE(editable.listGrid()->isReadOnly());
}

MORVENA_ON_BOTH_ENGINES(TFStdDevRecordTest);
