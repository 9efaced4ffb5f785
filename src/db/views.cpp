/*
 * Builds the SELECT text of each database view as a QString and lists the views, each with a name
 * and an optional version, in one table. Helpers in the anonymous namespace return either whole
 * view bodies or reusable SQL fragments: the month-name CASE, the minimum-wage subquery and the
 * per-kind sums. The view bodies splice these fragments in with QString::arg. viewDefinitions runs
 * every builder once on first use and keeps the results; viewDefinition searches them by name, and
 * recreateViewStatements turns one entry into the DROP and CREATE pair an engine runs.
 */
#include "db/views.h"

#include "core/dates.h"
#include "db/ddl.h"

#include <vector>

namespace morvena::db {

// Views spell the month names out, so the file reads without our functions.
QString monthNameCase(const QString& column)
{
    // Yields a simple CASE with no ELSE, such as CASE AY WHEN 1 THEN '...' ... WHEN 12 THEN '...'
    // END, so a month outside 1 to 12 gives NULL. The names come from TurkishMonthName, whose
    // bytes are decoded as UTF-8.
    QString s = QStringLiteral("CASE ") + column;
    for (int m = 1; m <= 12; ++m)
        s += QStringLiteral(" WHEN %1 THEN '%2'").arg(m).arg(QString::fromUtf8(TurkishMonthName(m)));
    return s + QStringLiteral(" END");
}

namespace {

// The minimum wage of a payroll's month: the largest AUBUYUK of the
// company's parameter records of that year whose months contain it.
QString minimumWageOf(const QString& b)
{
    // Every %1 becomes the alias b, which makes this a subquery correlated to the payroll row. A
    // record covers AY through AYBITIS, or only AY when AYBITIS is NULL: AY 1 and AYBITIS 6 count
    // for a payroll of month 4 but not month 7. With no covering record, MAX gives NULL.
    return QStringLiteral("(SELECT MAX(PP.AUBUYUK) FROM PPARAMETRE PP WHERE PP.YIL = %1.YIL AND PP.FIRMAID = %1.PFIRMAID "
                          "AND PP.AY <= %1.AY AND COALESCE(PP.AYBITIS, PP.AY) >= %1.AY)")
        .arg(b);
}

// The RIGHT OUTER JOIN keeps each PDEPARTMAN row, so a department with no matching payroll still
// appears once, with its payroll and person columns NULL. A payroll whose person's DEPT matches no
// department drops out. Firm and title come through left joins and may be NULL.
QString qbordro()
{
    return QStringLiteral(
        "SELECT PBORDRO.BORDROID, PBORDRO.PFIRMAID AS FIRMAID, PSICIL.SICILID, PSICIL.ADI, PSICIL.SOYADI, "
        "PSICIL.ADI || ' ' || PSICIL.SOYADI AS ADISOYADI, PSICIL.GOREVI, PSICIL.SICILNO, PSICIL.SSKNO, PDEPARTMAN.DEPADI, "
        "PBORDRO.YIL, PBORDRO.AY, "
        "PBORDRO.SSKESASGUN, PBORDRO.CALESASGUN, PBORDRO.VERESASGUN, PBORDRO.CALGUN, PBORDRO.UCRET, PBORDRO.UCRETTIP, "
        "PBORDRO.UCRETSTATU, PBORDRO.AYLIKBRUT, PBORDRO.GUNLUKBRUT, PBORDRO.SAATLIKBRUT, PBORDRO.AYLIKBRUT2, "
        "PBORDRO.SSKISCIY, PBORDRO.SSKISVEY, PBORDRO.ISSISCIY, PBORDRO.ISSISVY, PBORDRO.DVBINDE, PBORDRO.GVDILIM1Y, "
        "PBORDRO.GVDILIM2Y, PBORDRO.SSKMATRAH, PBORDRO.ISSMATRAH, PBORDRO.DVMATRAH, PBORDRO.GVMATRAH1, PBORDRO.GVMATRAH2, "
        "PBORDRO.GVMATRAH, PBORDRO.SSKISCI, PBORDRO.SSKISVE, PBORDRO.SSKTOPLAM, PBORDRO.ISSISCI, PBORDRO.ISSISVE, "
        "PBORDRO.ISSIZLIKTOPLAM, PBORDRO.DVTOPLAM, PBORDRO.GVTOPLAM, PBORDRO.GVINDIRIM, PBORDRO.HAYATSIND, "
        "PBORDRO.EKMUAFIYET, PBORDRO.KUMDEVIR, PBORDRO.MKAZANC, PBORDRO.EKKAZANC, PBORDRO.TKAZANC, PBORDRO.TKESINTI, "
        "PBORDRO.NETUCRET, PBORDRO.ONCEKIBORC, PBORDRO.ONCEKIAVANS, PBORDRO.YUVARLAMA, PBORDRO.NETODENEN, "
        "PBORDRO.EKSIKGUNSEBEB, "
        "PDEPARTMAN.DEPKODU, PSICIL.TCKIMLIKNO, PSICIL.ISEGIRIS, PSICIL.ISTENAYRILIS, PFIRMA.YETKILI, PFIRMA.UNVAN, "
        "PFIRMA.VD, PFIRMA.VDNO, PFIRMA.TEL1, PFIRMA.ADRES1, PFIRMA.ADRES2, PFIRMA.IL, PSICIL.DEPT, PSICIL.BORDROTIPI, "
        "PFIRMA.SSKSICILNO, PFIRMA.SSKCD, COALESCE(PBORDRO.GVTOPLAMINDSIZ, 0) AS GVTOPLAMINDSIZ, PUNVAN.UNVANKODU, "
        "PUNVAN.UNVANADI, PSICIL.EMAIL, PBORDRO.AGIT, PBORDRO.EGSAYI, PBORDRO.AGIORAN, PBORDRO.SSKGUN, "
        "PBORDRO.SSKMATRAHUIZN, PBORDRO.SSKISVEYUIZN, PBORDRO.SSKTOPLAMUIZN, PBORDRO.SSKISCIUIZN, PBORDRO.SSKISVEUIZN, "
        "PBORDRO.SSKMATRAHN, PBORDRO.SSKISCIN, PBORDRO.SSKISVEN, PBORDRO.SSKTOPLAMN, PBORDRO.ONCEKIBORC2, "
        "PBORDRO.ONCEKIBORC3, PBORDRO.ONCEKIBORC4, PBORDRO.ONCEKIBORC5, PBORDRO.UIGUN, PBORDRO.SSKINDTUTAR, "
        "PBORDRO.SSKISVEINDSIZ, PSICIL.EK2ICN, PSICIL.EBKANUN, PSICIL.ONCEKISOYADI, PSICIL.EBBELGETURU, "
        // Payslips from 2022 on show the minimum-wage exemptions beside the taxes.
        "COALESCE(PBORDRO.GVISTISNA, 0) AS GVISTISNA, COALESCE(PBORDRO.DVISTISNA, 0) AS DVISTISNA, "
        "PBORDRO.SSKMATRAHUCRET, PBORDRO.SSKMATRAHEK, PBORDRO.ONCEKIBORC6, PBORDRO.ONCEKIBORC7, PBORDRO.GNETODENEN "
        "FROM PBORDRO INNER JOIN PSICIL ON PSICIL.SICILID = PBORDRO.SICILID "
        "RIGHT OUTER JOIN PDEPARTMAN ON PDEPARTMAN.DEPKODU = PSICIL.DEPT "
        "LEFT OUTER JOIN PFIRMA ON PFIRMA.FIRMAID = PSICIL.FIRMA "
        "LEFT OUTER JOIN PUNVAN ON PUNVAN.UNVANID = PSICIL.UNVANID "
        "ORDER BY PDEPARTMAN.DEPKODU");
}

// Report names of VW_RAPOR: "Alias" reads the card's column of the same
// name, "Alias=SOURCE" names its source.
const char* const kRaporColumns[] = {
    "SicilID", "Bordrotipi", "Sicilno", "Adi", "Soyadi", "Cinsiyeti", "IsegirisTarihi=PSICIL.ISEGIRIS",
    "IstenAyrilisTarihi=PSICIL.ISTENAYRILIS", "Gorevi", "Grubu", "Meslegi=PSICIL.MESLEK",
    "YabanciDili=PSICIL.YABANCIDIL", "Ogrenimi=PSICIL.OGRENIM", "Pasaport", "Ehliyet", "Askerlik", "Email",
    "SakatlikSeviyesi=PSICIL.SAKATLIK", "SSKSicilNo=PSICIL.SSKNO", "Ucreti=PSICIL.UCRET", "UcretDovizi=PSICIL.UCRETDVZ",
    "UcretTipi", "UcretStatusu", "MaasGunu=PSICIL.AYINMAASGUNU", "OdemeSekli", "SSKStatusu=PSICIL.SIGORTASTATUSU",
    "KumulatifVM", "KumulatifVT", "HayatSigorta", "OncekiIsyeriAdi=PSICIL.ONCEISADI",
    "OncekiIsyeriAdresi=PSICIL.ONCEISADRES", "OncekiIsTelefonu=PSICIL.ONCEISTEL", "OncekiReferensi=PSICIL.ONCEISREF",
    "OncekiIsyeriGorevi=PSICIL.ONCEISGOREV", "BankaSubesi=PSICIL.BANKASUBE", "BankaHesabi=PSICIL.BANKAHESAP", "Adres1",
    "Adres2", "Adres3", "PostaKodu=PSICIL.PKODU", "IL=PSICIL.ADRESIL", "Telefon1=PSICIL.TEL1", "Telefon2=PSICIL.TEL2",
    "CepTelefonu=PSICIL.CEP", "Fax", "KimlikTuru", "TCKimlikNo", "NufusSerino=PSICIL.SERINO",
    "NufusCuzdanno=PSICIL.CUZDANNO", "NufusBabaadi=PSICIL.BABAADI", "NufusAnneAdi=PSICIL.ANAADI", "DogumYeri",
    "DogumTarihi", "MedeniHali", "Kangrubu", "Uyrugu", "Dini", "NufusIL=PSICIL.IL", "NufusILCE=PSICIL.ILCE",
    "NufusMahalleKoy=PSICIL.MAHALLEKOY", "CiltNo", "AileSiraNo", "SiraNo", "Verildigiyer", "VerilisNedeni", "KayitNo",
    "VerilisTarihi", "OncekiSoyadi", "Ekkod1", "Ekkod2", "Ekkod3", "Ekkod4", "Ekkod5", "VergiKarneNo=PSICIL.VERGIKNO",
    "CalismaZamani=PSICIL.CZAMANI", "AcilKisiAdi=PSICIL.ACILKISI1", "AcilTelefon=PSICIL.ACILTEL1",
    "AcilKisiAdi2=PSICIL.ACILKISI2", "AcilTelefon2=PSICIL.ACILTEL2", "ElbiseBedeni=PSICIL.ELBISEBEDEN", "AyakkabiNo",
    "EbildirgeBelgeTuru=PSICIL.EBBELGETURU", "EBildirgeKanun=PSICIL.EBKANUN", "EBildirgeCikisNedeni=PSICIL.EBICN",
    "EbildirgeGG=PSICIL.EBGG", "EbildirgeCG=PSICIL.EBCG", "Aktif", "Durumu", "ServisKodu", "BinisYeri", "Lojman",
    "IskurCikisNedeni=PSICIL.ISKURICN", "VergiIndTutari=PSICIL.VERGIINDTUTAR", "EkMaliyet",
    "Ek2IstenCikisNedeni=PSICIL.EK2ICN", "CariKodu", "AGIEsVarmi=PSICIL.AGIES", "AGCckVarmi=PSICIL.AGICCK", "Bankakodu",
    "GrubaGiris", "SendikaEkGelir=PSICIL.SENDIKALEKGELIR", "Sendika", "VergiDairesi", "IlkUcreti=PSICIL.ILKUCRET",
    "Kirami", "KiraUcreti", "AskerlikDurumNedeni", "AskeriGecHesapla=PSICIL.AGHESAPLA", "Depkodu=PDEPARTMAN.DEPKODU",
    "DepAdi=PDEPARTMAN.DEPADI", "MuhkoduISV=PDEPARTMAN.MUHKODUISV", "MuhkoduISS=PDEPARTMAN.MUHKODUISS",
    "BordroYili=PBORDRO.YIL", "BordroAyi=PBORDRO.AY", "SSKEsasGun=PBORDRO.SSKESASGUN", "CalEsasGun=PBORDRO.CALESASGUN",
    "VerEsasGun=PBORDRO.VERESASGUN", "CalGunu=PBORDRO.CALGUN", "BordroUcret=PBORDRO.UCRET",
    "BordroUcretTipi=PBORDRO.UCRETTIP", "BordroUcretStatusu=PBORDRO.UCRETSTATU", "BordroAylikBrut=PBORDRO.AYLIKBRUT",
    "BordroGunlukBrut=PBORDRO.GUNLUKBRUT", "BordroSaatlikBrut=PBORDRO.SAATLIKBRUT", "SSKIsciYuzde=PBORDRO.SSKISCIY",
    "SSKIsveYuzde=PBORDRO.SSKISVEY", "SSKIsci=PBORDRO.SSKISCI", "SSKIsveren=PBORDRO.SSKISVE",
    "IssizlikIsciYuzde=PBORDRO.ISSISCIY", "IssizlikIsverenYuzde=PBORDRO.ISSISVY", "IssizlikIsci=PBORDRO.ISSISCI",
    "IssizlikIsveren=PBORDRO.ISSISVE", "DamgaBinde=PBORDRO.DVBINDE", "GelirVergiDilim1Yuzde=PBORDRO.GVDILIM1Y",
    "GelirVergiDilim2Yuzde=PBORDRO.GVDILIM2Y", "SSKMatrah=PBORDRO.SSKMATRAH", "IssizlikMatrah=PBORDRO.ISSMATRAH",
    "DamgaMatrah=PBORDRO.DVMATRAH", "GelirVergisiMatrah1=PBORDRO.GVMATRAH1", "GelirVergisiMatrah2=PBORDRO.GVMATRAH2",
    "GelirVergisiMatrah=PBORDRO.GVMATRAH", "SSKToplam=PBORDRO.SSKTOPLAM", "IssizlikToplam=PBORDRO.ISSIZLIKTOPLAM",
    "DamgaToplam=PBORDRO.DVTOPLAM", "GelirVergisiToplam=PBORDRO.GVTOPLAM", "GelirVergiIndirim=PBORDRO.GVINDIRIM",
    "HayatSigortaIndirim=PBORDRO.HAYATSIND", "Ekmuafiyet=PBORDRO.EKMUAFIYET", "BordroKumDevir=PBORDRO.KUMDEVIR",
    "MesaiKazanc=PBORDRO.MKAZANC", "Ekkazanc=PBORDRO.EKKAZANC", "ToplamKazanc=PBORDRO.TKAZANC",
    "ToplamKesinti=PBORDRO.TKESINTI", "BordroNetUcret=PBORDRO.NETUCRET", "OncekiBorc=PBORDRO.ONCEKIBORC",
    "OncekiAvans=PBORDRO.ONCEKIAVANS", "Yuvarlama=PBORDRO.YUVARLAMA", "Netodenen=PBORDRO.NETODENEN",
    "BordroEksikGunSebebi=PBORDRO.EKSIKGUNSEBEB", "BordroEksikGunSayisi=PBORDRO.EGSAYI",
    "SSKMAtrahUcretliIzin=PBORDRO.SSKMATRAHUIZN", "SSKIsverenUcretliIzinYuzde=PBORDRO.SSKISVEYUIZN",
    "SSKUcretliIzinToplam=PBORDRO.SSKTOPLAMUIZN", "SSKIsciUcretliIzin=PBORDRO.SSKISCIUIZN",
    "SSKIsverenUcretliIzin=PBORDRO.SSKISVEUIZN", "SSKMatrahNormal=PBORDRO.SSKMATRAHN", "SSKIsciNormal=PBORDRO.SSKISCIN",
    "SSKIsverenNormal=PBORDRO.SSKISVEN", "SSKToplamNormal=PBORDRO.SSKTOPLAMN", "OncekiBorc2=PBORDRO.ONCEKIBORC2",
    "OncekiBorc3=PBORDRO.ONCEKIBORC3", "OncekiBorc4=PBORDRO.ONCEKIBORC4", "OncekiBorc5=PBORDRO.ONCEKIBORC5",
    "OncekiBorc6=PBORDRO.ONCEKIBORC6", "OncekiBorc7=PBORDRO.ONCEKIBORC7", "BordroAylikBrut2=PBORDRO.AYLIKBRUT2",
    "GelirVergisiIndsiz=PBORDRO.GVTOPLAMINDSIZ", "Agit=PBORDRO.AGIT", "AGIOran=PBORDRO.AGIORAN",
    "FirmaID=PFIRMA.FIRMAID", "FirmaKisaAdi=PFIRMA.KISAADI", "FirmaUnvani=PFIRMA.UNVAN", "FirmaYetkilisi=PFIRMA.YETKILI",
    "FirmaGenelMuduru=PFIRMA.GM", "FirmaMuhasebeMuduru=PFIRMA.MM", "FirmaPersonelMuduru=PFIRMA.PM",
    "FirmaAdres1=PFIRMA.ADRES1", "FirmaAdres2=PFIRMA.ADRES2", "FirmaAdres3=PFIRMA.ADRES3", "FirmaPostaKodu=PFIRMA.PKODU",
    "FirmaIlce=PFIRMA.ILCE", "FirmaIL=PFIRMA.IL", "FirmaILkodu=PFIRMA.ILKODU", "FirmaTelefon1=PFIRMA.TEL1",
    "FirmaTelefon2=PFIRMA.TEL2", "FirmaTelefon3=PFIRMA.TEL3", "FirmaFax=PFIRMA.FAX", "FirmaEMail=PFIRMA.EMAIL",
    "FirmaWeb=PFIRMA.WEB", "FirmaVergiDaire=PFIRMA.VD", "FirmaVergiDaireNo=PFIRMA.VDNO",
    "FirmaBankaSubesi=PFIRMA.BANKASUBESI", "FirmaBankaHesap=PFIRMA.BANKAHESAP", "FirmaBankaYetkili=PFIRMA.BANKAYETKILI",
    "FirmaBankaTelefon=PFIRMA.BANKATEL", "FirmaTicSicilNo=PFIRMA.TICSICILNO", "FirmaSSKSicilNo=PFIRMA.SSKSICILNO",
    "FirmaSSKCD=PFIRMA.SSKCD", "FirmaSSKMudurluk=PFIRMA.SSKMUDURLUK", "FirmaBolgeCalisma=PFIRMA.BOLGECAL",
    "FirmaBolgeCalismaNo=PFIRMA.BOLGECALNO", "FirmaMaliMusavirAdi=PFIRMA.MMADI",
    "FirmaMaliMusavirSicilNo=PFIRMA.MMSICILNO", "FirmaMaliMusavirAraciNo=PFIRMA.MMARACINO",
    "FirmaKurulus=PFIRMA.KURULUS", "FirmaKapsami=PFIRMA.KAPSAM", "FirmaCalismaAlani=PFIRMA.CALISMAALANI",
    "FirmaIsKolu=PFIRMA.ISKOLU", "FirmaTehlikeSinifi=PFIRMA.TEHLIKESINIFI", "FirmaTehlikeDurumu=PFIRMA.TEHLIKEDURUMU",
    "FirmaCalismaGunu=PFIRMA.CALISMAGUNU", "FirmaCalismaSaati=PFIRMA.CALISMASAATI", "UnvanKodu=PUNVAN.UNVANKODU",
    "UnvanAdi=PUNVAN.UNVANADI", "UnvanDeptKodu=PUNVAN.DEPTKODU",
};

// Only payrolls of the latest DONEM period are kept. Year and month fold into one number, YIL *
// 100 + AY, so month 7 of year Y sorts after month 6 of Y and before month 1 of Y+1. With DONEM
// empty, MAX is NULL and the view returns no rows.
QString vwRapor()
{
    QStringList columns;
    // Each entry becomes "SOURCE AS Alias", split at its first '='. Without '=', the source is
    // PSICIL and the alias upper-cased: "TCKimlikNo" gives PSICIL.TCKIMLIKNO AS TCKimlikNo.
    // "DepAdi=PDEPARTMAN.DEPADI" gives PDEPARTMAN.DEPADI AS DepAdi. Entries are read as Latin-1.
    for (const char* c : kRaporColumns) {
        const QString entry = QString::fromLatin1(c);
        const int eq = entry.indexOf(u'=');
        const QString alias = eq < 0 ? entry : entry.left(eq);
        const QString source = eq < 0 ? QStringLiteral("PSICIL.") + alias.toUpper() : entry.mid(eq + 1);
        columns << source + QStringLiteral(" AS ") + alias;
    }
    // The latest period as a (year, month) pair.
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
           + QStringLiteral(" FROM PBORDRO INNER JOIN PSICIL ON PSICIL.SICILID = PBORDRO.SICILID "
                            "LEFT OUTER JOIN PDEPARTMAN ON PDEPARTMAN.DEPKODU = PSICIL.DEPT "
                            "LEFT OUTER JOIN PFIRMA ON PFIRMA.FIRMAID = PSICIL.FIRMA "
                            "LEFT OUTER JOIN PUNVAN ON PUNVAN.UNVANID = PSICIL.UNVANID "
                            "WHERE PBORDRO.YIL * 100 + PBORDRO.AY = (SELECT MAX(DONEMYIL * 100 + DONEMAY) FROM DONEM)");
}

// Every PSICIL row is kept, since all four joins are left outer. ADSOYAD coalesces each name part
// to an empty string, so a missing SOYADI yields ADI followed by a space instead of NULL.
QString qpsicil()
{
    return QStringLiteral(
        "SELECT PFIRMA.SSKSICILNO, PFIRMA.SSKCD, PFIRMA.ADRES1 AS ISYERIADRESI1, PFIRMA.ADRES2 AS ISYERIADRESI2, "
        "PFIRMA.KISAADI AS FIRMAKISAAD, PFIRMA.UNVAN AS FIRMAUNVAN, PSUBE.KODU AS SUBEKODU, PSUBE.ADI AS SUBAADI, "
        "PDEPARTMAN.DEPADI, PUNVAN.UNVANKODU, PUNVAN.UNVANADI AS UNVANI, PSICIL.*, PDEPARTMAN.MUHKODUISCI, "
        "PDEPARTMAN.MUHKODUISV, PDEPARTMAN.MUHKODUISS, PDEPARTMAN.MASRAFKODU, "
        "COALESCE(PSICIL.ADI, '') || ' ' || COALESCE(PSICIL.SOYADI, '') AS ADSOYAD "
        "FROM PSICIL LEFT OUTER JOIN PSUBE ON PSUBE.SUBEID = PSICIL.SUBEID "
        "LEFT OUTER JOIN PUNVAN ON PUNVAN.UNVANID = PSICIL.UNVANID "
        "LEFT OUTER JOIN PFIRMA ON PFIRMA.FIRMAID = PSICIL.FIRMA "
        "LEFT OUTER JOIN PDEPARTMAN ON PDEPARTMAN.DEPKODU = PSICIL.DEPT");
}

// PSICIL and PEGITIM are inner joins, so a PEGITIMD row whose person or EGITIM record is missing
// does not appear; title and department may be NULL.
QString qpegitimd()
{
    return QStringLiteral(
        "SELECT PEGITIM.TARIH, PEGITIM.SAAT, PEGITIM.KONU, PDEPARTMAN.DEPADI, PUNVAN.UNVANADI, PSICIL.ADI, PSICIL.SOYADI, "
        "PSICIL.SICILNO, PSICIL.SICILID, PEGITIM.YER, PEGITIMD.EGITIMDID "
        "FROM PEGITIMD INNER JOIN PSICIL ON PSICIL.SICILID = PEGITIMD.SICILID "
        "INNER JOIN PEGITIM ON PEGITIM.EGITIMID = PEGITIMD.EGITIMID "
        "LEFT OUTER JOIN PUNVAN ON PUNVAN.UNVANID = PSICIL.UNVANID "
        "LEFT OUTER JOIN PDEPARTMAN ON PDEPARTMAN.DEPKODU = PSICIL.DEPT");
}

// The inner select gives a PBORDRO row SNO '011' and TUR 'ASGARİ' when AYLIKBRUT equals its
// month's minimum wage, and '012' and 'DİĞER' otherwise. When no parameter record covers the
// month, comparing with NULL is not true, so the row falls to '012'. The outer query counts and
// sums per firm, year, month and class: three payrolls, one at the wage, give two rows, with
// CALISAN 1 and 2.
QString qmuhtasar()
{
    // Each payroll is classed first, then the classes are summed.
    return QStringLiteral(
               "SELECT COUNT(*) AS CALISAN, FIRMAID, YIL, AY, %1 AS AYADI, SNO, TUR, SUM(GVTOPLAMINDSIZ) AS GVINDSIZ, "
               "SUM(AGIT) AS AGIT, SUM(GVTOPLAM) AS GV, SUM(GVMATRAH) AS GVMATRAH, SUM(DVTOPLAM) AS DVTOPLAM "
               "FROM (SELECT B.PFIRMAID AS FIRMAID, B.YIL, B.AY, B.GVTOPLAMINDSIZ, B.AGIT, B.GVTOPLAM, B.GVMATRAH, "
               "B.DVTOPLAM, CASE WHEN B.AYLIKBRUT = %2 THEN '011' ELSE '012' END AS SNO, "
               "CASE WHEN B.AYLIKBRUT = %2 THEN 'ASGARİ' ELSE 'DİĞER' END AS TUR FROM PBORDRO B) M "
               "GROUP BY FIRMAID, YIL, AY, SNO, TUR")
        .arg(monthNameCase(QStringLiteral("AY")), minimumWageOf(QStringLiteral("B")));
}

// Payrolls with no PBORDROMESAI lines still appear once, with the line and MADI columns NULL. The
// department comes from the payroll's own DEPT, and WHERE 1=1 filters nothing.
QString vwPuantaj()
{
    return QStringLiteral(
        "SELECT PBORDRO.YIL, PBORDRO.AY, PDEPARTMAN.DEPADI AS DEPADI, PMESAI.MADI, PBORDROMESAI.*, PBORDRO.ADI AS ADI, "
        "PBORDRO.SOYADI AS SOYADI FROM PBORDRO LEFT OUTER JOIN PBORDROMESAI ON PBORDRO.BORDROID = PBORDROMESAI.BORDROID "
        "LEFT OUTER JOIN PMESAI ON PMESAI.MOTOID = PBORDROMESAI.MESAIID "
        "LEFT OUTER JOIN PDEPARTMAN ON PBORDRO.DEPT = PDEPARTMAN.DEPKODU WHERE 1=1");
}

// Each TIP '0' record of a PDKSNO and date pairs with every TIP '1' record of the same card and
// date at a different time. Two such records give two rows; none gives one row with the C columns
// NULL.
QString qgiriscikis()
{
    // For entry 22:00:00 and exit 06:00:00, MDAKIKA is (21600 - 79200 + 86400) % 86400 / 60 = 480.
    // Sorting by LENGTH before PDKSNO puts card "9" ahead of "10", which plain text order would
    // reverse.
    return QStringLiteral(
        "SELECT G.TARIH, G.PDKSNO, G.GSAAT, C.CSAAT, "
        "round(CAST(((HOUR(C.CSAAT) * 60 + MINUTE(C.CSAAT)) - (HOUR(G.GSAAT) * 60 + MINUTE(G.GSAAT))) AS DOUBLE PRECISION) "
        "/ 60, 2) AS MESAI, PSICIL.ADI, PSICIL.SOYADI, "
        // Whole minutes of the difference, seconds ignored, wrapping at midnight.
        "((HOUR(C.CSAAT) * 3600 + MINUTE(C.CSAAT) * 60 + SECOND(C.CSAAT)) - "
        "(HOUR(G.GSAAT) * 3600 + MINUTE(G.GSAAT) * 60 + SECOND(G.GSAAT)) + 86400) % 86400 / 60 AS MDAKIKA "
        "FROM (SELECT DISTINCT TARIH, PDKSNO, SAAT AS GSAAT, TIP FROM PSGIRIS WHERE TIP = '0') G "
        "INNER JOIN PSICIL ON PSICIL.PDKSNO = G.PDKSNO "
        "LEFT OUTER JOIN (SELECT DISTINCT TARIH AS CTARIH, PDKSNO AS CPDKSNO, SAAT AS CSAAT, TIP AS CTIP FROM PSGIRIS "
        "WHERE TIP = '1') C ON C.CTARIH = G.TARIH AND C.CPDKSNO = G.PDKSNO AND C.CSAAT <> G.GSAAT "
        "ORDER BY G.TARIH, LENGTH(G.PDKSNO), G.PDKSNO");
}

// One SELECT per column GUN1 to GUN7 reads that column's shift. UNION ALL keeps them all, so two
// columns naming the same shift both count, and a GUN value matching no PSHIFT adds nothing. Hours
// use HOUR only, so 08:30 to 17:00 counts 17 - 8 = 9.
QString vwPcalismaSaat()
{
    QStringList parts;
    for (int n = 1; n <= 7; ++n)
        parts << QStringLiteral("SELECT PCALISMA.SICILID, PCALISMA.ILKGUN, HOUR(PSHIFT.SAATS) - HOUR(PSHIFT.SAATB) AS SAAT "
                                "FROM PCALISMA INNER JOIN PSHIFT ON PSHIFT.SHIFTKODU = PCALISMA.GUN%1")
                     .arg(n);
    return QStringLiteral("SELECT SICILID, ILKGUN, SUM(SAAT) AS SAAT FROM (") + parts.join(QStringLiteral(" UNION ALL "))
           + QStringLiteral(") H GROUP BY SICILID, ILKGUN");
}

// USER, TABLE and LOG are written as bracketed identifiers, and the view renames USER to KULLANICI
// and TABLE to TABLOADI.
QString logListesi()
{
    return QStringLiteral(
        "SELECT LOGID, TARIH, SAAT, [USER] AS KULLANICI, ISLEM, [TABLE] AS TABLOADI, ICERIK1, KAYITNO, DEGISIKLIK FROM [LOG]");
}

// Sum of a payroll's addition lines whose kind name starts with a text.
QString additionSum(const QString& bordro, const QString& likePattern)
{
    // The kinds are matched once (a small table), the lines by the payroll's index.
    return QStringLiteral("COALESCE((SELECT SUM(E.TUTAR) FROM PBORDROEKLER E WHERE E.BORDROID = %1.BORDROID AND E.EKID IN "
                          "(SELECT K.EKOTOID FROM PEKLER K WHERE TRUPPER(K.EKADI) LIKE '%2')), 0)")
        .arg(bordro, likePattern);
}

// SENDIKA adds the absolute value of every line whose PEKLER kind has SENDIKAAIDATI = 1, so lines
// of -50 and 30 give 80. KISIADET is 1 on every row, so its SUM counts payrolls. The firm is
// joined on the payroll's PFIRMAID, not the person's FIRMA.
QString qmaas()
{
    // Net pay by bank: Akbank accounts apart from all others.
    const QString akbank = QStringLiteral("TRUPPER(COALESCE(S.BANKAKODU, '')) LIKE 'AKBANK%'");
    // The bank condition fills %3 twice, so a nonzero NETODENEN lands in exactly one net column. A
    // BANKAKODU matching the prefix puts it in the second column; any other code, or NULL through
    // COALESCE, puts it in NETODENENBK. One multi-argument arg call substitutes in a single pass,
    // so the '%' wildcards of the inserted LIKE patterns are never read as placeholders.
    return QStringLiteral(
               "SELECT B.BORDROID, B.PFIRMAID AS FIRMAID, S.SICILID, S.GRUBU, B.AY, B.YIL, D.DEPKODU, D.DEPADI, F.UNVAN, "
               "B.EKKAZANC, B.MKAZANC, B.TKAZANC, "
               "COALESCE((SELECT SUM(ABS(E.TUTAR)) FROM PBORDROEKLER E INNER JOIN PEKLER K ON K.EKOTOID = E.EKID "
               "WHERE E.BORDROID = B.BORDROID AND K.SENDIKAAIDATI = 1), 0) AS SENDIKA, 1 AS KISIADET, "
               "%1 AS IKRAMIYE, %2 AS SSOYALYRD, B.SSKMATRAH, B.SSKISCI, B.SSKISVE, B.ISSISCI, B.ISSISVE, B.GVTOPLAM, "
               "B.DVTOPLAM, B.ONCEKIAVANS, B.ONCEKIBORC, B.ONCEKIBORC2, B.ONCEKIBORC3, B.ONCEKIBORC4, B.ONCEKIBORC5, "
               "B.ONCEKIBORC6, B.ONCEKIBORC7, CASE WHEN %3 THEN 0 ELSE B.NETODENEN END AS NETODENENBK, "
               "CASE WHEN %3 THEN B.NETODENEN ELSE 0 END AS NETODENENAKBANK "
               "FROM PBORDRO B INNER JOIN PSICIL S ON S.SICILID = B.SICILID "
               "LEFT OUTER JOIN PDEPARTMAN D ON D.DEPKODU = S.DEPT "
               "LEFT OUTER JOIN PFIRMA F ON F.FIRMAID = B.PFIRMAID")
        .arg(additionSum(QStringLiteral("B"), QStringLiteral("İKRAMİYE%")),
             additionSum(QStringLiteral("B"), QStringLiteral("SOSYAL YARDIM%")), akbank);
}

// The sums of one kind of line per payroll and month, by kind name, as a
// table joined on the payroll and its month: a month's report aggregates
// only that month's lines (the server carries the month's condition into
// it), and each kind list is matched once.
QString kindSums(const char* lines, const char* amount, const char* kindColumn, const char* kindsNamed,
                 const std::vector<std::pair<const char*, const char*>>& kinds)
{
    // Each pair becomes one conditional SUM. With MESAIID, GUN and (NGUN, NORMAL%), it reads
    // SUM(CASE WHEN L.MESAIID IN (SELECT K.MOTOID FROM PMESAI K WHERE TRUPPER(K.MADI) LIKE
    // 'NORMAL%') THEN L.GUN ELSE 0 END) AS NGUN. So kindsNamed must end just before the quoted
    // pattern, and a pattern must contain no single quote.
    QStringList sums;
    for (const auto& [column, pattern] : kinds)
        sums << QStringLiteral("SUM(CASE WHEN L.%1 IN (%2 '%3') THEN L.%4 ELSE 0 END) AS %5")
                    .arg(QString::fromLatin1(kindColumn), QString::fromLatin1(kindsNamed), QString::fromUtf8(pattern),
                         QString::fromLatin1(amount), QString::fromLatin1(column));
    // Lines are grouped per payroll, with YIL and AY from the payroll row LB. A payroll with no
    // lines has no row here, and its sums are NULL after the outer left join.
    return QStringLiteral("(SELECT L.BORDROID, LB.YIL, LB.AY, ") + sums.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
           + QString::fromLatin1(lines)
           + QStringLiteral(" L INNER JOIN PBORDRO LB ON LB.BORDROID = L.BORDROID GROUP BY L.BORDROID, LB.YIL, LB.AY)");
}

// The inner query P holds one row per payroll with person, firm and department, plus two
// left-joined sum tables. DK holds day kinds from PBORDROMESAI and EK holds additions from
// PBORDROEKLER. The outer query derives one amount per day kind from P's columns.
QString qhesapPusula()
{
    // Each pair is an output column and the LIKE pattern matched against TRUPPER of the kind name;
    // the amounts loop below reads these column names back from P.
    const std::vector<std::pair<const char*, const char*>> dayKinds{
        {"NGUN", "NORMAL%"}, {"HGUN", "HAFTA%"}, {"YILIZINGUN", "YILLIK%"},
        {"DINIGUN", "DINI%"}, {"RESMIGUN", "RESMI%"}, {"YLBGUN", "YILBASI%"}};
    const std::vector<std::pair<const char*, const char*>> additions{
        {"PRIM", "PRİM%"}, {"IKRAMIYE", "İKRAMİYE%"}, {"IHBAR", "İHBAR%"}, {"PERFPRIM", "PERFORMANS PRİMİ%"},
        {"SYARDIM", "SOSYAL YARDIM%"}, {"ISGORMEZLIK", "İŞGÖREMEZLİK%"}, {"ULASIM", "ULAŞIM%"},
        {"KASA", "KASA TAZMİNATI%"}, {"COCUK", "%ÇOCUK%"}, {"YILIZIN", "YILLIK İZİN ÜCRETİ%"},
        {"EGITIM", "EĞİTİM YARDIMI%"}, {"OLUM", "ÖLÜM YARDIMI%"}, {"YOLYARDIMI", "YOL YARDIMI%"},
    };
    QStringList c;
    c << QStringLiteral("B.AY, B.YIL, FN_AYISMI(B.AY) || ' ' || CAST(B.YIL AS VARCHAR(4)) || ' MAAŞ BORDROSU ' AS AYADI")
      << QStringLiteral("B.SICILID, S.ADI || ' ' || S.SOYADI AS ADISOYADI, F.UNVAN AS FIRMA, D.DEPADI, D.DEPKODU, S.SICILNO, "
                        "S.SSKNO, S.CINSIYETI AS CNSYT, S.MEDENIHALI AS MHAL, B.AYLIKBRUT, B.UCRET, S.UCRET AS PUCRET, "
                        "SUBSTR(S.UCRETTIPI, 1, 1) AS UT, S.ISEGIRIS, S.ISTENAYRILIS, S.GOREVI, S.GRUBU, S.ADI, "
                        "F.SSKSICILNO AS FIRMASSKSICIL, S.TCKIMLIKNO AS TCKIMLIK, S.AGICCK AS CCK");
    // COALESCE turns a missing kind's NULL sum into 0, so the amounts below never multiply by
    // NULL.
    for (const auto& k : dayKinds)
        c << QStringLiteral("COALESCE(DK.%1, 0) AS %1").arg(QString::fromLatin1(k.first));
    c << QStringLiteral("B.SSKESASGUN AS TGUN, B.SSKESASGUN AS GUN");
    for (const auto& a : additions)
        c << QStringLiteral("COALESCE(EK.%1, 0) AS %1").arg(QString::fromLatin1(a.first));
    c << QStringLiteral("COALESCE(B.EKMUAFIYET, 0) AS SENDIKA, B.SSKMATRAH, B.GVMATRAH, B.GVTOPLAM, B.KUMDEVIR AS KUMMATRAH, "
                        "B.DVMATRAH, B.SSKISCI, B.DVTOPLAM, B.ISSISCI AS ISSIZISCI, B.ONCEKIAVANS, B.ONCEKIBORC, B.ONCEKIBORC2, "
                        "B.ONCEKIBORC3, B.ONCEKIBORC4 AS ONCEKIBORC4YB, B.ONCEKIBORC5, B.ONCEKIBORC6, B.ONCEKIBORC7, B.EKKAZANC, "
                        "B.MKAZANC, B.NETUCRET, B.NETODENEN, B.AGIT, B.GVTOPLAMINDSIZ, B.SSKISVE, B.ISSMATRAH, B.ISSISVE, "
                        "B.TKAZANC, B.TKESINTI AS KESINTIT, B.NETUCRET AS NISTIHKAK, B.GVINDIRIM");
    // Each day kind's amount is its share of the earnings.
    QStringList amounts;
    // Each amount splits MKAZANC by days: MKAZANC 3000, TGUN 30 and NGUN 26 give 3000 / 30 * 26 =
    // 2600. A TGUN of 0 or NULL divides by 1, and every day column named here must be one of
    // dayKinds' names.
    for (const auto& [days, amount] : {std::pair{"NGUN", "NTUTAR"}, {"HGUN", "HTUTAR"}, {"YILIZINGUN", "YILIZINTUTAR"},
                                       {"DINIGUN", "DINITUTAR"}, {"RESMIGUN", "RESMITUTAR"}, {"YLBGUN", "YLBTUTAR"}})
        amounts << QStringLiteral("COALESCE(P.MKAZANC, 0) / (CASE WHEN COALESCE(P.TGUN, 0) = 0 THEN 1 ELSE P.TGUN END) * P.%1 AS %2")
                       .arg(QString::fromLatin1(days), QString::fromLatin1(amount));
    return QStringLiteral("SELECT P.*, ") + amounts.join(QStringLiteral(", ")) + QStringLiteral(" FROM (SELECT ")
           + c.join(QStringLiteral(", "))
           + QStringLiteral(" FROM PBORDRO B INNER JOIN PSICIL S ON S.SICILID = B.SICILID "
                            "LEFT OUTER JOIN PFIRMA F ON F.FIRMAID = S.FIRMA "
                            "LEFT OUTER JOIN PDEPARTMAN D ON D.DEPKODU = S.DEPT "
                            "LEFT OUTER JOIN PUNVAN U ON U.UNVANID = S.UNVANID LEFT OUTER JOIN ")
           + kindSums("PBORDROMESAI", "GUN", "MESAIID", "SELECT K.MOTOID FROM PMESAI K WHERE TRUPPER(K.MADI) LIKE", dayKinds)
           + QStringLiteral(" DK ON DK.BORDROID = B.BORDROID AND DK.YIL = B.YIL AND DK.AY = B.AY LEFT OUTER JOIN ")
           + kindSums("PBORDROEKLER", "TUTAR", "EKID", "SELECT K.EKOTOID FROM PEKLER K WHERE TRUPPER(K.EKADI) LIKE", additions)
           + QStringLiteral(" EK ON EK.BORDROID = B.BORDROID AND EK.YIL = B.YIL AND EK.AY = B.AY) P");
}

// Only payrolls whose SICILID matches a PSICIL row appear, with the person's bank fields beside
// NETODENEN.
QString qbankaGarantiMaasBordro()
{
    return QStringLiteral(
        "SELECT B.BORDROID, B.SICILID, B.PFIRMAID AS FIRMAID, B.NETODENEN, B.AGIT, B.AY, B.YIL, S.ADI AS PADI, "
        "S.SOYADI AS PSOYADI, S.BANKASUBE, S.BANKAHESAP, S.TCKIMLIKNO, S.SICILNO "
        "FROM PBORDRO B INNER JOIN PSICIL S ON S.SICILID = B.SICILID");
}

}  // namespace

// The function-local static is initialized once, on the first call, and lives to program end, so
// references and pointers into it stay valid. An empty second field means the view has no version.
const std::vector<ViewDef>& viewDefinitions()
{
    static const std::vector<ViewDef> views = {
        {QStringLiteral("LOGLISTESI"), QStringLiteral("2"), logListesi()},
        {QStringLiteral("QBORDRO"), QString(), qbordro()},
        {QStringLiteral("VW_RAPOR"), QString(), vwRapor()},
        {QStringLiteral("QPSICIL"), QStringLiteral("3"), qpsicil()},
        {QStringLiteral("QPEGITIMD"), QStringLiteral("5"), qpegitimd()},
        {QStringLiteral("QMUHTASAR"), QStringLiteral("1"), qmuhtasar()},
        {QStringLiteral("VW_PUANTAJ"), QString(), vwPuantaj()},
        {QStringLiteral("QGIRISCIKIS"), QString(), qgiriscikis()},
        {QStringLiteral("VW_PCALISMA_SAAT"), QString(), vwPcalismaSaat()},
        {QStringLiteral("QMAAS"), QString(), qmaas()},
        {QStringLiteral("QBANKA_GARANTI_MAAS_BORDRO"), QString(), qbankaGarantiMaasBordro()},
        {QStringLiteral("QHESAPPUSULA"), QStringLiteral("2"), qhesapPusula()},
    };
    return views;
}

// Scans linearly, ignoring case, and returns the first match: "qbordro" finds QBORDRO. Returns
// nullptr when no view has the name.
const ViewDef* viewDefinition(const QString& name)
{
    for (const ViewDef& v : viewDefinitions())
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

// Returns the DROP first, then the CREATE, both naming the view through ddlName for engine e; IF
// EXISTS lets the pair run where the view was never created.
QStringList recreateViewStatements(const ViewDef& v, Engine e)
{
    return {QStringLiteral("DROP VIEW IF EXISTS ") + ddlName(v.name, e),
            QStringLiteral("CREATE VIEW ") + ddlName(v.name, e) + QStringLiteral(" AS\n") + v.select};
}

}  // namespace morvena::db
