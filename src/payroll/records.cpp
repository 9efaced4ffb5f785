/*
 * Maps result rows of the payroll tables onto the model structs, and builds the values that the
 * payroll write-back and the recalculation comparison use. Small readers fetch one column by name:
 * num, integer and flag turn a NULL into 0 or false, text gives a null string, and date gives an
 * invalid date. The kDoubles table pairs each float column of PBORDRO with a member pointer.
 * payrollFromRow, payrollWrittenColumns and payrollWrittenValues all walk that table in the same
 * order. Written columns and written values must stay aligned position by position, because
 * compareRecalc reads both lists by index.
 */
#include "payroll/records.h"

#include "core/fieldkind.h"
#include "core/turkish.h"
#include "db/schema.h"

#include <QDateTime>

namespace morvena::payroll {

namespace {

double num(const ResultSet& r, int row, const char* col) { return r.value(row, QString::fromLatin1(col)).toDouble(); }
int integer(const ResultSet& r, int row, const char* col) { return r.value(row, QString::fromLatin1(col)).toInt(); }
// Keeps NULL apart from the empty text, so nullableText can later write a NULL back as NULL.
QString text(const ResultSet& r, int row, const char* col)
{
    const QVariant v = r.value(row, QString::fromLatin1(col));
    return v.isNull() ? QString() : v.toString();
}
// Any nonzero integer reads as true.
bool flag(const ResultSet& r, int row, const char* col) { return integer(r, row, col) != 0; }
// Example: a stored date-time yields only its date. A NULL yields an invalid QDate, which
// nullableDate writes back as NULL.
QDate date(const ResultSet& r, int row, const char* col)
{
    const QVariant v = valueFromDb(r.value(row, QString::fromLatin1(col)), FieldKind::DateTime);
    return v.isNull() ? QDate() : v.toDateTime().date();
}

// The float columns of PBORDRO and where they live in the struct.
struct DoubleColumn {
    // The PBORDRO column name; it is used both for reading and as the written column name.
    const char* name;
    // The Payroll member the column reads into and writes from.
    double Payroll::*member;
};

// Its order sets the order of reading, and of the written columns and values after the 14 fixed
// ones. A row added here joins all three at once.
const DoubleColumn kDoubles[] = {
    {"UCRET", &Payroll::ucret},
    {"GRUCRET", &Payroll::grUcret},
    {"SSKESASGUN", &Payroll::sskEsasGun},
    {"CALESASGUN", &Payroll::calEsasGun},
    {"VERESASGUN", &Payroll::verEsasGun},
    {"CALGUN", &Payroll::calGun},
    {"SSKGUN", &Payroll::sskGun},
    {"UIGUN", &Payroll::uiGun},
    {"KGUN", &Payroll::kGun},
    {"AYLIKBRUT", &Payroll::aylikBrut},
    {"AYLIKBRUT2", &Payroll::aylikBrut2},
    {"GUNLUKBRUT", &Payroll::gunlukBrut},
    {"SAATLIKBRUT", &Payroll::saatlikBrut},
    {"MKAZANC", &Payroll::mKazanc},
    {"EKKAZANC", &Payroll::ekKazanc},
    {"TKAZANC", &Payroll::tKazanc},
    {"SSKISCIY", &Payroll::sskIsciY},
    {"SSKISVEY", &Payroll::sskIsveY},
    {"SSKISVEYUIZN", &Payroll::sskIsveYUizn},
    {"ISSISCIY", &Payroll::issIsciY},
    {"ISSISVY", &Payroll::issIsvY},
    {"DVBINDE", &Payroll::dvBinde},
    {"GVDILIM1Y", &Payroll::gvDilim1Y},
    {"GVDILIM2Y", &Payroll::gvDilim2Y},
    {"SSKMATRAH", &Payroll::sskMatrah},
    {"SSKMATRAHUCRET", &Payroll::sskMatrahUcret},
    {"SSKMATRAHEK", &Payroll::sskMatrahEk},
    {"SSKMATRAHN", &Payroll::sskMatrahN},
    {"SSKMATRAHUIZN", &Payroll::sskMatrahUizn},
    {"SSKISCI", &Payroll::sskIsci},
    {"SSKISCIN", &Payroll::sskIsciN},
    {"SSKISCIUIZN", &Payroll::sskIsciUizn},
    {"SSKISVE", &Payroll::sskIsve},
    {"SSKISVEN", &Payroll::sskIsveN},
    {"SSKISVEUIZN", &Payroll::sskIsveUizn},
    {"SSKISVEINDSIZ", &Payroll::sskIsveIndsiz},
    {"SSKTOPLAM", &Payroll::sskToplam},
    {"SSKTOPLAMN", &Payroll::sskToplamN},
    {"SSKTOPLAMUIZN", &Payroll::sskToplamUizn},
    {"SSKINDTUTAR", &Payroll::sskIndTutar},
    {"ARTMATRAH", &Payroll::artMatrah},
    {"ARTMATRAHKUL", &Payroll::artMatrahKul},
    {"BIRAYONCDVR", &Payroll::birAyOncDvr},
    {"BIRAYONCDVRKUL", &Payroll::birAyOncDvrKul},
    {"IKIAYONCDVR", &Payroll::ikiAyOncDvr},
    {"IKIAYONCDVRKUL", &Payroll::ikiAyOncDvrKul},
    {"ISSMATRAH", &Payroll::issMatrah},
    {"ISSISCI", &Payroll::issIsci},
    {"ISSISVE", &Payroll::issIsve},
    {"ISSIZLIKTOPLAM", &Payroll::issizlikToplam},
    {"DVMATRAH", &Payroll::dvMatrah},
    {"DVTOPLAM", &Payroll::dvToplam},
    {"GVMATRAH", &Payroll::gvMatrah},
    {"GVMATRAH1", &Payroll::gvMatrah1},
    {"GVMATRAH2", &Payroll::gvMatrah2},
    {"GVINDIRIM", &Payroll::gvIndirim},
    {"HAYATSIND", &Payroll::hayatsInd},
    {"EKMUAFIYET", &Payroll::ekMuafiyet},
    {"KUMDEVIR", &Payroll::kumDevir},
    {"GVTOPLAMINDSIZ", &Payroll::gvToplamIndsiz},
    {"GVTOPLAM", &Payroll::gvToplam},
    {"AGIT", &Payroll::agit},
    {"AGIORAN", &Payroll::agiOran},
    {"GVISTISNA", &Payroll::gvIstisna},
    {"DVISTISNA", &Payroll::dvIstisna},
    {"TKESINTI", &Payroll::tKesinti},
    {"NETUCRET", &Payroll::netUcret},
    {"ONCEKIAVANS", &Payroll::oncekiAvans},
    {"YUVARLAMA", &Payroll::yuvarlama},
    {"NETODENEN", &Payroll::netOdenen},
    {"GNETODENEN", &Payroll::gNetOdenen},
};

// The seven debt columns are read into oncekiBorc by index. They are not among the written
// columns.
const char* const kBorrowings[] = {"ONCEKIBORC", "ONCEKIBORC2", "ONCEKIBORC3", "ONCEKIBORC4",
                                   "ONCEKIBORC5", "ONCEKIBORC6", "ONCEKIBORC7"};

// An invalid date becomes a NULL that keeps the date type.
QVariant nullableDate(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }
// Only a null string becomes NULL; an empty but non-null string is written as empty text.
QVariant nullableText(const QString& s) { return s.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }

}  // namespace

Payroll payrollFromRow(const ResultSet& r, int row)
{
    Payroll p;
    p.bordroId = integer(r, row, "BORDROID");
    p.sicilId = integer(r, row, "SICILID");
    p.yil = integer(r, row, "YIL");
    p.ay = integer(r, row, "AY");
    p.pfirmaId = integer(r, row, "PFIRMAID");
    p.sicilNo = text(r, row, "SICILNO");
    p.adi = text(r, row, "ADI");
    p.soyadi = text(r, row, "SOYADI");
    p.dept = text(r, row, "DEPT");
    p.gorevi = text(r, row, "GOREVI");
    p.bordroTip = text(r, row, "BORDROTIP");
    p.aciklama = text(r, row, "ACIKLAMA");
    // Set from the column's NULL state, because unvanId reads 0 for both NULL and a real 0.
    p.hasUnvan = !r.value(row, QStringLiteral("UNVANID")).isNull();
    p.unvanId = integer(r, row, "UNVANID");
    p.iseGiris = date(r, row, "ISEGIRIS");
    p.istenAyrilis = date(r, row, "ISTENAYRILIS");
    p.ucretTip = text(r, row, "UCRETTIP");
    p.ucretStatu = text(r, row, "UCRETSTATU");
    p.eksikGunSebeb = text(r, row, "EKSIKGUNSEBEB");
    p.egSayi = integer(r, row, "EGSAYI");
    p.sskIndOran = integer(r, row, "SSKINDORAN");
    p.saglikInd = flag(r, row, "SAGLIKIND");
    for (const DoubleColumn& c : kDoubles)
        p.*(c.member) = num(r, row, c.name);
    // Seven matches both the oncekiBorc array and kBorrowings.
    for (size_t i = 0; i < 7; ++i)
        p.oncekiBorc[i] = num(r, row, kBorrowings[i]);
    return p;
}

// Built on the first call and then shared: the 14 fixed columns, followed by each kDoubles name in
// table order.
const QStringList& payrollWrittenColumns()
{
    static const QStringList columns = [] {
        QStringList c = db::cols({"SICILID", "YIL", "AY", "PFIRMAID", "SICILNO", "ADI", "SOYADI", "DEPT", "UNVANID", "ISEGIRIS",
                              "ISTENAYRILIS", "UCRETTIP", "UCRETSTATU", "SSKINDORAN"});
        for (const DoubleColumn& d : kDoubles)
            c << QString::fromLatin1(d.name);
        return c;
    }();
    return columns;
}

// The first 14 values must follow the fixed column names one for one. A pfirmaId of 0 becomes an
// Int NULL, and the unvan is NULL unless hasUnvan is set. sicilId, yil, ay and sskIndOran are
// always written as numbers.
QVariantList payrollWrittenValues(const Payroll& p)
{
    QVariantList v;
    v << p.sicilId << p.yil << p.ay << (p.pfirmaId ? QVariant(p.pfirmaId) : QVariant(QMetaType(QMetaType::Int)))
      << nullableText(p.sicilNo) << nullableText(p.adi) << nullableText(p.soyadi) << nullableText(p.dept)
      << (p.hasUnvan ? QVariant(p.unvanId) : QVariant(QMetaType(QMetaType::Int))) << nullableDate(p.iseGiris)
      << nullableDate(p.istenAyrilis) << nullableText(p.ucretTip) << nullableText(p.ucretStatu) << p.sskIndOran;
    for (const DoubleColumn& d : kDoubles)
        v << p.*(d.member);
    return v;
}

Card cardFromRow(const ResultSet& r, int row)
{
    Card c;
    c.sicilId = integer(r, row, "SICILID");
    c.firma = integer(r, row, "FIRMA");
    c.sicilNo = text(r, row, "SICILNO");
    c.adi = text(r, row, "ADI");
    c.soyadi = text(r, row, "SOYADI");
    c.dept = text(r, row, "DEPT");
    c.bordroTipi = text(r, row, "BORDROTIPI");
    // The same NULL test as for the payroll, so a card without a title keeps hasUnvan false.
    c.hasUnvan = !r.value(row, QStringLiteral("UNVANID")).isNull();
    c.unvanId = integer(r, row, "UNVANID");
    c.iseGiris = date(r, row, "ISEGIRIS");
    c.istenAyrilis = date(r, row, "ISTENAYRILIS");
    c.ucret = num(r, row, "UCRET");
    c.ekMaliyet = num(r, row, "EKMALIYET");
    c.kumulatifVM = num(r, row, "KUMULATIFVM");
    c.hayatSigorta = num(r, row, "HAYATSIGORTA");
    c.ucretDvz = text(r, row, "UCRETDVZ");
    c.ucretTipi = text(r, row, "UCRETTIPI");
    c.ucretStatusu = text(r, row, "UCRETSTATUSU");
    c.sigortaStatusu = text(r, row, "SIGORTASTATUSU");
    c.sakatlik = text(r, row, "SAKATLIK");
    c.ekKesinti = text(r, row, "EKKESINTI");
    c.ebKanun = text(r, row, "EBKANUN");
    c.agHesapla = flag(r, row, "AGHESAPLA");
    c.agiEs = flag(r, row, "AGIES");
    c.agiCck = integer(r, row, "AGICCK");
    c.ozurluHesaplansin = flag(r, row, "OZURLUHESAPLANSIN");
    c.ozurluOran = integer(r, row, "OZURLUORAN");
    c.yasHesaplansin = flag(r, row, "YASHESAPLANSIN");
    c.yasOran = integer(r, row, "YASORAN");
    return c;
}

ParamRecord paramFromRow(const ResultSet& r, int row)
{
    ParamRecord p;
    p.parametreId = integer(r, row, "PARAMETREID");
    p.firmaId = integer(r, row, "FIRMAID");
    p.yil = integer(r, row, "YIL");
    p.ay = integer(r, row, "AY");
    p.ayBitis = integer(r, row, "AYBITIS");
    p.bordroTipi = text(r, row, "BORDROTIPI");
    p.calGunu = num(r, row, "CALGUNU");
    p.calSaati = num(r, row, "CALSAATI");
    p.auBuyuk = num(r, row, "AUBUYUK");
    p.auKucuk = num(r, row, "AUKUCUK");
    p.sskTaban = num(r, row, "SSKTABAN");
    p.sskTavan = num(r, row, "SSKTAVAN");
    p.agiTutar = num(r, row, "AGITUTAR");
    p.tehlikeSinifi = num(r, row, "TEHLIKESINIFI");
    p.tehlikeDurumu = text(r, row, "TEHLIKEDURUMU");
    p.sskIsKaza = num(r, row, "SSKISKAZA");
    p.sskAnalik = num(r, row, "SSKANALIK");
    p.sskHastalik = num(r, row, "SSKHASTALIK");
    p.sskHastalikCirak = num(r, row, "SSKHASTALIKCIRAK");
    p.sskMalulYas = num(r, row, "SSKMALULYAS");
    p.sgdp = num(r, row, "SGDP");
    p.issizlik = num(r, row, "ISSIZLIK");
    p.sskIsKazaV = num(r, row, "SSKISKAZAV");
    p.sskAnalikV = num(r, row, "SSKANALIKV");
    p.sskHastalikV = num(r, row, "SSKHASTALIKV");
    p.sskHastalikCirakV = num(r, row, "SSKHASTALIKCIRAKV");
    p.sskMalulYasV = num(r, row, "SSKMALULYASV");
    p.issizlikV = num(r, row, "ISSIZLIKV");
    p.sgdpV = num(r, row, "SGDPV");
    p.damgaVergisi = num(r, row, "DAMGAVERGISI");
    // The columns are numbered from 1 and the arrays from 0, e.g. GVORAN2 goes to gvOran[1].
    for (int i = 0; i < 6; ++i) {
        p.gvLimit[size_t(i)] = r.value(row, QStringLiteral("GVLIMIT%1").arg(i + 1)).toDouble();
        p.gvOran[size_t(i)] = r.value(row, QStringLiteral("GVORAN%1").arg(i + 1)).toDouble();
    }
    p.gvOzelIndirim = num(r, row, "GVOZELINDIRIM");
    // GVSAKATLIK1..3 go to gvSakatlik[0..2].
    for (int i = 0; i < 3; ++i)
        p.gvSakatlik[size_t(i)] = r.value(row, QStringLiteral("GVSAKATLIK%1").arg(i + 1)).toDouble();
    p.hayatSPrimi = num(r, row, "HAYATSPRIMI");
    p.ekVergiMuaf = num(r, row, "EKVERGIMUAF");
    p.syIstenCikan = flag(r, row, "SYISTENCIKAN");
    return p;
}

DayKind dayKindFromRow(const ResultSet& r, int row)
{
    DayKind k;
    k.motoId = integer(r, row, "MOTOID");
    k.madi = text(r, row, "MADI");
    k.kVergi = integer(r, row, "KVERGI");
    k.kdVergi = integer(r, row, "KDVERGI");
    k.kSsk = integer(r, row, "KSSK");
    k.kIss = integer(r, row, "KISS");
    k.katsayi = num(r, row, "KATSAYI");
    k.uizn = integer(r, row, "UIZN");
    return k;
}

AdditionKind additionKindFromRow(const ResultSet& r, int row)
{
    AdditionKind k;
    k.ekotoId = integer(r, row, "EKOTOID");
    k.ekAdi = text(r, row, "EKADI");
    k.kVergi = integer(r, row, "KVERGI");
    k.kdVergi = integer(r, row, "KDVERGI");
    k.kSsk = integer(r, row, "KSSK");
    k.kIss = integer(r, row, "KISS");
    k.katsayi = num(r, row, "KATSAYI");
    k.tutar = num(r, row, "TUTAR");
    k.netTutar = num(r, row, "NETTUTAR");
    k.maasOran = num(r, row, "MAASORAN");
    k.gunluk = flag(r, row, "GUNLUK");
    k.iptal = flag(r, row, "IPTAL");
    k.sendikaAidati = flag(r, row, "SENDIKAAIDATI");
    return k;
}

// The name is trimmed and upper-cased with Turkish rules before the prefix test, so "normal mesai"
// counts. isRest works the same way with "HAFTA".
bool DayKind::isNormal() const { return turkishUpper(madi.trimmed()).startsWith(QLatin1String("NORMAL")); }
bool DayKind::isRest() const { return turkishUpper(madi.trimmed()).startsWith(QLatin1String("HAFTA")); }

}  // namespace morvena::payroll
