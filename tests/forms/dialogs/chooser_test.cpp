// The field and column chooser: moving entries between the lists, the order
// of the chosen ones, the SELECT it builds for the report designer and the
// column chooser of the list forms.
#include "dialogtest.h"
#include "forms/dialogs/tfalansec.h"
#include "forms/dialogs/tfkolond.h"
#include "support/testdb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace morvena;
using namespace morvena::test;

namespace {

// The texts are returned in list order, not in the order the rows were selected.
QStringList selectedTexts(const QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->isSelected())
            out << l->item(i)->text();
    return out;
}

// This returns each entry's UserRole data, the number fill() gave it.
QVariantList dataOf(const QListWidget* l)
{
    QVariantList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->data(Qt::UserRole);
    return out;
}

class ChooserTest : public ::testing::Test {
protected:
    // The window must be active for the clicks to land and for the focus checks to mean anything.
    void SetUp() override
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    template <typename T>
    T* child(const char* name)
    {
        T* w = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QListWidget* list(const QString& name) { return form.findChild<QListWidget*>(name); }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    // Entries carry their position (1-based) of the first list they were put in.
    void fill(const QStringList& src, const QStringList& dst)
    {
        // The numbering continues from the candidates into the chosen list. With five candidates,
        // X and Y get 6 and 7.
        int n = 0;
        for (const QString& s : src)
            form.addCandidate(s, ++n);
        for (const QString& s : dst)
            form.addChosen(s, ++n);
    }
    // The selection is cleared first, so only the listed rows end up selected.
    void select(QListWidget* l, const QList<int>& rows)
    {
        l->clearSelection();
        for (int r : rows)
            l->item(r)->setSelected(true);
    }

    TFAlanSec form;
};

// This describes one button press from a fixed start and the state of both lists after it.
struct MoveCase {
    const char* name;
    const char* from;  // the list the entries leave
    QList<int> selected;
    const char* button;
    QStringList src, dst;          // after the move
    QStringList selectedInFrom;    // what stays selected in the list left
};

}  // namespace

TEST_F(ChooserTest, MovingEntriesFollowsTheSelectionRules)
{
    const QStringList startSrc = {"A", "B", "C", "D", "E"};
    const QStringList startDst = {"X", "Y"};
    // For example, with rows 3 and 1 (D and B) selected, B and D are appended in list order. The
    // first vacated row, 1, now holds C, so C is selected. In the third case, row 3 is past the
    // end of A, B, C, so the last entry is selected.
    const MoveCase cases[] = {
        {"nothing selected moves nothing and selects the first", "SrcList", {}, "IncludeBtn", startSrc, startDst, {"A"}},
        {"selected ones are appended in list order", "SrcList", {3, 1}, "IncludeBtn", {"A", "C", "E"},
         {"X", "Y", "B", "D"}, {"C"}},
        {"the remembered place past the end selects the last", "SrcList", {3, 4}, "IncludeBtn", {"A", "B", "C"},
         {"X", "Y", "D", "E"}, {"C"}},
        {"back to the candidates at their end", "DstList", {0}, "ExcludeBtn", {"A", "B", "C", "D", "E", "X"}, {"Y"},
         {"Y"}},
        {"all candidates", "SrcList", {2}, "IncAllBtn", {}, {"X", "Y", "A", "B", "C", "D", "E"}, {}},
        {"all chosen", "DstList", {}, "ExAllBtn", {"A", "B", "C", "D", "E", "X", "Y"}, {}, {}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are cleared so each case starts from A to E and X, Y.
        form.findChild<QListWidget*>("SrcList")->clear();
        form.findChild<QListWidget*>("DstList")->clear();
        fill(startSrc, startDst);
        QListWidget* from = list(QString::fromLatin1(c.from));
        select(from, c.selected);
        click(c.button);
        EXPECT_EQ(form.candidates(), c.src);
        EXPECT_EQ(form.chosen(), c.dst);
        EXPECT_EQ(selectedTexts(from), c.selectedInFrom);
        // Focus goes back to the list the entries left, whichever button was pressed.
        EXPECT_EQ(QApplication::focusWidget(), from);
        // Which buttons can move anything now.
        EXPECT_EQ(child<QPushButton>("IncludeBtn")->isEnabled(), !c.src.isEmpty());
        EXPECT_EQ(child<QPushButton>("IncAllBtn")->isEnabled(), !c.src.isEmpty());
        EXPECT_EQ(child<QPushButton>("ExcludeBtn")->isEnabled(), !c.dst.isEmpty());
        EXPECT_EQ(child<QPushButton>("ExAllBtn")->isEnabled(), !c.dst.isEmpty());
    }
}

TEST_F(ChooserTest, AttachedDataTravelsWithItsEntry)
{
    fill({"A", "B", "C"}, {});
    // Rows 2 and 0 are selected, but A and C move in list order, carrying data 1 and 3; B keeps 2.
    select(list("SrcList"), {2, 0});
    click("IncludeBtn");
    EXPECT_EQ(form.chosen(), (QStringList{"A", "C"}));
    EXPECT_EQ(form.chosenData(), (QVariantList{1, 3}));
    EXPECT_EQ(dataOf(list("SrcList")), QVariantList{2});

    // A double click moves the entry under the mouse.
    QListWidget* dst = list("DstList");
    const QRect rect = dst->visualItemRect(dst->item(1));
    // The single click selects C under the mouse before the double click moves it back.
    QTest::mouseClick(dst->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(dst->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(form.chosen(), QStringList{"A"});
    EXPECT_EQ(form.candidates(), (QStringList{"B", "C"}));
    // C returns to the end of the candidates with its data 3.
    EXPECT_EQ(dataOf(list("SrcList")), (QVariantList{2, 3}));
}

TEST_F(ChooserTest, UpAndDownMoveOnlyTheTextAndStopAtTheEnds)
{
    // There are no candidates, so numbering starts at the chosen list.
    fill({}, {"A", "B", "C"});  // data 1, 2, 3
    QListWidget* dst = list("DstList");

    // Up on the first entry changes nothing and keeps it selected.
    select(dst, {0});
    click("UpBtn");
    EXPECT_EQ(form.chosen(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(selectedTexts(dst), QStringList{"A"});

    click("DownBtn");
    // Down swaps the texts of rows 0 and 1 and the selection follows A, but the data stays in row
    // order 1, 2, 3.
    EXPECT_EQ(form.chosen(), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(selectedTexts(dst), QStringList{"A"});
    EXPECT_EQ(form.chosenData(), (QVariantList{1, 2, 3}));

    // With several selected the first one moves.
    select(dst, {1, 2});
    click("UpBtn");
    EXPECT_EQ(form.chosen(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(selectedTexts(dst), QStringList{"A"});

    select(dst, {2});
    click("DownBtn");
    EXPECT_EQ(form.chosen(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(selectedTexts(dst), QStringList{"C"});
}

TEST(ChooserSelect, TheStatementIsBuiltAsTheDesignerShowsIt)
{
    struct Case {
        QStringList fields;
        bool all;
        const char* sort;
        const char* sql;
    };
    // The statement keeps two spaces before FROM and one after 1=1. A true "all" gives * whatever
    // fields are chosen, and an empty sort adds no ORDER BY.
    const Case cases[] = {
        {{"KODU", "ADI"}, false, "ADI", "SELECT KODU,ADI  FROM PSICIL WHERE 1=1  ORDER BY ADI"},
        {{"KODU", "ADI"}, true, "", "SELECT * FROM PSICIL WHERE 1=1 "},
        {{"KODU"}, false, "", "SELECT KODU  FROM PSICIL WHERE 1=1 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFAlanSec::buildSelect(c.fields, QStringLiteral("PSICIL"), c.all, QString::fromLatin1(c.sort)),
                  QString::fromLatin1(c.sql));
}

class ChooserTableTest : public DbTest {};

TEST_P(ChooserTableTest, FieldsOfATableBecomeCandidatesAndTheSelect)
{
    TFAlanSec form;
    auto* src = form.findChild<QListWidget*>(QStringLiteral("SrcList"));
    auto* sort = form.findChild<QComboBox*>(QStringLiteral("cbSiralama"));
    auto* all = form.findChild<QCheckBox*>(QStringLiteral("Hepsi"));

    // A name the catalogue does not know never reaches the statement.
    EXPECT_FALSE(form.loadTableFields(db(), QStringLiteral("PSICIL WHERE 1=0; DROP TABLE MESAJ --")));
    EXPECT_EQ(src->count(), 0);
    EXPECT_EQ(sort->count(), 0);

    ASSERT_TRUE(form.loadTableFields(db(), QStringLiteral("PSICIL")));
    const QStringList fields = form.candidates();
    EXPECT_EQ(fields.mid(0, 3), (QStringList{"SICILID", "SICILNO", "FIRMA"}));
    EXPECT_EQ(fields.size(), int(db().tableInfo(QStringLiteral("PSICIL")).columns.size()));
    // The sort box has one empty entry first and then one per field, so entry 2 is the second
    // field, SICILNO.
    ASSERT_EQ(sort->count(), fields.size() + 1);
    EXPECT_EQ(sort->itemText(0), QString());
    EXPECT_EQ(sort->itemText(2), QStringLiteral("SICILNO"));

    src->clearSelection();
    src->item(int(fields.indexOf("SICILNO")))->setSelected(true);
    src->item(int(fields.indexOf("ADI")))->setSelected(true);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("IncludeBtn")), Qt::LeftButton);
    EXPECT_EQ(form.selectText(), QStringLiteral("SELECT SICILNO,ADI  FROM PSICIL WHERE 1=1 "));
    sort->setCurrentText(QStringLiteral("ADI"));
    EXPECT_EQ(form.selectText(), QStringLiteral("SELECT SICILNO,ADI  FROM PSICIL WHERE 1=1  ORDER BY ADI"));
    all->setChecked(true);
    // Ticking "all" replaces the field list with * but keeps the chosen order.
    EXPECT_EQ(form.selectText(), QStringLiteral("SELECT * FROM PSICIL WHERE 1=1  ORDER BY ADI"));
    // The statement runs on the engine as it stands.
    EXPECT_NO_THROW(db().query(form.selectText()));
}

MORVENA_ON_BOTH_ENGINES(ChooserTableTest);

TEST(ColumnChooser, HasNoSortingAndReturnsTheUsersColumnsOnOk)
{
    {
        TFKolonD form;
        form.show();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Kolon Dizayn"));
        // The column variant hides the sort box, its label and the all box, while keeping the
        // lists.
        for (const char* name : {"cbSiralama", "LSiralama", "Hepsi"})
            EXPECT_FALSE(form.findChild<QWidget*>(QString::fromLatin1(name))->isVisible()) << name;
        EXPECT_TRUE(form.findChild<QWidget*>(QStringLiteral("SrcList"))->isVisible());
    }

    QStringList available = {"TEL", "EMAIL"};
    QStringList chosen = {"KODU", "ADI"};
    // The handler given here works the dialog that the next choose call opens, as the results
    // below show: it moves EMAIL (row 1) and presses OK.
    onModal<TFKolonD>([](TFKolonD* d) {
        auto* src = d->findChild<QListWidget*>(QStringLiteral("SrcList"));
        src->item(1)->setSelected(true);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("IncludeBtn")), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OkBtn")), Qt::LeftButton);
    });
    // OK returns true and writes both lists back, with EMAIL appended after the existing chosen
    // columns.
    EXPECT_TRUE(TFKolonD::choose(nullptr, available, chosen));
    EXPECT_EQ(available, QStringList{"TEL"});
    EXPECT_EQ(chosen, (QStringList{"KODU", "ADI", "EMAIL"}));

    onModal<TFKolonD>([](TFKolonD* d) {
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("IncAllBtn")), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtnVazgec")), Qt::LeftButton);
    });
    // Cancel returns false and leaves both lists as they were, even though everything had been
    // moved.
    EXPECT_FALSE(TFKolonD::choose(nullptr, available, chosen));
    EXPECT_EQ(available, QStringList{"TEL"});
    EXPECT_EQ(chosen, (QStringList{"KODU", "ADI", "EMAIL"}));
}
