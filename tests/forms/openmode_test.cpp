// What opening a form in a mode does: the right to open and the dataset.
#include "core/tfsdm.h"
#include "fixture_tables.h"
#include "forms/openmode.h"
#include "forms/tddset.h"
#include "support/testdb.h"

using namespace morvena;
using morvena::test::DbTest;

// Tests what opening a form in a given mode decides, on both engines, with PSTEST seeded with two
// rows by SetUp. openFormRefusal returns a message only when the form may not be opened in that
// mode; the first test turns the session's security on step by step and checks each answer.
// applyOpenMode prepares a TDDSet for a mode, and the second test checks the dataset's state, its
// filter and any warning for each mode.
class OpenModeTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        test::createFixtureTables(db());
        // SICILID 2 gives the record-mode lookup a row to find, while SICILID 9 below finds none.
        db().exec(QStringLiteral("INSERT INTO PSTEST (SICILID, ADI) VALUES (1, 'Ali'), (2, 'Veli')"));
    }
};

TEST_P(OpenModeTest, RightsToOpen)
{
    Session& s = sdm->session();
    // SecurityActive is still false here, so even record mode is allowed without any rights row.
    EXPECT_FALSE(openFormRefusal(*sdm, QStringLiteral("Sicil"), fmRecord).has_value());  // security off
    s.SecurityActive = true;
    s.CurrentRightsCode = QStringLiteral("MUHASEBE");
    s.CurrentUserLevel = 1;
    // At user level 1 with no USERD row, list mode is still allowed but record mode is refused
    // with a message naming the rights code and the form.
    EXPECT_FALSE(openFormRefusal(*sdm, QStringLiteral("Sicil"), fmList).has_value());
    EXPECT_EQ(openFormRefusal(*sdm, QStringLiteral("Sicil"), fmRecord),
              QStringLiteral("MUHASEBE Kodlu Grup veya Kullanıcının Sicil Formunu Açma Yetkisi Yok"));
    // A rights row with the select right opens for one record even at level 1.
    db().exec(QStringLiteral("INSERT INTO USERD (KODU, FORM, LISTE, EKLE, YENILE, SIL, SEC) VALUES ('MUHASEBE', 'Sicil', 1, 0, 0, 0, -1)"));
    // The name is given in lower case while the row holds 'Sicil', and the form is still found, so
    // the name is compared without regard to case.
    EXPECT_FALSE(openFormRefusal(*sdm, QStringLiteral("sicil"), fmRecord).has_value());
    s.NoRightMessage = QStringLiteral("Yetkiniz yok, yöneticinize başvurun.");
    // Bordro has no rights row, and once NoRightMessage is set it is returned as it stands in
    // place of the built message.
    EXPECT_EQ(openFormRefusal(*sdm, QStringLiteral("Bordro"), fmRecord), s.NoRightMessage);
}

TEST_P(OpenModeTest, ModesOnTheDataset)
{
    TDDSet ds(*sdm);
    ds.eTableName = QStringLiteral("PSTEST");
    applyOpenMode(ds, fmNewRecord, {});
    EXPECT_EQ(ds.state(), TDDSet::State::Insert);

    TDDSet one(*sdm);
    one.eTableName = QStringLiteral("PSTEST");
    // Record mode with a condition that matches a row opens that row for editing.
    applyOpenMode(one, fmRecord, QStringLiteral("SICILID=2"));
    EXPECT_EQ(one.state(), TDDSet::State::Edit);
    EXPECT_EQ(one.value(QStringLiteral("ADI")).toString(), QStringLiteral("Veli"));

    TDDSet none(*sdm);
    none.eTableName = QStringLiteral("PSTEST");
    none.eFilter = QStringLiteral("ADI IS NOT NULL");
    // SICILID 9 matches nothing, so the dataset warns, switches to Insert and joins the condition
    // to the existing filter with AND.
    applyOpenMode(none, fmRecord, QStringLiteral("SICILID=9"));
    EXPECT_EQ(prompter.warnings.last(), QStringLiteral("Aradığınız kayıt olmadığından yeni kayıt açılacaktır!"));
    EXPECT_EQ(none.state(), TDDSet::State::Insert);
    EXPECT_EQ(none.eFilter, QStringLiteral("ADI IS NOT NULL AND SICILID=9"));

    TDDSet list(*sdm);
    list.eTableName = QStringLiteral("PSTEST");
    // List mode only stores the condition and leaves the dataset closed; the later open applies
    // it, so one of the two rows is read.
    applyOpenMode(list, fmList, QStringLiteral("SICILID=1"));
    EXPECT_FALSE(list.isOpen());
    list.open();
    EXPECT_EQ(list.rowCount(), 1);
}

MORVENA_ON_BOTH_ENGINES(OpenModeTest);
