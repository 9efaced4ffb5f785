// Tables of the side modules and of the customisation layer.
#include "db/schema.h"

namespace morvena::db {

// Repeated columns: series("GUN%1", 3) gives GUN1, GUN2, GUN3.
static QStringList series(const char* pattern, int count)
{
    // An empty list comes back when count is zero or less. The %1 may sit anywhere in the pattern,
    // so DIL%1OKUMA with 3 gives DIL1OKUMA, DIL2OKUMA and DIL3OKUMA.
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << QString::fromLatin1(pattern).arg(i);
    return out;
}

// Both weekly-plan tables name their identity column after the table itself. GUN7 is 51
// characters, while GUN1 to GUN6 are 15 each. PCALISMA2 repeats every PCALISMA column and adds
// KILITLE, HTOPLAM, MRECORD and ALTYERID. PSHIFT and PSHIFT2 come from one loop, so they always
// share the same columns and SHIFTID key, and a change to that loop changes both tables.
static void addShiftTables(Schema& s)
{
    // Weekly plans: one row per employee and week, a shift code per weekday.
    s.add(QStringLiteral("PCALISMA"))
        .identity(QStringLiteral("PCALISMA"))
        .integer(QStringLiteral("SICILID"))
        .datetimes(cols({"ILKGUN", "SONGUN"}))
        .texts(series("GUN%1", 6), 15)
        .text(QStringLiteral("GUN7"), 51)
        .integer(QStringLiteral("YERID"))
        .floats(cols({"ONDEVIR", "SONDEVIR"}));

    // Created for older installations; no screen reads it.
    s.add(QStringLiteral("PCALISMA2"))
        .identity(QStringLiteral("PCALISMA2"))
        .integer(QStringLiteral("SICILID"))
        .datetimes(cols({"ILKGUN", "SONGUN"}))
        .texts(series("GUN%1", 6), 15)
        .text(QStringLiteral("GUN7"), 51)
        .integer(QStringLiteral("YERID"))
        .floats(cols({"ONDEVIR", "SONDEVIR"}))
        .integer(QStringLiteral("KILITLE"))
        .flt(QStringLiteral("HTOPLAM"))
        .integers(cols({"MRECORD", "ALTYERID"}));

    // Shift definitions; times of day only.
    for (const char* name : {"PSHIFT", "PSHIFT2"})
        s.add(QString::fromLatin1(name))
            .integer(QStringLiteral("SHIFTID")).notNull()
            .text(QStringLiteral("SHIFTKODU"), 15)
            .datetimes(cols({"SAATB", "SAATS"}))
            .text(QStringLiteral("ACIKLAMA"), 50)
            .key({QStringLiteral("SHIFTID")});
}

// Of these tables, only PDSICIL and PDSICILDETAY declare foreign keys: a form points to PSICIL by
// SICILID, and a form row points to PDSICIL by PYSID. PSICILPYS has the same columns as PDSICIL
// but no foreign key. The catalogue, template and status tables refer to each other only through
// plain integer columns.
static void addPerformanceTables(Schema& s)
{
    // Criteria catalogue and the scores of each criterion.
    s.add(QStringLiteral("PDKRITER"))
        .integer(QStringLiteral("PDKRITERID")).notNull()
        .texts(cols({"ANAGRUP", "GRUP"}), 50)
        .text(QStringLiteral("KODU"), 15)
        .texts(cols({"ACIKLAMA", "ACIKLAMA2"}), 255)
        .flt(QStringLiteral("APUAN"))
        .bit(QStringLiteral("SABIT"))
        .texts(cols({"EKBILGI_TR", "EKBILGI_ENG"}), 255)
        .key({QStringLiteral("PDKRITERID")});

    // Sub-criteria point to PDKRITER through KRITERID, a plain integer with no declared key. Their
    // ACIKLAMA is a memo rather than text of limited length.
    s.add(QStringLiteral("PDKRITERDETAY"))
        .integer(QStringLiteral("ALTKRITERID")).notNull()
        .integer(QStringLiteral("KRITERID"))
        .memo(QStringLiteral("ACIKLAMA"))
        .flt(QStringLiteral("PUAN"))
        .key({QStringLiteral("ALTKRITERID")});

    // Standard templates per position and their criteria.
    s.add(QStringLiteral("PDSTDSBL"))
        .integer(QStringLiteral("PDSABLONID")).notNull()
        .integer(QStringLiteral("POZISYONID"))
        .memo(QStringLiteral("NOTLAR"))
        .integers(cols({"TEMEL", "FONKSIYONEL", "YONETSEL", "HEDEFSEL"}))
        .floats(cols({"TEMELAGRTOP", "FONKSIYONELAGRTOP", "YONETSELAGRTOP", "HEDEFSELAGRTOP"}))
        .key({QStringLiteral("PDSABLONID")});

    // Template rows link a template by PDSABLONID and a criterion by PDKRITERID, both plain
    // integers.
    s.add(QStringLiteral("PDSBLDETAY"))
        .integer(QStringLiteral("PDSBLDETAYID")).notNull()
        .integers(cols({"PDSABLONID", "PDKRITERID"}))
        .flt(QStringLiteral("APUAN"))
        .text(QStringLiteral("ACIKLAMA"), 255)
        .bit(QStringLiteral("SABIT"))
        .key({QStringLiteral("PDSBLDETAYID")});

    // Besides DURUM, each status row holds one label per language column. PDSICIL and PSICILPYS
    // store STATUID.
    s.add(QStringLiteral("PDSTATU"))
        .integer(QStringLiteral("STATUID")).notNull()
        .texts(cols({"DURUM", "TURKCE", "ENGLISH"}), 50)
        .text(QStringLiteral("ACIKLAMA"), 255)
        .key({QStringLiteral("STATUID")});

    // Evaluation forms: the employee, up to three evaluating managers, the period.
    s.add(QStringLiteral("PDSICIL"))
        .integer(QStringLiteral("PYSID")).notNull()
        .integers(cols({"SICILID", "DEG1SICILID", "DEG2SICILID", "DEG3SICILID"}))
        .datetimes(cols({"DONEMBAS", "DONEMSON"}))
        .floats(cols({"HEDEFNOTU", "GERCEKNOT"}))
        .integer(QStringLiteral("STATUID"))
        .key({QStringLiteral("PYSID")})
        .foreignKey(QStringLiteral("FK_PDSICIL_PSICIL"), {QStringLiteral("SICILID")}, QStringLiteral("PSICIL"),
                    {QStringLiteral("SICILID")});

    // Numbered by the database: the criteria transfer inserts rows without a key.
    s.add(QStringLiteral("PDSICILDETAY"))
        .identity(QStringLiteral("PDSICILDETAYID"))
        .integers(cols({"PYSID", "PDKRITERID"}))
        .flt(QStringLiteral("APUAN"))
        .text(QStringLiteral("ACIKLAMA"), 255)
        .flt(QStringLiteral("PUAN"))
        .bits(cols({"SABIT", "DUZENLE", "PDUZENLE"}))
        .flt(QStringLiteral("HEDEF"))
        .bit(QStringLiteral("MONEYMAKER"))
        .key({QStringLiteral("PDSICILDETAYID")})
        .foreignKey(QStringLiteral("FK_PDSICILDETAY_PDSICIL"), {QStringLiteral("PYSID")}, QStringLiteral("PDSICIL"),
                    {QStringLiteral("PYSID")});

    // Evaluators of a form.
    s.add(QStringLiteral("PDEGERSICIL"))
        .integer(QStringLiteral("PDEGERSICILID")).notNull()
        .integers(cols({"PYSID", "SICILID"}))
        .key({QStringLiteral("PDEGERSICILID")});

    // Earlier layout of the evaluation forms and criteria, still created.
    s.add(QStringLiteral("PSICILPYS"))
        .integer(QStringLiteral("PYSID")).notNull()
        .integers(cols({"SICILID", "DEG1SICILID", "DEG2SICILID", "DEG3SICILID"}))
        .datetimes(cols({"DONEMBAS", "DONEMSON"}))
        .floats(cols({"HEDEFNOTU", "GERCEKNOT"}))
        .integer(QStringLiteral("STATUID"))
        .key({QStringLiteral("PYSID")});

    // PKRITER keeps only a code, a text and APUAN, without the groups, extra texts and SABIT flag
    // that PDKRITER has.
    s.add(QStringLiteral("PKRITER"))
        .integer(QStringLiteral("PKRITERID")).notNull()
        .text(QStringLiteral("KODU"), 15)
        .text(QStringLiteral("ACIKLAMA"), 255)
        .flt(QStringLiteral("APUAN"))
        .key({QStringLiteral("PKRITERID")});
}

// A session keeps its date and its time in two separate datetime columns, TARIH and SAAT, and SURE
// is a plain integer.
static void addTrainingAndHealthTables(Schema& s)
{
    // Training sessions and their participants.
    s.add(QStringLiteral("PEGITIM"))
        .integer(QStringLiteral("EGITIMID")).notNull()
        .datetimes(cols({"TARIH", "SAAT"}))
        .integer(QStringLiteral("SURE"))
        .text(QStringLiteral("KONU"), 255)
        .memo(QStringLiteral("ICERIK"))
        .texts(cols({"SORUMLU", "YER"}), 50)
        .flt(QStringLiteral("MALIYET"))
        .key({QStringLiteral("EGITIMID")});

    // Participants are numbered by an identity and refer to SICILID and EGITIMID without any key
    // on that pair, so the same employee can be listed twice for one session.
    s.add(QStringLiteral("PEGITIMD"))
        .identity(QStringLiteral("EGITIMDID"))
        .integers(cols({"SICILID", "EGITIMID"}));

    // Vaccination and health-check kinds; always written [AS].
    s.add(QStringLiteral("AS"))
        .integer(QStringLiteral("PASIID")).notNull()
        .text(QStringLiteral("ASIADI"), 50)
        .text(QStringLiteral("ACIKLAMA"), 100)
        .key({QStringLiteral("PASIID")});

    // An employee's record points to a kind through ASIID, while the kind table's key column is
    // PASIID, and no foreign key joins the two. TARIH here is smalldatetime, unlike the datetime
    // columns elsewhere in this file.
    s.add(QStringLiteral("PSICILASI"))
        .integer(QStringLiteral("SICILASIID")).notNull()
        .integers(cols({"SICILID", "ASIID"}))
        .smalldatetime(QStringLiteral("TARIH"))
        .text(QStringLiteral("ACIKLAMA"), 200)
        .text(QStringLiteral("ACIKLAMA2"), 100)
        .key({QStringLiteral("SICILASIID")});
}

// POLICE refers to its insurer and kind through POLICEFIRMAID and POLICETURID, the same names as
// the keys of POLICEFIRMA and POLICETUR. None of these links is declared as a foreign key.
static void addPolicyTables(Schema& s)
{
    // Insurance policies, insurers, policy kinds and the employees' policies.
    s.add(QStringLiteral("POLICE"))
        .integer(QStringLiteral("POLICEID")).notNull()
        .text(QStringLiteral("POLICENO"), 30)
        .integers(cols({"POLICEFIRMAID", "POLICETURID"}))
        .datetimes(cols({"BASTARIH", "BITTARIH"}))
        .flt(QStringLiteral("TUTAR"))
        .text(QStringLiteral("ACIKLAMA"), 255)
        .key({QStringLiteral("POLICEID")});

    // An insurer carries its own contact columns; POLICE stores its POLICEFIRMAID.
    s.add(QStringLiteral("POLICEFIRMA"))
        .integer(QStringLiteral("POLICEFIRMAID")).notNull()
        .text(QStringLiteral("ADI"), 100)
        .text(QStringLiteral("YETKILI"), 50)
        .text(QStringLiteral("TEL"), 20)
        .text(QStringLiteral("ADRES"), 255)
        .key({QStringLiteral("POLICEFIRMAID")});

    // A policy kind is only a key and a 50-character name.
    s.add(QStringLiteral("POLICETUR"))
        .integer(QStringLiteral("POLICETURID")).notNull()
        .text(QStringLiteral("ADI"), 50)
        .key({QStringLiteral("POLICETURID")});

    // The employee's link row repeats the period and amount columns of POLICE, so dates and an
    // amount are stored for each employee beside those of the policy.
    s.add(QStringLiteral("PSICILPOLICE"))
        .integer(QStringLiteral("PSICILPOLICEID")).notNull()
        .integers(cols({"SICILID", "POLICEID"}))
        .datetimes(cols({"BASTARIH", "BITTARIH"}))
        .flt(QStringLiteral("TUTAR"))
        .text(QStringLiteral("ACIKLAMA"), 255)
        .key({QStringLiteral("PSICILPOLICEID")});
}

// Groups, cards and movements link by GRUPID, STOKID and SICILID as plain integers. Each of the
// three tables has a not-null integer key of its own.
static void addAssetTables(Schema& s)
{
    // Items handed out to employees: groups, stock cards, hand-out movements.
    s.add(QStringLiteral("PZSTOKGRUP"))
        .integer(QStringLiteral("GRUPID")).notNull()
        .text(QStringLiteral("KODU"), 10)
        .text(QStringLiteral("ADI"), 50)
        .key({QStringLiteral("GRUPID")});

    // Card codes are the group code followed by a padded number.
    s.add(QStringLiteral("PZSTOK"))
        .integer(QStringLiteral("STOKID")).notNull()
        .text(QStringLiteral("KODU"), 20)
        .text(QStringLiteral("ADI"), 50)
        .text(QStringLiteral("BARKOD"), 30)
        .integer(QStringLiteral("GRUPID"))
        .texts(cols({"MARKA", "MODEL"}), 50)
        .flt(QStringLiteral("ALISFIYAT"))
        .datetime(QStringLiteral("ALISTARIHI"))
        .texts(cols({"SATICI", "ETIKET1", "ETIKET2", "SERINO"}), 50)
        .integer(QStringLiteral("PASIF"))
        .flt(QStringLiteral("KDVOran"))
        .key({QStringLiteral("STOKID")});

    // ADET is negative for a hand-out and positive for a take-back.
    s.add(QStringLiteral("PZISLEM"))
        .integer(QStringLiteral("PZISLEM")).notNull()
        .integers(cols({"SICILID", "STOKID"}))
        .datetime(QStringLiteral("TARIH"))
        .text(QStringLiteral("BARKOD"), 30)
        .text(QStringLiteral("SERINO"), 50)
        .text(QStringLiteral("YETKILI"), 50)
        .floats(cols({"ADET", "BFIYAT"}))
        .text(QStringLiteral("ENO"), 20)
        .text(QStringLiteral("ACIKLAMA"), 100)
        .key({QStringLiteral("PZISLEM")});
}

// The ledger and the standing definitions share the DTURU, DBORC, DALACAK, BORC and ALACAK
// columns. Only the ledger adds KUR, and only the definitions carry a date range and CSEKLI.
static void addCostTables(Schema& s)
{
    // Personnel cost kinds, ledger and standing definitions.
    s.add(QStringLiteral("PMALIYETTUR"))
        .integer(QStringLiteral("TURID")).notNull()
        .text(QStringLiteral("ISLEM"), 50)
        .key({QStringLiteral("TURID")});

    // DONEM is the year followed by the month without padding ("20093").
    s.add(QStringLiteral("PMALIYET"))
        .identity(QStringLiteral("PMALIYETID"))
        .integer(QStringLiteral("SICILID"))
        .datetime(QStringLiteral("TARIH"))
        .text(QStringLiteral("ACIKLAMA"), 255)
        .text(QStringLiteral("ISLEM"), 50)
        .text(QStringLiteral("ENO"), 20)
        .text(QStringLiteral("DONEM"), 10)
        .text(QStringLiteral("DTURU"), 5)
        .floats(cols({"KUR", "DBORC", "DALACAK", "BORC", "ALACAK"}))
        .text(QStringLiteral("TIP"), 10);

    // This table, like the ledger, is numbered by an identity and declares no key or index on
    // SICILID.
    s.add(QStringLiteral("PSICILMLYTTANIM"))
        .identity(QStringLiteral("PSICILTNMID"))
        .integer(QStringLiteral("SICILID"))
        .datetimes(cols({"BASTARIH", "BITTARIH"}))
        .text(QStringLiteral("ISLEM"), 50)
        .text(QStringLiteral("DTURU"), 5)
        .floats(cols({"DBORC", "DALACAK", "BORC", "ALACAK"}))
        .text(QStringLiteral("CSEKLI"), 20);
}

// PUYARI is keyed by UYARIID with a plain SICILID. PCV has no SICILID column, so the layout ties
// no CV to an employee card. Its width comes mostly from series(); the former-employer block alone
// is five series of ten, which makes 50 columns.
static void addPersonnelExtraTables(Schema& s)
{
    // Warnings about an employee.
    s.add(QStringLiteral("PUYARI"))
        .integer(QStringLiteral("UYARIID")).notNull()
        .datetime(QStringLiteral("TARIH"))
        .text(QStringLiteral("TURU"), 50)
        .text(QStringLiteral("KONU"), 255)
        .memo(QStringLiteral("UYARI"))
        .text(QStringLiteral("YAZAN"), 50)
        .integer(QStringLiteral("SICILID"))
        .text(QStringLiteral("SONUC"), 50)
        .key({QStringLiteral("UYARIID")});

    // Applicants' curricula vitae.
    s.add(QStringLiteral("PCV"))
        .identity(QStringLiteral("CVID"))
        // Personal
        .texts(cols({"ADI", "SOYADI"}), 50)
        .text(QStringLiteral("TCKIMLIKNO"), 11)
        .text(QStringLiteral("CINSIYETI"), 5)
        .text(QStringLiteral("DOGUMYERI"), 50)
        .datetime(QStringLiteral("DOGUMTARIHI"))
        .text(QStringLiteral("MEDENIHALI"), 6)
        .text(QStringLiteral("UYRUGU"), 10)
        .texts(cols({"ASKERLIK", "EHLIYET"}), 10)
        .texts(cols({"ADRES1", "ADRES2", "ADRES3"}), 50)
        .text(QStringLiteral("IL"), 15)
        .texts(cols({"TEL", "CEP"}), 20)
        .text(QStringLiteral("EMAIL"), 50)
        .datetime(QStringLiteral("BASVURUTARIH"))
        // Education: school, universities, master's degrees
        .text(QStringLiteral("LISE"), 50)
        .datetime(QStringLiteral("LISEMEZUNIYET"))
        .texts(series("UNIVERSITE%1", 3), 50)
        .texts(series("UNIBOLUM%1", 3), 50)
        .datetimes(series("UNIMEZUNIYET%1", 3))
        .texts(series("YLISANS%1", 2), 50)
        .texts(series("YLBOLUM%1", 2), 50)
        .datetimes(series("YLMEZUNIYET%1", 2))
        // Courses
        .texts(series("KURS%1", 4), 100)
        .texts(series("KURSYERI%1", 4), 50)
        .datetimes(series("KURSTARIH%1", 4))
        // References
        .texts(series("REFERANS%1", 3), 50)
        .texts(series("REFFIRMA%1", 3), 50)
        .texts(series("REFTEL%1", 3), 20)
        // Former employers
        .texts(series("ISYERI%1", 10), 50)
        .texts(series("ISGOREV%1", 10), 50)
        .datetimes(series("ISBAS%1", 10))
        .datetimes(series("ISBIT%1", 10))
        .texts(series("ISAYRILMA%1", 10), 100)
        // Applications: positions applied for
        .texts(series("BASVURU%1", 7), 50)
        // Languages with reading, writing and speaking levels
        .texts(series("DIL%1", 3), 30)
        .texts(series("DIL%1OKUMA", 3), 10)
        .texts(series("DIL%1YAZMA", 3), 10)
        .texts(series("DIL%1KONUSMA", 3), 10)
        // Preferences
        .flt(QStringLiteral("BEKLENENUCRET"))
        .datetime(QStringLiteral("BASLAMATARIHI"))
        .memo(QStringLiteral("TERCIHLER"))
        .memo(QStringLiteral("NOTLAR"));

    // Employee photographs; the card edits one row per employee.
    s.add(QStringLiteral("FOTO"))
        .integer(QStringLiteral("SICILID")).notNull()
        .datetime(QStringLiteral("TARIH"))
        .image(QStringLiteral("FOTO"))
        .key({QStringLiteral("SICILID")});

    // Shuttle services; the card stores SERVISKODU.
    s.add(QStringLiteral("PSERVIS"))
        .text(QStringLiteral("SERVISKODU"), 30).notNull()
        .text(QStringLiteral("ADI"), 50)
        .text(QStringLiteral("ACIKLAMA"), 255)
        .key({QStringLiteral("SERVISKODU")});
}

// The layout sets no limit on how many rows PMAIL holds. Both mail tables number their rows with
// an identity named ID and declare no key.
static void addMailTables(Schema& s)
{
    // Outgoing mail settings (one row) and the mails sent to employees.
    s.add(QStringLiteral("PMAIL"))
        .identity(QStringLiteral("ID"))
        .text(QStringLiteral("HOST"), 100)
        .integer(QStringLiteral("PORT"))
        .texts(cols({"USERNAME", "USERPWD"}), 100)
        .text(QStringLiteral("KONU"), 255)
        .memo(QStringLiteral("ALICIADRES"))
        .texts(cols({"GONADRES", "GONADI"}), 100)
        .text(QStringLiteral("DOSYAYERI"), 255);

    // A row with GONDERILDI null or 1 keeps the employee from being mailed again.
    s.add(QStringLiteral("PMAILSICIL"))
        .identity(QStringLiteral("ID"))
        .integer(QStringLiteral("SICILID"))
        .texts(cols({"ADI", "SOYADI", "MAIL"}), 50)
        .datetime(QStringLiteral("GONTARIH"))
        .text(QStringLiteral("GONUSER"), 50)
        .integer(QStringLiteral("GONDERILDI"));
}

// The agenda tables link by RESOURCEID and ISLEMID as plain integers, and each one keys its own
// not-null integer column. KULLANICI is 15 characters, the same width as USERK in DONEM.
static void addAgendaTables(Schema& s)
{
    // Agenda events, their resources and services.
    s.add(QStringLiteral("AJANDA"))
        .integer(QStringLiteral("ID")).notNull()
        .datetimes(cols({"BASLANGIC", "BITIS"}))
        .text(QStringLiteral("KONU"), 255)
        .text(QStringLiteral("YER"), 100)
        .memo(QStringLiteral("ACIKLAMA"))
        .text(QStringLiteral("KULLANICI"), 15)
        .integers(cols({"RESOURCEID", "HKIMLIKID", "ISLEMID", "DURUM"}))
        .key({QStringLiteral("ID")});

    // Resources are keyed by RESOURCEID, the column that AJANDA stores, and RENK is a plain
    // integer.
    s.add(QStringLiteral("AJANDAKAYNAK"))
        .integer(QStringLiteral("RESOURCEID")).notNull()
        .text(QStringLiteral("ADI"), 100)
        .integer(QStringLiteral("RENK"))
        .key({QStringLiteral("RESOURCEID")});

    // A service gives its duration in SURE as an integer; AJANDA points to it by ISLEMID.
    s.add(QStringLiteral("AJANDAISLEM"))
        .integer(QStringLiteral("ISLEMID")).notNull()
        .text(QStringLiteral("ADI"), 100)
        .integer(QStringLiteral("SURE"))
        .text(QStringLiteral("ACIKLAMA"), 255)
        .key({QStringLiteral("ISLEMID")});
}

// REHBER declares no key. In this function, OzelKod1 and OzelKod2 are the only column names in
// mixed case, so statements that match names by case must spell them that way.
static void addSharedAccountingTables(Schema& s)
{
    // Address book; COUNTER numbers the rows. NOT is a reserved word: write [NOT].
    s.add(QStringLiteral("REHBER"))
        .identity(QStringLiteral("COUNTER"))
        .text(QStringLiteral("ADISOYADI"), 100)
        .texts(cols({"DYERI", "BABAADI"}), 50)
        .datetime(QStringLiteral("DTARIHI"))
        .texts(cols({"CINSIYETI", "YAZISMA"}), 10)
        .text(QStringLiteral("NOT"), 255)
        .text(QStringLiteral("FIRMA"), 100)
        .text(QStringLiteral("GOREVI"), 50)
        .texts(cols({"ISADRES", "ISADRES2", "ISADRES3"}), 100)
        .text(QStringLiteral("ISPKODU"), 15)
        .text(QStringLiteral("VD"), 30)
        .text(QStringLiteral("VDNO"), 20)
        .text(QStringLiteral("EMAIL"), 80)
        .texts(cols({"ISTEL", "ISTEL2", "ISTEL3", "ISFAXNO", "CEPTEL"}), 20)
        .texts(cols({"EVADRES", "EVADRES2", "EVADRES3"}), 100)
        .text(QStringLiteral("EVPKODU"), 15)
        .texts(cols({"EVTEL", "EVFAX"}), 20)
        .text(QStringLiteral("GRUBU"), 30)
        .text(QStringLiteral("ARACTEL"), 20)
        .memo(QStringLiteral("NOTLAR"))
        .text(QStringLiteral("WEB"), 80)
        .texts(cols({"OzelKod1", "OzelKod2"}), 30);

    // Current accounts; the address book copies the ones it lacks.
    s.add(QStringLiteral("CARI"))
        .integer(QStringLiteral("CARIID")).notNull()
        .text(QStringLiteral("KODU"), 40)
        .text(QStringLiteral("UNVANI"), 100)
        .texts(cols({"ADRES1", "ADRES2"}), 100)
        .text(QStringLiteral("EMAIL"), 80)
        .texts(cols({"GSM", "FAX", "TEL1", "TEL2"}), 20)
        .texts(cols({"GRUBU", "STATUSU"}), 30)
        .key({QStringLiteral("CARIID")});

    // Chart of accounts; UCHESAP non-zero marks a posting account.
    s.add(QStringLiteral("HESAP"))
        .integer(QStringLiteral("HESAPID")).notNull()
        .text(QStringLiteral("KODU"), 50)
        .text(QStringLiteral("ADI"), 100)
        .smallint(QStringLiteral("UCHESAP"))
        .key({QStringLiteral("HESAPID")});

    // FAALIYET_PLAN keys FAALIYETID and keeps a memo ACIKLAMA beside a 255-character KONU.
    s.add(QStringLiteral("FAALIYET_PLAN"))
        .integer(QStringLiteral("FAALIYETID")).notNull()
        .datetime(QStringLiteral("TARIH"))
        .text(QStringLiteral("KONU"), 255)
        .memo(QStringLiteral("ACIKLAMA"))
        .text(QStringLiteral("SORUMLU"), 50)
        .key({QStringLiteral("FAALIYETID")});
}

// Both definition tables key a not-null integer and hold their amounts and limits as floats.
// TEHLIKESINIFI is a smallint here, the same type as in PFIRMA.
static void addCarriedDefinitionTables(Schema& s)
{
    // Hazard limits and social-aid definitions, carried over with a company.
    s.add(QStringLiteral("PTEHLIKESINIR"))
        .integer(QStringLiteral("TEHLIKESINIRID")).notNull()
        .smallint(QStringLiteral("TEHLIKESINIFI"))
        .floats(cols({"ALTSINIR", "USTSINIR"}))
        .text(QStringLiteral("ACIKLAMA"), 255)
        .key({QStringLiteral("TEHLIKESINIRID")});

    // A social-aid definition pairs a ten-character code with a name and a float TUTAR.
    s.add(QStringLiteral("SYARDIM"))
        .integer(QStringLiteral("SYARDIMID")).notNull()
        .text(QStringLiteral("KODU"), 10)
        .text(QStringLiteral("ADI"), 50)
        .flt(QStringLiteral("TUTAR"))
        .text(QStringLiteral("ACIKLAMA"), 255)
        .key({QStringLiteral("SYARDIMID")});
}

// MANUAL numbers its topics by an identity and keeps both the text (memo) and the picture (image)
// in the row. AGAC keys Pr_Id and keeps Pr_Parent as a plain integer with no declared foreign key.
static void addMiscTables(Schema& s)
{
    // Dates for report preparation; emptied and refilled each time, so no key.
    s.add(QStringLiteral("PTARIH"))
        .datetime(QStringLiteral("TARIH"));

    // Help topics.
    s.add(QStringLiteral("MANUAL"))
        .identity(QStringLiteral("KONUID"))
        .text(QStringLiteral("KONUNO"), 15)
        .text(QStringLiteral("KONU"), 255)
        .integer(QStringLiteral("SAYFANO"))
        .memo(QStringLiteral("METIN"))
        .image(QStringLiteral("RESIM"));

    // Tree of named items; the names keep their historical spelling.
    s.add(QStringLiteral("AGAC"))
        .integer(QStringLiteral("Pr_Id")).notNull()
        .integer(QStringLiteral("Pr_Parent"))
        .text(QStringLiteral("Pr_Name"), 100)
        .memo(QStringLiteral("Pr_Info"))
        .texts(cols({"user_name", "prog_name"}), 50)
        .integer(QStringLiteral("image_index"))
        .key({QStringLiteral("Pr_Id")});
}

// FORMLAR is keyed by FORMADI, so each form name has exactly one design row. FORMDETAY and TDMENU
// carry the same 50-character FORMADI with no declared foreign key. Their composite indexes cover
// lookups by FORMADI alone or together with OBJEADI, or with USTMENU. ETIKETLER is capped at 255
// characters, so a pair such as Label1=Ad; at 10 characters allows about 25 renames.
static void addCustomisationTables(Schema& s)
{
    // Stored design of each list form, and the rows of user-defined forms.
    s.add(QStringLiteral("FORMLAR"))
        .text(QStringLiteral("FORMADI"), 50).notNull()
        .text(QStringLiteral("CAPTION"), 50)
        .smallint(QStringLiteral("WSTATE"))
        .integer(QStringLiteral("MAXKAYIT"))
        .texts(cols({"LBASLIK", "KBASLIK", "DBASLIK"}), 50)
        .integers(cols({"WIDTH", "HEIGHT"}))
        .smallints(cols({"LGIRIS", "DGIRIS"}))
        .texts(cols({"TARIHALANI", "TABALAN"}), 15)
        .integer(QStringLiteral("TABGENISLIK"))
        .text(QStringLiteral("TABSQL"), 100)
        .text(QStringLiteral("TABS"), 150)
        // Label renames as 'Name=Text;' pairs
        .text(QStringLiteral("ETIKETLER"), 255)
        .bit(QStringLiteral("ETIKETPASIF"))
        // Copies of the list dataset's settings; a user-defined form opens with them
        .text(QStringLiteral("ETABLENAME"), 50)
        .text(QStringLiteral("EFILTER"), 150)
        .text(QStringLiteral("ECOLUMNS"), 100)
        .text(QStringLiteral("EORDER"), 15)
        .text(QStringLiteral("ZORUNLUALAN"), 100)
        .text(QStringLiteral("CLASSNAME"), 50)
        .memo(QStringLiteral("FSCRIPT"))
        .memo(QStringLiteral("SCRIPTEVENTS"))
        .key({QStringLiteral("FORMADI")});

    // One row per control placed by the runtime designer.
    s.add(QStringLiteral("FORMDETAY"))
        .integer(QStringLiteral("FORMDETAYID")).notNull()
        .text(QStringLiteral("FORMADI"), 50).notNull()
        .texts(cols({"SAHIBI", "TABLOADI", "ALANADI"}), 50)
        .text(QStringLiteral("ALANTIPI"), 25)
        .integer(QStringLiteral("ALANUZUNLUK"))
        .text(QStringLiteral("ALANETIKETI"), 100)
        .integers(cols({"ETIKETUZAKLIGI", "UST", "SOL", "YUKSEKLIK", "GENISLIK"}))
        .bit(QStringLiteral("GORUNUR"))
        .integer(QStringLiteral("SIRALAMA"))
        .text(QStringLiteral("CAPTION"), 100)
        .text(QStringLiteral("LTABLOSQL"), 255)
        .texts(cols({"LLISTEALANI", "LKEYALANI"}), 50)
        .text(QStringLiteral("LVERIKAYNAGI"), 100)
        .text(QStringLiteral("SECIMLISTESI"), 255)
        .texts(cols({"OBJEADI", "CLASSNAME", "PARENT"}), 100)
        .key({QStringLiteral("FORMDETAYID")})
        .index(QStringLiteral("IX_FORMDETAY_FORM"), cols({"FORMADI", "OBJEADI"}));

    // User menu entries; USTMENU 0 or null is a top-level entry.
    s.add(QStringLiteral("TDMENU"))
        .identity(QStringLiteral("MENUID"))
        .text(QStringLiteral("FORMADI"), 50)
        .text(QStringLiteral("CAPTION"), 200)
        .integer(QStringLiteral("USTMENU"))
        .text(QStringLiteral("TUR"), 15)
        .text(QStringLiteral("KOMUT"), 200)
        .index(QStringLiteral("IX_TDMENU_FORM"), cols({"FORMADI", "USTMENU"}));

    // Named connection strings.
    s.add(QStringLiteral("TDCONNSTR"))
        .identity(QStringLiteral("TDCONNSTRID"))
        .texts(cols({"DEFAULTSTR", "CONNSTR"}), 250)
        .texts(cols({"ADI", "DBNAME"}), 50);
}

// This is the only function in this file that other code can call; the builders above are static.
// Foreign keys declared here, such as the one from PDSICILDETAY to PDSICIL, do not depend on this
// call order in the creation script, which writes them out only after every table.
void addModuleTables(Schema& s)
{
    addShiftTables(s);
    addPerformanceTables(s);
    addTrainingAndHealthTables(s);
    addPolicyTables(s);
    addAssetTables(s);
    addCostTables(s);
    addPersonnelExtraTables(s);
    addMailTables(s);
    addAgendaTables(s);
    addSharedAccountingTables(s);
    addCarriedDefinitionTables(s);
    addMiscTables(s);
    addCustomisationTables(s);
}

}  // namespace morvena::db
