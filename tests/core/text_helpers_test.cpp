// Pure helpers: literals, rounding, amounts in words, code page, redaction.
#include "core/amountinwords.h"
#include "core/codepage.h"
#include "core/dates.h"
#include "core/fieldkind.h"
#include "core/redaction.h"
#include "core/rounding.h"
#include "core/sqlerror.h"
#include "core/sqlliterals.h"
#include "core/turkish.h"

#include <gtest/gtest.h>

using namespace morvena;

// QuoteSql wraps the text in single quotes and doubles each quote inside it, so O'Neil becomes
// 'O''Neil' and a null string becomes the empty literal of two quotes.
TEST(Literals, QuoteSqlDoublesEmbeddedQuotes)
{
    EXPECT_EQ(QuoteSql(QStringLiteral("O'Neil")), QStringLiteral("'O''Neil'"));
    EXPECT_EQ(QuoteSql(QString()), QStringLiteral("''"));
    // Two quotes alone become six: each one is doubled, giving four, and the outer pair is added.
    EXPECT_EQ(QuoteSql(QStringLiteral("''")), QStringLiteral("''''''"));
}

TEST(Literals, DatesAreEngineIndependent)
{
    // Dates are written as quoted ISO text, the same whichever engine runs the statement.
    EXPECT_EQ(SqlDateLiteral(QDate(2010, 3, 5)), QStringLiteral("'2010-03-05'"));
    EXPECT_EQ(SqlDateTimeLiteral(QDateTime(QDate(2010, 3, 5), QTime(14, 30, 5))), QStringLiteral("'2010-03-05 14:30:05'"));
    // A date-time at midnight is a date: the same text the date column holds.
    EXPECT_EQ(SqlDateTimeLiteral(QDateTime(QDate(2010, 3, 5), QTime(0, 0))), QStringLiteral("'2010-03-05'"));
    // A time alone is written as a full date-time on a fixed base day, which the Dates test below
    // reads back through the same date-time parsing.
    EXPECT_EQ(SqlTimeLiteral(QTime(8, 15)), QStringLiteral("'1899-12-30 08:15:00'"));
}

TEST(Literals, FloatToSqlUsesPointAndShortestForm)
{
    // FloatToSql always uses a point as the decimal separator and the shortest text that reads
    // back to the same double, with no ".0" on whole numbers such as -3.
    EXPECT_EQ(FloatToSql(1234.5), QStringLiteral("1234.5"));
    EXPECT_EQ(FloatToSql(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(FloatToSql(-3), QStringLiteral("-3"));
}

TEST(Literals, IdentifiersFromOutsideMustBePlain)
{
    // An accepted name is upper-cased and put in brackets; each bad sample below is refused for a
    // different reason: a semicolon, a space, a bracket, an empty name, a leading digit or letters
    // outside ASCII.
    EXPECT_EQ(QuoteIdentifier(QStringLiteral("psicil")), QStringLiteral("[PSICIL]"));
    for (const char* bad : {"PSICIL; DROP TABLE X", "A B", "X]--", "", "1ABC", "ŞİRKET"})
        EXPECT_THROW(QuoteIdentifier(QString::fromUtf8(bad)), UserError) << bad;
}

TEST(Dates, MonthAndYearBoundaries)
{
    // 2024 is a leap year, so its February ends on the 29th, while 2023's ends on the 28th.
    EXPECT_EQ(LastOfMonth(QDate(2024, 2, 10)), QDate(2024, 2, 29));
    EXPECT_EQ(LastOfMonth(QDate(2023, 2, 10)), QDate(2023, 2, 28));
    EXPECT_EQ(FirstOfMonth(QDate(2023, 12, 31)), QDate(2023, 12, 1));
    EXPECT_EQ(FirstOfYear(QDate(2023, 7, 4)), QDate(2023, 1, 1));
    EXPECT_EQ(LastOfYear(QDate(2023, 7, 4)), QDate(2023, 12, 31));
}

TEST(Dates, StoredTextsReadBackAsDateTimes)
{
    const struct {
        const char* text;
        QDateTime expected;  // invalid: the text is handed back unchanged
    } cases[] = {
        {"2024-02-29", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {"2024-02-29 23:59:58", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58))},
        {"2024-02-29T08:05:00", QDateTime(QDate(2024, 2, 29), QTime(8, 5))},
        {" 1899-12-30 08:15:00 ", QDateTime(QDate(1899, 12, 30), QTime(8, 15))},
        {"2024-02-29 08:05:00.250", QDateTime(QDate(2024, 2, 29), QTime(8, 5))},  // whole seconds, as we store them
        {"2023-02-29", {}},
        {"2024-13-01", {}},
        {"-024-01-01", {}},
        {"abcd-01-01", {}},
        {"01.02.2024", {}},
    };
    // valueFromDb trims spaces, accepts a 'T' between date and time and drops fractions of a
    // second; a text that is no real date, such as 29 February 2023 or month 13, comes back as the
    // same string instead of a date-time.
    for (const auto& c : cases) {
        const QVariant v = valueFromDb(QString::fromLatin1(c.text), FieldKind::DateTime);
        if (c.expected.isValid())
            EXPECT_EQ(v.toDateTime(), c.expected) << c.text;
        else
            EXPECT_EQ(v, QVariant(QString::fromLatin1(c.text))) << c.text;
    }
}

TEST(Rounding, RoundAmountTable)
{
    struct Case {
        double x;
        int decimals;
        double expected;
    };
    // Worked cases: -2.345 scales to -234.5, whose even neighbour is -234, giving -2.34; -2.355
    // scales to -235.5 and goes to -236. Positive halves in this table all go up: 2.5 gives 3 and
    // 1.005 gives 1.01.
    const Case cases[] = {
        {2.345, 2, 2.35},     // scaled value a hair below the half
        {2.344, 2, 2.34},
        {1.005, 2, 1.01},
        {-2.5, 0, -2.0},      // negative halves go to the even neighbour
        {-3.5, 0, -4.0},
        {2.5, 0, 3.0},
        {0.125, 3, 0.125},
        {1.0005, 3, 1.001},   // any number of decimals, not only two
        {123.456, 1, 123.5},
        {-2.345, 2, -2.34},
        {-2.355, 2, -2.36},
    };
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so this table checks the decimal
    // result rather than the exact bits.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundAmount(c.x, c.decimals), c.expected) << c.x << " / " << c.decimals;
}

TEST(Rounding, RoundCentsIsExactAtTheHalf)
{
    // EXPECT_EQ compares the doubles exactly, so RoundCents must return the very double that the
    // literal 1.01 parses to, not merely one close to it.
    EXPECT_EQ(RoundCents(1.005), 1.01);
    EXPECT_EQ(RoundCents(2.675), 2.68);
    EXPECT_EQ(RoundCents(10.0), 10.0);
    EXPECT_EQ(RoundCents(1.234), 1.23);
    // -1.005 is -100.5 cents, a negative half, which goes to the even -100, so the result is -1.0.
    EXPECT_EQ(RoundCents(-1.005), -1.0);
}

TEST(AmountInWords, Table)
{
    struct Case {
        double amount;
        const char* words;
    };
    // Number words are joined without spaces, with the lira before "TL-" and the kuruş before
    // "KR"; zero and negative amounts leave both empty. 2500000000 lies above the largest 32-bit
    // int, 2147483647, so that case checks amounts beyond it.
    const Case cases[] = {
        {1234.5, "YALNIZ:BinİkiYüzOtuzDörtTL-ElliKR tur. "},
        {2000, "YALNIZ:İkiBinTL-KR tur. "},
        {0, "YALNIZ:TL-KR tur. "},
        {-15, "YALNIZ:TL-KR tur. "},
        {100, "YALNIZ:YüzTL-KR tur. "},
        {1001000, "YALNIZ:BirMilyonBinTL-KR tur. "},
        {11111, "YALNIZ:OnBirBinYüzOnBirTL-KR tur. "},
        {0.999, "YALNIZ:BirTL-KR tur. "},  // 99.9 kuruş rounds to a whole lira
        {987654321.07, "YALNIZ:DokuzYüzSeksenYediMilyonAltıYüzElliDörtBinÜçYüzYirmiBirTL-YediKR tur. "},
        {2500000000.0, "YALNIZ:İkiMilyarBeşYüzMilyonTL-KR tur. "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AmountInWords(c.amount), QString::fromUtf8(c.words)) << c.amount;
}

TEST(AmountInWords, TranslatesItsFrame)
{
    // The translator maps "YALNIZ:" to "ONLY:" and every other text to " only. ", so the expected
    // result shows that only the frame goes through it: the number word and "TL-KR" come out
    // untranslated.
    auto tr = [](const QString& s) { return s == u"YALNIZ:" ? QStringLiteral("ONLY:") : QStringLiteral(" only. "); };
    EXPECT_EQ(AmountInWords(1, tr), QStringLiteral("ONLY:BirTL-KR only. "));
}

TEST(CodePage, Cp1254RoundTripsTurkishLetters)
{
    const QString text = QStringLiteral("ĞÜŞİÖÇ ğüşıöç €");
    // encodeText and decodeText must be inverses on these letters, so the same text comes back
    // after the round trip.
    const QByteArray bytes = encodeText(text, CodePage::Cp1254);
    EXPECT_EQ(bytes, QByteArray("\xD0\xDC\xDE\xDD\xD6\xC7 \xF0\xFC\xFE\xFD\xF6\xE7 \x80"));
    EXPECT_EQ(decodeText(bytes, CodePage::Cp1254), text);
    // What the code page lacks becomes '?', never a wrong letter.
    EXPECT_EQ(encodeText(QStringLiteral("Ж"), CodePage::Cp1254), QByteArray("?"));
    // decodeUtf8OrCp1254 reads valid UTF-8 as UTF-8 and falls back to Cp1254 when the bytes are
    // not valid UTF-8, so both forms give the same word.
    EXPECT_EQ(decodeUtf8OrCp1254(QByteArray("\xDE\x65ker")), QStringLiteral("Şeker"));
    EXPECT_EQ(decodeUtf8OrCp1254(QStringLiteral("Şeker").toUtf8()), QStringLiteral("Şeker"));
    // A last byte that would start a UTF-8 sequence is a letter of its own.
    EXPECT_EQ(decodeUtf8OrCp1254(QByteArray("Gen\xE7")), QStringLiteral("Genç"));
}

TEST(CodePage, Cp857IsTheDosTurkishTable)
{
    const QString text = QStringLiteral("ĞÜŞİÖÇ ğüşıöç");
    // Cp857 maps the same letters through a table of its own, so these bytes differ from the
    // Cp1254 case above.
    const QByteArray bytes = encodeText(text, CodePage::Cp857);
    EXPECT_EQ(bytes, QByteArray("\xA6\x9A\x9E\x98\x99\x80 \xA7\x81\x9F\x8D\x94\x87"));
    EXPECT_EQ(decodeText(bytes, CodePage::Cp857), text);
    // Control codes reach the printer untouched; what the table lacks is '?'.
    EXPECT_EQ(encodeText(QStringLiteral("\x1B\x0F€─"), CodePage::Cp857), QByteArray("\x1B\x0F?\xC4"));
    // An unassigned byte never reads as a letter.
    EXPECT_EQ(decodeText(QByteArray("\xD5"), CodePage::Cp857), QString(QChar(0xFFFD)));
}

TEST(Turkish, CaseRules)
{
    EXPECT_EQ(turkishUpper(QStringLiteral("istanbul ılgaz")), QStringLiteral("İSTANBUL ILGAZ"));
    EXPECT_EQ(turkishLower(QStringLiteral("IŞIK İĞDE")), QStringLiteral("ışık iğde"));
}

TEST(Redaction, SecretsInStatementsAreMasked)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // Masking follows the column, not the text: a value after SIFRESI, in SIFRESI's place in an
    // INSERT column list, after PERSONELCONNSTR, or after Password= in a connection string becomes
    // ***. The word SIFRESI inside a quoted value leaves that value alone, and a doubled quote as
    // in 'x''y' stays part of one masked literal.
    const Case cases[] = {
        {"UPDATE [USER] SET SIFRESI='gizli' WHERE KODU='ALI'", "UPDATE [USER] SET SIFRESI='***' WHERE KODU='ALI'"},
        {"SELECT * FROM [USER] WHERE KODU='A' AND SIFRESI = 'x''y'", "SELECT * FROM [USER] WHERE KODU='A' AND SIFRESI = '***'"},
        {"INSERT INTO [USER] (KODU, SIFRESI, ADI) VALUES ('A', 'p4ss', 'Ali')",
         "INSERT INTO [USER] (KODU, SIFRESI, ADI) VALUES ('A', '***', 'Ali')"},
        {"INSERT INTO SUBELER (SUBEID,PERSONELCONNSTR) VALUES (1,'host=x password=y')",
         "INSERT INTO SUBELER (SUBEID,PERSONELCONNSTR) VALUES (1,'***')"},
        {"Provider=SQLOLEDB;User ID=sa;Password=secret;Data Source=x", "Provider=SQLOLEDB;User ID=sa;Password=***;Data Source=x"},
        {"SELECT ADI FROM PSICIL WHERE ADI='SIFRESI'", "SELECT ADI FROM PSICIL WHERE ADI='SIFRESI'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(redactSql(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    // isSecretName also matches names with spaces and mixed case, such as "Numeric Pswd
    // Encrypted", while SICILID is not secret.
    EXPECT_TRUE(isSecretName(QStringLiteral("SIFREHASH")));
    EXPECT_TRUE(isSecretName(QStringLiteral("Numeric Pswd Encrypted")));
    EXPECT_FALSE(isSecretName(QStringLiteral("SICILID")));
}
