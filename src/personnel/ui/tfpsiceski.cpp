/*
 * Defines the former employment periods screen over PSICESKI, ordered by SICILNO, with its fields
 * split into two captioned groups on the record page. Most columns are stored fields of the row.
 * Two of them, UNVANADI and ISKURACIKLAMA, carry no group and are read from other tables through a
 * key field of the same row. The constructor applies the definition and then passes the UCRET
 * column to withholdWagesWithoutRight, so wages follow the user's wage right on this screen too.
 */
#include "personnel/ui/tfpsiceski.h"

#include "personnel/ui/screens.h"

namespace morvena {

// The group captions are static locals, so each is built once and shared by every column that
// names it. They are declared before def, so both are initialised before def uses them on the
// first call.
const ScreenDef& TFPSICESKI::screen()
{
    using C = ScreenColumn;
    // Every column naming this caption, from SICILNO through BANKAHESAP, forms the first group on
    // the record page.
    static const QString general = QStringLiteral("Genel Bilgiler");
    // The address, contact, identity, work-place and residence-permit fields share this second
    // group caption.
    static const QString contact = QStringLiteral("Adres ve İletişim ve Kimlik Bilgileri");
    // Columns with a lookup take their choices from the named list, such as PayrollTypes for
    // BORDROTIPI and Companies for FIRMA. UNVANADI is read from PUNVAN by matching the row's
    // UNVANID to UNVANID and returning UNVANADI. ISKURACIKLAMA is read from ISKURICN by matching
    // the row's ISKURICN to ISKURKODU and returning ACIKLAMA. RecordOnly fields stay off the list.
    static const ScreenDef def{
        .table = QStringLiteral("PSICESKI"),
        .order = QStringLiteral("SICILNO"),
        .columns = {
            {.field = "SICILNO", .caption = "Sicil No", .group = general, .width = 80},
            {.field = "SICILID", .caption = "Kayıt No", .group = general, .width = 60},
            {.field = "ADI", .caption = "Adı", .group = general, .width = 110},
            {.field = "SOYADI", .caption = "Soyadı", .group = general, .width = 110},
            {.field = "BORDROTIPI", .caption = "Bordro Tipi", .group = general, .width = 80, .lookup = Lookup::PayrollTypes},
            {.field = "FIRMA", .caption = "Firması", .group = general, .width = 60, .lookup = Lookup::Companies},
            {.field = "DEPT", .caption = "Departman", .group = general, .width = 70, .lookup = Lookup::Departments},
            {.field = "UNVANID", .caption = "Pozisyonu", .group = general, .width = 60, .lookup = Lookup::Positions},
            {.field = "UNVANADI", .caption = "Pozisyon Adı", .width = 140, .keyField = "UNVANID", .table = "PUNVAN", .key = "UNVANID",
             .result = "UNVANADI"},
            {.field = "GOREVI", .caption = "Görevi", .group = general, .width = 100},
            {.field = "GRUBU", .caption = "Grubu", .group = general, .width = 80},
            {.field = "ISEGIRIS", .caption = "İşe Giriş", .group = general, .width = 80},
            {.field = "ISTENAYRILIS", .caption = "Ayrılış ", .group = general, .width = 80},
            {.field = "UCRET", .caption = "Ücret", .group = general, .width = 90},
            {.field = "UCRETDVZ", .caption = "Döviz", .group = general, .width = 50},
            {.field = "UCRETTIPI", .caption = "Ücret Tipi", .group = general, .width = 50},
            {.field = "UCRETSTATUSU", .caption = "Süresi", .group = general, .width = 50},
            {.field = "SIGORTASTATUSU", .caption = "Statüsü", .group = general, .width = 70},
            {.field = "EBICN", .caption = "İşten Çıkış Kodu", .group = general, .width = 50},
            {.field = "EBGG", .caption = "Gün ve Ay Olarak İşe Giriş Tarihi", .group = general, .width = 50},
            {.field = "EBCG", .caption = "Gün ve Ay Olarak İşten Çıkış Tarihi", .group = general, .width = 50},
            {.field = "ISKURICN", .caption = "İşten Çıkış Kodu (İşkur)", .group = general, .width = 60, .lookup = Lookup::ExitReasonsIskur},
            {.field = "ISKURACIKLAMA", .caption = "İşkur Çıkış Nedeni", .width = 160, .keyField = "ISKURICN", .table = "ISKURICN",
             .key = "ISKURKODU", .result = "ACIKLAMA"},
            {.field = "EK2ICN", .caption = "İşten Çıkış Kodu EK-2", .group = general, .width = 60},
            {.field = "BANKASUBE", .caption = "Şube", .group = general, .place = C::RecordOnly},
            {.field = "BANKAHESAP", .caption = "Hesap No", .group = general, .place = C::RecordOnly},
            {.field = "ADRES1", .caption = "Adres", .group = contact, .place = C::RecordOnly},
            {.field = "ADRES2", .caption = "Adres 2", .group = contact, .place = C::RecordOnly},
            {.field = "ADRES3", .caption = "Adres 3", .group = contact, .place = C::RecordOnly},
            {.field = "PKODU", .caption = "Posta Kodu", .group = contact, .place = C::RecordOnly},
            {.field = "ADRESIL", .caption = "İl", .group = contact, .place = C::RecordOnly},
            {.field = "TEL1", .caption = "Tel 1", .group = contact, .place = C::RecordOnly},
            {.field = "TEL2", .caption = "Tel 2", .group = contact, .place = C::RecordOnly},
            {.field = "CEP", .caption = "Cep", .group = contact, .place = C::RecordOnly},
            {.field = "FAX", .caption = "Fax", .group = contact, .place = C::RecordOnly},
            {.field = "ACILKISI1", .caption = "Acil Durumda Aranacak Kişi 1", .group = contact, .place = C::RecordOnly},
            {.field = "ACILTEL1", .caption = "Acil Tel 1", .group = contact, .place = C::RecordOnly},
            {.field = "ACILKISI2", .caption = "Acil Durumda Aranacak Kişi 2", .group = contact, .place = C::RecordOnly},
            {.field = "ACILTEL2", .caption = "Acil Tel 2", .group = contact, .place = C::RecordOnly},
            {.field = "TCKIMLIKNO", .caption = "TC Kimlik No ", .group = contact, .width = 100},
            {.field = "BABAADI", .caption = "Baba Adı", .group = contact, .place = C::RecordOnly},
            {.field = "ANAADI", .caption = "Ana Adı", .group = contact, .place = C::RecordOnly},
            {.field = "KANGRUBU", .caption = "Kan Grubu", .group = contact, .place = C::RecordOnly},
            {.field = "UYRUGU", .caption = "Uyruğu", .group = contact, .place = C::RecordOnly},
            {.field = "MEDENIHALI", .caption = "Medeni Hali", .group = contact, .place = C::RecordOnly},
            {.field = "ONCEKISOYADI", .caption = "İlkSoyadı (EBildirge)", .group = contact, .place = C::RecordOnly},
            {.field = "GOREVYERI", .caption = "Görev Yeri", .group = contact, .place = C::RecordOnly},
            {.field = "GOREVALANI", .caption = "Görev Alanı", .group = contact, .place = C::RecordOnly},
            {.field = "SEZISBASTARIH", .caption = "Sezonluk İş Başlangıç", .group = contact, .place = C::RecordOnly},
            {.field = "VIZBASTARIH", .caption = "Vize Başlangıç", .group = contact, .place = C::RecordOnly},
            {.field = "VIZBITISTARIH", .caption = "Vize Bitiş", .group = contact, .place = C::RecordOnly},
            {.field = "ITVNEDEN", .caption = "İkamet Tezkeresi Nedeni", .group = contact, .place = C::RecordOnly},
            {.field = "ITBASTARIH", .caption = "İkamet Tezkeresi Başlangıç", .group = contact, .place = C::RecordOnly},
            {.field = "ITBITTARIH", .caption = "İkamet Tezkeresi Bitiş", .group = contact, .place = C::RecordOnly},
        }};
    // The definition is returned by reference; the static keeps it alive for every caller.
    return def;
}

TFPSICESKI::TFPSICESKI(TFSDM& sdm, QWidget* parent)
    : TFStdDev(sdm, QStringLiteral("FPSICESKI"), QStringLiteral("Eski Çalışma Dönemleri"), parent)
{
    applyScreen(screen());
    // Only UCRET is passed here, and the result is not kept. The card screen in TFPSicil also
    // passes EKMALIYET and ILKUCRET and stores the result.
    withholdWagesWithoutRight(*this, {QStringLiteral("UCRET")});
}

}  // namespace morvena
