// The layout designer: its editing model (bands in print order, the snap
// grid, undo back to the saved file, fields as references) without widgets,
// then the dialog offscreen driven by keys, mouse, drops and shortcuts, its
// save, its preview and its close.
#include "core/database.h"
#include "reports/reportdata.h"
#include "reports/render/layout.h"
#include "reports/ui/layoutcanvas.h"
#include "reports/ui/layoutdesigner.h"
#include "reports/ui/layoutproperties.h"
#include "reports/ui/layoutprint.h"
#include "support/modal.h"
#include "support/testdb.h"

#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace morvena;
using namespace morvena::reports;
using morvena::test::DbTest;

namespace {

// Collects each band's kind in layout order, so a whole band sequence can be compared in one
// expectation.
QList<BandKind> kinds(const Layout& l)
{
    QList<BandKind> k;
    for (const Band& b : l.bands)
        k << b.kind;
    return k;
}

// Sets only the name, rectangle and text; every other field keeps the default of a fresh
// LayoutObject.
LayoutObject textObject(const QString& name, const QRectF& rect, const QString& text)
{
    LayoutObject o;
    o.name = name;
    o.rect = rect;
    o.text = text;
    return o;
}

// Writes a PNG only when MORVENA_SCREENSHOT_DIR is set and not empty, so the suite behaves the
// same with or without it.
void saveShot(QWidget& w, const QString& name)
{
    const QString dir = qEnvironmentVariable("MORVENA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w.grab().save(dir + u'/' + name + QStringLiteral(".png"));
}

// The triggering button is always the left one, and held gives the buttons still down: LeftButton
// for a press or move, NoButton for a release. The global position is mapped from the local point,
// and the event goes straight to the widget.
void mouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButtons held)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

}  // namespace

TEST(DesignDocument, BandsGoWhereTheyPrintAndTakeFreeNames)
{
    DesignDocument doc;  // one master data band
    // Each return is the index where the band lands in print order. The footer goes after the
    // master band (1). The header goes before everything (0). The detail goes after the master
    // band but before the footer (2).
    EXPECT_EQ(doc.addBand(BandKind::PageFooter), 1);
    EXPECT_EQ(doc.addBand(BandKind::PageHeader), 0);
    EXPECT_EQ(doc.addBand(BandKind::DetailData), 2);
    // The first group header goes right after the page header (1). The second goes between that
    // group header and the master band (2).
    EXPECT_EQ(doc.addBand(BandKind::GroupHeader), 1);
    EXPECT_EQ(doc.addBand(BandKind::GroupHeader), 2);  // inside the first group
    EXPECT_EQ(kinds(doc.layout()), (QList<BandKind>{BandKind::PageHeader, BandKind::GroupHeader, BandKind::GroupHeader, BandKind::MasterData,
                                                    BandKind::DetailData, BandKind::PageFooter}));
    // Names count per kind: the second group header is GroupHeader2, while the first detail band
    // is DetailData1.
    EXPECT_EQ(doc.layout().bands[2].name, QStringLiteral("GroupHeader2"));
    EXPECT_EQ(doc.layout().bands[4].name, QStringLiteral("DetailData1"));
    // After the checks above, selection rests on the last band added, the second group header at
    // index 2.
    EXPECT_EQ(doc.layout().bands[4].dataset, 2);  // a detail reads the second slot
    EXPECT_EQ(doc.selectedBand(), 2);

    // Names are free across bands and objects, whatever the case.
    doc.select(3);
    doc.addObject(ObjectKind::Text);
    doc.addObject(ObjectKind::Text);
    doc.addObject(ObjectKind::Line);
    // The two texts take Memo1 and Memo2, while the line starts its own count at Line1.
    EXPECT_EQ(doc.layout().bands[3].objects[1].name, QStringLiteral("Memo2"));
    EXPECT_EQ(doc.layout().bands[3].objects[2].name, QStringLiteral("Line1"));
    // Memo1 and Memo2 block "memo1" and "memo2" despite the case difference, so the next free name
    // is memo3, keeping the asked spelling.
    EXPECT_EQ(doc.freeName(QStringLiteral("memo")), QStringLiteral("memo3"));

    // Delete takes the selected object first, then the band; the selection stays on a band.
    doc.select(3, 0);
    EXPECT_TRUE(doc.removeSelected());
    EXPECT_EQ(doc.layout().bands[3].objects.size(), 2);
    EXPECT_EQ(doc.selectedBand(), 3);
    // With no object selected, the second removal takes band 3 itself, the master band. The detail
    // band moves up into index 3, leaving five bands.
    EXPECT_TRUE(doc.removeSelected());
    EXPECT_EQ(doc.layout().bands.size(), 5);
    EXPECT_EQ(doc.layout().bands[3].kind, BandKind::DetailData);
    // With select(-1) no band is selected, so removal reports false and addObject answers -1.
    doc.select(-1);
    EXPECT_FALSE(doc.removeSelected());
    EXPECT_EQ(doc.addObject(ObjectKind::Box), -1);  // no band to put it in
}

TEST(DesignDocument, PlacesMovesAndResizesOnTheGrid)
{
    DesignDocument doc;
    doc.select(0);
    // Under the default 1 mm grid, the point (3.3, 1.6) rounds to (3, 2), and a new text is 30 by
    // 5.
    ASSERT_EQ(doc.snap(), 1);
    doc.addObject(ObjectKind::Text, {3.3, 1.6});
    EXPECT_EQ(doc.currentObject()->rect, QRectF(3, 2, 30, 5));

    // With a 2.5 grid, 4.0/2.5 = 1.6 rounds to 2 lines, giving x 5; 1.2/2.5 = 0.48 rounds to 0,
    // giving y 0.
    doc.setSnap(2.5);
    EXPECT_TRUE(doc.moveObjectTo(0, 0, {4.0, 1.2}));
    EXPECT_EQ(doc.currentObject()->rect.topLeft(), QPointF(5, 0));
    EXPECT_TRUE(doc.moveObjectTo(0, 0, {-3, -1}));  // never out of the band's corner
    EXPECT_EQ(doc.currentObject()->rect.topLeft(), QPointF(0, 0));

    // Arrow keys go to the next grid line that way; off the grid, half a millimetre.
    struct Case {
        double snap, from;
        int direction;
        double to;
    };
    // From 5 on a 2.5 grid, right gives 7.5 and left 2.5. From 6, which is off the grid, right
    // gives 7.5 and left 5. From 0.3 on a 1 grid, left gives 0. With no grid (0), the step is 0.5
    // either way.
    const Case cases[] = {
        {2.5, 5, 1, 7.5}, {2.5, 6, 1, 7.5}, {2.5, 6, -1, 5}, {2.5, 5, -1, 2.5}, {1, 0.3, -1, 0}, {0, 3, 1, 3.5}, {0, 3, -1, 2.5},
    };
    for (const Case& c : cases) {
        // The start is placed with snap 0 so it can stay off the grid; the case's snap is set only
        // afterwards.
        doc.setSnap(0);
        doc.moveObjectTo(0, 0, {c.from, 0});
        doc.setSnap(c.snap);
        EXPECT_TRUE(doc.nudgeSelected(c.direction, 0));
        EXPECT_DOUBLE_EQ(doc.currentObject()->rect.x(), c.to) << c.snap << ' ' << c.from << ' ' << c.direction;
    }
    doc.setSnap(1);
    doc.moveObjectTo(0, 0, {0, 0});
    EXPECT_FALSE(doc.nudgeSelected(-1, -1));  // already at the corner: nothing to undo

    // Shift+arrows resize; a text keeps one step, a line may go flat.
    EXPECT_TRUE(doc.resizeSelected(1, -1));
    EXPECT_EQ(doc.currentObject()->rect.size(), QSizeF(31, 4));
    // The asked size (0.2, -4) is raised to one grid step in each direction, 1 by 1 under a 1 mm
    // grid.
    EXPECT_TRUE(doc.resizeObjectTo(0, 0, {0.2, -4}));
    EXPECT_EQ(doc.currentObject()->rect.size(), QSizeF(1, 1));
    doc.addObject(ObjectKind::Line, {0, 10});
    EXPECT_EQ(doc.currentObject()->rect.height(), 0);
    EXPECT_EQ(doc.layout().bands[0].height, 10);  // grown to hold it
    // The line already has height 0, so shrinking it further changes nothing and reports false.
    EXPECT_FALSE(doc.resizeSelected(0, -1));

    // The band's height snaps too, and never goes below nothing.
    EXPECT_TRUE(doc.setBandHeight(0, 12.4));
    // 12.4 snaps to 12 on the 1 mm grid.
    EXPECT_EQ(doc.layout().bands[0].height, 12);
    doc.setBandHeight(0, -5);
    EXPECT_EQ(doc.layout().bands[0].height, 0);
}

TEST(DesignDocument, UndoAndRedoWalkBackToTheSavedLayout)
{
    Layout start = Layout::empty();
    start.bands[0].objects << textObject(QStringLiteral("Baslik"), QRectF(0, 0, 40, 5), QStringLiteral("LİSTE"));
    DesignDocument doc(start);
    EXPECT_FALSE(doc.modified());
    EXPECT_FALSE(doc.canUndo());

    // The page header goes in front, so the starting band becomes index 1. The new text goes into
    // the selected header band, index 0.
    doc.addBand(BandKind::PageHeader);
    doc.addObject(ObjectKind::Text, {10, 0});
    // A drag is one step however many moves it makes.
    doc.moveObjectTo(0, 0, {11, 0}, 1001);
    doc.moveObjectTo(0, 0, {14, 2}, 1001);
    doc.moveObjectTo(0, 0, {20, 3}, 1001);
    // The nudge takes (20, 3) one grid step right to (21, 3); the removal then deletes the
    // starting text from band 1.
    doc.nudgeSelected(1, 0);
    doc.select(1, 0);
    doc.removeSelected();
    const Layout edited = doc.layout();
    EXPECT_EQ(edited.bands[0].objects[0].rect.topLeft(), QPointF(21, 3));
    EXPECT_TRUE(edited.bands[1].objects.isEmpty());
    EXPECT_TRUE(doc.modified());

    int steps = 0;
    while (doc.undo())
        ++steps;
    // The five steps are: the added band, the added text, the merged drag, the nudge and the
    // removal.
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(doc.layout(), start);
    EXPECT_FALSE(doc.modified());
    EXPECT_EQ(doc.selectedBand(), 0);  // where the first edit found it

    // Redo comes back to the same layout, with the selection of each step.
    doc.redo();
    doc.redo();
    EXPECT_EQ(doc.currentObject()->name, QStringLiteral("Memo1"));
    while (doc.redo()) {
    }
    EXPECT_EQ(doc.layout(), edited);

    // A new edit after an undo drops what could be redone.
    doc.undo();
    EXPECT_TRUE(doc.canRedo());
    doc.setBandHeight(0, 20);
    EXPECT_FALSE(doc.canRedo());

    // A merge key only merges edits that follow each other.
    DesignDocument merged(start);
    merged.select(0, 0);
    merged.moveObjectTo(0, 0, {5, 0}, 7);
    merged.nudgeSelected(0, 1);
    merged.moveObjectTo(0, 0, {9, 0}, 7);
    steps = 0;
    while (merged.undo())
        ++steps;
    EXPECT_EQ(steps, 3);
}

TEST(DesignDocument, FieldsBecomeTextsThatSaveAndLoadBack)
{
    // Slot 1 gives the bare field name; other slots put the slot name in front. With no slot name,
    // slot 3 uses Detay3.
    EXPECT_EQ(DesignDocument::fieldReference(1, QStringLiteral("Sicil"), QStringLiteral("ADI")), QStringLiteral("[ADI]"));
    EXPECT_EQ(DesignDocument::fieldReference(2, QStringLiteral("Detay"), QStringLiteral("GUN")), QStringLiteral("[Detay.GUN]"));
    EXPECT_EQ(DesignDocument::fieldReference(3, QString(), QStringLiteral("TUTAR")), QStringLiteral("[Detay3.TUTAR]"));

    DesignDocument doc;
    doc.select(0);
    // The drop at (50.4, 0.2) snaps to (50, 0) and returns the new object's index, 0. Band 5 does
    // not exist, so that drop answers -1.
    EXPECT_EQ(doc.dropField(0, QStringLiteral("[ADI]"), {50.4, 0.2}), 0);
    EXPECT_EQ(doc.currentObject()->kind, ObjectKind::Text);
    EXPECT_EQ(doc.currentObject()->text, QStringLiteral("[ADI]"));
    EXPECT_EQ(doc.currentObject()->rect.topLeft(), QPointF(50, 0));
    EXPECT_EQ(doc.dropField(5, QStringLiteral("[ADI]"), {}), -1);

    // Double-clicked fields line up right of the row, then start a row below.
    doc.select(0);
    // The field at x 50 is 30 wide and ends at 80, so the next field starts at (80, 0).
    doc.addFieldToSelectedBand(QStringLiteral("[Detay.GUN]"));
    EXPECT_EQ(doc.currentObject()->rect.topLeft(), QPointF(80, 0));
    // Once the second field is moved out to x 150, the next field no longer goes on that row. It
    // starts at (0, 5), one text height below.
    doc.moveObjectTo(0, 1, {150, 0});
    doc.select(0);
    doc.addFieldToSelectedBand(QStringLiteral("[SICILNO]"));
    EXPECT_EQ(doc.currentObject()->rect.topLeft(), QPointF(0, 5));
    // The following field goes right of the new row's first, at 0 + 30 = 30.
    doc.addFieldToSelectedBand(QStringLiteral("[SOYADI]"));
    EXPECT_EQ(doc.currentObject()->rect.topLeft(), QPointF(30, 5));

    // Snap 0 keeps (12.34, 1.5) unrounded, so the file has to carry a fractional position through
    // the round trip.
    doc.setSnap(0);
    doc.moveObjectTo(0, 0, {12.34, 1.5});
    doc.select(0);
    doc.addBand(BandKind::Summary);
    QTemporaryDir dir;
    // Nothing here makes the FR3 subfolder, so save has to create it before loadLayout can read
    // the file back.
    const QString path = dir.path() + QStringLiteral("/FR3/YENI.FR3");
    doc.save(path);
    EXPECT_FALSE(doc.modified());
    EXPECT_EQ(loadLayout(path), doc.layout());
}

class LayoutDesignerTest : public DbTest {
protected:
    void SetUp() override
    {
        // Two active PSICIL rows under company 1 feed the master set; the detail set is one
        // constant row. The slots hold pointers to master and detail, so these members must
        // outlive every designer built from slots.
        DbTest::SetUp();
        db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI) VALUES (1, 'ANA')"));
        db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, ADI, FIRMA, AKTIF) VALUES (1, '100', 'ALİ', 1, 1), (2, '150', 'AYŞE', 1, 1)"));
        master = queryReportData(db(), QStringLiteral("SELECT SICILNO, ADI FROM PSICIL ORDER BY SICILNO"));
        detail = queryReportData(db(), QStringLiteral("SELECT 1 AS SICILID, 22 AS GUN"));
        slots = {DataSlot{QStringLiteral("Sicil"), &master}, DataSlot{QStringLiteral("Detay"), &detail}};
        // The saved layout holds one text, Memo1 at (10, 0, 40, 5), showing [ADI].
        path = home->path() + QStringLiteral("/FR3/LISTE.FR3");
        Layout l = Layout::empty();
        l.bands[0].objects << textObject(QStringLiteral("Memo1"), QRectF(10, 0, 40, 5), QStringLiteral("[ADI]"));
        saveLayout(l, path);
    }

    QTreeWidgetItem* fieldItem(LayoutDesigner& d, const QString& text)
    {
        // Matches the exact text anywhere in the tree, children included. Returns the first hit,
        // or null.
        const QList<QTreeWidgetItem*> found = d.fieldList()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    ReportData master, detail;
    QList<DataSlot> slots;
    QString path;
};

TEST_P(LayoutDesignerTest, EditsByKeysMouseAndFieldsThenSavesAndPreviews)
{
    LayoutDesigner d(*sdm, path, slots);
    ASSERT_TRUE(d.loaded());
    EXPECT_EQ(d.objectName(), QStringLiteral("FLayoutDesigner"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Tasarım Raporu - LISTE.FR3"));
    // The master field shows as ADI and the detail field as Detay.GUN, the same forms
    // fieldReference produces.
    ASSERT_TRUE(fieldItem(d, QStringLiteral("ADI")));
    QTreeWidgetItem* gun = fieldItem(d, QStringLiteral("Detay.GUN"));
    ASSERT_TRUE(gun);
    d.show();
    d.activateWindow();
    // Key clicks sent below need the window to be active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    LayoutCanvas* canvas = d.canvas();

    // A click selects the object; arrows move it a grid step, Shift+arrows size it.
    const QPointF inside = d.canvas()->objectArea(0, 0).center();
    mouse(canvas, QEvent::MouseButtonPress, inside, Qt::LeftButton);
    mouse(canvas, QEvent::MouseButtonRelease, inside, Qt::NoButton);
    ASSERT_EQ(d.document().selectedObject(), 0);
    // From (10, 0, 40, 5): Right gives x 11, Down gives y 1, and Shift+Right gives width 41.
    QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClick(canvas, Qt::Key_Down);
    QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(d.document().currentObject()->rect, QRectF(11, 1, 41, 5));

    // A drag moves it by what the mouse went, snapped, as one step.
    const double mm = canvas->pixelsPerMm();
    const QPointF from = canvas->objectArea(0, 0).center();
    mouse(canvas, QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(canvas, QEvent::MouseMove, from + QPointF(3 * mm, 0), Qt::LeftButton);
    // The total move is 10.2 mm right and 2 mm down, from (11, 1) to (21.2, 3). That snaps to (21,
    // 3). One undo returns to (11, 1), so the whole drag is a single step.
    mouse(canvas, QEvent::MouseMove, from + QPointF(10.2 * mm, 2 * mm), Qt::LeftButton);
    mouse(canvas, QEvent::MouseButtonRelease, from + QPointF(10.2 * mm, 2 * mm), Qt::NoButton);
    EXPECT_EQ(d.document().currentObject()->rect.topLeft(), QPointF(21, 3));
    ASSERT_TRUE(d.document().undo());
    EXPECT_EQ(d.document().currentObject()->rect.topLeft(), QPointF(11, 1));
    d.document().redo();
    d.refresh();

    // Typing into a property is one step; the band's lower edge drags its height.
    auto* text = d.properties()->findChild<QPlainTextEdit*>(QStringLiteral("EdText"));
    ASSERT_TRUE(text && text->isVisibleTo(&d));
    // The three typed characters undo together, back to [ADI].
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, QStringLiteral(" ad"));
    EXPECT_EQ(d.document().currentObject()->text, QStringLiteral("[ADI] ad"));
    d.document().undo();
    EXPECT_EQ(d.document().currentObject()->text, QStringLiteral("[ADI]"));
    // The press is 2 pixels left of the band's right edge, on its bottom line. Dragging 4.8 mm
    // down ends on the 1 mm grid at height 10.
    const QPointF edge(canvas->bandArea(0).right() - 2, canvas->bandArea(0).bottom());
    mouse(canvas, QEvent::MouseButtonPress, edge, Qt::LeftButton);
    mouse(canvas, QEvent::MouseMove, edge + QPointF(0, 4.8 * mm), Qt::LeftButton);
    mouse(canvas, QEvent::MouseButtonRelease, edge + QPointF(0, 4.8 * mm), Qt::NoButton);
    EXPECT_EQ(d.document().layout().bands[0].height, 10);
    EXPECT_EQ(d.properties()->shownPage(), 1);  // the band's settings
    EXPECT_EQ(d.properties()->findChild<QDoubleSpinBox*>(QStringLiteral("EdBandHeight"))->value(), 10);

    // A field dropped on the band, and one double-clicked into it.
    const QPointF drop = canvas->bandArea(0).topLeft() + QPointF(100 * mm, 0.4 * mm);
    QMimeData data;
    // The field reference travels under kLayoutFieldMime. The drag-enter event has to be accepted
    // before the drop is sent.
    data.setData(QLatin1String(kLayoutFieldMime), QByteArrayLiteral("[SICILNO]"));
    QDragEnterEvent enter(drop.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent dropEvent(drop, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &dropEvent);
    ASSERT_EQ(d.document().layout().bands[0].objects.size(), 2);
    EXPECT_EQ(d.document().currentObject()->text, QStringLiteral("[SICILNO]"));
    EXPECT_EQ(d.document().currentObject()->rect.topLeft(), QPointF(100, 0));
    // The emitted signal reaches the same slot a real double click would. The field lands at 130,
    // right of the dropped field at 100 with width 30.
    Q_EMIT d.fieldList()->itemDoubleClicked(gun, 0);
    ASSERT_EQ(d.document().layout().bands[0].objects.size(), 3);
    EXPECT_EQ(d.document().currentObject()->text, QStringLiteral("[Detay.GUN]"));
    EXPECT_EQ(d.document().currentObject()->rect.topLeft(), QPointF(130, 0));

    // The preview lays out the datasets as printing would.
    const PageModel model = d.previewModel();
    ASSERT_EQ(model.pages.size(), 1);
    const QStringList texts = model.pages.first().texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("ALİ")));
    EXPECT_TRUE(texts.contains(QStringLiteral("AYŞE")));
    EXPECT_TRUE(texts.contains(QStringLiteral("150")));
    EXPECT_TRUE(texts.contains(QStringLiteral("22")));
    saveShot(d, QStringLiteral("layoutdesigner"));

    // Ctrl+S writes the file.
    EXPECT_TRUE(d.document().modified());
    // The shortcut works with the canvas focused. The file read back equals the document, and
    // modified clears.
    QTest::keyClick(canvas, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(d.document().modified());
    EXPECT_EQ(loadLayout(path), d.document().layout());
    // Ctrl+Z then removes the double-clicked field, leaving two objects.
    QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(d.document().layout().bands[0].objects.size(), 2);
    EXPECT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join(u'|').toStdString();
}

TEST_P(LayoutDesignerTest, ClosingAsksAboutUnsavedChangesAndSaveFailuresAreTold)
{
    LayoutDesigner d(*sdm, path, slots);
    ASSERT_TRUE(d.loaded());
    d.show();
    d.reject();  // nothing changed: nothing asked
    EXPECT_TRUE(prompter.questions.isEmpty());
    EXPECT_FALSE(d.isVisible());

    d.show();
    d.document().select(0, 0);
    d.document().nudgeSelected(1, 0);
    // Answers are used in order. Cancel on the first close keeps the dialog open, and only one
    // question has been asked so far. Yes on the second close saves and closes, writing x 11, the
    // nudged 10.
    prompter.answers = {Answer::Cancel, Answer::Yes};
    d.reject();
    EXPECT_EQ(prompter.questions, QStringList{QStringLiteral("LISTE.FR3 tasarımı değiştirildi. Kaydedilsin mi?")});
    EXPECT_TRUE(d.isVisible());
    d.reject();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(loadLayout(path).bands[0].objects[0].rect.x(), 11);

    // A folder that cannot be made: the message of the save, the changes kept.
    d.show();
    d.document().nudgeSelected(1, 0);
    // A plain file named FR3 replaces the folder, so the folder cannot be made when saving.
    ASSERT_TRUE(QDir(home->path() + QStringLiteral("/FR3")).removeRecursively());
    QFile blocker(home->path() + QStringLiteral("/FR3"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(d.save());
    ASSERT_EQ(prompter.errors.size(), 1);
    EXPECT_TRUE(prompter.errors.first().endsWith(QStringLiteral("LISTE.FR3 Tasarımı Kaydedilemedi"))) << prompter.errors.first().toStdString();
    EXPECT_TRUE(d.document().modified());
    // No closes the dialog without saving.
    prompter.answers = {Answer::No};
    d.reject();
    EXPECT_FALSE(d.isVisible());
}

TEST_P(LayoutDesignerTest, TheDesignCommandOpensTheDesignerOnlyOnALayout)
{
    // Other suites expect the program without a designer.
    struct Restore {
        std::remove_reference_t<decltype(layoutDesigner())> before = layoutDesigner();
        ~Restore() { layoutDesigner() = before; }
    } restore;
    installLayoutDesigner(*sdm);
    ASSERT_TRUE(bool(layoutDesigner()));

    const QString other = home->path() + QStringLiteral("/FR3/BASKA.FR3");
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // This content is not a layout, so the hook reports an error without opening a window.
    f.write("PAGE 1\nTEXT 10 10 Merhaba\n");
    f.close();
    layoutDesigner()(nullptr, other, slots);  // refused before any window
    ASSERT_EQ(prompter.errors.size(), 1);
    EXPECT_TRUE(prompter.errors.first().contains(QStringLiteral("BASKA.FR3 bu programın rapor tasarım dosyası değil")));

    QString opened;
    // Runs when the designer opens modally. It records the title and the top-level field count,
    // then rejects to end the modal loop. The expected count of 2 matches the two slots.
    test::onModal<LayoutDesigner>([&opened](LayoutDesigner* d) {
        opened = d->windowTitle() + u'|' + QString::number(d->fieldList()->topLevelItemCount());
        d->reject();
    });
    layoutDesigner()(nullptr, path, slots);
    EXPECT_EQ(opened, QStringLiteral("Tasarım Raporu - LISTE.FR3|2"));
}

MORVENA_ON_BOTH_ENGINES(LayoutDesignerTest);
