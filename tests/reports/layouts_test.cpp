// The designed layouts the program ships, printed through morvena-cli over
// one small company with the statements their callers use: every layout
// loads, finds every field it reads and shows the fixture's values.
#include "core/login.h"
#include "reports/defaults.h"
#include "support/process.h"
#include "support/testdb.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>

using namespace morvena;
using morvena::test::DbTest;

namespace {

using CliRun = test::ProcessRun;

// One statement per slot, as the caller hands the datasets over.
struct LayoutCase {
    // Path in the shipped set, with its FR3/ or FRF/ folder, written exactly as shippedReportFiles
    // lists it, because the coverage check compares these strings.
    const char* file;  // "FR3/AGIND.FR3"
    // Slot 1 is passed as --master and each later entry as --slot N=statement, where N is its
    // position counted from 1.
    QStringList slots;  // slot 1 first
    // Each text must occur in the pdftotext output of the printed PDF.
    QStringList shows;  // texts the printed pages must contain
};

// Decodes a UTF-8 literal, which is needed because the statements and expected texts carry Turkish
// letters such as Ş and İ.
QString s(const char* text) { return QString::fromUtf8(text); }

// The minimum-living-allowance detail: twelve monthly sub-selects.
QString allowanceDetail()
{
    // Base columns for the allowance report; AGITUTAR scales the constant 120096 by the row's
    // AGIORAN percentage.
    QString sql = s("SELECT PSICIL.ADI || ' ' || PSICIL.SOYADI AS ADISOYADI, PBORDRO.AGIORAN, (120096 * AGIORAN) / 100 AS AGITUTAR, "
                    "PBORDRO.AGIT AS HSPTUTAR");
    // Adds AGIT1 to AGIT12, each the smaller of GVTOPLAMINDSIZ and AGIT in that month's 2024
    // payroll; arg fills both %1 places. The fixture only has March, where 4016.25 is not below
    // 1500, so AGIT3 is 1500 and the other months yield NULL.
    for (int m = 1; m <= 12; ++m)
        sql += QStringLiteral(", (SELECT CASE WHEN GVTOPLAMINDSIZ < AGIT THEN GVTOPLAMINDSIZ ELSE AGIT END FROM PBORDRO PB "
                              "WHERE PB.AY = %1 AND PB.YIL = 2024 AND PB.SICILID = PBORDRO.SICILID) AS AGIT%1")
                   .arg(m);
    // The WHERE on PBORDRO columns drops cards without a March row despite the outer join, so only
    // Ayşe, the one card with a payroll, is listed.
    return sql + s(" FROM PSICIL LEFT OUTER JOIN PBORDRO ON PSICIL.SICILID = PBORDRO.SICILID WHERE PBORDRO.AY = 3 "
                   "AND PBORDRO.YIL = 2024 AND PSICIL.FIRMA = 1 ORDER BY PSICIL.ADI, PSICIL.SOYADI");
}

// Master row of the HRHP22 payslip: card 1's March 2024 payroll, with the company's title, manager
// and registry number pulled in by scalar subselects. The inner join returns no row without a
// payroll, the outer join keeps the row when the department is missing, and ISNULL turns absent
// allowance figures into 0.
QString cardPayslipMaster()
{
    return s("SELECT 'MART' AS A2, S.SICILID, (SELECT UNVAN FROM PFIRMA WHERE FIRMAID = S.FIRMA) AS UNVAN, "
             "(SELECT YETKILI FROM PFIRMA WHERE FIRMAID = S.FIRMA) AS FYETKILI, "
             "(SELECT SSKSICILNO FROM PFIRMA WHERE FIRMAID = S.FIRMA) AS FSSKSICILNO, S.BORDROTIPI, S.ISEGIRIS, S.ISTENAYRILIS, "
             "S.ADI, S.SOYADI, S.GOREVI, S.SICILNO, S.SSKNO, S.UCRETDVZ, S.TCKIMLIKNO, D.DEPADI, D.DEPKODU, B.YIL, B.AY, "
             "B.SSKESASGUN, B.CALESASGUN, B.VERESASGUN, B.CALGUN, B.UCRET, B.UCRETTIP, B.UCRETSTATU, B.AYLIKBRUT, B.GUNLUKBRUT, "
             "B.SAATLIKBRUT, B.SSKISCIY, B.SSKISVEY, B.SSKISCI, B.SSKISVE, B.ISSISCIY, B.ISSISVY, B.ISSISCI, B.ISSISVE, B.DVBINDE, "
             "B.GVDILIM1Y, B.GVDILIM2Y, B.SSKMATRAH, B.ISSMATRAH, B.DVMATRAH, B.GVMATRAH1, B.GVMATRAH2, B.GVMATRAH, B.SSKTOPLAM, "
             "B.ISSIZLIKTOPLAM, B.DVTOPLAM, B.GVTOPLAM, B.GVINDIRIM, B.HAYATSIND, B.EKMUAFIYET, B.KUMDEVIR, B.MKAZANC, B.EKKAZANC, "
             "B.TKAZANC, B.TKESINTI, B.NETUCRET, B.ONCEKIBORC, B.ONCEKIAVANS, B.YUVARLAMA, B.NETODENEN, B.EKSIKGUNSEBEB, "
             "ISNULL(B.AGIT, 0) AS AGIT, ISNULL(B.GVTOPLAMINDSIZ, 0) AS GVTOPLAMINDSIZ "
             "FROM PSICIL S INNER JOIN PBORDRO B ON S.SICILID = B.SICILID LEFT OUTER JOIN PDEPARTMAN D ON D.DEPKODU = S.DEPT "
             "WHERE B.YIL = 2024 AND B.AY = 3 AND S.SICILID = 1");
}

// The monthly summary's six datasets (counts, earnings, by type, additions, day kinds, deductions).
QStringList summaryDatasets()
{
    // Padded with spaces on both sides so it can be glued straight after "WHERE" and before "GROUP
    // BY".
    const QString period = s(" B.YIL = 2024 AND B.AY = 3 ");
    // The headcount subselects read the whole PSICIL table, not just company 1. With the fixture,
    // Can counts as GECENAYBAY, and Ayşe counts as GECENAYBAYAN and, since she has a leaving date,
    // as ISTENAYRILANBAYAN; TCALISAN is 2.
    return {
        s("SELECT FIRMAID, 'TÜM DEPARTMANLAR' AS BASLIK, '' AS DEPT, "
          "(SELECT COUNT(*) FROM PSICIL WHERE CINSIYETI <> 'BAYAN' AND ISEGIRIS < '2024-03-01') AS GECENAYBAY, "
          "(SELECT COUNT(*) FROM PSICIL WHERE CINSIYETI = 'BAYAN' AND ISEGIRIS < '2024-03-01') AS GECENAYBAYAN, "
          "0 AS ISEGIRENBAY, 0 AS ISEGIRENBAYAN, 0 AS ISTENAYRILANBAY, "
          "(SELECT COUNT(*) FROM PSICIL WHERE CINSIYETI = 'BAYAN' AND ISTENAYRILIS IS NOT NULL) AS ISTENAYRILANBAYAN, "
          "(SELECT COUNT(*) FROM PSICIL) AS TCALISAN FROM PFIRMA WHERE PFIRMA.FIRMAID = 1"),
        s("SELECT SUM(GNETODENEN) - SUM(NETODENEN) AS EKMALIYET, SUM(SSKESASGUN) AS GUN, COUNT(*) AS BORDRO, "
          "SUM(MKAZANC) AS TMKAZANC, SUM(ONCEKIBORC) AS TBORC, SUM(ONCEKIAVANS) AS TAVANS, SUM(EKKAZANC) AS TEKKAZANC, "
          "SUM(TKAZANC) AS TTKAZANC FROM PBORDRO B WHERE")
            + period,
        s("SELECT S.BORDROTIPI, SUM(B.SSKESASGUN) AS TGUN, SUM(B.SSKMATRAH) AS SSKMATRAH, SUM(B.SSKTOPLAM) AS SSKPRIM, "
          "SUM(B.SSKISCI) AS SSKISCIPAYI, SUM(B.SSKISVE) AS SSKISVERENPAYI FROM PBORDRO B INNER JOIN PSICIL S ON S.SICILID = B.SICILID "
          "WHERE")
            + period + s("GROUP BY S.BORDROTIPI"),
        s("SELECT K.EKADI, SUM(E.TUTAR * K.KATSAYI) AS EKTUTAR FROM PBORDROEKLER E INNER JOIN PEKLER K ON K.EKOTOID = E.EKID "
          "INNER JOIN PBORDRO B ON B.BORDROID = E.BORDROID WHERE")
            + period + s("GROUP BY K.EKADI ORDER BY K.EKADI"),
        s("SELECT M.MADI, M.MOTOID, SUM(L.GUN) AS GUN, SUM(L.SAAT) AS SAAT, "
          "SUM(L.GUN * M.KATSAYI * B.GUNLUKBRUT + L.SAAT * M.KATSAYI * B.SAATLIKBRUT) AS MKAZANC "
          "FROM PBORDROMESAI L INNER JOIN PMESAI M ON M.MOTOID = L.MESAIID INNER JOIN PBORDRO B ON B.BORDROID = L.BORDROID WHERE")
            + period + s("GROUP BY M.MADI, M.MOTOID"),
        s("SELECT SUM(SSKMATRAH) AS TSSKMATRAH, SUM(ISSMATRAH) AS TISSMATRAH, SUM(DVMATRAH) AS TDVMATRAH, "
          "SUM(GVMATRAH) AS TGVMATRAH, SUM(SSKISCI) AS TSSKISCI, SUM(SSKISVE) AS TSSKISVE, SUM(ISSISCI) AS TISSISCI, "
          "SUM(ISSISVE) AS TISSISVE, SUM(DVTOPLAM) AS TDVTOPLAM, SUM(GVTOPLAM) AS TGVERGISI, "
          "SUM(SSKISCI) + SUM(ISSISCI) + SUM(DVTOPLAM) + SUM(GVTOPLAM) AS TISCIKESINTI, SUM(SSKISVE) + SUM(ISSISVE) AS TISVEKESINTI, "
          "SUM(TKESINTI) AS TTKESINTI, SUM(ONCEKIBORC) AS TBORC1, SUM(ONCEKIAVANS) AS TAVANS, SUM(GVTOPLAMINDSIZ) AS TGVTAAHKUK, "
          "SUM(SSKISVEINDSIZ) AS SSKISVEINDSIZ, SUM(AGIT) AS AG, "
          "SUM(CASE WHEN ISNULL(GVTOPLAMINDSIZ, 0) < ISNULL(AGIT, 0) THEN ISNULL(GVTOPLAMINDSIZ, 0) ELSE ISNULL(AGIT, 0) END) AS TAGIT, "
          "SUM(EKMUAFIYET) AS SENDIKA, SUM(EKMUAFIYET) AS EKMUAFIYET FROM PBORDRO B WHERE")
            + period,
    };
}

// Deduction summary rows: one SELECT over QMAAS for March 2024 per table entry, chained by UNION
// ALL so every entry yields its own KESINTI and TUTAR row.
QString deductionRows()
{
    // name is the printed label and is placed inside single quotes, so it must hold none; sum is
    // the expression put inside SUM, which for AVANSLAR adds several debt columns.
    const struct {
        const char* name;
        const char* sum;
    } rows[] = {
        {"SOSYAL SİGORTA İŞÇİ", "SSKISCI"}, {"SOSYAL SİGORTA İŞVEREN", "SSKISVE"}, {"GELİR VERGİSİ", "GVTOPLAM"},
        {"PUL VERGİSİ", "DVTOPLAM"}, {"İŞSİZLİK SİGORTA İŞÇİ", "ISSISCI"}, {"İŞSİZLİK SİGORTA İŞVEREN", "ISSISVE"},
        {"AVANSLAR", "ONCEKIAVANS + ONCEKIBORC + ONCEKIBORC2 + ONCEKIBORC3 + ONCEKIBORC5 + ONCEKIBORC6 + ONCEKIBORC7"},
        {"MAAŞ YABANCI", "ONCEKIBORC4"}, {"NET MAAŞLAR BK.", "NETODENENBK"}, {"NET MAAŞLAR AKBANK", "NETODENENAKBANK"},
        {"SENDİKA KESİNTİSİ", "SENDIKA"},
    };
    QStringList parts;
    // Each entry's label and expression fill %1 and %2 of the same template, so every row reads
    // the same month and year.
    for (const auto& r : rows)
        parts << QStringLiteral("SELECT '%1' AS KESINTI, SUM(%2) AS TUTAR FROM QMAAS WHERE YIL = 2024 AND AY = 3")
                     .arg(s(r.name), s(r.sum));
    // With eleven entries this yields eleven SELECTs joined by ten UNION ALL.
    return parts.join(QStringLiteral(" UNION ALL "));
}

// Builds a single wide row for the workforce chart: for each of the five statuses, six counts
// named after the status, followed by the total card count.
QString workforceCounts()
{
    QStringList columns;
    for (const char* status : {"DAIMI", "GECICI", "ENGELLI", "ESKIHUKUMLU", "TERORMAGDURU"}) {
        const QString st = s(status);
        // An open subselect ending in "AND "; each column appends its remaining condition and the
        // closing parenthesis. These counts carry no date condition. Both fixture cards are DAIMI,
        // so DAIMIGECENAYBAY and DAIMIGECENAYBAYAN are 1, DAIMIISTENAYRILANBAYAN is 1, and every
        // other status counts 0.
        const QString card = QStringLiteral("(SELECT COUNT(*) FROM PSICIL WHERE DURUMU = '%1' AND ").arg(st);
        columns << card + QStringLiteral("CINSIYETI <> 'BAYAN') AS %1GECENAYBAY").arg(st)
                << card + QStringLiteral("CINSIYETI = 'BAYAN') AS %1GECENAYBAYAN").arg(st)
                << QStringLiteral("0 AS %1ISEGIRENBAY, 0 AS %1ISEGIRENBAYAN").arg(st)
                << card + QStringLiteral("ISTENAYRILIS IS NOT NULL AND CINSIYETI <> 'BAYAN') AS %1ISTENAYRILANNBAY").arg(st)
                << card + QStringLiteral("ISTENAYRILIS IS NOT NULL AND CINSIYETI = 'BAYAN') AS %1ISTENAYRILANBAYAN").arg(st);
    }
    // Selecting from PFIRMA with FIRMAID = 1 gives exactly one row while that company exists, and
    // none otherwise.
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
           + QStringLiteral(", (SELECT COUNT(*) FROM PSICIL) AS TCALISAN FROM PFIRMA WHERE FIRMAID = 1");
}

// Pairs every shipped layout with the statements its caller hands over and with texts that prove
// the fixture's values reached the page. Shared statements are built once below and reused across
// cases.
QList<LayoutCase> layoutCases()
{
    // Card 1 in full, used as master or as a later slot by many layouts; company is the fixture's
    // single PFIRMA row.
    const QString card = s("SELECT * FROM PSICIL WHERE SICILID = 1");
    const QString company = s("SELECT * FROM PFIRMA WHERE FIRMAID = 1");
    // Nonzero-day VIZITEGUN rows of card 1, newest first: with the fixture that is February then
    // January 2024, which is why the sick-leave cases expect "Şubat".
    const QString window = s("SELECT SICILID, YIL, AY, GUN, KAZANC FROM VIZITEGUN WHERE SICILID = 1 AND GUN <> 0 ORDER BY YIL DESC, AY DESC");
    // The sick-leave form's own row: the paper's date, validity and payment state.
    const QString paper = s("SELECT '05.03.2024' AS VIZTARIH, ISEGIRIS AS GTARIH, 'SONA ERMEDİ' AS ODEMEHALI, PSICIL.* FROM PSICIL "
                            "WHERE SICILID = 1");
    // Picks one relative by ID, unlike SAGLIK's own statement, which takes all of card 1's
    // relatives and so can show both Zeynep and Ali.
    const QString relative = s("SELECT * FROM PYAKINLAR WHERE SICILID = 1 AND ID = 1");
    // Spaced like period above so it can sit between "AND" keywords.
    const QString payroll = s(" PBORDRO.YIL = 2024 AND PBORDRO.AY = 3 ");
    // Tail shared by the QMAAS statements; it supplies FROM and WHERE, so callers append only a
    // GROUP BY or nothing.
    const QString qmaas = s(" FROM QMAAS WHERE YIL = 2024 AND AY = 3 ");
    // Expected amounts use Turkish number format: the fixture's NETODENEN 23650.68 shows as
    // "23.650,68" and the 17000.00 net wage as "17.000,00". Some cases share statement lists:
    // AYLIKICMAL and AYLIKICMALB both read summaryDatasets, and the sick-leave family reuses
    // paper, window, company and relative in the same slot order.
    return {
        {"FR3/AGIND.FR3",
         {s("SELECT ISNULL(AGITUTAR, 0) AS SSKTABAN, ISNULL(AGITUTAR, 0) * 12 AS YILLIKAUCRET, YIL, AY, AYBITIS FROM PPARAMETRE "
            "WHERE 3 BETWEEN AY AND AYBITIS AND YIL = 2024 AND BORDROTIPI = 'NORMAL' AND FIRMAID = 1"),
          allowanceDetail()},
         {s("ASGARİ GEÇİM İNDİRİMİ BORDROSU"), s("Ayşe KARAKAYA")}},
        {"FR3/HRPASB.FR3",
         {s("SELECT PDEPARTMAN.DEPADI, MADI AS MESAI, PBORDRO.ADI || ' ' || PBORDRO.SOYADI AS SICILADSOYAD, PBORDROMESAI.GUN, "
            "PBORDROMESAI.SAAT FROM PBORDROMESAI, PMESAI, PBORDRO, PSICIL, PDEPARTMAN WHERE PMESAI.MOTOID = PBORDROMESAI.MESAIID "
            "AND PBORDROMESAI.BORDROID = PBORDRO.BORDROID AND")
           + payroll + s("AND PBORDRO.PFIRMAID = 1 AND PSICIL.SICILID = PBORDRO.SICILID AND PSICIL.DEPT = PDEPARTMAN.DEPKODU "
                         "ORDER BY PDEPARTMAN.DEPADI, PBORDRO.SICILID")},
         {s("ÜRETİM"), s("Ayşe KARAKAYA"), s("NORMAL ÇALIŞMA")}},
        {"FR3/Muhtasar.FR3", {s("SELECT * FROM QMUHTASAR WHERE FIRMAID = 1")}, {s("MUHTASAR"), s("Mart"), s("DİĞER")}},
        {"FR3/HRHP22.FR3",
         {cardPayslipMaster(),
          s("SELECT PMESAI.MADI, PBORDROMESAI.GUN, PBORDROMESAI.SAAT, PBORDRO.SICILID AS SCLID, PBORDRO.*, "
            "((PBORDROMESAI.GUN * PMESAI.KATSAYI * PBORDRO.GUNLUKBRUT) + (PBORDROMESAI.SAAT * PMESAI.KATSAYI * PBORDRO.SAATLIKBRUT)) "
            "AS TMKAZANC FROM PBORDROMESAI, PMESAI, PBORDRO WHERE PMESAI.MOTOID = PBORDROMESAI.MESAIID "
            "AND PBORDROMESAI.BORDROID = PBORDRO.BORDROID AND")
            + payroll + s("AND PBORDRO.SICILID = 1"),
          s("SELECT PEKLER.EKKODU AS MKODU, PEKLER.EKADI AS MADI, (PEKLER.KATSAYI * PBORDROEKLER.TUTAR) AS TMKAZANC "
            "FROM PBORDROEKLER, PEKLER, PBORDRO WHERE PEKLER.EKOTOID = PBORDROEKLER.EKID AND PBORDROEKLER.BORDROID = PBORDRO.BORDROID "
            "AND")
            + payroll + s("AND PBORDRO.SICILID = 1 ORDER BY PEKLER.EKKODU, PEKLER.EKADI")},
         {s("ÜCRET HESAP PUSULASI"), s("Ayşe KARAKAYA"), s("NORMAL ÇALIŞMA"), s("YOL YARDIMI"), s("DENEME TEKSTİL"), s("23.650,68")}},
        {"FR3/HESAPPUSULA2.FR3", {s("SELECT * FROM QHESAPPUSULA WHERE YIL = 2024 AND AY = 3 ORDER BY DEPKODU, ADI, ADISOYADI")},
         {s("Ayşe KARAKAYA"), s("MAAŞ BORDROSU"), s("DENEME TEKSTİL")}},
        {"FR3/AYLIKICMAL.FR3", summaryDatasets(), {s("TÜM DEPARTMANLAR"), s("YOL YARDIMI"), s("NORMAL ÇALIŞMA")}},
        {"FR3/AYLIKICMALB.FR3", summaryDatasets(), {s("TÜM DEPARTMANLAR"), s("Ek Maliyet"), s("NORMAL ÇALIŞMA")}},
        {"FR3/HRTBMAAS.FR3",
         {s("SELECT DEPKODU, DEPADI, SUM(EKKAZANC) AS EKKAZANC, SUM(MKAZANC) AS MESAIKAZANC, SUM(SENDIKA) AS SENDIKA, "
            "SUM(KISIADET) AS KISIADET, SUM(IKRAMIYE) AS IKRAMIYE, SUM(SSOYALYRD) AS SOSYALYARDIM, SUM(SSKMATRAH) AS SSKMATRAH, "
            "SUM(SSKISVE) AS SSKISVE, SUM(ISSISVE) AS ISSISVE, SUM(TKAZANC) AS MKAZANC, MAX(AY) AS AY, MAX(YIL) AS YIL, "
            "MAX(UNVAN) AS UNVAN")
           + qmaas + s("GROUP BY DEPKODU, DEPADI ORDER BY DEPKODU, DEPADI")},
         {s("MAAŞ RAPORU"), s("ÜRETİM"), s("DENEME TEKSTİL")}},
        {"FR3/HRTBMAASKESINTI.FR3",
         {deductionRows(), s("SELECT MAX(UNVAN) AS FIRMA") + qmaas, s("SELECT 'SENDİKA KESİNTİSİ' AS KESINTI, SUM(SENDIKA) AS TUTAR") + qmaas},
         {s("GELİR VERGİSİ"), s("NET MAAŞLAR AKBANK"), s("DENEME TEKSTİL")}},
        {"FR3/ISKURISGUCU.FR3", {workforceCounts(), s("SELECT 3 AS AKTIFDONEMAY, 2024 AS AKTIFDONEMYIL, PFIRMA.* FROM PFIRMA WHERE FIRMAID = 1")},
         {s("AYLIK İŞGÜCÜ ÇİZELGESİ"), s("DENEME TEKSTİL"), s("Terör Mağduru")}},
        {"FR3/FSozlesme.FR3", {card}, {s("İŞ SÖZLEŞMESİ"), s("Ayşe KARAKAYA"), s("Dokuma Operatörü")}},
        {"FR3/Ibraname.FR3",
         {card, company,
          s("SELECT IHBARID, SICILID, TUR, BRUTKAZANC, YASALKESINTI, OZELKESINTI, NETKAZANC, COALESCE(NETKAZANC, 0) - "
            "COALESCE(OZELKESINTI, 0) AS NETODEME FROM PIHBAR WHERE SICILID = 1 ORDER BY IHBARID")},
         {s("İBRANAME"), s("Ayşe KARAKAYA"), s("DENEME TEKSTİL"), s("KIDEM TAZMİNATI")}},
        {"FR3/FKKart.FR3", {card, s("SELECT * FROM FOTO WHERE SICILID = 1")}, {s("Ayşe KARAKAYA"), s("0 RH+")}},
        {"FR3/FINANSBANKA.FR3",
         {s("SELECT PSICIL.SICILNO, PSICIL.ADI AS PADI, PSICIL.SOYADI AS PSOYADI, PSICIL.BANKAHESAP, PBORDRO.NETODENEN "
            "FROM PSICIL, PBORDRO, PFIRMA WHERE PSICIL.SICILID = PBORDRO.SICILID AND PFIRMA.FIRMAID = PSICIL.FIRMA AND")
           + payroll},
         {s("BANKA MAAŞ ÖDEME LİSTESİ"), s("KARAKAYA")}},
        {"FR3/Etiket.FR3", {s("SELECT * FROM REHBER")}, {s("Sayın Mehmet YILMAZ"), s("Alsancak")}},
        {"FR3/KZarf.FR3", {s("SELECT * FROM REHBER")}, {s("Sayın Mehmet YILMAZ"), s("35220")}},
        {"FR3/BZarf.FR3", {s("SELECT * FROM REHBER")}, {s("Sayın Mehmet YILMAZ"), s("YILMAZ LOJİSTİK")}},
        {"FR3/PZIMMETFORM.FR3", {s("SELECT * FROM PZISLEM WHERE ENO = 'Z0001'")}, {s("ZİMMET TESLİM FORMU"), s("SN-778")}},
        {"FR3/PZPKalan.FR3",
         {s("SELECT PZSTOKGRUP.KODU AS GRUPKODU, PZSTOKGRUP.ADI AS GRUPADI, PZSTOK.KODU AS STOKKODU, PZSTOK.ADI AS STOKADI, "
            "SUM(-(1 * ADET)) AS KAdet, SUM(ADET * BFIYAT) AS KTUTAR FROM PZSTOKGRUP, PZSTOK, PZISLEM "
            "WHERE PZSTOKGRUP.GRUPID = PZSTOK.GRUPID AND PZSTOK.STOKID = PZISLEM.STOKID AND SICILID = 1 "
            "GROUP BY PZSTOKGRUP.KODU, PZSTOKGRUP.ADI, PZSTOK.KODU, PZSTOK.ADI")},
         {s("DİZÜSTÜ BİLGİSAYAR"), s("BLG0001")}},
        {"FR3/PEgitimP.FR3", {s("SELECT * FROM QPEGITIMD ORDER BY KONU")}, {s("İŞ GÜVENLİĞİ"), s("KARAKAYA"), s("Toplantı Salonu")}},
        // The personnel card hands over the card and the working days only; the sick-leave form adds the company.
        {"FRF/Vizite.FRF", {card, window}, {s("VİZİTE KAĞIDI"), s("Ayşe KARAKAYA"), s("Şubat")}},
        {"FRF/ViziteY1.FRF", {card, window}, {s("VİZİTE KAĞIDI"), s("Ayşe KARAKAYA"), s("Şubat")}},
        {"FRF/ViziteY2.FRF", {card, window, company}, {s("VİZİTE KAĞIDI"), s("Ayşe KARAKAYA"), s("Şubat"), s("DENEME TEKSTİL")}},
        {"FRF/VIZITEESCCK.FRF", {paper, window, company, relative}, {s("Eş ve Çocukları"), s("Ayşe KARAKAYA"), s("Zeynep")}},
        {"FRF/VIZITEAB.FRF", {paper, window, company, relative}, {s("Anne ve Baba"), s("Zeynep")}},
        {"FRF/SAGLIK.FRF", {paper, window, company, s("SELECT * FROM PYAKINLAR WHERE SICILID = 1")},
         {s("SAĞLIK BELGESİ"), s("SONA ERMEDİ"), s("Zeynep"), s("Ali")}},
        {"FRF/SAGLIKEC.FRF", {paper, window, company, relative}, {s("SAĞLIK BELGESİ"), s("Zeynep")}},
        {"FRF/SAGLIKAB.FRF", {paper, window, company, relative}, {s("SAĞLIK BELGESİ"), s("Zeynep")}},
        {"FRF/HRPIAB.FRF",
         {card, s("SELECT SICILID, YIL, AY, GUN, KAZANC, 360 AS TGUN, '17000.00' AS NETUCRET FROM VIZITEGUN WHERE SICILID = 1 "
                  "ORDER BY YIL DESC, AY DESC")},
         {s("İŞ GÖREMEZLİK"), s("Ayşe KARAKAYA"), s("Şubat"), s("17.000,00")}},
        {"FRF/POMakbuz.FRF", {card, s("SELECT * FROM PBORCISL WHERE SICILID = 1 ORDER BY TARIH, ID")},
         {s("ÖDEME MAKBUZU"), s("Ayşe KARAKAYA"), s("AVANS ÖDEMESİ")}},
        {"FRF/KIMLIKBILDIRIM.FRF", {card, s("SELECT * FROM PSICIL WHERE SICILNO = '002'"), company},
         {s("KİMLİK BİLDİRME"), s("Ayşe KARAKAYA"), s("Can DEMİR"), s("DENEME TEKSTİL")}},
        {"FRF/PERSGIRISEK1.FRF", {s("SELECT * FROM QPSICIL WHERE ISEGIRIS IS NOT NULL ORDER BY SICILID"), company},
         {s("İŞE GİRİŞ"), s("KARAKAYA"), s("DEMİR"), s("DENEME TEKSTİL")}},
        {"FRF/PERSCIKISEK2.FRF",
         {s("SELECT * FROM QPSICIL WHERE ISTENAYRILIS IS NOT NULL"), company, s("SELECT * FROM EK2ICN WHERE 1=1")},
         {s("İŞTEN ÇIKIŞ"), s("KARAKAYA"), s("DENEME TEKSTİL")}},
        {"FRF/FIhbarKidem_1.FRF", {s("SELECT * FROM IHBARKIDEM WHERE SICILID = 1")}, {s("KIDEM TAZMİNATI"), s("Ayşe KARAKAYA")}},
        {"FRF/Ihtarname.FRF", {s("SELECT SICILID, ACIKLAMA, TARIH, SAAT FROM PIHTAR WHERE IHTARID = 1"), company, card},
         {s("İHTARNAME"), s("Ayşe KARAKAYA"), s("geç kaldınız")}},
        {"FRF/Tutanak.FRF", {s("SELECT SICILID, ACIKLAMA, TARIH, SAAT FROM PIHTAR WHERE IHTARID = 1"), company, card},
         {s("TUTANAK"), s("Ayşe KARAKAYA"), s("geç kaldınız")}},
        {"FRF/YILLIKIZIN.FRF", {s("SELECT * FROM PIHTAR WHERE IHTARID = 2"), company, card},
         {s("YILLIK ÜCRETLİ İZİN"), s("Ayşe KARAKAYA"), s("Antalya")}},
        {"FRF/UCRETSIZIZIN.FRF", {s("SELECT * FROM PIHTAR WHERE IHTARID = 2"), company, card},
         {s("ÜCRETSİZ İZİN"), s("Ayşe KARAKAYA"), s("Antalya")}},
    };
}

// Parameterised over the database engine: GetParam feeds the CLI connection, and the suite is
// instantiated at the end by MORVENA_ON_BOTH_ENGINES. SetUp loads one small company that every
// case reads.
class ShippedLayouts : public DbTest {
protected:
    void SetUp() override
    {
        // Base setup runs first so that db() is ready before the inserts.
        DbTest::SetUp();
        // Company 1 with department URT; Ayşe (card 1, left 2024-03-29) and Can (card 2, still
        // working); one March 2024 payroll for Ayşe only, with one overtime and one addition line;
        // two sick-leave months, two relatives, notices, a contact, an equipment issue and a
        // training. The expected texts in layoutCases come from these values.
        const char* const rows[] = {
            "INSERT INTO PFIRMA (FIRMAID, KISAADI, UNVAN, YETKILI, ADRES1, ILCE, IL, TEL1, SSKSICILNO, VD, VDNO, ISKOLU) VALUES "
            "(1, 'DENEME', 'DENEME TEKSTİL A.Ş.', 'Hasan ÖZ', 'Sanayi Cad. 5', 'Bornova', 'İzmir', '02324440000', "
            "'21234010112345670350112', 'Bornova', '1234567890', '05')",
            "INSERT INTO PDEPARTMAN (DEPKODU, DEPADI) VALUES ('URT', 'ÜRETİM')",
            "INSERT INTO PSICIL (SICILID, SICILNO, FIRMA, DEPT, BORDROTIPI, ADI, SOYADI, TCKIMLIKNO, SSKNO, CINSIYETI, DOGUMYERI, "
            "DOGUMTARIHI, BABAADI, ANAADI, ISEGIRIS, ISTENAYRILIS, CALISIYOR, DURUMU, GOREVI, UCRET, UCRETTIPI, KANGRUBU, "
            "BANKAHESAP, ADRES1, ADRESIL, EK2ICN) VALUES "
            "(1, '001', 1, 'URT', 'NORMAL', 'Ayşe', 'KARAKAYA', '12345678901', '3501234567', 'BAYAN', 'Manisa', '1990-04-12', "
            "'Osman', 'Fatma', '2020-01-06', '2024-03-29', 1, 'DAIMI', 'Dokuma Operatörü', 30000, 'BRÜT', '0 RH+', "
            "'TR120006100000000012345678', 'Konak', 'İzmir', '03')",
            "INSERT INTO PSICIL (SICILID, SICILNO, FIRMA, DEPT, BORDROTIPI, ADI, SOYADI, TCKIMLIKNO, CINSIYETI, ISEGIRIS, CALISIYOR, "
            "DURUMU, GOREVI) VALUES (2, '002', 1, 'URT', 'NORMAL', 'Can', 'DEMİR', '10987654321', 'ERKEK', '2018-05-02', 1, "
            "'DAIMI', 'İnsan Kaynakları Uzmanı')",
            "INSERT INTO PPARAMETRE (FIRMAID, YIL, AY, AYBITIS, BORDROTIPI, AGITUTAR, SSKTABAN) VALUES (1, 2024, 1, 12, 'NORMAL', 10008, 20002.5)",
            "INSERT INTO PBORDRO (BORDROID, SICILID, YIL, AY, PFIRMAID, SICILNO, ADI, SOYADI, DEPT, UCRET, UCRETTIP, SSKESASGUN, "
            "CALESASGUN, VERESASGUN, CALGUN, AYLIKBRUT, GUNLUKBRUT, SAATLIKBRUT, MKAZANC, EKKAZANC, TKAZANC, SSKMATRAH, ISSMATRAH, "
            "SSKISCI, SSKISVE, ISSISCI, ISSISVE, SSKTOPLAM, GVMATRAH, GVTOPLAMINDSIZ, GVTOPLAM, AGIT, AGIORAN, DVMATRAH, DVTOPLAM, "
            "TKESINTI, NETUCRET, ONCEKIAVANS, ONCEKIBORC, NETODENEN, GNETODENEN, KUMDEVIR, EKMUAFIYET) VALUES "
            "(10, 1, 2024, 3, 1, '001', 'Ayşe', 'KARAKAYA', 'URT', 30000, 'BRÜT', 30, 30, 30, 30, 30000, 1000, 133.33, 30000, 1500, "
            "31500, 31500, 31500, 4410, 6142.5, 315, 630, 10552.5, 26775, 4016.25, 2516.25, 1500, 38.5, 31500, 108.07, 6849.32, "
            "24650.68, 1000, 0, 23650.68, 23650.68, 78000, 0)",
            "INSERT INTO PMESAI (MOTOID, MKODU, MADI, KATSAYI) VALUES (1, '01', 'NORMAL ÇALIŞMA', 1)",
            "INSERT INTO PBORDROMESAI (MESAIID, BORDROID, GUN, SAAT) VALUES (1, 10, 26, 0)",
            "INSERT INTO PEKLER (EKOTOID, EKKODU, EKADI, KATSAYI) VALUES (1, 'E01', 'YOL YARDIMI', 1)",
            "INSERT INTO PBORDROEKLER (EKID, BORDROID, TUTAR) VALUES (1, 10, 1500)",
            "INSERT INTO VIZITEGUN (SICILID, YIL, AY, GUN, KAZANC) VALUES (1, 2024, 2, 30, 30000)",
            "INSERT INTO VIZITEGUN (SICILID, YIL, AY, GUN, KAZANC) VALUES (1, 2024, 1, 30, 30000)",
            "INSERT INTO PYAKINLAR (SICILID, YAKINLIK, ADI, SOYADI, DYERI, DTARIHI, KIMLIKNO) VALUES "
            "(1, 'KIZI', 'Zeynep', 'KARAKAYA', 'İzmir', '2015-09-01', '22222222222')",
            "INSERT INTO PYAKINLAR (SICILID, YAKINLIK, ADI, SOYADI, DYERI, DTARIHI) VALUES (1, 'EŞİ', 'Ali', 'KARAKAYA', 'Manisa', '1988-02-03')",
            "INSERT INTO PIHBAR (SICILID, TUR, BRUTKAZANC, YASALKESINTI, OZELKESINTI, NETKAZANC) VALUES "
            "(1, 'KIDEM TAZMİNATI', 120000, 910.8, 0, 119089.2)",
            "INSERT INTO PBORCISL (SICILID, TARIH, ISLEM, ACIKLAMA, BORC, ALACAK) VALUES (1, '2024-03-10', 'AVANS', 'AVANS ÖDEMESİ', 5000, 0)",
            "INSERT INTO IHBARKIDEM (SICILID, ADI, SOYADI, DEPARTMAN, GOREV, ISEGIRIS, ISTENCIKIS, AYLIKBRUT, AYLIKNET, IHBARGUN, "
            "KIDEMGUN, BRUTIHBAR, NETIHBAR, BRUTKIDEM, NETKIDEM, BRUTTUTAR) VALUES (1, 'Ayşe', 'KARAKAYA', 'ÜRETİM', 'Dokuma Operatörü', "
            "'2020-01-06', '2024-03-29', 30000, 21500, 56, 1544, 56000, 42000, 126900, 125936.9, 182900)",
            "INSERT INTO PIHTAR (IHTARID, SICILID, TARIH, ACIKLAMA, TUR) VALUES (1, 1, '2024-03-11', "
            "'Üç gündür işe geç kaldınız; tekrarı halinde yasal işlem yapılacaktır.', 'IHTAR')",
            "INSERT INTO PIHTAR (IHTARID, SICILID, TARIH, ACIKLAMA, TUR, IZINBAS, IZINSON, IZINGUN, IZINYILI, IZINADRES) VALUES "
            "(2, 1, '2024-03-11', '', 'YILLIKIZIN', '2024-04-01', '2024-04-08', 7, 2024, 'Antalya, Kaş')",
            "INSERT INTO REHBER (ADISOYADI, FIRMA, ISADRES, ISADRES2, ISADRES3, ISPKODU) VALUES "
            "('Mehmet YILMAZ', 'YILMAZ LOJİSTİK', 'Kıbrıs Şehitleri Cad. 12', 'Alsancak', 'İzmir', '35220')",
            "INSERT INTO PZSTOKGRUP (GRUPID, KODU, ADI) VALUES (1, 'BLG', 'BİLGİSAYAR')",
            "INSERT INTO PZSTOK (STOKID, KODU, ADI, GRUPID, ALISFIYAT) VALUES (1, 'BLG0001', 'DİZÜSTÜ BİLGİSAYAR', 1, 25000)",
            "INSERT INTO PZISLEM (PZISLEM, SICILID, STOKID, TARIH, SERINO, YETKILI, ADET, BFIYAT, ENO) VALUES "
            "(1, 1, 1, '2024-03-04', 'SN-778', 'Can DEMİR', -1, 25000, 'Z0001')",
            "INSERT INTO PEGITIM (EGITIMID, TARIH, SAAT, KONU, YER) VALUES (1, '2024-03-15', '2024-03-15 09:30:00', 'İŞ GÜVENLİĞİ', "
            "'Toplantı Salonu')",
            "INSERT INTO PEGITIMD (SICILID, EGITIMID) VALUES (1, 1)",
            "INSERT INTO EK2ICN (EK2KODU, ACIKLAMA) VALUES ('03', 'Belirsiz süreli iş sözleşmesinin işçi tarafından feshi')",
        };
        // Each statement is decoded from UTF-8 so its Turkish letters reach the database intact.
        for (const char* sql : rows)
            db().exec(QString::fromUtf8(sql));
        // A 12x16 solid image saved as PNG in memory gives the ID card layout a real photo to
        // load, with no file on disk.
        QImage photo(12, 16, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "PNG");
        // The PNG bytes go in as a bound parameter rather than being spliced into the SQL.
        db().exec(QStringLiteral("INSERT INTO FOTO (SICILID, FOTO) VALUES (1, ?)"), {png});
    }

    // Connection arguments for morvena-cli, built from the test database's parameters and the
    // engine under test.
    QStringList connection() const
    {
        return test::cliConnection(tdb->params(), GetParam());
    }

    // morvena-cli layout NAME with one statement per slot; the system password comes on standard input.
    CliRun print(const QString& name, const QStringList& slots, const QString& out, const QByteArray& password = "\n")
    {
        // --home points the CLI at this test's installation folder; the connection options follow.
        QStringList args = QStringList{QStringLiteral("--home"), home->path()} + connection();
        // value(0) yields an empty string instead of failing when no slot is given.
        args << QStringLiteral("layout") << name << QStringLiteral("--master") << slots.value(0);
        // Later slots are numbered from 2, so slots[1] is passed as "--slot 2=<statement>".
        for (int i = 1; i < slots.size(); ++i)
            args << QStringLiteral("--slot") << QStringLiteral("%1=%2").arg(i + 1).arg(slots[i]);
        args << QStringLiteral("--out") << out;
        // The password bytes go to standard input; the default "\n" answers the prompt with an
        // empty line.
        return test::runProcess(QStringLiteral(MORVENA_CLI_PATH), args, password);
    }

    static QString pdfText(const QString& path)
    {
        // -layout keeps the page arrangement and "-" sends the text to standard output. Only that
        // output is kept, so a missing or failed converter shows up as empty text and every shows
        // check fails.
        return test::runProcess(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}).out;
    }
};

TEST_P(ShippedLayouts, EveryLayoutPrintsItsCallersData)
{
    const QList<LayoutCase> cases = layoutCases();
    // Coverage check: the sorted case files are compared with the shipped FR3/ and FRF/ files,
    // which stay in shippedReportFiles' own order, so that list must already be sorted the same
    // way. A missing or duplicate case also fails.
    QStringList covered;
    for (const LayoutCase& c : cases)
        covered << s(c.file);
    // A shipped layout without a case here would go out untried.
    QStringList shipped;
    for (const QString& f : reports::shippedReportFiles())
        if (f.startsWith(QLatin1String("FR3/")) || f.startsWith(QLatin1String("FRF/")))
            shipped << f;
    covered.sort();
    // EXPECT_EQ rather than ASSERT_EQ, so a coverage gap is reported and the cases still print.
    EXPECT_EQ(shipped, covered);

    // Each case runs morvena-cli once and reads its PDF back as text.
    for (const LayoutCase& c : cases) {
        const QString file = s(c.file);
        // Tags every failure below with the layout it came from.
        SCOPED_TRACE(file.toStdString());
        // The callers name the layouts with their extension, in any case.
        const QString name = QFileInfo(file).fileName();
        // The PDF lands in the home folder under the base name, e.g. FR3/AGIND.FR3 gives
        // AGIND.pdf.
        const QString out = home->filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".pdf"));
        const CliRun r = print(name, c.slots, out);
        // After a failed run the text checks would only repeat the failure, so they are skipped.
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        if (r.code != 0)
            continue;
        // On success the CLI's standard output starts with "layout: ".
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("layout: "))) << r.out.toStdString();
        const QString text = pdfText(out);
        // Each expected text is checked on its own, and a miss prints the whole extracted text.
        for (const QString& shown : c.shows)
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " not in:\n" << text.toStdString();
        // Any '[' in the printed text fails the case, which catches a bracketed expression left
        // unresolved; for the same reason no expected text may contain one.
        EXPECT_FALSE(text.contains(u'[')) << text.toStdString();
    }
}

TEST_P(ShippedLayouts, UnknownLayoutAndWrongPasswordPrintNothing)
{
    const QString out = home->filePath(QStringLiteral("yok.pdf"));
    // An unknown layout name gives exit code 1, the name in the error, and no PDF.
    CliRun r = print(QStringLiteral("YOKBOYLE.FR3"), {QStringLiteral("SELECT * FROM PSICIL")}, out);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("YOKBOYLE"))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));

    // Once a system password is set, a wrong one on standard input stops the print with exit code
    // 1 and an error naming it, while the right one prints. The same output path serves all three
    // runs, so the final existence check proves that the last run wrote it.
    SetConfigPassword(*sdm, QStringLiteral("Sistem Şifresi"), QStringLiteral("dogru"));
    r = print(QStringLiteral("FSozlesme.FR3"), {QStringLiteral("SELECT * FROM PSICIL WHERE SICILID = 1")}, out, "yanlis\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Sistem şifresi"))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
    // The right password, again on standard input, lets the same request print.
    r = print(QStringLiteral("FSozlesme.FR3"), {QStringLiteral("SELECT * FROM PSICIL WHERE SICILID = 1")}, out, "dogru\n");
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(out));
}

}  // namespace

// Instantiates ShippedLayouts, supplying the engine parameter that GetParam reads.
MORVENA_ON_BOTH_ENGINES(ShippedLayouts);
