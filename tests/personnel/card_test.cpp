// The personnel card's save checks, blacklist, archive and registry numbers.
#include "core/database.h"
#include "core/sqlerror.h"
#include "personnel/card.h"
#include "support/testdb.h"

using namespace morvena;
using morvena::test::DbTest;

namespace {

// A card that passes every check; cases change one thing.
QVariantMap completeCard()
{
    // SICILID 10 matters later: the uniqueness case stores another card with the same number A100
    // under id 1.
    return {{QStringLiteral("SICILID"), 10},         {QStringLiteral("SICILNO"), QStringLiteral("A100")},
            {QStringLiteral("ADI"), QStringLiteral("Işıl")}, {QStringLiteral("SOYADI"), QStringLiteral("Çelik")},
            {QStringLiteral("ISEGIRIS"), QDate(2024, 1, 2)}, {QStringLiteral("CINSIYETI"), QStringLiteral("Bayan")},
            {QStringLiteral("FIRMA"), 1},             {QStringLiteral("DEPT"), QStringLiteral("URT")},
            {QStringLiteral("UCRETSTATUSU"), QStringLiteral("AY")}, {QStringLiteral("EBKANUN"), QStringLiteral("05510")},
            {QStringLiteral("EBBELGETURU"), QStringLiteral("01")}, {QStringLiteral("BORDROTIPI"), QStringLiteral("MAAS")},
            {QStringLiteral("SIGORTASTATUSU"), QStringLiteral("NORMAL")}, {QStringLiteral("TCKIMLIKNO"), QStringLiteral("12345678901")}};
}

// The lambda captures the map by reference, so the map must outlive the entry. Every use here
// stays within one expression.
CardEntry entryOf(const QVariantMap& m)
{
    return CardEntry::of([&m](const QString& f) { return m.value(f); });
}

}  // namespace

// Traced cases: with no matching number the result is prefix plus 1000. Otherwise the largest
// all-digit suffix plus one is used, keeping its width: 0012 gives 0013, and 9999 grows to 10000.
// Suffixes with other characters, such as 12B or -1, are ignored.
TEST(RegistryNumbers, LargestDigitsAfterThePrefixPlusOne)
{
    const struct {
        const char* prefix;
        QStringList existing;
        const char* next;
    } cases[] = {
        {"A0103", {}, "A01031000"},
        {"A0103", {QStringLiteral("A01031004"), QStringLiteral("A01031002")}, "A01031005"},
        {"A0103", {QStringLiteral("A01030999")}, "A01031000"},
        {"A0103", {QStringLiteral("A01030012")}, "A01030013"},
        {"A0103", {QStringLiteral("A01039999")}, "A010310000"},
        // The largest value, not the largest text.
        {"X", {QStringLiteral("X999"), QStringLiteral("X1000")}, "X1001"},
        // Other characters after the prefix do not count.
        {"X", {QStringLiteral("X12B"), QStringLiteral("X0005")}, "X0006"},
        {"X", {QStringLiteral("X-1")}, "X1000"},
        {"", {QStringLiteral("0041"), QStringLiteral("ABC")}, "0042"},
    };
    // The prefix is streamed with each failure to name the case, though several cases share a
    // prefix.
    for (const auto& c : cases)
        EXPECT_EQ(nextNumberAfter(QString::fromLatin1(c.prefix), c.existing), QString::fromLatin1(c.next)) << c.prefix;
}

TEST(CardWorking, NoExitDateKeepsTheEmployeeWorking)
{
    QVariantMap m = completeCard();
    QVariant calisiyor;
    EXPECT_TRUE(checkWorking(entryOf(m), calisiyor).isEmpty());
    EXPECT_EQ(calisiyor.toInt(), 1);
    // With CALISIYOR set to 0 and no exit date the check fails. Once the date is added it passes
    // and reports 0.
    m[QStringLiteral("CALISIYOR")] = 0;
    EXPECT_EQ(checkWorking(entryOf(m), calisiyor), QStringLiteral("İşten Ayrılma Tarihi Girilmemiş !"));
    m[QStringLiteral("ISTENAYRILIS")] = QDate(2024, 5, 31);
    EXPECT_TRUE(checkWorking(entryOf(m), calisiyor).isEmpty());
    EXPECT_EQ(calisiyor.toInt(), 0);
}

// The code tables hold the law 05510 and document type 01 that completeCard uses, so its codes are
// found. Department 01 and position 3, whose code is 03, feed the blacklist's department name and
// the registry numbers A0103….
class CardTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().exec(QStringLiteral("INSERT INTO EBKANUN (KANUN, ACIKLAMA) VALUES ('05510', 'Sosyal Sigortalar')"));
        db().exec(QStringLiteral("INSERT INTO EBBELGETURU (BTURU, ACIKLAMA) VALUES ('01', 'Tüm Sigorta Kolları')"));
        db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI) VALUES (1, 'A')"));
        db().exec(QStringLiteral("INSERT INTO PDEPARTMAN (DEPKODU, DEPADI) VALUES ('01', 'Üretim')"));
        db().exec(QStringLiteral("INSERT INTO PUNVAN (UNVANID, UNVANKODU, DEPTKODU) VALUES (3, '03', '01')"));
    }
};

TEST_P(CardTest, SaveChecksInTheirOrder)
{
    const CardRules rules;
    // The untouched card passes, and an empty message means no check failed.
    EXPECT_EQ(checkCard(db(), entryOf(completeCard()), rules), QString());
    const struct {
        const char* field;
        QVariant value;
        const char* message;
    } cases[] = {
        {"SICILNO", QString(), "Sicil No Doldurulmalıdır"},
        {"ADI", QStringLiteral(" "), "Adı Doldurulmalıdır"},
        {"SOYADI", QVariant(), "Soyadı Doldurulmalıdır"},
        {"ISEGIRIS", QVariant(), "İşe Giriş Tarihi Doldurulmalıdır"},
        {"CINSIYETI", QString(), "Cinsiyeti Bilgisi Doldurulmalıdır"},
        {"FIRMA", QVariant(), "Firma Bilgisi Doldurulmalıdır"},
        {"DEPT", QString(), "Departman Bilgisi Doldurulmalıdır"},
        {"UCRETSTATUSU", QString(), "Ücret Statüsü Bilgisi Doldurulmalıdır"},
        // A code its table does not describe counts as missing.
        {"EBKANUN", QStringLiteral("99999"), "E-Bildirge Bağlı Olunan Kanun Bilgisi Girilmelidir."},
        {"EBBELGETURU", QString(), "E-Bildirge Belge Türü Girilmelidir."},
        {"BORDROTIPI", QString(), "BORDRO TÜRÜ Bilgisi Girilmelidir."},
        {"SIGORTASTATUSU", QString(), "SSK. STATUSU Bilgisi Girilmelidir."},
        {"TCKIMLIKNO", QString(), "TC. KIMLIK NUMARASI Bilgisi Girilmelidir."},
        // Presence only: not checked as an identity number.
        {"TCKIMLIKNO", QStringLiteral("123"), ""},
    };
    // A fresh copy each time keeps one case's change out of the next.
    for (const auto& c : cases) {
        QVariantMap m = completeCard();
        m[QString::fromLatin1(c.field)] = c.value;
        EXPECT_EQ(checkCard(db(), entryOf(m), rules), QString::fromUtf8(c.message)) << c.field;
    }
    // Incentives.
    QVariantMap m = completeCard();
    // Both age and disability discounts cannot be on together, whatever the rates.
    m[QStringLiteral("YASHESAPLANSIN")] = 1;
    m[QStringLiteral("OZURLUHESAPLANSIN")] = 1;
    EXPECT_EQ(checkCard(db(), entryOf(m), rules), QStringLiteral("Yaş ve Özürlü İndirimi Aynı Anda Uygulanamaz..."));
    m[QStringLiteral("YASHESAPLANSIN")] = 0;
    // A disability rate of 75 is refused, while 50 passes.
    m[QStringLiteral("OZURLUORAN")] = 75;
    EXPECT_EQ(checkCard(db(), entryOf(m), rules), QStringLiteral("Özürlü İndirimi için Girilen Oranı Kontrol Ediniz..."));
    m[QStringLiteral("OZURLUORAN")] = 50;
    EXPECT_EQ(checkCard(db(), entryOf(m), rules), QString());
    m[QStringLiteral("OZURLUHESAPLANSIN")] = 0;
    m[QStringLiteral("YASHESAPLANSIN")] = 1;
    // With only the age discount on, a rate of 30 is refused.
    m[QStringLiteral("YASORAN")] = 30;
    EXPECT_EQ(checkCard(db(), entryOf(m), rules), QStringLiteral("Yaş İndirimi için Girilen Oranı Kontrol Ediniz..."));

    // Settings switch checks off and on.
    CardRules relaxed;
    // With these two switches off, a card without law code or identity number passes.
    relaxed.declarationCodesRequired = false;
    relaxed.identityRequired = false;
    QVariantMap loose = completeCard();
    loose.remove(QStringLiteral("EBKANUN"));
    loose.remove(QStringLiteral("TCKIMLIKNO"));
    EXPECT_EQ(checkCard(db(), entryOf(loose), relaxed), QString());
    // The stored card holds the same number A100 under id 1, so a card with id 10 clashes once
    // uniqueness is on.
    db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, CALISIYOR) VALUES (1, 'A100', 1)"));
    relaxed.uniqueRegistryNo = true;
    EXPECT_EQ(checkCard(db(), entryOf(loose), relaxed), QStringLiteral("Girilen Sicil Numarası Önceden Tanımlanmış."));
    // With the same id, the stored card is the card itself and no clash is reported.
    loose[QStringLiteral("SICILID")] = 1;  // its own number
    EXPECT_EQ(checkCard(db(), entryOf(loose), relaxed), QString());
}

// The exit codes are checked only when the rule is on, in a fixed order: Ek2, then İşkur, then
// E-Bildirge. Each message names the first code still empty.
TEST_P(CardTest, ExitCodesWhenRequired)
{
    CardRules rules;
    QVariantMap m = completeCard();
    m[QStringLiteral("ISTENAYRILIS")] = QDate(2024, 6, 30);
    EXPECT_EQ(checkExitCodes(entryOf(m), rules), QString());
    rules.exitCodesRequired = true;
    EXPECT_EQ(checkExitCodes(entryOf(m), rules), QStringLiteral("Ek2 İşten Çıkış Nedeni Doldurulmalıdır"));
    m[QStringLiteral("EK2ICN")] = QStringLiteral("1");
    EXPECT_EQ(checkExitCodes(entryOf(m), rules), QStringLiteral("İşkur İşten Çıkış Nedeni Doldurulmalıdır"));
    m[QStringLiteral("ISKURICN")] = QStringLiteral("2");
    EXPECT_EQ(checkExitCodes(entryOf(m), rules), QStringLiteral("E-Bildirge İşten Çıkış Nedeni Doldurulmalıdır"));
    m[QStringLiteral("EBICN")] = QStringLiteral("03");
    EXPECT_EQ(checkExitCodes(entryOf(m), rules), QString());
}

TEST_P(CardTest, BlacklistByTurkishLettersWithoutAnExitDate)
{
    QVariantMap m = completeCard();
    // The 300-character reason is cut to 255 characters when stored.
    m[QStringLiteral("KARALISTE")] = QString(300, u'x');
    m[QStringLiteral("DEPT")] = QStringLiteral("01");
    addToBlacklist(db(), entryOf(m));
    // Names match under Turkish case rules: IŞIL matches Işıl and çelik matches Çelik. ISIL does
    // not match, because S is not Ş.
    EXPECT_TRUE(blacklistHas(db(), QStringLiteral("IŞIL"), QStringLiteral("çelik")));
    EXPECT_FALSE(blacklistHas(db(), QStringLiteral("ISIL"), QStringLiteral("ÇELİK")));
    const ResultSet r = db().query(QStringLiteral("SELECT SEBEBI, ISTENAYRILIS, DEPARTMAN, FIRMAID FROM KARALISTE"));
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, 0).toString().size(), 255);
    EXPECT_TRUE(r.value(0, 1).isNull());
    // The department is stored by its name from PDEPARTMAN, not by its code 01.
    EXPECT_EQ(r.value(0, 2).toString(), QStringLiteral("Üretim"));
    EXPECT_EQ(r.value(0, 3).toInt(), 1);
}

// A period is archived only once it has an exit date, and only once per period. A new start and
// exit make a second archive row, so the count is 2, each with wage 100.
TEST_P(CardTest, EachEmploymentPeriodArchivedOnce)
{
    db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, ADI, ISEGIRIS, ISTENAYRILIS, UCRET) VALUES (5, '5', 'Ali', ?, NULL, 100)"),
              {QDate(2023, 1, 1)});
    EXPECT_FALSE(archiveEmploymentPeriod(db(), 5));  // no exit date
    db().exec(QStringLiteral("UPDATE PSICIL SET ISTENAYRILIS = ? WHERE SICILID = 5"), {QDate(2023, 6, 30)});
    EXPECT_TRUE(archiveEmploymentPeriod(db(), 5));
    EXPECT_FALSE(archiveEmploymentPeriod(db(), 5));
    db().exec(QStringLiteral("UPDATE PSICIL SET ISEGIRIS = ?, ISTENAYRILIS = ? WHERE SICILID = 5"), {QDate(2024, 1, 1), QDate(2024, 3, 31)});
    EXPECT_TRUE(archiveEmploymentPeriod(db(), 5));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PSICESKI WHERE SICILID = 5 AND UCRET = 100")).toInt(), 2);
}

TEST_P(CardTest, RegistryNumberFromCompanyDepartmentAndPosition)
{
    // The number is built as company code A, department 01, position 03 and then the counter:
    // A0103 plus 1000.
    sdm->WriteConfig(QStringLiteral("Firma"), QStringLiteral("Firma Kodu A"), QStringLiteral("A"));
    EXPECT_EQ(nextRegistryNumber(*sdm, 1, 3), QStringLiteral("A01031000"));
    // A0103100X is ignored because its suffix is not all digits. The lowercase a01039999 does not
    // carry the prefix; had it counted, the result would have been A010310000. So 1004 gives 1005.
    db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO) VALUES (1, 'A01031004'), (2, 'A0103100X'), (3, 'a01039999')"));
    EXPECT_EQ(nextRegistryNumber(*sdm, 1, 3), QStringLiteral("A01031005"));
    sdm->WriteConfig(QStringLiteral("Sicil"), QStringLiteral("Sicil Noya Dept Kodu Ekle"), QStringLiteral("0"));
    // With the department switch set to 0, the prefix is only the position code 03, so the result
    // is 031000.
    EXPECT_EQ(nextRegistryNumber(*sdm, 1, 3), QStringLiteral("031000"));
    // A prefix with LIKE's wildcards matches them as letters.
    db().exec(QStringLiteral("UPDATE PUNVAN SET UNVANKODU = '%_' WHERE UNVANID = 3"));
    db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO) VALUES (4, 'Q%_0001'), (5, '%_0007')"));
    EXPECT_EQ(nextRegistryNumber(*sdm, 1, 3), QStringLiteral("%_0008"));
    // Each missing input must throw a UserError with its message. ADD_FAILURE runs only if nothing
    // is thrown.
    for (const auto& [company, position, message] : {std::tuple{QVariant(), QVariant(3), "Firma Seçiniz"}, {QVariant(1), QVariant(), "Pozisyonu Seçiniz"}}) {
        try {
            nextRegistryNumber(*sdm, company, position);
            ADD_FAILURE() << message;
        } catch (const UserError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(message));
        }
    }
}

MORVENA_ON_BOTH_ENGINES(CardTest);
