/*
 * Builds the ground shared by the list form tests. It registers two runtime tables, LFTEST and
 * LFDETAY, with a foreign key from the detail to the list, fills them with ten list rows and two
 * detail rows, and defines DenemeForm, a TFStdDev screen over them whose detail follows the
 * current list row. ListFormTest::SetUp recreates and refills both tables for every test, after
 * DbTest::SetUp has provided db() and sdm. Its static helpers drive a StdListForm the way a user
 * would, through filter-row edits, key events and named actions, and read the list back as KAYITID
 * values. checkFilterCases chains filter, ids and the edit's mark for each case, clearing the edit
 * between cases so that each one starts from the full list.
 */
#pragma once

#include "support/modal.h"

// What the list form tests share: a table with Turkish, quoted and
// SQL-looking texts, a detail table referring to it, a derived form over
// them, and helpers that type and click like a user.
#include "core/sqlerror.h"
#include "db/layout.h"
#include "db/schema.h"
#include "forms/tddset.h"
#include "forms/ui/filterrow.h"
#include "forms/ui/tfstddev.h"
#include "support/testdb.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>
#include <vector>

// Lets GoogleTest print a QString as quoted UTF-8 text in failure messages; argument-dependent
// lookup finds it because QString is in the global namespace.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace morvena::test {

// Registers both tables with Schema first and calls ensureLayout only once afterwards, so the
// database is brought up to date with both tables together.
inline void createListTables(Database& db)
{
    using namespace morvena::db;
    std::vector<Table> tables(2);
    tables[0].name = QStringLiteral("LFTEST");
    TableBuilder(tables[0])
        .integer(QStringLiteral("KAYITID")).notNull()
        .text(QStringLiteral("KODU"), 10)
        .text(QStringLiteral("ADI"), 30)
        .integer(QStringLiteral("ADET"))
        .flt(QStringLiteral("TUTAR"))
        .datetime(QStringLiteral("TARIH"))
        .bit(QStringLiteral("AKTIF"))
        .key({QStringLiteral("KAYITID")});
    tables[1].name = QStringLiteral("LFDETAY");
    TableBuilder(tables[1])
        .integer(QStringLiteral("DETAYID")).notNull()
        .integer(QStringLiteral("KAYITID"))
        .flt(QStringLiteral("BORC"))
        .flt(QStringLiteral("ALACAK"))
        .key({QStringLiteral("DETAYID")})
        .foreignKey(QStringLiteral("FK_LFDETAY_LFTEST"), {QStringLiteral("KAYITID")}, QStringLiteral("LFTEST"), {QStringLiteral("KAYITID")});
    for (const Table& t : tables)
        Schema::addRuntimeTable(t);
    ensureLayout(db);
}

// The rows of LFTEST: KAYITID 1-10.
inline void fillListTable(Database& db)
{
    // ADET and TARIH are QVariant so that row 9 can hand an empty count and row 6 an empty date to
    // the insert, while the other columns are always filled.
    struct Row {
        int id;
        const char* kodu;
        const char* adi;
        QVariant adet;
        double tutar;
        QVariant tarih;
        int aktif;
    };
    // The names cover the Turkish case pairs i/İ and ı/I, a quote, an injection-shaped text, a
    // comment, the LIKE wildcards % and _, and mixed case; the filter, search and lookup tests
    // depend on these exact rows and their KAYITID numbers.
    const Row rows[] = {
        {1, "A01", "Ali", 1, 10.5, QDate(2024, 1, 5), 1},
        {2, "A02", "ali veli", 2, 20, QDate(2024, 1, 20), 0},
        {3, "B01", "İsmail", 3, 30, QDate(2024, 2, 1), 1},
        {4, "B02", "ılgaz", 4, 40, QDate(2024, 2, 15), 1},
        {5, "C01", "IŞIK", 5, 50, QDate(2024, 3, 1), 0},
        {6, "C02", "O'Brien", 6, 60, QVariant(), 1},
        {7, "D01", "x'; DROP TABLE LFTEST; --", 7, 70, QDate(2024, 3, 10), 0},
        {8, "D02", "/* yorum */", 8, 80, QDate(2024, 4, 1), 1},
        {9, "E01", "50% indirim", QVariant(), 90, QDate(2024, 4, 2), 1},
        {10, "E02", "a_b", 10, 100, QDate(2024, 4, 3), 0},
    };
    // All inserts share one transaction and are committed only after the detail rows; both LFDETAY
    // rows point at KAYITID 2, so list row 2 is the only one with details.
    Transaction tx(db);
    for (const Row& r : rows)
        db.exec(QStringLiteral("INSERT INTO LFTEST (KAYITID, KODU, ADI, ADET, TUTAR, TARIH, AKTIF) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {r.id, QString::fromUtf8(r.kodu), QString::fromUtf8(r.adi), r.adet, r.tutar, r.tarih, r.aktif});
    db.exec(QStringLiteral("INSERT INTO LFDETAY (DETAYID, KAYITID, BORC, ALACAK) VALUES (1, 2, 100, 40), (2, 2, 50, 0)"));
    tx.commit();
}

// A screen over LFTEST as a derived form builds it.
class DenemeForm : public TFStdDev {
public:
    explicit DenemeForm(TFSDM& sdm, bool editors = true) : TFStdDev(sdm, QStringLiteral("FDENEME"), QStringLiteral("Deneme Listesi"))
    {
        listDataset().eTableName = QStringLiteral("LFTEST");
        listDataset().eOrder = QStringLiteral("[KAYITID]");
        // Passing false builds the same list without any field editors.
        if (editors) {
            addFieldEditor(QStringLiteral("KODU"), QStringLiteral("Kodu"));
            addFieldEditor(QStringLiteral("ADI"), QStringLiteral("Adı"));
            addFieldEditor(QStringLiteral("ADET"), QStringLiteral("Adet"));
            addFieldEditor(QStringLiteral("TARIH"), QStringLiteral("Tarih"));
            addFieldEditor(QStringLiteral("AKTIF"), QStringLiteral("Aktif"));
        }
        TDDSet& detail = useDetailDataset();
        detail.eTableName = QStringLiteral("LFDETAY");
        // Runs with the detail dataset and binds the current list row's KAYITID as the only
        // parameter; with row 2 current it leaves both detail rows, and with any other row it
        // leaves none.
        linkDetail = [this](TDDSet& d) {
            d.eFilter = QStringLiteral("KAYITID = ?");
            d.eFilterParams = {listDataset().value(QStringLiteral("KAYITID"))};
        };
    }
};

class ListFormTest : public DbTest {
protected:
    void SetUp() override
    {
        // DbTest::SetUp must come first because db() and sdm come from it; each test then gets
        // freshly created and filled tables.
        DbTest::SetUp();
        createListTables(db());
        fillListTable(db());
    }

    // A text typed into a column of the filter row and the rows it leaves;
    // an invalid text marks its edit and lifts no row limit.
    struct FilterCase {
        const char* field;
        const char* text;
        QList<int> expected;
        bool valid = true;
    };
    // Every KAYITID in insertion order; this is what a case expects when its text is invalid or
    // matches every row.
    static QList<int> allIds() { return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}; }
    // Types each case, checks the rows, the mark and the row limit, runs the
    // caller's own checks, and clears the edit again.
    static void checkFilterCases(StdListForm& form, const std::vector<FilterCase>& cases,
                                 const std::function<void(const FilterCase&)>& more = {})
    {
        for (const FilterCase& c : cases) {
            SCOPED_TRACE(std::string(c.field) + " " + c.text);
            const QString field = QString::fromLatin1(c.field);
            filter(form, field, QString::fromUtf8(c.text));
            EXPECT_EQ(ids(form), c.expected);
            // The #FF8080 colour in the edit's style sheet is how the filter row marks a text it
            // cannot read; a valid case must not show it.
            EXPECT_EQ(form.filterRow()->edit(field)->styleSheet().contains(QLatin1String("#FF8080")), !c.valid);
            EXPECT_EQ(form.listDataset().eTop, c.valid ? QString() : QStringLiteral("1000"));  // any condition fetches every row
            if (more)
                more(c);
            // Clearing the edit lets the next case start from the full list; the state after
            // clearing is not checked here.
            form.filterRow()->edit(field)->clear();
        }
    }

    // KAYITID of every row of a form's list, in list order.
    static QList<int> ids(StdListForm& form)
    {
        TDDSet& ds = form.listDataset();
        // Fetches everything first, so rowCount counts every row and not just those read so far.
        ds.fetchAll();
        QList<int> out;
        // Looks up the column index once, outside the row loop.
        const int at = ds.fieldIndex(QStringLiteral("KAYITID"));
        for (int r = 0; r < ds.rowCount(); ++r)
            out << ds.rowValue(r, at).toInt();
        return out;
    }
    // Shown and active, so its shortcuts work.
    static void showActive(QWidget& form)
    {
        form.show();
        form.activateWindow();
        // An ASSERT in a void helper only ends the helper; the calling test goes on with the
        // failure recorded.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    static void filter(StdListForm& form, const QString& field, const QString& text)
    {
        QLineEdit* e = form.filterRow()->edit(field);
        ASSERT_NE(e, nullptr) << field.toStdString();
        e->setText(text);
        // The text is applied by a Return key press on the edit, as a user would do, and not by
        // setting the dataset's filter directly.
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Letters as the keyboard sends them (QTest only knows ASCII keys).
    static void typeText(QWidget* w, const QString& text)
    {
        for (const QChar c : text) {
            // The key code is the upper-case letter, so both 'i' and 'ı' send the key for 'I',
            // while the event text carries the exact letter; each letter sends a press and then a
            // release.
            QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &release);
        }
    }
    static void trigger(StdListForm& form, const char* name)
    {
        QAction* a = form.action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        // Fails on a disabled action instead of triggering it, so no test passes through an action
        // that a user could not use.
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    template <typename W>
    static W* child(QWidget& form, const QString& name)
    {
        W* w = form.findChild<W*>(name);
        // Uses EXPECT and not ASSERT: a missing child is recorded and nullptr is returned, and the
        // caller must cope with it.
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // fromWhere is appended to the query text as given; for example, count("LFTEST") runs SELECT
    // COUNT(*) FROM LFTEST and reads the scalar as an int.
    int count(const QString& fromWhere) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + fromWhere).toInt(); }
    void clearConfigCache() { sdm->ClearConfigCache(); }
};

}  // namespace morvena::test
