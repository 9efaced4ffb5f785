// The fixed rows of the code tables.
#include "core/sqlerror.h"
#include "db/reference.h"
#include "support/testdb.h"

using namespace morvena;
using morvena::test::DbTest;

class ReferenceTest : public DbTest {};

TEST_P(ReferenceTest, EmptyTablesGetTheirRowsCharacterForCharacter)
{
    // On an empty database every reference table is filled, and the returned list equals
    // referenceTables() in the same order.
    const QStringList filled = db::fillEmptyReferenceTables(*sdm);
    EXPECT_EQ(filled, db::referenceTables());
    const struct {
        const char* table;
        int rows;
    } counts[] = {{"BORDROTIPI", 5}, {"CZAMANI", 2},     {"PMESAI", 6}, {"PEKLER", 6}, {"ISKURICN", 5}, {"EK2ICN", 25},
                  {"ISKURMESLEK", 87}, {"EBBELGETURU", 16}, {"EBEGN", 17}, {"EBICN", 32}, {"EBKANUN", 4}};
    for (const auto& c : counts)
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(c.table)).toInt(), c.rows) << c.table;

    auto text = [&](const QString& sql) { return db().scalar(sql).toString(); };
    // Texts are compared exactly, so the backslash, the trailing blanks and the double space must
    // stay as stored; trimming would break these checks.
    EXPECT_EQ(text(QStringLiteral("SELECT ACIKLAMA FROM EBBELGETURU WHERE BTURU = '07'")), QStringLiteral("ÇIRAK \\STAJYER ÖĞRENCİ "));
    EXPECT_EQ(text(QStringLiteral("SELECT ACIKLAMA FROM EBBELGETURU WHERE BTURU = '18'")), QStringLiteral("GÖREV MALÜLLÜK AYLIĞI ALANLAR  "));
    EXPECT_EQ(text(QStringLiteral("SELECT ACIKLAMA FROM EBEGN WHERE EGNKODU = '01'")), QStringLiteral("İSTİRAHAT "));
    EXPECT_EQ(text(QStringLiteral("SELECT ACIKLAMA FROM EBKANUN WHERE KANUN = '85084'")), QStringLiteral("HAZİNE İNDİRİMİ %80"));
    EXPECT_EQ(text(QStringLiteral("SELECT ACIKLAMA FROM EBICN WHERE ICNKODU = '34'")),
              QStringLiteral("İŞYERİNİN DEVRİ,İŞİN VEYA İŞYERİNİN NİTELİĞİNİN DEĞİŞMESİ NEDENİYLE FESİH"));
    EXPECT_EQ(text(QStringLiteral("SELECT ACIKLAMA FROM ISKURMESLEK WHERE ISKURKODU = '6718'")), QStringLiteral("Ziraat Teknikeri"));
    EXPECT_EQ(text(QStringLiteral("SELECT ACIKLAMA FROM ISKURICN WHERE ISKURKODU = '1'")),
              QStringLiteral("4447/51-a 1475/13 İşveren-4857/17 İşveren-4857/18"));
    // The Turkish prefix in LIKE must find exactly the one row that starts with it.
    EXPECT_EQ(text(QStringLiteral("SELECT BORDROTIPI FROM BORDROTIPI WHERE BORDROTIPI LIKE 'İŞ%'")), QStringLiteral("İŞYERİ HEKİMİ"));

    // Code 05 is stored with MOTOID 5, KATSAYI 1.5, GUNLUK 0 and a NULL MTURU, not an empty
    // string.
    const ResultSet fm = db().query(QStringLiteral("SELECT MOTOID, MADI, MTURU, KATSAYI, GUNLUK, UIZN FROM PMESAI WHERE MKODU = '05'"));
    EXPECT_EQ(fm.value(0, QStringLiteral("MADI")).toString(), QStringLiteral("FAZLA MESAI"));
    EXPECT_TRUE(fm.value(0, QStringLiteral("MTURU")).isNull());
    EXPECT_DOUBLE_EQ(fm.value(0, QStringLiteral("KATSAYI")).toDouble(), 1.5);
    EXPECT_EQ(fm.value(0, QStringLiteral("GUNLUK")).toInt(), 0);
    EXPECT_EQ(fm.value(0, QStringLiteral("MOTOID")).toInt(), 5);
    // Code 06 is a deduction row: KATSAYI -1, group Kesinti, amount 0 and no bank code.
    const ResultSet icra = db().query(QStringLiteral("SELECT KATSAYI, GRUP, KVERGI, KDVERGI, TUTAR, BANKAKODU FROM PEKLER "
                                                     "WHERE EKKODU = '06'"));
    EXPECT_DOUBLE_EQ(icra.value(0, QStringLiteral("KATSAYI")).toDouble(), -1);
    EXPECT_EQ(icra.value(0, QStringLiteral("GRUP")).toString(), QStringLiteral("Kesinti"));
    EXPECT_DOUBLE_EQ(icra.value(0, QStringLiteral("TUTAR")).toDouble(), 0);
    EXPECT_TRUE(icra.value(0, QStringLiteral("BANKAKODU")).isNull());

    // A second fill leaves filled tables alone.
    EXPECT_TRUE(db::fillEmptyReferenceTables(*sdm).isEmpty());
}

TEST_P(ReferenceTest, RefilledKindsGetNewKeysFromTheirCounters)
{
    // The first fill gives MOTOID 1 to 6; after the delete, the refill takes new keys from the
    // counter, so the keys run from 7 to 12 instead of starting again at 1.
    db::insertReferenceRows(*sdm, QStringLiteral("PMESAI"));
    db().exec(QStringLiteral("DELETE FROM PMESAI"));
    db::insertReferenceRows(*sdm, QStringLiteral("PMESAI"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT MIN(MOTOID) FROM PMESAI")).toInt(), 7);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT MAX(MOTOID) FROM PMESAI")).toInt(), 12);
    // PSICIL is not a reference table, so the call throws UserError.
    EXPECT_THROW(db::insertReferenceRows(*sdm, QStringLiteral("PSICIL")), UserError);
}

MORVENA_ON_BOTH_ENGINES(ReferenceTest);
