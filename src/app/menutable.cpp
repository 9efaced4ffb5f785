/*
 * Holds the program's whole main menu and tool bar as static tables, with helpers that filter them
 * and fill them in. Each menu entry carries a '|'-separated label path, a shortcut, a command id,
 * an optional condition with a {C} placeholder, a MenuRule and, on some entries, a further string
 * such as RAPORLAR. mainMenu and toolBar hand out the arrays as spans in table order.
 * menuItemVisible turns an entry's rule and the current MenuSwitches into a yes or no, and
 * menuCondition writes the company id into the condition text. Nothing here changes the tables at
 * run time.
 */
#include "app/menutable.h"

#include "app/startswitches.h"

namespace morvena {

namespace {

// Command ids: "form:X" opens form X as a tab (modal when tabs are off),
// "modal:X" opens it modally, "dialog:X" is a dialog, "list:T" lists a table,
// "report:F" runs a report definition; other ids are commands of their own.
const MenuItem kMenu[] = {
    // --- &Sistem
    {"&Sistem|&Sisteme Giriş", "", "login"},
    {"&Sistem|Sistemden Çıkış", "Ctrl+Z", "login"},
    {"&Sistem|Şifre Değiştir", "", "changePassword"},
    {"&Sistem|Rapor Hazırla", "", "reportDesign"},
    {"&Sistem|Raporla", "", "chooseReport", "", MenuRule::Always, "RAPORLAR"},
    {"&Sistem|Editör", "", "editor"},
    {"&Sistem|&Kuruluş|Dosyaları  Yarat", "", "createCompany"},
    {"&Sistem|&Kuruluş|Konfigürasyon Tablosu", "", "config"},
    {"&Sistem|&Kuruluş|Database Yapısı Değiştir", "", "location"},
    {"&Sistem|&Kuruluş|Geçici Şirket Seç", "F12", "tempCompany"},
    {"&Sistem|Kullanıcılar", "", "modal:TFUserDevP"},
    {"&Sistem|Kullanıcı Grupları", "", "modal:TFUserGrupDev"},
    {"&Sistem|Mesaj", "", "modal:TFMesaj"},
    {"&Sistem|E-Mail Formu", "", "modal:TFMail"},
    {"&Sistem|Log", "", "modal:TFLog"},
    {"&Sistem|Servis Programları|DataBase Onar", "", "compact"},
    {"&Sistem|Servis Programları|Versiyon Yükseltme", "", "upgrade"},
    {"&Sistem|Servis Programları|Eski Şirketten Veri Al", "", "tableCopy"},
    {"&Sistem|Servis Programları|Eski Şirketten Devir", "", "carryOver"},
    {"&Sistem|Servis Programları|Bordrolardaki Bilgileri SicilID ye Göre Guncelle", "", "refreshPayrolls"},
    {"&Sistem|Servis Programları|Excelden Oku", "", "modal:TFStdExcelOku"},
    {"&Sistem|Servis Programları|Aktif Dönem ve Öncesindeki Bordroları Kilitle", "", "lock"},
    {"&Sistem|Servis Programları|Bordro Kilitlemesini İptal Et", "", "unlock"},
    {"&Sistem|Adres ve &Tel Rehberi", "", "modal:TFRehber"},
    {"&Sistem|Tanıtım ve Destek", "", "about"},
    {"&Sistem|Hesap Makinesi", "Ctrl+Shift+F12", "calculator"},
    {"&Sistem|Çıkış", "Alt+F4", "exit"},

    // --- Tanımlar
    {"Tanımlar|Firma Kartları", "F2", "form:TFPFirma"},
    {"Tanımlar|Departman Kartları", "", "departments"},
    {"Tanımlar|Ünvan ve Bütçe Değerleri", "", "form:TFPUNVAN"},
    {"Tanımlar|Personel Yolcu Servisleri ", "", "modal:TFPSERVIS"},
    {"Tanımlar|Aylık Parametreler", "F3", "form:TFPParametre", "FIRMAID={C}"},
    {"Tanımlar|Bordro Tipleri", "", "fixed:BORDROTIPI"},
    {"Tanımlar|Çalışma Şekilleri", "", "fixed:CZAMANI"},
    {"Tanımlar|Sosyal Yardımlar", "", "list:SYARDIM"},
    {"Tanımlar|Mesai Tanımları", "", "fixed:PMESAI"},
    {"Tanımlar|Ek ve Kesinti Tanımları", "", "fixed:PEKLER"},
    {"Tanımlar|İŞKUR İşten Ayrılış Nedenleri", "", "fixed:ISKURICN"},
    {"Tanımlar|EK-2 İşten Ayrılış Nedenleri", "", "fixed:EK2ICN"},
    {"Tanımlar|Personel Maliyet Tür Tanımları", "", "list:PMALIYETTUR", "", MenuRule::CostDefinition},
    {"Tanımlar|Personel Sabit Maliyet Tanımları", "", "modal:TFMaliyetTanim", "", MenuRule::CostDefinition},
    {"Tanımlar|Personel Maliyet Listesi", "", "modal:TFPersonelMaliyet", "", MenuRule::CostDefinition},
    {"Tanımlar|Excelden Kesintileri Aktar", "", "modal:TFTelKesinti", "", MenuRule::CostImport},
    {"Tanımlar|İşkur Meslek Kodları", "", "fixed:ISKURMESLEK"},
    {"Tanımlar|Personel Kara Liste Bilgileri", "", "modal:TFKaraListe", "FIRMAID={C}"},

    // --- Sicil Kartları
    {"Sicil Kartları|Çalışanlar Listesi", "F4", "form:TFPSicil", "CALISIYOR=1 AND FIRMA={C}"},
    {"Sicil Kartları|Eski Çalışanlar Listesi", "", "modal:TFPSicil", "CALISIYOR<>1 AND FIRMA=0{C}"},
    {"Sicil Kartları|Aktif Firma Çalışan ve Arşivi", "", "form:TFPSicil", "FIRMA={C}"},
    {"Sicil Kartları|Aktif Döneme Göre Çalışanlar Listesi", "", "activeEmployees"},
    {"Sicil Kartları|Tüm Firmalar Çalışan ve Arşivleri", "", "form:TFPSicil"},
    {"Sicil Kartları|Personel Zimmet İşlemleri|Zimmet Stok Grupları", "", "form:TFPZStokGrup"},
    {"Sicil Kartları|Personel Zimmet İşlemleri|Zimmet Stok Kartları", "", "form:TFPZStok"},
    {"Sicil Kartları|Personel Zimmet İşlemleri|Zimmetli Stok Listesi", "", "form:TFPZIslem"},
    {"Sicil Kartları|Personel Zimmet İşlemleri|Personel Zimmet Girişi", "", "form:TFPZGIRIS"},
    {"Sicil Kartları|Personel Uyarı ve İhtar Listesi", "", "modal:TFPUYARI"},
    {"Sicil Kartları|Shift Zamanları", "", "modal:TFPSHIFT", "", MenuRule::ShiftTimes},
    {"Sicil Kartları|Çalışma Yerleri", "", "list:PYER"},
    {"Sicil Kartları|Haftalık Çalışma Programları", "", "modal:TFCalisma"},
    {"Sicil Kartları|Çalışma Günlerini Excelden Oku", "", "modal:TFExcelGunOku"},
    {"Sicil Kartları|TEB Otomatik Ödeme Talimatı Hazırlama", "", "bank:TEB"},
    {"Sicil Kartları|FinansBank Otomatik Ödeme Talimatı Hazırlama", "", "bank:FINANSBANK"},
    {"Sicil Kartları|Garanti Bankası Otomatik Ödeme Talimatı Hazırlama", "", "bank:GARANTI"},
    {"Sicil Kartları|Garanti Bankası Otomatik Ödeme Talimatı Hazırlama (Yeni)", "", "bank:GARANTIYENI"},
    {"Sicil Kartları|Akbank Otomatik Ödeme Talimatı Hazırlama", "", "bank:AKBANK"},
    {"Sicil Kartları|Akbank Otomatik Ödeme Talimatı Hazırlama (Avanslar)", "", "bank:AKBANKAVANS"},
    {"Sicil Kartları|İhbar ve Kıdem Tazminatı Hesaplama", "", "modal:TFIhbarKidem", "FIRMA={C}"},
    {"Sicil Kartları|Personel Vizite Bilgileri", "", "modal:TFPVizite"},
    {"Sicil Kartları|Personel İzin ve Fazla Mesai Bilgileri", "", "modal:TFMesaiIzin"},

    // --- Bordrolar: a command on the menu bar
    {"Bordrolar", "F5", "payrolls"},

    // --- E-Bildirge
    {"E-Bildirge|E-Bildirge Parametreleri|Parametreleri Otomatik Oluştur", "", "declarationParameters"},
    {"E-Bildirge|E-Bildirge Parametreleri|Belge Türleri", "", "list:EBBELGETURU"},
    {"E-Bildirge|E-Bildirge Parametreleri|Eksik Gün Nedenleri", "", "list:EBEGN"},
    {"E-Bildirge|E-Bildirge Parametreleri|İşten Çıkış Nedenleri", "", "list:EBICN"},
    {"E-Bildirge|E-Bildirge Parametreleri|Sigortalının Tabi Olduğu Kanunlar", "", "list:EBKANUN"},
    {"E-Bildirge|E-Bildirge Parametreleri|Firma Zorunlu Bilgileri", "", "companyDeclarationFields"},
    {"E-Bildirge|E Bildirge Bilgilerini Giriş", "", "modal:TFEBB"},
    {"E-Bildirge|E-Bildirge Listesi", "F6", "modal:TFEB"},

    // --- PDKS
    {"PDKS|PDKS Kartları", "", "modal:TFPDKSKART"},
    {"PDKS|Çalışma Gün Saatleri", "", "list:PCALGUN"},
    {"PDKS|Giriş Çıkış Bilgilerini Aktar", "", "modal:TFPDKSAkt"},
    {"PDKS|Uzak PDKS Veritabanı Seç", "", "remoteAttendanceDatabase"},
    {"PDKS|Veritabanı Parametreleri", "", "attendanceConfig"},
    {"PDKS|Kartlı PDKS Giriş Çıkış Formu", "", "modal:TFGiris"},
    {"PDKS|Torvix Parmak İzi Okuma ", "", "dialog:TFParmakOku"},
    {"PDKS|Giriş Çıkış Listeleri", "", "modal:TFPGiris"},

    // --- İnsan Kaynakları
    {"İnsan Kaynakları   |Performans Yönetimi|Performans Değerlendirme Yönetici Ataması", "", "form:TFPSICILPYS", "",
     MenuRule::HumanResources},
    {"İnsan Kaynakları   |Performans Yönetimi|Performans Değerlendirme Kriterleri", "", "form:TFPDKriter", "",
     MenuRule::HumanResources},
    {"İnsan Kaynakları   |Performans Yönetimi|Standart Performans Değerlendirme Şablonları", "", "form:TFPDSABLON", "",
     MenuRule::HumanResources},
    {"İnsan Kaynakları   |Performans Yönetimi|Performans Değerlendirme Statuleri", "", "form:TFPDStatu", "",
     MenuRule::HumanResources},
    {"İnsan Kaynakları   |Performans Yönetimi|Performans Değerlendirme Formlarını Oluştur", "", "performanceForms", "",
     MenuRule::HumanResources},
    {"İnsan Kaynakları   |Performans Yönetimi|Performans Değerlendirme Formları", "", "form:TFPSICILPYS", "",
     MenuRule::HumanResources},
    {"İnsan Kaynakları   |Sağlık ve Sigorta İşlemleri |Aşı ve sağlık denetimleri tanımları", "", "modal:TFAsiTanim", "",
     MenuRule::HumanResources},
    {"İnsan Kaynakları   |Sağlık ve Sigorta İşlemleri |Aşı ve sağlık denetimleri", "", "modal:TFAsiDetay", "",
     MenuRule::HumanResources},
    {"İnsan Kaynakları   |Eğitim Planlama|Ders Programları", "", "modal:TFPEgitim", "", MenuRule::HumanResources},
    {"İnsan Kaynakları   |Eğitim Planlama|Personel Eğitim Organizasyonları", "", "modal:TFEgitimP", "", MenuRule::HumanResources},
    {"İnsan Kaynakları   |Eğitim Planlama|Personel Eğitim Listesi", "", "list:QPEGITIMD", "", MenuRule::HumanResources},

    // --- Muhasebe
    {"Muhasebe|QAL Entegrasyon|Dönemsel İşlemleri Muhasebeye İşle", "", "accountingVouchers", "", MenuRule::Always,
     "MUHASEBE,QALGIRISIZNI"},
    {"Muhasebe|QAL Entegrasyon|Dönemsel İşlemleri Cariye İşle", "", "currentAccountTransfer", "", MenuRule::Always,
     "MUHASEBE,QALGIRISIZNI"},
    {"Muhasebe|Netsis Entegrasyon|Netsis Bordro Aktarım", "", "dialog:TFNetsisAktarim", "", MenuRule::Always, "MUHASEBE"},

    // --- &Döviz
    {"&Döviz|Döviz Tanımları", "", "modal:TFDoviz"},
    {"&Döviz|Günlük Kur Girişi", "Ctrl+G", "modal:TFKurGir"},

    // --- Raporlar
    {"Raporlar|Firma Raporları|Firma Listesi", "", "report:HRFL.RPR", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Firma Raporları|Firma Departman Listesi", "", "report:HRFDL.RPR", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Sicil Raporları|Personel Listesi (Aktif Dönem ve Eski Çalışanlar)", "", "report:HRPL.RPR", "", MenuRule::Always,
     "RAPORLAR"},
    {"Raporlar|Sicil Raporları|Ay içinde Giren Personel Listesi", "", "report:HRPL2.RPR", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Sicil Raporları|Ay içinde Ayrılan Personel Listesi", "", "report:HRPL3.RPR", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Sicil Raporları|Aktif Dönemde Çalışanlar Listesi", "", "report:HRPL4.RPR", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Sicil Raporları|Personel Adres Listesi", "", "report:HRPAL.RPR", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Sicil Raporları|Personel Maaş Bilgileri", "", "report:HRPML.RPR", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Sicil Raporları|Personel İzin Hakediş", "", "report:HRPIH.RPR", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Sicil Raporları|Personel Doğum Günü Raporu", "", "report:PSPDG.RPR", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Sicil Raporları|Personel Kan Grubu Listesi", "", "report:PKANGRUB.RPR", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Sicil Raporları|Personel Servis Listeleri", "", "report:HRPERSERV.RPR", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Sicil Raporları|Personel Unvan ve Butce ", "", "report:HRUNVBUTCE.RPR", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Sicil Raporları|Detaylı Ünvan Bütçe Raporu", "", "report:HRUNVBUTCED.RPR", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Bildirgeler|Personel EBildirge Kodları", "", "report:HRPEK.RPR", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Bordro Raporları|Hesap Pusulası", "", "report:HRHP2.RPR", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Bordro Raporları|Puantaj Tablosu", "", "timesheet", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Bordro Raporları|Toplu Bordro", "", "report:HRTB.RPR", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Bordro Raporları|Toplu Bordro Raporu (Özet)", "", "report:HRTBOZET.RPR", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Bordro Raporları|Bordro Dept Toplamları", "", "report:TBRdeptT.RPR", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Bordro Raporları|Personel Maliyet Tablosu", "", "report:PBPMT.RPR", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Bordro Raporları|Maaş Raporu", "", "salaryReport:1", "", MenuRule::SalaryReports, "RAPORLAR"},
    {"Raporlar|Bordro Raporları|Maaş Raporu (Kesintiler)", "", "salaryReport:2", "", MenuRule::SalaryReports, "RAPORLAR"},
    {"Raporlar|Bordro Raporları|Hesap Pusulası Basımı", "", "payslipPrinting", "", MenuRule::SalaryReports, "RAPORLAR"},
    {"Raporlar|Bordro Raporları|Asgari Geçim İndirimi Bordrosu", "", "livingAllowanceReport", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Bordro Raporları|Muhtasar Raporu", "", "withholdingReport", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Bordro Raporları|Aylık İcmal Raporu", "", "dialog:TFIcmalSec", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Resmi Formlar|SSK Formları|Sigorta Kolu Tercih Bildirimi (Emekli işe giriş)", "", "report:HRPPIGBE.RPR", "",
     MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Resmi Formlar|SSK Formları|Eksik Gün Bildirim Listesi", "", "report:EGBL.RPR", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Resmi Formlar|Emniyet Müdürlüğü|Çalışanlara Ait Kimlik Bildirmi", "", "report:PCAIDB.RPR", "", MenuRule::Always,
     "RAPORLAR"},
    {"Raporlar|Resmi Formlar|SGK Formları|GSS Giriş Bildirgesi", "", "report:GSS.RPR", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Resmi Formlar|SGK Formları|Sigortalı Bildirim Belgesi - EK3", "", "report:HRPPIGB_EK3.RPR", "", MenuRule::Always,
     "RAPORLAR"},
    {"Raporlar|Resmi Formlar|SGK Formları|Sigortalı İşe Giriş Bildirgesi - EK4 (4/1-a-b)", "", "report:GSS_EK4.RPR", "",
     MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Resmi Formlar|SGK Formları|Sigortalı İşten Ayrılış Bildirgesi - EK5 (4/1-a-b)", "", "report:GSS_EK5.RPR", "",
     MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Resmi Formlar|SGK Formları|İsteğe Bağlı Sigorta Giriş Bildirgesi - EK8A  (5434)", "", "report:GSS_EK8.RPR", "",
     MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Resmi Formlar|SGK Formları|Aylık Prim ve Hizmet Belgesi - EK9 (4 / a)", "", "report:GSS_EK9.RPR", "",
     MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Resmi Formlar|Çalışma Bakanllığı|Personel İşe Giriş Bildirgesi (EK-1)", "", "officialForm:2", "",
     MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Resmi Formlar|Çalışma Bakanllığı|Personel İşten Çıkış Bildirgesi (EK-2)", "", "officialForm:3", "",
     MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Resmi Formlar|Türkiye İş Kurumu|Aylık İş Gücü Çizelgesi", "", "officialForm:1", "", MenuRule::Always,
     "RAPORLAR"},
    {"Raporlar|Banka Otomatik Ödeme Talimatları|Personel Banka Hesap Bilgileri Listesi", "", "report:PBHBL.RPR", "",
     MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Döviz Raporları|Döviz Listesi", "", "report:DVZLISTE.RPR", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Döviz Raporları|Günlük Kur Listesi", "", "report:KURLISTE.RPR", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|Döviz Raporları|Tarihlere Göre Kur Listesi", "", "report:TARIHLIKURLIST.RPR", "", MenuRule::Always, "RAPORLAR"},
    {"Raporlar|PDKS Raporları|(Torvix Parmak İzi Okuma) Raporları", "", "report:HRS_GIRIS_CIKIS.RPR", "", MenuRule::Always,
     "RAPORLAR"},
    {"Raporlar|PDKS Raporları|PDKS Giriş-Çıkış Listeleri", "", "report:PDKSGCLISTESITARIHLI.RPR", "", MenuRule::Always,
     "RAPORLAR"},
    {"Raporlar|Özel Rapor Hazirlama Formu", "", "form:TFRapor", "", MenuRule::Always, "RAPORLAR"},
};

// Each tool bar button has a caption, a TB-prefixed name, a command id and, for some, a condition.
// Firmalar, Parametreler, Siciller, Bordro and Çıkış use the same id and condition as their menu
// entries, so a changed menu condition must be changed here too or the two will open different
// rows. E-Bildirge is different: the menu opens modal:TFEB with no condition, while this button
// uses form:TFEB filtered on PFIRMAID.
const ToolButton kToolBar[] = {
    {"Ajanda", "TBAjanda", "agenda"},
    {"Firmalar", "TBFirmalar", "form:TFPFirma"},
    {"Parametreler", "TBParametreler", "form:TFPParametre", "FIRMAID={C}"},
    {"Siciller", "TBSiciller", "form:TFPSicil", "CALISIYOR=1 AND FIRMA={C}"},
    {"Bordro", "TBBordro", "payrolls"},
    {"E-Bildirge", "TBEBildirge", "form:TFEB", " PFIRMAID={C}"},
    {"Zimmet", "TBZimmet", "form:TFPZGIRIS"},
    {"Analizler", "TBAnalizler", "reportCatalogue"},
    {"Çıkış", "TBCikis", "exit"},
};

}  // namespace

// The span points into a static array, so it stays valid for the whole run. Command ids need not
// be unique: both login entries share one id, and form:TFPSICILPYS is opened by two entries. The
// seven fixed: ids name exactly the seven tables offerFixedDefinitions knows, and it throws a
// UserError for any other name. The four list:EB tables are the ones createDeclarationParameters
// empties and refills.
std::span<const MenuItem> mainMenu() { return kMenu; }
// Same as mainMenu, for the nine tool bar buttons; the array is static, so the span never dangles.
std::span<const ToolButton> toolBar() { return kToolBar; }

// Decides visibility from the rule and the switches alone; the label, the command id and the
// further string play no part. An entry marked MenuRule::Always is shown whatever the switches
// say, and so is every report entry in this table, because each one carries Always or
// SalaryReports.
bool menuItemVisible(MenuRule rule, const MenuSwitches& s)
{
    // Each rule reads one switch, except CostDefinition, which reads two.
    switch (rule) {
    case MenuRule::Always:
        return true;
    case MenuRule::ShiftTimes:
        return s.shiftMenu;
    case MenuRule::HumanResources:
        return s.humanResources;
    case MenuRule::CostDefinition:
        // With vorsal set, the cost definition entries follow userMayPlan and ignore costMenu;
        // otherwise they follow costMenu. For example, with vorsal true, userMayPlan false and
        // costMenu true, the three cost definition entries are hidden, but "Excelden Kesintileri
        // Aktar" is still shown, because CostImport reads costMenu only.
        return s.vorsal ? s.userMayPlan : s.costMenu;
    case MenuRule::CostImport:
        return s.costMenu;
    case MenuRule::SalaryReports:
        return s.salaryReports;
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an integer;
    // such an entry is shown rather than hidden.
    return true;
}

// Every {C} is replaced by the decimal company id and nothing else changes. A condition without
// {C}, or an empty one, comes back unchanged. For example, "CALISIYOR=1 AND FIRMA={C}" with
// companyId 7 gives "CALISIYOR=1 AND FIRMA=7". Characters around the placeholder, including a
// leading space, are kept as written.
QString menuCondition(const char* condition, int companyId)
{
    // Decoded as UTF-8, like the Turkish labels stored in the same tables.
    QString c = QString::fromUtf8(condition);
    // replace changes every occurrence, so a condition that names the company twice gets the id in
    // both places.
    c.replace(QStringLiteral("{C}"), QString::number(companyId));
    return c;
}

}  // namespace morvena
