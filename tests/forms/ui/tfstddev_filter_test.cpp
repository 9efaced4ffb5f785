// The banded list's conditions: the filter row (hostile and Turkish texts
// included), sorting by the column titles, the filter tabs, the date bar,
// the branch selector and the search, on both engines.
#include "listformfixture.h"

#include "forms/ui/listgrid.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QToolButton>

using namespace morvena;
using namespace morvena::test;

class TFStdDevFilterTest : public ListFormTest {};

// Each filter text is applied to one column and must return the listed keys; the callback then
// checks how the condition reached the dataset.
TEST_P(TFStdDevFilterTest, FilterRowTextsBecomeBoundConditions)
{
    // These are all the keys before any filtering; they are expected for texts that match every
    // row and for texts that are refused.
    const QList<int> all = allIds();
    DenemeForm form(*sdm);
    form.show();
    // The cases show the syntax: plain text matches with its wildcards kept (ali gives 1 and 2),
    // a..b is an inclusive range (ADET 2..4 gives 2, 3 and 4), a leading comparison sign compares
    // (>=8 gives 8 and 10), a lone = picks the null value (row 9 for ADET) and <> picks the rest,
    // dates are typed day.month.year, and AKTIF accepts 1 or Hayır. A fourth field of false marks
    // a text the column cannot take, such as abc for a number, which leaves the full list.
    checkFilterCases(form,
                     {
                         {"ADI", "ali", {1, 2}},
                         {"ADI", "i", {3}},  // Turkish: i is the capital İ, not I
                         {"ADI", "ı", {4, 5}},
                         {"ADI", "O'Brien", {6}},
                         {"ADI", "x'; DROP TABLE LFTEST; --", {7}},
                         {"ADI", "/*", {8}},
                         {"ADI", "%indirim", {9}},  // the wildcards keep their meaning
                         {"ADI", "a_b", {10}},
                         {"ADI", "%", all},
                         {"ADET", ">=8", {8, 10}},
                         {"ADET", "2..4", {2, 3, 4}},
                         {"ADET", "=", {9}},
                         {"ADET", "<>", {1, 2, 3, 4, 5, 6, 7, 8, 10}},
                         {"ADET", "abc", all, false},
                         {"ADET", "1; DELETE FROM LFTEST", all, false},
                         {"TUTAR", "<20", {1}},
                         {"TARIH", "01.03.2024..31.03.2024", {5, 7}},
                         {"TARIH", "=", {6}},
                         {"AKTIF", "1", {1, 3, 4, 6, 8, 9}},
                         {"AKTIF", "Hayır", {2, 5, 7, 10}},
                     },
                     [&form](const FilterCase& c) {
                         // What was typed travels as a bound value, never inside the statement.
                         const TDDSet& ds = form.listDataset();
                         // Every valid condition except = and <> carries a ? placeholder, because
                         // those two test for null and have no value to bind.
                         if (c.valid) {
                             const bool nullTest = qstrcmp(c.text, "=") == 0 || qstrcmp(c.text, "<>") == 0;
                             EXPECT_EQ(ds.eFilterUser.contains(u'?'), !nullTest) << ds.eFilterUser.toStdString();
                         } else {
                             // A refused text leaves no user filter at all.
                             EXPECT_EQ(ds.eFilterUser, QString());
                         }
                         // Only texts longer than three characters are searched for in the
                         // statement, since short ones such as = or <> could appear in it anyway.
                         if (qstrlen(c.text) > 3) {
                             EXPECT_FALSE(ds.commandText.contains(QString::fromUtf8(c.text))) << ds.commandText.toStdString();
                         }
                     });
    // Even after the DROP TABLE and DELETE texts, all ten rows are still there and no error was
    // reported.
    EXPECT_EQ(count(QStringLiteral("LFTEST")), 10);
    EXPECT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join(u'\n').toStdString();

    // Two columns join with AND; the strip under the list says what is on
    // and its button clears the row.
    form.filterRow()->setText(QStringLiteral("ADI"), QStringLiteral("a"));
    // ADI is only typed into its edit; the filter call on ADET then runs the query with both
    // conditions, and names containing a with ADET above 1 leave keys 2 and 10.
    filter(form, QStringLiteral("ADET"), QStringLiteral(">1"));
    EXPECT_EQ(ids(form), (QList<int>{2, 10}));
    // LFiltreBilgi lists each active condition as field: text.
    auto* info = child<QLabel>(form, QStringLiteral("LFiltreBilgi"));
    EXPECT_TRUE(info->isVisible());
    EXPECT_TRUE(info->text().contains(QStringLiteral("ADET: >1")));
    // SBFiltreSil clears every edit and reruns the query, which brings back all keys and hides the
    // strip.
    QTest::mouseClick(child<QToolButton>(form, QStringLiteral("SBFiltreSil")), Qt::LeftButton);
    EXPECT_EQ(ids(form), all);
    EXPECT_TRUE(form.filterRow()->isEmpty());
    EXPECT_FALSE(info->isVisible());
}

TEST_P(TFStdDevFilterTest, StateLineSaysWhileTheListIsReadFilteredOrNot)
{
    DenemeForm form(*sdm);
    form.show();
    QStringList whileReading;
    // The status is read at each aboutToReset, that is, while the list is being reread; with the
    // form as context, the connection is removed when the form is destroyed.
    QObject::connect(&form.listDataset(), &TDDSet::aboutToReset, &form, [&] { whileReading << form.statusText(0); });
    filter(form, QStringLiteral("ADI"), QStringLiteral("ali"));
    // Clearing the edit and running actFiltrele again causes a second reread, this time with no
    // filter.
    form.filterRow()->edit(QStringLiteral("ADI"))->clear();
    trigger(form, "actFiltrele");
    whileReading.removeDuplicates();  // closing and opening each reset the list
    EXPECT_EQ(whileReading, (QStringList{QStringLiteral("Filtreleniyor"), QStringLiteral("Açılıyor")}));
    // Once browsing resumes, status field 0 is empty.
    EXPECT_EQ(form.statusText(0), QString());  // browsing again
}

// Each filter edit must start at its column's left edge in form coordinates and be one pixel wider
// than the column; ADI is widened to 170 first so the edits have to follow the new width.
TEST_P(TFStdDevFilterTest, FilterEditsSitAboveTheirColumns)
{
    DenemeForm form(*sdm);
    form.resize(900, 500);
    form.show();
    // Positions are read only after the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ListGrid* grid = form.listGrid();
    grid->setColumnWidth(grid->columnOf(QStringLiteral("ADI")), 170);
    for (const char* name : {"KODU", "ADI", "ADET"}) {
        const QString field = QString::fromLatin1(name);
        const int column = grid->columnOf(field);
        QLineEdit* e = form.filterRow()->edit(field);
        // The column's left edge is given in viewport coordinates and is mapped to the form so it
        // can be compared with the edit's mapped origin.
        const int cellLeft = grid->viewport()->mapTo(&form, QPoint(grid->columnViewportPosition(column), 0)).x();
        EXPECT_EQ(e->mapTo(&form, QPoint(0, 0)).x(), cellLeft) << name;
        EXPECT_EQ(e->width(), grid->columnWidth(column) + 1) << name;
    }
    // A double click on the row clears every edit and lists all rows again.
    filter(form, QStringLiteral("KODU"), QStringLiteral("A"));
    // KODU A matches two rows, so the later clear shows up as a change back to 10.
    ASSERT_EQ(ids(form).size(), 2);
    QTest::mouseDClick(form.filterRow()->edit(QStringLiteral("ADI")), Qt::LeftButton);
    EXPECT_TRUE(form.filterRow()->isEmpty());
    EXPECT_EQ(ids(form).size(), 10);
}

TEST_P(TFStdDevFilterTest, TitleClicksSortWithSeveralColumns)
{
    // Rows 1, 4 and 8 share KODU A, so the second sort key decides their order.
    db().exec(QStringLiteral("UPDATE LFTEST SET KODU = 'A' WHERE KAYITID IN (1, 4, 8)"));
    // No null ADET is left, so the ADET ordering runs over numbers only.
    db().exec(QStringLiteral("UPDATE LFTEST SET ADET = 0 WHERE ADET IS NULL"));
    DenemeForm form(*sdm);
    form.show();
    ListGrid* grid = form.listGrid();
    QHeaderView* header = grid->horizontalHeader();
    // The click helper clicks 5 pixels into the column's title, with optional keyboard modifiers.
    auto click = [&](const char* field, Qt::KeyboardModifiers m = Qt::NoModifier) {
        const int column = grid->columnOf(QString::fromLatin1(field));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, m, QPoint(header->sectionViewportPosition(column) + 5, 5));
    };
    click("ADET");
    EXPECT_EQ(form.listDataset().eOrder, QStringLiteral("[ADET]"));
    click("ADET");
    EXPECT_EQ(form.listDataset().eOrder, QStringLiteral("[ADET] DESC"));
    // With the largest ADET first, row 10 comes before row 8, the two rows that >=8 matched.
    EXPECT_EQ(ids(form).mid(0, 2), (QList<int>{10, 8}));
    // A plain click on KODU replaces the whole order; two Ctrl clicks on TUTAR add it and then
    // turn it to DESC.
    click("KODU");
    click("TUTAR", Qt::ControlModifier);
    click("TUTAR", Qt::ControlModifier);
    EXPECT_EQ(form.listDataset().eOrder, QStringLiteral("[KODU],[TUTAR] DESC"));
    // Among the KODU A rows, the larger TUTAR comes first: 8, then 4, then 1.
    EXPECT_EQ(ids(form).mid(0, 3), (QList<int>{8, 4, 1}));
    // The header's sort indicator marks only the first column of the order.
    EXPECT_EQ(header->sortIndicatorSection(), grid->columnOf(QStringLiteral("KODU")));

    // Ctrl turns a column round and then takes it off; with none left the
    // list keeps its last order.
    click("TUTAR", Qt::ControlModifier);
    // A third Ctrl click on TUTAR takes it out of the order.
    EXPECT_EQ(form.listDataset().eOrder, QStringLiteral("[KODU]"));
    click("KODU", Qt::ControlModifier);
    EXPECT_EQ(form.listDataset().eOrder, QStringLiteral("[KODU] DESC"));
    click("KODU", Qt::ControlModifier);
    // A Ctrl click on the only remaining column would empty the order, so eOrder keeps [KODU] DESC
    // and the indicator is hidden.
    EXPECT_EQ(form.listDataset().eOrder, QStringLiteral("[KODU] DESC"));
    EXPECT_FALSE(header->isSortIndicatorShown());
}

TEST_P(TFStdDevFilterTest, TabsRestrictTheListByTheirValue)
{
    // TABALAN names the column the tabs filter on; each CRLF-separated line of TABS gives a
    // shortcut number, the value to match and, after ::, the caption.
    db().exec(QStringLiteral("INSERT INTO FORMLAR (FORMADI, CAPTION, TABALAN, TABS) VALUES (?, ?, ?, ?)"),
              {QStringLiteral("FDENEME"), QStringLiteral("Deneme Listesi"), QStringLiteral("ADET"),
               QStringLiteral("&1 3 :: Üç\r\n&2 7 :: Yedi")});
    DenemeForm form(*sdm);
    form.show();
    auto* tabs = child<QTabBar>(form, QStringLiteral("TabG"));
    ASSERT_TRUE(tabs->isVisible());
    ASSERT_EQ(tabs->count(), 3);
    // A HEPSI tab is added in front, so the two stored lines become tabs 1 and 2.
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("&0 HEPSI"));
    tabs->setCurrentIndex(2);
    // Tab 2 carries the value 7, and only row 7 matches it.
    EXPECT_EQ(ids(form), QList<int>{7});
    filter(form, QStringLiteral("KODU"), QStringLiteral("C"));
    EXPECT_EQ(ids(form), QList<int>{});  // tab and filter row together
    form.filterRow()->clear();
    tabs->setCurrentIndex(0);
    // rebuildQuery reruns the list after the edit is cleared and tab 0 is chosen.
    form.rebuildQuery();
    EXPECT_EQ(ids(form).size(), 10);

    // The values of TABSQL make the tabs when it is set.
    db().exec(QStringLiteral("UPDATE FORMLAR SET TABALAN = 'KODU', TABSQL = ? WHERE FORMADI = 'FDENEME'"),
              {QStringLiteral("SELECT DISTINCT KODU FROM LFTEST WHERE KODU LIKE 'B%' ORDER BY KODU")});
    DenemeForm again(*sdm);
    again.show();
    auto* tabs2 = child<QTabBar>(again, QStringLiteral("TabG"));
    ASSERT_EQ(tabs2->count(), 3);
    // Tab 2 is the second B code, B02, matched against KODU, which leaves only row 4.
    EXPECT_EQ(tabs2->tabText(2), QStringLiteral("&2 B02"));
    tabs2->setCurrentIndex(2);
    EXPECT_EQ(ids(again), QList<int>{4});
}

TEST_P(TFStdDevFilterTest, DateBarOnMonthDefaultsAndEmptied)
{
    const QDate today = QDate::currentDate();
    // Rows 2 and 3 fall on the first of this month; row 4 falls at midnight on the first of next
    // month, just outside the range, so only 2 and 3 are listed.
    db().exec(QStringLiteral("UPDATE LFTEST SET TARIH = ? WHERE KAYITID IN (2, 3)"), {QDate(today.year(), today.month(), 1)});
    db().exec(QStringLiteral("UPDATE LFTEST SET TARIH = ? WHERE KAYITID = 4"),
              {QDateTime(QDate(today.year(), today.month(), 1).addMonths(1), QTime(0, 0))});
    DenemeForm form(*sdm);
    // TARIH becomes the date bar column, and tag 2 starts the bar on the current month.
    form.setDateBarColumn(QStringLiteral("TARIH"));
    form.setDateBarTag(2);
    form.show();
    EXPECT_EQ(form.dateColumn(), QStringLiteral("TARIH"));
    // The date column is stored in FORMLAR.TARIHALANI when the form opens.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TARIHALANI FROM FORMLAR WHERE FORMADI = 'FDENEME'")).toString(), QStringLiteral("TARIH"));
    EXPECT_TRUE(child<QWidget>(form, QStringLiteral("PStdT"))->isVisible());
    EXPECT_EQ(form.firstDate()->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(form.lastDate()->date(), QDate(today.year(), today.month(), today.daysInMonth()));
    const TDDSet& ds = form.listDataset();
    EXPECT_TRUE(ds.eFilterUser.contains(QLatin1String("BETWEEN"))) << ds.eFilterUser.toStdString();
    // While a date range is in force, the row limit is dropped.
    EXPECT_EQ(ds.eTop, QString());
    EXPECT_EQ(ids(form), (QList<int>{2, 3}));

    // Both dates emptied and nothing else: the row limit returns.
    form.firstDate()->setDate(form.firstDate()->minimumDate());
    form.lastDate()->setDate(form.lastDate()->minimumDate());
    // Both edits at their minimum count as emptied; with no other condition, the user filter is
    // empty and eTop returns to the 1000 limit.
    trigger(form, "actTarihFiltrele");
    EXPECT_EQ(ds.eFilterUser, QString());
    EXPECT_EQ(ds.eTop, QStringLiteral("1000"));
    EXPECT_EQ(ids(form).size(), 10);
}

TEST_P(TFStdDevFilterTest, BranchCodesNarrowAListWithABranchField)
{
    // forgetCatalog follows the ALTER so that the form sees KSKODU.
    db().exec(QStringLiteral("ALTER TABLE LFTEST ADD KSKODU VARCHAR(30)"));
    db().forgetCatalog();
    // Rows 1 and 2 carry 01, row 3 carries 02 and 03, rows 4 to 9 carry 04, and row 10 has none.
    db().exec(QStringLiteral("UPDATE LFTEST SET KSKODU = ',01,' WHERE KAYITID IN (1, 2)"));
    db().exec(QStringLiteral("UPDATE LFTEST SET KSKODU = ',02,03,' WHERE KAYITID = 3"));
    db().exec(QStringLiteral("UPDATE LFTEST SET KSKODU = ',04,' WHERE KAYITID > 3"));
    db().exec(QStringLiteral("UPDATE LFTEST SET KSKODU = NULL WHERE KAYITID = 10"));
    // The branch selector starts from the session's branch codes.
    sdm->session().UserBranchCodes = QStringLiteral("01,03");
    DenemeForm form(*sdm);
    form.show();
    EXPECT_EQ(form.branchSelector()->text(), QStringLiteral("01,03"));
    EXPECT_EQ(ids(form), (QList<int>{1, 2, 3, 10}));  // an empty code list belongs to every branch
    // The selector narrows further within the user's branches.
    form.branchSelector()->setText(QStringLiteral("03"));
    // Narrowing the selector to 03 keeps row 3 and the branchless row 10, and the branch condition
    // binds its codes with ?.
    form.rebuildQuery();
    EXPECT_EQ(ids(form), (QList<int>{3, 10}));
    EXPECT_TRUE(form.listDataset().eFilterSube.contains(u'?'));
}

// Typing in the grid moves to a row whose current column matches, comparing Turkish letters
// without regard to case.
TEST_P(TFStdDevFilterTest, TypingInTheGridFindsRowsTurkishCaseInsensitive)
{
    DenemeForm form(*sdm);
    form.show();
    ListGrid* grid = form.listGrid();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, grid->columnOf(QStringLiteral("ADI"))));
    typeText(grid, QStringLiteral("ış"));
    EXPECT_EQ(form.listDataset().value(QStringLiteral("KAYITID")).toInt(), 5);  // IŞIK
    // Waiting past the keyboard input interval starts a new search text instead of extending ış.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    typeText(grid, QStringLiteral("İS"));
    EXPECT_EQ(form.listDataset().value(QStringLiteral("KAYITID")).toInt(), 3);  // İsmail
    // The grid's current row follows the dataset's record.
    EXPECT_EQ(grid->currentIndex().row(), form.listDataset().recNo());

    // The published search looks in the first column shown.
    form.setListColumns({{QStringLiteral("KODU"), QStringLiteral("Kod"), 80}, {QStringLiteral("ADI"), QStringLiteral("Adı"), 150}});
    EXPECT_TRUE(grid->isColumnHidden(grid->columnOf(QStringLiteral("KAYITID"))));
    form.Bul(QStringLiteral("c0"));
    EXPECT_EQ(form.listDataset().value(QStringLiteral("KAYITID")).toInt(), 5);
    // A text that matches nothing leaves no row selected.
    form.Bul(QStringLiteral("zz"));
    EXPECT_TRUE(grid->selectionModel()->selectedRows().isEmpty());
}

MORVENA_ON_BOTH_ENGINES(TFStdDevFilterTest);
