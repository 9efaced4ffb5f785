// The detail lists of the card's record page: each follows the current card.
#include "core/tfsdm.h"
#include "forms/listtexts.h"
#include "forms/tddset.h"
#include "forms/ui/detailtab.h"
#include "personnel/ui/tfpsicil.h"

#include <QDate>
#include <QTabWidget>

namespace morvena {

namespace {

using Col = ListGrid::Column;

// A debit/credit balance of the rows shown.
QString balanceOf(TDDSet& d)
{
    // Missing cells count as 0, because QList::value returns a default QVariant for an
    // out-of-range index.
    double debit = 0, credit = 0;
    const int b = d.fieldIndex(QStringLiteral("BORC")), a = d.fieldIndex(QStringLiteral("ALACAK"));
    d.forEachRow([&](int, const QVariantList& row) {
        debit += row.value(b).toDouble();
        credit += row.value(a).toDouble();
        return true;
    });
    // Rows 100/0 and 0/40 give debit 100 and credit 40, and both totals go to `balanceLine`.
    return balanceLine(true, debit, true, credit);
}

// Adds `f(row)` for each row of the dataset. The leave tab and the working-days tab both use it
// for their totals.
double sumOf(TDDSet& d, const std::function<double(const QVariantList&)>& f)
{
    double total = 0;
    d.forEachRow([&](int, const QVariantList& row) {
        total += f(row);
        return true;
    });
    return total;
}

// Used as a new-row hook and by the `beforePost` hooks below.
void datedToday(TDDSet& d) { d.setValue(QStringLiteral("TARIH"), QDate::currentDate()); }

}  // namespace

// Built once and kept for the program's life. The order of the entries matters, because
// `addDetailTabs` gives entry i the title `titles[i]`.
const QList<DetailDef>& TFPSicil::detailDefs()
{
    static const QList<DetailDef> defs{
        {.table = QStringLiteral("PYAKINLAR"),
         .order = QStringLiteral("ID"),
         .columns = {{QStringLiteral("YAKINLIK"), QStringLiteral("Yakınlık"), 80}, {QStringLiteral("ADI"), QStringLiteral("Adı"), 100},
                     {QStringLiteral("SOYADI"), QStringLiteral("Soyadı"), 100}, {QStringLiteral("DYERI"), QStringLiteral("Doğum Yeri"), 90},
                     {QStringLiteral("DTARIHI"), QStringLiteral("Doğum Tarihi"), 80}, {QStringLiteral("MESLEGI"), QStringLiteral("Mesleği"), 80},
                     {QStringLiteral("EGITIMI"), QStringLiteral("Eğitimi"), 80}, {QStringLiteral("KIMLIKNO"), QStringLiteral("Kimlik No"), 100},
                     {QStringLiteral("VERGINO"), QStringLiteral("Vergi No"), 90}, {QStringLiteral("EK1"), QStringLiteral("Ek1"), 70},
                     {QStringLiteral("EK2"), QStringLiteral("Ek2"), 70}, {QStringLiteral("ADRESI"), QStringLiteral("Adresi"), 160}}},
        {.table = QStringLiteral("PBORCISL"),
         .order = QStringLiteral("TARIH, ID"),
         .columns = {{QStringLiteral("TARIH"), QStringLiteral("Tarih"), 80}, {QStringLiteral("ISLEM"), QStringLiteral("İşlem"), 70},
                     {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 200}, {QStringLiteral("BORC"), QStringLiteral("Borç"), 90},
                     {QStringLiteral("ALACAK"), QStringLiteral("Alacak"), 90}}},
        {.table = QStringLiteral("PGECMIS"),
         .order = QStringLiteral("TARIH, GECMISID"),
         .columns = {{QStringLiteral("TARIH"), QStringLiteral("Tarih"), 80}, {QStringLiteral("ACIKLAMA"), QStringLiteral("Eğitim / İş / Tecrübe"), 200},
                     {QStringLiteral("EK1"), QStringLiteral("Süre"), 70}, {QStringLiteral("EK2"), QStringLiteral("Referans"), 100},
                     {QStringLiteral("EK3"), QStringLiteral("Pozisyon"), 100}, {QStringLiteral("EK4"), QStringLiteral("Yer"), 100},
                     {QStringLiteral("EK5"), QStringLiteral("Ek Notlar"), 160}}},
        {.table = QStringLiteral("PIZIN"),
         .order = QStringLiteral("TARIH, IZINID"),
         .columns = {{QStringLiteral("IZINHAK"), QStringLiteral("Hakettiği Gün"), 80}, {QStringLiteral("IZINKULLAN"), QStringLiteral("Kullandığı Gün"), 80},
                     {QStringLiteral("TARIH"), QStringLiteral("Kayıt Tarihi"), 80}, {QStringLiteral("IZINTUR"), QStringLiteral("İzin Türü"), 80},
                     {QStringLiteral("IZINDONEMYIL"), QStringLiteral("İzin Dönemi"), 60}, {QStringLiteral("IZINBAS"), QStringLiteral("İzine Çıkış"), 80},
                     {QStringLiteral("IZINSON"), QStringLiteral("İzinden Dönüş"), 80}, {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 160}}},
        {.table = QStringLiteral("VIZITEGUN"),
         .order = QStringLiteral("YIL DESC, AY DESC"),
         .columns = {{QStringLiteral("YIL"), QStringLiteral("Yıl"), 50}, {QStringLiteral("AY"), QStringLiteral("Ay"), 40},
                     {QStringLiteral("GUN"), QStringLiteral("Gün"), 50}, {QStringLiteral("KAZANC"), QStringLiteral("Kazanç"), 100}}},
        {.table = QStringLiteral("PIHBAR"),
         .order = QStringLiteral("IHBARID"),
         .columns = {{QStringLiteral("TUR"), QStringLiteral("Tür"), 160}, {QStringLiteral("BRUTKAZANC"), QStringLiteral("Brüt Kazanç"), 90},
                     {QStringLiteral("YASALKESINTI"), QStringLiteral("Yasal Kesinti"), 90}, {QStringLiteral("OZELKESINTI"), QStringLiteral("Özel Kesinti"), 90},
                     {QStringLiteral("NETKAZANC"), QStringLiteral("Net Kazanç"), 90}, {QStringLiteral("NETODEME"), QStringLiteral("Net Ödeme"), 90}},
         // The net payment is worked out again whenever the rows are read.
         .selectColumns = QStringLiteral("IHBARID, SICILID, TUR, BRUTKAZANC, YASALKESINTI, OZELKESINTI, NETKAZANC, "
                                         "COALESCE(NETKAZANC, 0) - COALESCE(OZELKESINTI, 0) AS NETODEME")},
        {.table = QStringLiteral("PMALIYET"),
         .order = QStringLiteral("TARIH, PMALIYETID"),
         .columns = {{QStringLiteral("TARIH"), QStringLiteral("Tarih"), 80}, {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 180},
                     {QStringLiteral("ISLEM"), QStringLiteral("İşlem"), 80}, {QStringLiteral("ENO"), QStringLiteral("Evrak No"), 60},
                     {QStringLiteral("DONEM"), QStringLiteral("Dönem"), 60}, {QStringLiteral("DTURU"), QStringLiteral("Döviz Türü"), 50},
                     {QStringLiteral("KUR"), QStringLiteral("Kur"), 60}, {QStringLiteral("DBORC"), QStringLiteral("Dvz. Borç"), 80},
                     {QStringLiteral("DALACAK"), QStringLiteral("Dvz. Alacak"), 80}, {QStringLiteral("BORC"), QStringLiteral("Borç"), 90},
                     {QStringLiteral("ALACAK"), QStringLiteral("Alacak"), 90}}},
    };
    return defs;
}

void TFPSicil::addDetailTabs()
{
    // The seven titles line up by position with the seven tables in `detailDefs()`.
    const QStringList titles{QStringLiteral("Yakınları"), QStringLiteral("Hesap"),   QStringLiteral("Geçmiş"), QStringLiteral("İzinler"),
                             QStringLiteral("Çal.Gün"),   QStringLiteral("İbraname"), QStringLiteral("Maliyet")};
    for (int i = 0; i < detailDefs().size(); ++i) {
        // Each tab gets the main list dataset, so its rows follow the current card.
        auto* tab = new DetailTab(sdm_, listDataset(), detailDefs()[i], this);
        // The tabs are keyed by table name, which the `detailTab()` lookups below rely on, so this
        // loop must run first.
        details_.insert(detailDefs()[i].table, tab);
        addRecordTab(tab, titles[i]);
    }
    // Account and cost rows are dated today when new, and when saved without a date.
    for (const char* table : {"PBORCISL", "PMALIYET"}) {
        DetailTab* t = detailTab(QString::fromLatin1(table));
        t->onNewRow = datedToday;
        // Only an empty TARIH is filled, so a date the user entered is kept.
        t->dataset().beforePost = [](TDDSet& d) {
            if (d.value(QStringLiteral("TARIH")).isNull())
                datedToday(d);
        };
        // The account and cost tabs both show their debit/credit balance.
        t->info = balanceOf;
    }
    detailTab(QStringLiteral("PIZIN"))->onNewRow = datedToday;
    // Remaining leave is the sum of earned minus used days over all rows. For example, rows 14/5
    // and 0/3 give 9 − 3 = 6.
    detailTab(QStringLiteral("PIZIN"))->info = [](TDDSet& d) -> QString {
        const int has = d.fieldIndex(QStringLiteral("IZINHAK")), used = d.fieldIndex(QStringLiteral("IZINKULLAN"));
        const double left = sumOf(d, [&](const QVariantList& r) { return r.value(has).toDouble() - r.value(used).toDouble(); });
        return QStringLiteral("Kalan İzin Hakkı : ") + QString::number(left);
    };
    DetailTab* days = detailTab(QStringLiteral("VIZITEGUN"));
    // New working-day rows start with the session's active year and month.
    days->onNewRow = [this](TDDSet& d) {
        d.setValue(QStringLiteral("YIL"), sdm_.session().ActiveYear);
        d.setValue(QStringLiteral("AY"), sdm_.session().ActiveMonth);
    };
    days->info = [](TDDSet& d) -> QString {
        const int gun = d.fieldIndex(QStringLiteral("GUN"));
        // The day total is rounded to a whole number, e.g. 30 + 25.5 = 55.5 is shown as 56.
        return QStringLiteral("Toplam Gün Sayısı : ") + QString::number(qRound64(sumOf(d, [&](const QVariantList& r) { return r.value(gun).toDouble(); })));
    };
}

}  // namespace morvena
