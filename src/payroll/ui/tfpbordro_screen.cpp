// The payroll form declared as data: the list, the record page's inputs and
// results, and the day-line and addition lists of a payroll.
#include "payroll/ui/tfpbordro.h"

#include <QHash>

namespace morvena {

namespace {

// Builds a list-only column whose text is looked up, not edited: the row's keyField value is
// matched against key in table and result is shown. For LDEPARTMAN below, the row's DEPT is
// matched to PDEPARTMAN.DEPKODU and DEPADI is shown, while DEPT itself sits on the record page as
// the editable code.
ScreenColumn lookupColumn(const char* field, const char* caption, int width, const char* keyField, const char* table, const char* key,
                          const char* result)
{
    // Field, key and table names go through fromLatin1 because they are plain ASCII, while
    // captions go through fromUtf8 because they carry Turkish letters such as ı and ş that Latin-1
    // cannot hold.
    return {.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .width = width, .place = ScreenColumn::ListOnly,
            .keyField = QString::fromLatin1(keyField), .table = QString::fromLatin1(table), .key = QString::fromLatin1(key),
            .result = QString::fromLatin1(result)};
}

// Builds a column placed on the given record page and group; it shows in both the list and the
// record unless a place is passed, and is 80 wide by default.
ScreenColumn input(const char* field, const char* caption, const char* page, const char* group, int width = 80,
                   ScreenColumn::Place place = ScreenColumn::ListAndRecord)
{
    // Unlike lookupColumn, no keyField, table, key or result is set here.
    return {.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .group = QString::fromUtf8(group),
            .page = QString::fromUtf8(page), .width = width, .place = place};
}

}  // namespace

// Function-local static: it is built once, on the first call, and C++ guarantees a single
// initialisation even if two threads make that first call; every later call returns the same
// object, which columnCaption also scans.
const ScreenDef& TFPBordro::screen()
{
    static const ScreenDef def = [] {
        using C = ScreenColumn;
        // Rows are sorted by SICILNO, then BORDROID, so rows sharing a SICILNO stay together in
        // BORDROID order.
        ScreenDef s{.table = QStringLiteral("PBORDRO"), .order = QStringLiteral("SICILNO, BORDROID"), .columns = {}};
        // Codes and their names come in pairs: the code (DEPT, UNVANID, EKSIKGUNSEBEB) is
        // record-only, with a picker where a lookup is set, and a ListOnly lookup column
        // (LDEPARTMAN, LUNVAN, LEGN) shows the resolved name in the list. The four missing-day
        // slots repeat one shape: a count EGSAYIn, a reason code EKSIKGUNSEBEBn and LEGNn
        // resolving that code through EBEGN.EGNKODU to ACIKLAMA. Only the first slot's count is
        // listed; counts 2 to 4 are record-only.
        s.columns = {
            {.field = "BORDROID", .caption = "Bordro No", .width = 60, .place = C::ListOnly},
            {.field = "SICILNO", .caption = "Sicil No", .group = "Personel", .page = "Bordro", .width = 70},
            {.field = "SICILID", .caption = "Personel", .group = "Personel", .page = "Bordro", .width = 60},
            {.field = "ADI", .caption = "Adı", .group = "Personel", .page = "Bordro", .width = 100},
            {.field = "SOYADI", .caption = "Soyadı", .group = "Personel", .page = "Bordro", .width = 100},
            {.field = "YIL", .caption = "Yıl", .group = "Personel", .page = "Bordro", .width = 45},
            {.field = "AY", .caption = "Ay", .group = "Personel", .page = "Bordro", .width = 35},
            {.field = "DEPT", .caption = "Departman", .group = "Personel", .page = "Bordro", .width = 60, .place = C::RecordOnly,
             .lookup = Lookup::Departments},
            lookupColumn("LDEPARTMAN", "Departman", 110, "DEPT", "PDEPARTMAN", "DEPKODU", "DEPADI"),
            lookupColumn("LUNVAN", "Pozisyon", 100, "UNVANID", "PUNVAN", "UNVANID", "UNVANADI"),
            lookupColumn("FIRMA", "Firma", 60, "PFIRMAID", "PFIRMA", "FIRMAID", "KISAADI"),
            {.field = "UNVANID", .caption = "Pozisyon", .group = "Personel", .page = "Bordro", .place = C::RecordOnly,
             .lookup = Lookup::Positions},
            {.field = "GOREVI", .caption = "Görevi", .group = "Personel", .page = "Bordro", .width = 90},
            {.field = "BORDROTIP", .caption = "Bordro Tipi", .group = "Personel", .page = "Bordro", .width = 70,
             .lookup = Lookup::PayrollTypes},
            {.field = "ISEGIRIS", .caption = "İşe Giriş", .group = "Personel", .page = "Bordro", .width = 75},
            {.field = "ISTENAYRILIS", .caption = "İşten Ayrılış", .group = "Personel", .page = "Bordro", .width = 75},
            input("UCRET", "Ücret", "Bordro", "Ücret", 90),
            input("UCRETTIP", "Ücret Tipi", "Bordro", "Ücret", 50),
            input("UCRETSTATU", "Ücret Statüsü", "Bordro", "Ücret", 50),
            input("GRUCRET", "Maliyet Ücreti", "Bordro", "Ücret", 90, C::RecordOnly),
            input("SSKGUN", "SSK Gün", "Bordro", "Günler", 50),
            input("CALGUN", "Çalışma Günü", "Bordro", "Günler", 50, C::RecordOnly),
            input("EGSAYI", "Eksik Gün", "Bordro", "Eksik Günler", 50),
            {.field = "EKSIKGUNSEBEB", .caption = "Eksik Gün Sebebi", .group = "Eksik Günler", .page = "Bordro", .width = 40,
             .place = C::RecordOnly},
            lookupColumn("LEGN", "Eksik Gün Sebebi", 120, "EKSIKGUNSEBEB", "EBEGN", "EGNKODU", "ACIKLAMA"),
            input("EGSAYI2", "Eksik Gün 2", "Bordro", "Eksik Günler", 50, C::RecordOnly),
            input("EKSIKGUNSEBEB2", "Eksik Gün Sebebi 2", "Bordro", "Eksik Günler", 40, C::RecordOnly),
            lookupColumn("LEGN2", "Eksik Gün Sebebi 2", 120, "EKSIKGUNSEBEB2", "EBEGN", "EGNKODU", "ACIKLAMA"),
            input("EGSAYI3", "Eksik Gün 3", "Bordro", "Eksik Günler", 50, C::RecordOnly),
            input("EKSIKGUNSEBEB3", "Eksik Gün Sebebi 3", "Bordro", "Eksik Günler", 40, C::RecordOnly),
            lookupColumn("LEGN3", "Eksik Gün Sebebi 3", 120, "EKSIKGUNSEBEB3", "EBEGN", "EGNKODU", "ACIKLAMA"),
            input("EGSAYI4", "Eksik Gün 4", "Bordro", "Eksik Günler", 50, C::RecordOnly),
            input("EKSIKGUNSEBEB4", "Eksik Gün Sebebi 4", "Bordro", "Eksik Günler", 40, C::RecordOnly),
            lookupColumn("LEGN4", "Eksik Gün Sebebi 4", 120, "EKSIKGUNSEBEB4", "EBEGN", "EGNKODU", "ACIKLAMA"),
            input("GVINDIRIM", "Gelir Vergisi İndirimi", "Bordro", "Vergi İndirimleri", 80, C::RecordOnly),
            input("HAYATSIND", "Hayat Sigortası", "Bordro", "Vergi İndirimleri", 80, C::RecordOnly),
            input("EKMUAFIYET", "Ek Muafiyet", "Bordro", "Vergi İndirimleri", 80, C::RecordOnly),
            {.field = "SAGLIKIND", .caption = "Sağlık İndirimi", .group = "Vergi İndirimleri", .page = "Bordro", .place = C::RecordOnly,
             .kind = FieldKind::Bit},
            input("ONCEKIAVANS", "Önceki Avans", "Kesintiler", "Dönemsel Borç ve Maaştan Kesintiler", 80),
            input("ONCEKIBORC", "Önceki Borç (CH)", "Kesintiler", "Dönemsel Borç ve Maaştan Kesintiler", 80),
            input("ONCEKIBORC2", "İcra Kesintisi", "Kesintiler", "Dönemsel Borç ve Maaştan Kesintiler", 80),
            input("ONCEKIBORC3", "Lojman Kesintisi", "Kesintiler", "Dönemsel Borç ve Maaştan Kesintiler", 80),
            input("ONCEKIBORC4", "Ek Kesinti 1", "Kesintiler", "Dönemsel Borç ve Maaştan Kesintiler", 80),
            input("ONCEKIBORC5", "Ek Kesinti 2", "Kesintiler", "Dönemsel Borç ve Maaştan Kesintiler", 80),
            input("ONCEKIBORC6", "Ek Kesinti 3", "Kesintiler", "Dönemsel Borç ve Maaştan Kesintiler", 80),
            input("ONCEKIBORC7", "Ek Kesinti 4", "Kesintiler", "Dönemsel Borç ve Maaştan Kesintiler", 80),
            input("YUVARLAMA", "Yuvarlama", "Kesintiler", "Dönemsel Borç ve Maaştan Kesintiler", 60, C::RecordOnly),
            input("AYLIKBRUT", "Aylık Brüt", "Sonuçlar", "Kazançlar", 90),
            input("MKAZANC", "Maaş Kazancı", "Sonuçlar", "Kazançlar", 90, C::RecordOnly),
            input("EKKAZANC", "Ek Kazanç", "Sonuçlar", "Kazançlar", 90),
            input("TKAZANC", "Toplam Kazanç", "Sonuçlar", "Kazançlar", 90),
            input("SSKMATRAH", "SSK Matrahı", "Sonuçlar", "SSK", 90, C::RecordOnly),
            input("SSKISCI", "SSK İşçi Payı", "Sonuçlar", "SSK", 90),
            input("SSKISVE", "SSK İşveren Payı", "Sonuçlar", "SSK", 90, C::RecordOnly),
            input("ISSISCI", "İşsizlik İşçi Payı", "Sonuçlar", "SSK", 90, C::RecordOnly),
            input("ISSISVE", "İşsizlik İşveren Payı", "Sonuçlar", "SSK", 90, C::RecordOnly),
            input("GVMATRAH", "Gelir Vergisi Matrahı", "Sonuçlar", "Vergiler", 90, C::RecordOnly),
            input("KUMDEVIR", "Kümülatif Devir", "Sonuçlar", "Vergiler", 90, C::RecordOnly),
            {.field = "KUMMATRAH", .caption = "Kümülatif Matrah", .group = "Vergiler", .page = "Sonuçlar", .width = 90,
             .expression = "COALESCE(PBORDRO.KUMDEVIR, 0) + COALESCE(PBORDRO.GVMATRAH1, 0) + COALESCE(PBORDRO.GVMATRAH2, 0)",
             .kind = FieldKind::Float},
            input("GVTOPLAM", "Gelir Vergisi", "Sonuçlar", "Vergiler", 90),
            input("GVISTISNA", "Gelir Vergisi İstisnası", "Sonuçlar", "Vergiler", 90, C::RecordOnly),
            input("AGIT", "Asgari Geçim İndirimi", "Sonuçlar", "Vergiler", 90, C::RecordOnly),
            input("DVTOPLAM", "Damga Vergisi", "Sonuçlar", "Vergiler", 90),
            input("DVISTISNA", "Damga Vergisi İstisnası", "Sonuçlar", "Vergiler", 90, C::RecordOnly),
            input("TKESINTI", "Toplam Kesinti", "Sonuçlar", "Net", 90),
            input("NETUCRET", "Net Ücret", "Sonuçlar", "Net", 90),
            input("NETODENEN", "Net Ödeme", "Sonuçlar", "Net", 90),
            input("GNETODENEN", "GNET", "Sonuçlar", "Net", 90, C::RecordOnly),
            input("ACIKLAMA", "Açıklama", "Sonuçlar", "Net", 150, C::RecordOnly),
        };
        // KUMMATRAH above is read through its expression, which adds KUMDEVIR, GVMATRAH1 and
        // GVMATRAH2 of the same PBORDRO row with each NULL counted as 0. So KUMDEVIR 1000,
        // GVMATRAH1 NULL and GVMATRAH2 250 give 1250 rather than NULL. GVMATRAH1 and GVMATRAH2 are
        // not screen columns; columnCaption names them from its own table.
        return s;
    }();
    return def;
}

// Two child lists of a payroll, both tied to it by BORDROID: its day lines (PBORDROMESAI) and its
// additions (PBORDROEKLER). Each selectColumns fetches the name through a correlated subquery that
// repeats the mapping its lookup column declares, so the name arrives with each row. A code with
// no match in the lookup table gets a NULL name.
const QList<DetailDef>& TFPBordro::detailDefs()
{
    static const QList<DetailDef> defs{
        {.table = QStringLiteral("PBORDROMESAI"),
         .key = QStringLiteral("BORDROID"),
         .order = QStringLiteral("PBORDROMESAI"),
         .columns = {{QStringLiteral("MESAIID"), QStringLiteral("Mesai No"), 60},
                     ListGrid::Column::lookup(QStringLiteral("MADI"), QStringLiteral("Mesai Adı"), 160, QStringLiteral("MESAIID"),
                                              QStringLiteral("PMESAI"), QStringLiteral("MOTOID"), QStringLiteral("MADI")),
                     {QStringLiteral("GUN"), QStringLiteral("Gün"), 50},
                     {QStringLiteral("SAAT"), QStringLiteral("Saat"), 50}},
         .selectColumns = QStringLiteral("PBORDROMESAI.*, (SELECT L.MADI FROM PMESAI L WHERE L.MOTOID = PBORDROMESAI.MESAIID) AS MADI")},
        {.table = QStringLiteral("PBORDROEKLER"),
         .key = QStringLiteral("BORDROID"),
         .order = QStringLiteral("PBORDROEKID"),
         .columns = {{QStringLiteral("EKID"), QStringLiteral("Ek No"), 60},
                     ListGrid::Column::lookup(QStringLiteral("EKADI"), QStringLiteral("Ek veya Kesinti"), 160, QStringLiteral("EKID"),
                                              QStringLiteral("PEKLER"), QStringLiteral("EKOTOID"), QStringLiteral("EKADI")),
                     {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 90},
                     {QStringLiteral("NETTUTAR"), QStringLiteral("Net Tutar"), 90}},
         .selectColumns = QStringLiteral("PBORDROEKLER.*, (SELECT L.EKADI FROM PEKLER L WHERE L.EKOTOID = PBORDROEKLER.EKID) AS EKADI")},
    };
    return defs;
}

// Scans the screen's columns first, comparing case-insensitively and returning the first match's
// caption, so "sskisci" yields "SSK İşçi Payı".
QString TFPBordro::columnCaption(const QString& column)
{
    for (const ScreenColumn& c : screen().columns)
        if (c.field.compare(column, Qt::CaseInsensitive) == 0)
            return c.caption;
    // Results the record page does not show, named for the differences panel.
    static const QHash<QString, QString> others{
        {QStringLiteral("SSKESASGUN"), QStringLiteral("SSK Esas Gün")},
        {QStringLiteral("CALESASGUN"), QStringLiteral("Çalışma Esas Gün")},
        {QStringLiteral("VERESASGUN"), QStringLiteral("Vergi Esas Gün")},
        {QStringLiteral("UIGUN"), QStringLiteral("Ücretli İzin Günü")},
        {QStringLiteral("KGUN"), QStringLiteral("Kazanç Günü")},
        {QStringLiteral("AYLIKBRUT2"), QStringLiteral("Aylık Brüt 2")},
        {QStringLiteral("GUNLUKBRUT"), QStringLiteral("Günlük Brüt")},
        {QStringLiteral("SAATLIKBRUT"), QStringLiteral("Saatlik Brüt")},
        {QStringLiteral("SSKMATRAHUCRET"), QStringLiteral("SSK Matrahı (Ücret)")},
        {QStringLiteral("SSKMATRAHEK"), QStringLiteral("SSK Matrahı (Ek)")},
        {QStringLiteral("SSKMATRAHN"), QStringLiteral("SSK Matrahı (Normal)")},
        {QStringLiteral("SSKMATRAHUIZN"), QStringLiteral("SSK Matrahı (Ücretli İzin)")},
        {QStringLiteral("SSKISCIN"), QStringLiteral("SSK İşçi Payı (Normal)")},
        {QStringLiteral("SSKISVEN"), QStringLiteral("SSK İşveren Payı (Normal)")},
        {QStringLiteral("SSKISVEINDSIZ"), QStringLiteral("SSK İşveren Payı (İndirimsiz)")},
        {QStringLiteral("SSKTOPLAM"), QStringLiteral("SSK Toplamı")},
        {QStringLiteral("SSKTOPLAMN"), QStringLiteral("SSK Toplamı (Normal)")},
        {QStringLiteral("SSKINDTUTAR"), QStringLiteral("SSK İndirimi")},
        {QStringLiteral("ISSMATRAH"), QStringLiteral("İşsizlik Matrahı")},
        {QStringLiteral("ISSIZLIKTOPLAM"), QStringLiteral("İşsizlik Toplamı")},
        {QStringLiteral("DVMATRAH"), QStringLiteral("Damga Vergisi Matrahı")},
        {QStringLiteral("GVMATRAH1"), QStringLiteral("Gelir Vergisi Matrahı 1")},
        {QStringLiteral("GVMATRAH2"), QStringLiteral("Gelir Vergisi Matrahı 2")},
        {QStringLiteral("GVTOPLAMINDSIZ"), QStringLiteral("Gelir Vergisi (İndirimsiz)")},
    };
    // The table's keys are upper case, so the argument is uppercased for the lookup: "gvmatrah1"
    // finds "Gelir Vergisi Matrahı 1". A name found in neither place comes back unchanged, in its
    // original case.
    return others.value(column.toUpper(), column);
}

}  // namespace morvena
