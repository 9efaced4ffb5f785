// System tables: users, rights, configuration, log, counters, languages, currencies.
#include "db/schema.h"

namespace morvena::db {

// Registers the system tables one s.add chain at a time; each chained call adds a column, an index
// or a key to the table its chain started. LOG and LANG have no key call. SAYACLAR, SUBELER and
// DOVIZ key on columns that are not identities, so whoever inserts a row supplies its key value.
void addSystemTables(Schema& s)
{
    // USER's key PK_USER is on KODU rather than on the identity USERID, and KODU is the column
    // marked notNull.
    s.add(QStringLiteral("USER"))
        .text(QStringLiteral("KODU"), 15).notNull()
        .identity(QStringLiteral("USERID"))
        .text(QStringLiteral("ADI"), 30)
        .text(QStringLiteral("GOREVI"), 15)
        .text(QStringLiteral("DEPT"), 15)
        .text(QStringLiteral("SIFRESI"), 15)  // clear text of older versions; emptied at the first login
        .text(QStringLiteral("SIFREHASH"), 255)
        .smallint(QStringLiteral("YETKISI"))
        .text(QStringLiteral("DIL"), 15)
        .text(QStringLiteral("GRUBU"), 15)
        .bit(QStringLiteral("YGRUBU"))
        .text(QStringLiteral("SKODU"), 10)
        .integer(QStringLiteral("SUBEID"))
        .integer(QStringLiteral("IKPY"))
        .integer(QStringLiteral("UCRETY"))
        .text(QStringLiteral("FIRMA"), 255)
        .smallints({QStringLiteral("PERSONEL"), QStringLiteral("MUHASEBE"), QStringLiteral("ONBURO"), QStringLiteral("QAL"),
                    QStringLiteral("QALGIRISIZNI"), QStringLiteral("RAPORLAR")})
        .integer(QStringLiteral("DEPOID"))
        .key({QStringLiteral("KODU")}, QStringLiteral("PK_USER"));

    // USERD names its user both by USERID and by KODU, but only KODU is indexed; the nine bit
    // columns LISTE to RAPOR are added in the order listed.
    s.add(QStringLiteral("USERD"))
        .identity(QStringLiteral("USERDID"))
        .integer(QStringLiteral("USERID"))
        .text(QStringLiteral("KODU"), 15)
        .text(QStringLiteral("FGRUBU"), 15)
        .text(QStringLiteral("FORM"), 50)
        .bits(cols({"LISTE", "EKLE", "YENILE", "SIL", "SEC", "COGALT", "YAZDIR", "DETAY", "RAPOR"}))
        .index(QStringLiteral("IX_USERD_KODU"), cols({"KODU"}));

    // CONFIG is indexed on the PROGNAME, SECTIONSTR, KEYNAME triple, with the value in VALUESTR of
    // at most 200 characters.
    s.add(QStringLiteral("CONFIG"))
        .identity(QStringLiteral("CONFIGID"))
        .text(QStringLiteral("PROGNAME"), 50)
        .text(QStringLiteral("SECTIONSTR"), 200)
        .text(QStringLiteral("KEYNAME"), 200)
        .text(QStringLiteral("VALUESTR"), 200)
        .index(QStringLiteral("IX_CONFIG_KEY"), {QStringLiteral("PROGNAME"), QStringLiteral("SECTIONSTR"), QStringLiteral("KEYNAME")});

    // The widths of USER (15), ISLEM (25), TABLE (15), KAYITNO (25) and DEGISIKLIK (100) are the
    // lengths insertLogRow cuts its values to, so a width changed here must change there too.
    // SAAT's 11 characters hold the 8 of "HH:mm:ss", and ICERIK1 is a memo that takes the whole
    // content.
    s.add(QStringLiteral("LOG"))
        .identity(QStringLiteral("LOGID"))
        .datetime(QStringLiteral("TARIH"))
        .text(QStringLiteral("SAAT"), 11)
        .text(QStringLiteral("USER"), 15)
        .text(QStringLiteral("ISLEM"), 25)
        .text(QStringLiteral("TABLE"), 15)
        .memo(QStringLiteral("ICERIK1"))
        .text(QStringLiteral("KAYITNO"), 25)
        .text(QStringLiteral("DEGISIKLIK"), 100);

    // One row per counter; the key makes concurrent first draws safe.
    s.add(QStringLiteral("SAYACLAR"))
        .text(QStringLiteral("TABLENAME"), 100).notNull()
        .integer(QStringLiteral("SIRANO"))
        .key({QStringLiteral("TABLENAME")});

    // The index puts ALAN before OKUNDU, so it serves filters on ALAN alone or on ALAN together
    // with OKUNDU.
    s.add(QStringLiteral("MESAJ"))
        .identity(QStringLiteral("ID"))
        .datetime(QStringLiteral("TARIH"))
        .bit(QStringLiteral("OKUNDU"))
        .memo(QStringLiteral("MESAJ"))
        .texts(cols({"GONDEREN", "ALAN"}), 15)
        .index(QStringLiteral("IX_MESAJ_ALAN"), cols({"ALAN", "OKUNDU"}));

    // Here TARIH and SAAT are both datetimes, unlike LOG, where SAAT is text.
    s.add(QStringLiteral("ERISIM"))
        .identity(QStringLiteral("ERISIMID"))
        .integers(cols({"USERID", "SUBEID"}))
        .datetimes(cols({"TARIH", "SAAT"}))
        .text(QStringLiteral("STATU"), 1)
        .key({QStringLiteral("ERISIMID")}, QStringLiteral("PK_ERISIM"));

    s.add(QStringLiteral("LANG"))
        .text(QStringLiteral("LANG"), 15)
        .memo(QStringLiteral("SENTENCE"))
        .memo(QStringLiteral("TRANSLATION"));

    s.add(QStringLiteral("LANGCAPT"))
        .identity(QStringLiteral("LANGID"))
        .text(QStringLiteral("FORMNAME"), 255)
        .text(QStringLiteral("COMPNAME"), 50)
        .text(QStringLiteral("CAPTION"), 255)
        .texts(cols({"LANG1", "LANG2", "LANG3", "LANG4", "LANG5"}), 50)
        .key({QStringLiteral("LANGID")}, QStringLiteral("PK_LANGCAPT"));

    // Branches of the user system shared with the sister applications.
    s.add(QStringLiteral("SUBELER"))
        .integer(QStringLiteral("SUBEID")).notNull()
        .text(QStringLiteral("SUBEKODU"), 15)
        .text(QStringLiteral("SUBEADI"), 150)
        .texts(cols({"TEL", "FAX"}), 20)
        .texts(cols({"ADRES1", "ADRES2", "YETKILI"}), 50)
        .text(QStringLiteral("YAZUNVANI"), 150)
        .texts(cols({"GENELMUDUR", "MUHASEBE", "SATINALMA", "ONBURO", "COST", "PERSONEL", "ORTAK"}), 50)
        .image(QStringLiteral("LOGO"))
        .texts(cols({"VD", "VDNO"}), 20)
        .texts(cols({"PERSONELCONNSTR", "HOTELCONNSTR", "QALCONNSTR"}), 255)
        .key({QStringLiteral("SUBEID")});

    // DOVIZ codes are at most 5 characters, the same width DOVIZISL gives its KODU.
    s.add(QStringLiteral("DOVIZ"))
        .text(QStringLiteral("KODU"), 5).notNull()
        .text(QStringLiteral("ADI"), 25)
        .text(QStringLiteral("TCMBKODU"), 5)
        .key({QStringLiteral("KODU")});

    // Four float rates per row; the index leads with TARIH, then KODU.
    s.add(QStringLiteral("DOVIZISL"))
        .identity(QStringLiteral("DOVIZISLID"))
        .datetime(QStringLiteral("TARIH"))
        .text(QStringLiteral("KODU"), 5)
        .floats(cols({"KUR1", "KUR2", "KUR3", "KUR4"}))
        .index(QStringLiteral("IX_DOVIZISL_TARIH"), cols({"TARIH", "KODU"}));
}

}  // namespace morvena::db
