// Parameters, payroll records with their lines, day kinds and additions.
#include "db/schema.h"

namespace morvena::db {

// Builds the parameter set and its two child tables, PARAMMESAI and PARAMEKLER, which hang off
// PPARAMETRE through PARAMETREID the same way the payroll lines hang off BORDROID.
static void addParameterTables(Schema& s)
{
    TableBuilder p = s.add(QStringLiteral("PPARAMETRE"));
    // PARAMETREID comes from identity(), so inserts leave it out; the employee and employer rate
    // groups below share most base names, with the employer one ending in V.
    p.identity(QStringLiteral("PARAMETREID"))
        .integers(cols({"FIRMAID", "YIL"}))
        .smallints(cols({"AY", "AYBITIS"}))
        .text(QStringLiteral("BORDROTIPI"), 15)
        .smallint(QStringLiteral("CALGUNU"))
        .floats(cols({"CALSAATI", "AUBUYUK", "AUKUCUK", "SSKTABAN", "SSKTAVAN"}))
        .integer(QStringLiteral("TEHLIKESINIFI"))
        .text(QStringLiteral("TEHLIKEDURUMU"), 5)
        // Employee rates
        .floats(cols({"SSKISKAZA", "SSKANALIK", "SSKHASTALIK", "SSKHASTALIKCIRAK", "SSKMALULYAS", "SGDP", "ISSIZLIK"}))
        // Employer rates
        .floats(cols({"SSKISKAZAV", "SSKANALIKV", "SSKHASTALIKV", "SSKHASTALIKCIRAKV", "SSKMALULYASV", "ISSIZLIKV", "SGDPV"}))
        .flt(QStringLiteral("DAMGAVERGISI"));
    // Income-tax brackets
    for (int i = 1; i <= 6; ++i)
        p.flt(QStringLiteral("GVLIMIT%1").arg(i));
    // Runs after all six limits are declared, so for example i = 3 gives GVLIMIT3 in the first
    // loop and GVORAN3 here; a limit and its rate share the same suffix.
    for (int i = 1; i <= 6; ++i)
        p.flt(QStringLiteral("GVORAN%1").arg(i));
    // The four SSK/ISS fields here are integers, while columns of the same names in PBORDRO are
    // floats, so values copied into a payroll record change type. IX_PPARAMETRE_DONEM is a plain
    // index, so two rows for the same firm, year and month are not rejected by the schema.
    p.floats(cols({"GVOZELINDIRIM", "GVSAKATLIK1", "GVSAKATLIK2", "GVSAKATLIK3", "HAYATSPRIMI", "EKVERGIMUAF"}))
        .bit(QStringLiteral("SYISTENCIKAN"))
        .integers(cols({"SSKISCIY", "SSKISVEY", "ISSISCIY", "ISSISVY"}))
        .flt(QStringLiteral("AGITUTAR"))
        .index(QStringLiteral("IX_PPARAMETRE_DONEM"), cols({"FIRMAID", "YIL", "AY"}));

    // One row per MESAIID within a parameter set; the index on PARAMETREID serves fetching all
    // rows of one set, and no foreign key to PPARAMETRE is declared.
    s.add(QStringLiteral("PARAMMESAI"))
        .identity(QStringLiteral("PARAMMESAIID"))
        .integers(cols({"MESAIID", "PARAMETREID"}))
        .floats(cols({"KATSAYI", "GUN", "SAAT"}))
        .index(QStringLiteral("IX_PARAMMESAI_PARAMETREID"), cols({"PARAMETREID"}));

    // Same layout as PBORDROEKLER below, with TUTAR and NETTUTAR per EKID, keyed only by an index
    // on PARAMETREID.
    s.add(QStringLiteral("PARAMEKLER"))
        .identity(QStringLiteral("PARAMEKID"))
        .integers(cols({"EKID", "PARAMETREID"}))
        .floats(cols({"TUTAR", "NETTUTAR"}))
        .index(QStringLiteral("IX_PARAMEKLER_PARAMETREID"), cols({"PARAMETREID"}));
}

// Adds PBORDRO, one row per employee and month, and its two line tables, which are joined to it
// only through BORDROID indexes.
static void addPayrollRecord(Schema& s)
{
    // BORDROID is a plain not-null integer and the key, not an identity column, so every insert
    // must supply its value; the unique index below makes a second insert for the same SICILID,
    // YIL and AY fail.
    s.add(QStringLiteral("PBORDRO"))
        // Keys and copies of the card
        .integer(QStringLiteral("BORDROID")).notNull()
        .integer(QStringLiteral("SICILID"))
        .smallints(cols({"YIL", "AY"}))
        .integer(QStringLiteral("PFIRMAID"))
        .text(QStringLiteral("SICILNO"), 20)
        .texts(cols({"ADI", "SOYADI"}), 50)
        .text(QStringLiteral("DEPT"), 100)
        .integer(QStringLiteral("UNVANID"))
        .text(QStringLiteral("GOREVI"), 25)
        .text(QStringLiteral("BORDROTIP"), 20)
        .datetimes(cols({"ISEGIRIS", "ISTENAYRILIS"}))
        .text(QStringLiteral("ACIKLAMA"), 100)
        // Wage
        .flt(QStringLiteral("UCRET"))
        .text(QStringLiteral("UCRETTIP"), 5)
        .text(QStringLiteral("UCRETSTATU"), 10)
        .flt(QStringLiteral("GRUCRET"))
        // Days
        .floats(cols({"SSKESASGUN", "CALESASGUN", "VERESASGUN", "CALGUN", "SSKGUN", "UIGUN", "KGUN"}))
        .integers(cols({"EGSAYI", "EGSAYI2", "EGSAYI3", "EGSAYI4"}))
        .texts(cols({"EKSIKGUNSEBEB", "EKSIKGUNSEBEB2", "EKSIKGUNSEBEB3", "EKSIKGUNSEBEB4"}), 2)
        // Gross and earnings
        .floats(cols({"AYLIKBRUT", "AYLIKBRUT2", "GUNLUKBRUT", "SAATLIKBRUT", "MKAZANC", "EKKAZANC", "TKAZANC"}))
        // Rates copied from the parameters
        .floats(cols({"SSKISCIY", "SSKISVEY", "SSKISVEYUIZN", "ISSISCIY", "ISSISVY", "DVBINDE", "GVDILIM1Y", "GVDILIM2Y"}))
        // Social insurance
        .floats(cols({"SSKMATRAH", "SSKMATRAHUCRET", "SSKMATRAHEK", "SSKMATRAHN", "SSKMATRAHUIZN", "SSKISCI", "SSKISCIN",
                      "SSKISCIUIZN", "SSKISVE", "SSKISVEN", "SSKISVEUIZN", "SSKISVEINDSIZ", "SSKTOPLAM", "SSKTOPLAMN",
                      "SSKTOPLAMUIZN", "SSKINDTUTAR"}))
        .integer(QStringLiteral("SSKINDORAN"))
        .floats(cols({"ARTMATRAH", "ARTMATRAHKUL", "BIRAYONCDVR", "BIRAYONCDVRKUL", "IKIAYONCDVR", "IKIAYONCDVRKUL"}))
        // Unemployment and stamp tax
        .floats(cols({"ISSMATRAH", "ISSISCI", "ISSISVE", "ISSIZLIKTOPLAM", "DVMATRAH", "DVTOPLAM"}))
        // Income tax
        .floats(cols({"GVMATRAH", "GVMATRAH1", "GVMATRAH2", "GVINDIRIM", "HAYATSIND", "EKMUAFIYET", "KUMDEVIR",
                      "GVTOPLAMINDSIZ", "GVTOPLAM", "AGIT", "AGIORAN"}))
        // Minimum-wage exemptions of income and stamp tax.
        .floats(cols({"GVISTISNA", "DVISTISNA"}))
        .bit(QStringLiteral("SAGLIKIND"))
        // Deductions and net
        .floats(cols({"TKESINTI", "NETUCRET", "ONCEKIBORC", "ONCEKIBORC2", "ONCEKIBORC3", "ONCEKIBORC4", "ONCEKIBORC5",
                      "ONCEKIBORC6", "ONCEKIBORC7", "ONCEKIAVANS", "YUVARLAMA", "NETODENEN", "GNETODENEN"}))
        .key({QStringLiteral("BORDROID")})
        // One payroll per employee and month, also when two workstations prepare it at once.
        .unique(QStringLiteral("UX_PBORDRO_SICIL_DONEM"), cols({"SICILID", "YIL", "AY"}))
        .index(QStringLiteral("IX_PBORDRO_DONEM"), cols({"YIL", "AY", "PFIRMAID"}))
        .foreignKey(QStringLiteral("FK_PBORDRO_PSICIL"), {QStringLiteral("SICILID")}, QStringLiteral("PSICIL"),
                    {QStringLiteral("SICILID")});

    // The identity column is named PBORDROMESAI like the table; GUN and SAAT hold the days and
    // hours per MESAIID for one payroll.
    s.add(QStringLiteral("PBORDROMESAI"))
        .identity(QStringLiteral("PBORDROMESAI"))
        .integers(cols({"MESAIID", "BORDROID"}))
        .floats(cols({"GUN", "SAAT"}))
        .index(QStringLiteral("IX_PBORDROMESAI_BORDROID"), cols({"BORDROID"}));

    // Per-payroll copy of the PARAMEKLER layout; lookups by BORDROID use the index, and deleting a
    // payroll does not remove these rows through any declared constraint.
    s.add(QStringLiteral("PBORDROEKLER"))
        .identity(QStringLiteral("PBORDROEKID"))
        .integers(cols({"EKID", "BORDROID"}))
        .floats(cols({"TUTAR", "NETTUTAR"}))
        .index(QStringLiteral("IX_PBORDROEKLER_BORDROID"), cols({"BORDROID"}));
}

// Adds the code tables; PMESAI and PEKLER share the KVERGI, KDVERGI, KSSK, KISS flags plus KATSAYI
// and GUNLUK.
static void addKinds(Schema& s)
{
    // MOTOID is the key but not an identity, so its values are assigned by the caller.
    s.add(QStringLiteral("PMESAI"))
        .integer(QStringLiteral("MOTOID")).notNull()
        .text(QStringLiteral("MKODU"), 10)
        .text(QStringLiteral("MADI"), 50)
        .text(QStringLiteral("MTURU"), 20)
        .smallints(cols({"KVERGI", "KDVERGI", "KSSK", "KISS"}))
        .flt(QStringLiteral("KATSAYI"))
        .bit(QStringLiteral("GUNLUK"))
        .smallint(QStringLiteral("UIZN"))
        .key({QStringLiteral("MOTOID")});

    // EKOTOID, like MOTOID, must be supplied on insert; BANKAKODU holds a single character.
    s.add(QStringLiteral("PEKLER"))
        .integer(QStringLiteral("EKOTOID")).notNull()
        .text(QStringLiteral("EKKODU"), 10)
        .text(QStringLiteral("EKADI"), 50)
        .smallints(cols({"KVERGI", "KDVERGI", "KSSK", "KISS"}))
        .floats(cols({"KATSAYI", "TUTAR", "NETTUTAR", "MAASORAN"}))
        .bits(cols({"BRUTMU", "GUNLUK"}))
        .text(QStringLiteral("GRUP"), 15)
        .bits(cols({"IPTAL", "IHBAR"}))
        .text(QStringLiteral("BANKAKODU"), 1)
        .bit(QStringLiteral("SENDIKAAIDATI"))
        .key({QStringLiteral("EKOTOID")});

    // PEKLERGRUPID is supplied on insert and is the key that PEKLERGRUPDETAY rows carry.
    s.add(QStringLiteral("PEKLERGRUP"))
        .integer(QStringLiteral("PEKLERGRUPID")).notNull()
        .text(QStringLiteral("PEKLERGRUPADI"), 255)
        .key({QStringLiteral("PEKLERGRUPID")});

    // No key or index is declared, so the same PEKID can appear more than once in a group and
    // lookups by PEKLERGRUPID scan the table.
    s.add(QStringLiteral("PEKLERGRUPDETAY"))
        .identity(QStringLiteral("PEKLERGRUPDETAYID"))
        .integers(cols({"PEKLERGRUPID", "PEKID"}))
        .floats(cols({"SABITTUTAR", "MAASORAN"}))
        .bits(cols({"GUNORAN", "BRUT"}));

    // Declares no key, identity or index; KODU is a two-character text column.
    s.add(QStringLiteral("PGELIRVERGISI"))
        .text(QStringLiteral("KODU"), 2)
        .floats(cols({"ALTSINIR", "USTSINIR", "ORAN"}));

    // KODU here is an identity column, unlike the text KODU of PGELIRVERGISI, and no key is
    // declared.
    s.add(QStringLiteral("PIZINTABLOSU"))
        .identity(QStringLiteral("KODU"))
        .floats(cols({"BASAYI", "BITAYI", "ESASGUN"}));

    // A single-column table whose width of 15 matches PPARAMETRE.BORDROTIPI, while
    // PBORDRO.BORDROTIP allows 20.
    s.add(QStringLiteral("BORDROTIPI")).text(QStringLiteral("BORDROTIPI"), 15);
    // Another single text column, named like its table, with no key.
    s.add(QStringLiteral("CZAMANI")).text(QStringLiteral("CZAMANI"), 15);
}

// Adds tables kept beside the monthly payroll, each carrying its own SICILID.
static void addSidePayrollTables(Schema& s)
{
    // SICILID is the key named PK_IHBARKIDEM, so each employee has at most one row; the two
    // smalldatetime columns are stored at a coarser precision than the datetime ones.
    s.add(QStringLiteral("IHBARKIDEM"))
        .integer(QStringLiteral("SICILID"))
        .notNull()
        .texts(cols({"ADI", "SOYADI"}), 50)
        .texts(cols({"DEPARTMAN", "GOREV"}), 80)
        .datetimes(cols({"ISEGIRIS", "ISTENCIKIS"}))
        .floats(cols({"AYLIKNET", "AYLIKBRUT"}))
        .integers(cols({"IHBARGUN", "DUSGUN"}))
        .flt(QStringLiteral("IHBAREK"))
        .integer(QStringLiteral("KIDEMGUN"))
        .floats(cols({"KIDEMEK", "BRUTIHBAR", "IHBARGELIR", "IHBARDAMGA", "NETIHBAR", "BRUTKIDEM", "KIDEMDAMGA",
                      "NETKIDEM", "BRUTTUTAR"}))
        .integer(QStringLiteral("HESAPLANDI"))
        .smalldatetime(QStringLiteral("GRUBAGIRIS"))
        .smalldatetime(QStringLiteral("HESAPTARIHI"))
        .key({QStringLiteral("SICILID")}, QStringLiteral("PK_IHBARKIDEM"));

    // The key constraint is named PK_IZINMESAI, not after the table, so it must be looked up by
    // that name.
    s.add(QStringLiteral("PIZINMESAI"))
        .identity(QStringLiteral("ID"))
        .integer(QStringLiteral("SICILID"))
        .floats(cols({"IZIN1", "IZIN2", "IZIN3", "IZIN4", "IZIN5", "FMESAI1", "FMESAI2", "FMESAI3", "FMESAI4", "FMESAI5"}))
        .text(QStringLiteral("DEPADI"), 50)
        .datetimes(cols({"ISEGIRIS", "ISTENAYRILIS"}))
        .integers(cols({"DONEMAY", "DONEMYIL"}))
        .text(QStringLiteral("GOREVI"), 25)
        .integer(QStringLiteral("FIRMAID"))
        .text(QStringLiteral("FIRMAKISAADI"), 25)
        .texts(cols({"ADI", "SOYADI"}), 50)
        .key({QStringLiteral("ID")}, QStringLiteral("PK_IZINMESAI"));

    // Only the identity column sets rows apart, so several rows may share the same SICILID and
    // SIRANO.
    s.add(QStringLiteral("PVERGIIND"))
        .identity(QStringLiteral("VERGIINDID"))
        .integers(cols({"SIRANO", "SICILID"}))
        .floats(cols({"KUMVERGI", "BELGETUTAR", "VERGIIADESI", "TAKSIT1", "TAKSIT2", "TAKSIT3", "TAKSIT4", "TAKSIT5",
                      "TAKSIT6"}))
        .texts(cols({"EK1", "EK2", "EK3"}), 50);
}

// The only function here that is not static, so every table in this file reaches the schema
// through this call.
void addPayrollTables(Schema& s)
{
    // The four groups are added in this order, which fixes the order in which their tables are
    // added to s.
    addParameterTables(s);
    addPayrollRecord(s);
    addKinds(s);
    addSidePayrollTables(s);
}

}  // namespace morvena::db
