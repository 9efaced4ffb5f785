// The personnel card declared as data: its four record tabs of editors and
// the columns shown only in the list.
#include "personnel/ui/tfpsicil.h"

namespace morvena {

namespace {

// Turns UTF-8 literals into a QStringList in the given order. The fixed choice lists of the
// columns below are built with it.
QStringList values(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* i : items)
        out << QString::fromUtf8(i);
    return out;
}

}  // namespace

// Builds the card's definition on the first call, as a function-local static, and returns the same
// object by reference on every later call. The definition covers table PSICIL, ordered by SICILNO.
const ScreenDef& TFPSicil::screen()
{
    static const ScreenDef def = [] {
        ScreenDef s{.table = QStringLiteral("PSICIL"), .order = QStringLiteral("SICILNO")};
        // Appends columns in call order, each stamped with its tab title. The tabs therefore come
        // as Sicil, Finans, "Adres " and EkBilgi, and editors keep the order listed within each
        // tab. Titles are stored exactly as given, including the trailing space.
        auto page = [&s](const char* title, std::initializer_list<ScreenColumn> columns) {
            // Each element is taken by value because initializer_list elements are const and page
            // must be set on a copy.
            for (ScreenColumn c : columns) {
                c.page = QString::fromUtf8(title);
                s.columns << c;
            }
        };
        // Columns with values get a fixed choice list and columns with lookup use a named lookup.
        // DEPADI is described by keyField DEPT, table PDEPARTMAN, key DEPKODU and result DEPADI
        // rather than by a plain editor. Several labels repeat ("Şube" for SUBEID and BANKASUBE),
        // and the group, such as Banka, tells them apart. PDKSKARTNO and PDKSNO are the keys the
        // two PDKS commands read.
        page("Sicil", {
            {.field = "SICILID", .caption = "Kayıt No", .width = 60},
            {.field = "SICILNO", .caption = "Sicil No", .width = 80},
            {.field = "ADI", .caption = "Adı", .width = 110},
            {.field = "SOYADI", .caption = "Soyadı", .width = 110},
            {.field = "CINSIYETI", .caption = "Cinsiyeti", .width = 50, .values = values({"Bay", "Bayan"})},
            {.field = "SSKNO", .caption = "SSK Sicil No", .width = 100},
            {.field = "ISEGIRIS", .caption = "İşe Giriş", .width = 80},
            {.field = "ISTENAYRILIS", .caption = "Ayrılış ", .width = 80},
            {.field = "CALISIYOR", .caption = "Çalışıyor", .width = 50},
            {.field = "TCKIMLIKNO", .caption = "TC Kimlik No ", .width = 100},
            {.field = "BORDROTIPI", .caption = "Bordro Tipi", .width = 80, .lookup = Lookup::PayrollTypes},
            {.field = "FIRMA", .caption = "Firması", .width = 50, .lookup = Lookup::Companies},
            {.field = "DEPT", .caption = "Departman", .width = 60, .lookup = Lookup::Departments},
            {.field = "DEPADI", .caption = "Departman Adı", .width = 120, .keyField = "DEPT", .table = "PDEPARTMAN", .key = "DEPKODU",
             .result = "DEPADI"},
            {.field = "GOREVI", .caption = "Görevi", .width = 100},
            {.field = "GRUBU", .caption = "Grubu", .width = 80, .values = values({""})},  // the lines of "PGrup.txt"
            {.field = "UNVANID", .caption = "Pozisyonu", .width = 60, .lookup = Lookup::Positions},
            {.field = "SUBEID", .caption = "Şube", .width = 50, .lookup = Lookup::Branches},
            {.field = "BANKASUBE", .caption = "Şube", .group = "Banka", .width = 90},
            {.field = "BANKAHESAP", .caption = "Hesap No", .group = "Banka", .width = 120},
            {.field = "BANKAKODU", .caption = "Banka Kodu", .group = "Banka", .width = 60},
            {.field = "MEDENIHALI", .caption = "Medeni Hali", .width = 60, .values = values({"BEKAR", "EVLI", "DUL"})},
            {.field = "KANGRUBU", .caption = "Kan Grubu", .width = 60,
             .values = values({"A RH+", "A RH-", "B RH+", "B RH-", "AB RH+", "AB RH-", "0 RH+", "0 RH-"})},
            {.field = "OGRENIM", .caption = "Öğrenim", .width = 80,
             .values = values({"ILKOKUL", "ORTAOKUL", "ILKOGRETIM", "LISE", "ON LISANS", "LISANS", "OKURYAZAR", "YUKSEKOKUL",
                               "UNIVERSITE", "MASTER", "DOKTORA", ""})},
            {.field = "EHLIYET", .caption = "Ehliyet", .width = 50, .values = values({"YOK", "A1", "A2", "B", "C", "D", "E", "H"})},
            {.field = "ASKERLIK", .caption = "Askerlik", .width = 70, .values = values({"MUAF", "TECILLI", "ER", "YEDEK SUBAY", "YAPMIS"})},
            {.field = "ASKERLIKDURUMNEDENI", .caption = "Tecil Nedeni", .width = 100},
            {.field = "ONCEKISOYADI", .caption = "İlkSoyadı (EBildirge)", .width = 100},
            {.field = "PASAPORT", .caption = "Pasaport No", .width = 80},
            {.field = "MESLEK", .caption = "Mesleği", .width = 100},
            {.field = "YABANCIDIL", .caption = "Yabancı Dil", .width = 80},
            {.field = "AKTIF", .caption = "Aktif", .width = 40},
            {.field = "PDKSKARTNO", .caption = "PDKS Kart No : ", .width = 80},
            {.field = "PDKSNO", .caption = "PDKS ID : ", .width = 60},
        });
        // Groups repeat their exact text on every member column, double space included, as in the
        // cumulative tax pair. KIRAMI is the one Bit field here. EKKESINTI is the field
        // chooseStandingAdditions fills. UCRET and its group hold the wage details.
        page("Finans", {
            {.field = "SAKATLIK", .caption = "Sakatlık", .width = 50, .values = values({"YOK", "1", "2", "3"})},
            {.field = "SIGORTASTATUSU", .caption = "Statüsü", .width = 70, .values = values({"NORMAL", "EMEKLI", "CIRAK", "STAJYER", "YABANCI"})},
            {.field = "CZAMANI", .caption = "Çalışma Zamanı", .width = 80, .lookup = Lookup::WorkTimes},
            {.field = "EKKESINTI", .caption = "Ek ve Kesinti", .width = 100},
            {.field = "KUMULATIFVM", .caption = "Matrah", .group = "Eski Şirketinden Ödenen Kümülatif  Vergi", .width = 90},
            {.field = "KUMULATIFVT", .caption = "Tutar", .group = "Eski Şirketinden Ödenen Kümülatif  Vergi", .width = 90},
            {.field = "UCRET", .caption = "Ücret", .group = "Ücret", .width = 90},
            {.field = "UCRETTIPI", .caption = "Ücret Tipi", .group = "Ücret", .width = 50, .values = values({"BRUT", "NET"})},
            {.field = "ODEMESEKLI", .caption = "Ödeme", .group = "Ücret", .width = 60, .values = values({"NAKIT", "CEK", "BANKA"})},
            {.field = "UCRETSTATUSU", .caption = "Süresi", .group = "Ücret", .width = 50, .values = values({"AY", "GUN", "SAAT"})},
            {.field = "UCRETDVZ", .caption = "Döviz", .group = "Ücret", .width = 50, .values = values({"YTL", "TL", "USD", "EURO", "GBP"})},
            {.field = "AYINMAASGUNU", .caption = "Maaş Gün", .group = "Ücret", .width = 50},
            {.field = "EKMALIYET", .caption = "Ek Maliyet", .group = "Ücret", .width = 90},
            {.field = "YACCK", .caption = "Yardım Alan Çocuk", .width = 50},
            {.field = "EBBELGETURU", .caption = "Belge Türü", .group = "E-Bildirge", .width = 60, .lookup = Lookup::DocumentTypes},
            {.field = "EBKANUN", .caption = "Tabi Olduğu Kanun", .group = "E-Bildirge", .width = 60, .lookup = Lookup::Laws},
            {.field = "EBICN", .caption = "İşten Çıkış Kodu", .group = "E-Bildirge", .width = 50, .lookup = Lookup::ExitCodes},
            {.field = "EBGG", .caption = "Gün ve Ay Olarak İşe Giriş Tarihi", .group = "E-Bildirge", .width = 50},
            {.field = "EBCG", .caption = "Gün ve Ay Olarak İşten Çıkış Tarihi", .group = "E-Bildirge", .width = 50},
            {.field = "ISKURICN", .caption = "İşten Çıkış Kodu (İşkur)", .width = 60, .lookup = Lookup::ExitReasonsIskur},
            {.field = "EK2ICN", .caption = "İşten Çıkış Kodu EK-2", .width = 60, .lookup = Lookup::ExitReasonsEk2},
            {.field = "AGICCK", .caption = "Çocuk Sayısı", .group = "Asgari Geçim İndirimi", .width = 50},
            {.field = "AGIES", .caption = "Eşi var ve çalışmıyor", .group = "Asgari Geçim İndirimi", .width = 50},
            {.field = "AGHESAPLA", .caption = "Asgari Geçim Hesaplansın", .group = "Asgari Geçim İndirimi", .width = 50},
            {.field = "DURUMU", .caption = "İşkur İşgücü Durum Bilgisi", .width = 80,
             .values = values({"DAIMI", "GECICI", "ENGELLI", "ESKIHUKUMLU", "TERORMAGDURU"})},
            {.field = "SENDIKALEKGELIR", .caption = "Sendikal Ek Gelir", .width = 80},
            {.field = "SENDIKA", .caption = "Sendika Kodu", .width = 60},
            {.field = "ANNEKIZLIKSOYADI", .caption = "Anne Kızlık Soyadı", .width = 100},
            {.field = "KIRAMI", .caption = "Kirada mı ?", .width = 40, .kind = FieldKind::Bit},
            {.field = "KIRAUCRETI", .caption = "Kirası", .width = 80},
            {.field = "OZURLUHESAPLANSIN", .caption = "Özürlü İndirimi Uygulansın mı?", .width = 50},
            {.field = "OZURLUORAN", .caption = "Özürlü İndirim Oranı", .width = 50, .values = values({"100", "50"})},
            {.field = "YASHESAPLANSIN", .caption = "18-29 Yaş İndirimi Uygulansın mı?", .width = 50},
            {.field = "YASORAN", .caption = "Yaş İndirim Oranı", .width = 50, .values = values({"100", "80", "60", "40", "20"})},
            {.field = "ISKURMESLEK", .caption = "MeslekKodu", .width = 70, .lookup = Lookup::Occupations},
        });
        // Home, previous workplace, civil registry, e-mail and emergency contacts each form a
        // group. WEBSIFRE is RecordOnly and, unlike every other tab column, has no width.
        page("Adres ", {
            {.field = "ADRES1", .caption = "Adres", .group = "Ev", .width = 160},
            {.field = "ADRES2", .caption = "Adres 2", .group = "Ev", .width = 160},
            {.field = "PKODU", .caption = "Posta Kodu", .group = "Ev", .width = 60},
            {.field = "ADRESIL", .caption = "İl", .group = "Ev", .width = 80},
            {.field = "TEL1", .caption = "Tel 1", .group = "Ev", .width = 90},
            {.field = "TEL2", .caption = "Tel 2", .group = "Ev", .width = 90},
            {.field = "CEP", .caption = "Cep", .group = "Ev", .width = 90},
            {.field = "FAX", .caption = "Fax", .group = "Ev", .width = 90},
            {.field = "ONCEISADI", .caption = "İş Yeri", .group = "Önceki İş Yeri", .width = 120},
            {.field = "ONCEISADRES", .caption = "Adres", .group = "Önceki İş Yeri", .width = 120},
            {.field = "ONCEISTEL", .caption = "Tel", .group = "Önceki İş Yeri", .width = 90},
            {.field = "ONCEISREF", .caption = "Referans", .group = "Önceki İş Yeri", .width = 100},
            {.field = "ONCEISGOREV", .caption = "Görevi", .group = "Önceki İş Yeri", .width = 90},
            {.field = "IL", .caption = "İl", .group = "Nüfus Bilgileri", .width = 80},
            {.field = "ILCE", .caption = "İlçe", .group = "Nüfus Bilgileri", .width = 80},
            {.field = "MAHALLEKOY", .caption = "Mahalle / Köy", .group = "Nüfus Bilgileri", .width = 80},
            {.field = "CILTNO", .caption = "Cilt No", .group = "Nüfus Bilgileri", .width = 50},
            {.field = "AILESIRANO", .caption = "Aile Sıra No", .group = "Nüfus Bilgileri", .width = 50},
            {.field = "SIRANO", .caption = "Sıra No", .group = "Nüfus Bilgileri", .width = 50},
            {.field = "DOGUMYERI", .caption = "Doğum Yeri", .group = "Nüfus Bilgileri", .width = 90},
            {.field = "DOGUMTARIHI", .caption = "Doğum Tarihi", .group = "Nüfus Bilgileri", .width = 80},
            {.field = "KIMLIKTURU", .caption = "Kimlik Türü", .group = "Nüfus Bilgileri", .width = 70,
             .values = values({"NUFUS", "EHLIYET", "PASAPORT", "KURUM", "DIGER"})},
            {.field = "BABAADI", .caption = "Baba Adı", .group = "Nüfus Bilgileri", .width = 90},
            {.field = "ANAADI", .caption = "Ana Adı", .group = "Nüfus Bilgileri", .width = 90},
            {.field = "SERINO", .caption = "Seri No", .group = "Nüfus Bilgileri", .width = 60},
            {.field = "CUZDANNO", .caption = "Cüzdan No", .group = "Nüfus Bilgileri", .width = 60},
            {.field = "UYRUGU", .caption = "Uyruğu", .group = "Nüfus Bilgileri", .width = 50,
             .values = values({"TC", "RUS", "ALMAN", "USA", "INGILIZ"})},
            {.field = "VERILDIGIYER", .caption = "Verildiği Yer", .group = "Nüfus Bilgileri", .width = 80},
            {.field = "VERILISNEDENI", .caption = "Veriliş Nedeni", .group = "Nüfus Bilgileri", .width = 80},
            {.field = "KAYITNO", .caption = "Kayıt No", .group = "Nüfus Bilgileri", .width = 60},
            {.field = "VERILISTARIHI", .caption = "Veriliş Tarihi", .group = "Nüfus Bilgileri", .width = 80},
            {.field = "EMAIL", .caption = "EMail", .group = "Elektronik Posta ve Performance Sistemi Şifresi", .width = 120},
            {.field = "WEBSIFRE", .caption = "Şifre", .group = "Elektronik Posta ve Performance Sistemi Şifresi",
             .place = ScreenColumn::RecordOnly},
            {.field = "ACILKISI1", .caption = "Acil Durumda Aranacak Kişi 1", .group = "Acil Durum", .width = 100},
            {.field = "ACILTEL1", .caption = "Acil Tel 1", .group = "Acil Durum", .width = 90},
            {.field = "ACILKISI2", .caption = "Acil Durumda Aranacak Kişi 2", .group = "Acil Durum", .width = 100},
            {.field = "ACILTEL2", .caption = "Acil Tel 2", .group = "Acil Durum", .width = 90},
        });
        // Education, services, sizes, first application, tax and residence and visa form groups.
        // SIGARAICIYOR is a Bit field and YERID uses the WorkPlaces lookup.
        page("EkBilgi", {
            {.field = "EVLILIKTARIHI", .caption = "Evlilik Tarihi", .width = 80},
            {.field = "EMEKLILIKTARIHI", .caption = "Emeklilik Tarihi", .width = 80},
            {.field = "OKUL", .caption = "Okul", .group = "Öğrenim", .width = 100},
            {.field = "FAKULTE", .caption = "Fakülte", .group = "Öğrenim", .width = 100},
            {.field = "BOLUM", .caption = "Bölüm", .group = "Öğrenim", .width = 100},
            {.field = "OKULBASLAMA", .caption = "Başlama", .group = "Öğrenim", .width = 80},
            {.field = "OKULMEZUNIYET", .caption = "Mezuniyet", .group = "Öğrenim", .width = 80},
            {.field = "OKULMEZUNDERECE", .caption = "Derece", .group = "Öğrenim", .width = 50},
            {.field = "OKULBELGETURU", .caption = "Belge Türü", .group = "Öğrenim", .width = 70},
            {.field = "LOJMAN", .caption = "Lojman", .group = "Hizmetler", .width = 60},
            {.field = "SERVISKODU", .caption = "Servis", .group = "Hizmetler", .width = 70, .lookup = Lookup::Services},
            {.field = "BINISYERI", .caption = "Biniş Yeri", .group = "Hizmetler", .width = 80},
            {.field = "EKKOD1", .caption = "Ek1", .width = 80},
            {.field = "EKKOD2", .caption = "Ek2", .width = 80},
            {.field = "EKKOD3", .caption = "Ek3", .width = 80},
            {.field = "CARIKODU", .caption = "Muhasebe Bağlantı Kodu", .width = 90},
            {.field = "QALCARIKODU", .caption = "Cari Bağlantı Kodu", .width = 90},
            {.field = "KARALISTE", .caption = "Kara Liste Sebebi", .width = 120},
            {.field = "BOY", .caption = "Boy", .group = "Ölçüler", .width = 40},
            {.field = "KILO", .caption = "Kilo", .group = "Ölçüler", .width = 40},
            {.field = "ELBISEBEDEN", .caption = "Elbise Beden", .group = "Ölçüler", .width = 50},
            {.field = "AYAKKABINO", .caption = "Ayakkabı No", .group = "Ölçüler", .width = 50},
            {.field = "GOMLEKBEDEN", .caption = "Gömlek Beden", .group = "Ölçüler", .width = 50},
            {.field = "PANTBEDEN", .caption = "Pantolon Beden", .group = "Ölçüler", .width = 50},
            {.field = "SIGARAICIYOR", .caption = "Sigara İçiyor mu ?", .width = 40, .kind = FieldKind::Bit},
            {.field = "BASVURUNO", .caption = "Başvuru No", .group = "İlk Başvuru", .width = 60},
            {.field = "BASVURUTARIH", .caption = "Başvuru Tarihi", .group = "İlk Başvuru", .width = 80},
            {.field = "BASVURUNEDENI", .caption = "Başvuru Nedeni", .group = "İlk Başvuru", .width = 100},
            {.field = "BASPOZISYON", .caption = "Başvurduğu Pozisyon", .group = "İlk Başvuru", .width = 90},
            {.field = "ILKUCRET", .caption = "İlk Ücret", .group = "İlk Başvuru", .width = 90},
            {.field = "GRUBAGIRIS", .caption = "Gruba Giriş Tarihi", .group = "İlk Başvuru", .width = 80},
            {.field = "VERGIKNO", .caption = "Vergi Kimlik No", .group = "Vergi", .width = 90},
            {.field = "VERGIDAIRESI", .caption = "Vergi Dairesi", .group = "Vergi", .width = 90},
            {.field = "ITNO", .caption = "İkamet Tezkeresi No", .group = "İkamet ve Vize", .width = 80},
            {.field = "ITVNEDEN", .caption = "Veriliş Nedeni", .group = "İkamet ve Vize", .width = 100},
            {.field = "ITBASTARIH", .caption = "İkamet Başlangıç", .group = "İkamet ve Vize", .width = 80},
            {.field = "ITBITTARIH", .caption = "İkamet Bitiş", .group = "İkamet ve Vize", .width = 80},
            {.field = "VIZBASTARIH", .caption = "Vize Başlangıç", .group = "İkamet ve Vize", .width = 80},
            {.field = "VIZBITISTARIH", .caption = "Vize Bitiş", .group = "İkamet ve Vize", .width = 80},
            {.field = "SEZISBASTARIH", .caption = "Sezonluk İş Başlangıç", .group = "İkamet ve Vize", .width = 80},
            {.field = "YETKISEVIYE", .caption = "Yetki Seviyesi", .width = 40},
            {.field = "GOREVYERI", .caption = "Görev Yeri", .width = 100},
            {.field = "GOREVALANI", .caption = "Görev Alanı", .width = 100},
            {.field = "YERID", .caption = "Çal Yeri", .width = 60, .lookup = Lookup::WorkPlaces},
            {.field = "ALERJI", .caption = "Alerji", .width = 100},
        });
        // Shown only in the list.
        for (const auto& [field, caption] : {std::pair{"HAYATSIGORTA", "Hayat Sigortası"}, {"VERGISINIFI", "Vergi Sınıfı"},
                                             {"VERGIINDTUTAR", "Vergi İnd.Tutarı"}, {"EKKOD4", "Ek4"}, {"EKKOD5", "Ek5"},
                                             {"ADRES3", "Adres 3"}, {"DINI", "Dini"}, {"YABANCIMI", "Yabancı mı"},
                                             {"BUNYEGIRISTARIHI", "Bünyeye Giriş Tarihi"}})
            s.columns << ScreenColumn{.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption),
                                      .place = ScreenColumn::ListOnly};
        // The columns without a page and marked ListOnly, appended after the four tabs, appear
        // only as list columns.
        return s;
    }();
    return def;
}

}  // namespace morvena
