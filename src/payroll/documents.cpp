// Employment documents: standard texts and what their layouts print.
#include "payroll/documents.h"

#include "core/database.h"
#include "core/sqlerror.h"

namespace morvena::payroll {

namespace {

// type is the value stored as the document's kind, caption titles its list, and layout is the
// report file it prints with.
struct KindInfo {
    const char* type;
    const char* caption;
    const char* layout;
};

// Rows must follow the DocumentKind values, since kind n is read from index n - 1 (Warning = 1 is
// row 0).
const KindInfo kKinds[] = {
    {"IHTAR", "İhtarname Listesi", "Ihtarname.frf"},
    {"TUTANAK", "Tutanak Listesi", "Tutanak.frf"},
    {"YILLIKIZIN", "Yıllık İzin Listesi", "YILLIKIZIN.FRF"},
    {"UCRETSIZIZIN", "Ücretsiz İzin Listesi", "UCRETSIZIZIN.FRF"},
};

// Every lookup by kind goes through here, so documentType, documentListCaption and documentPrint
// throw UserError for a kind outside 1..4 instead of indexing past the array.
const KindInfo& info(int kind)
{
    if (!isDocumentKind(kind))
        throw UserError(QStringLiteral("Belge türü tanımsız: ") + QString::number(kind));
    return kKinds[kind - 1];
}

}  // namespace

bool isDocumentKind(int kind) { return kind >= Warning && kind <= UnpaidLeave; }
QString documentType(int kind) { return QString::fromLatin1(info(kind).type); }
QString documentListCaption(int kind) { return QString::fromUtf8(info(kind).caption); }
bool documentHasLeave(int kind) { return kind == PaidLeave || kind == UnpaidLeave; }

// The date and time both come from `now`. The date, formatted as dd.MM.yyyy, is written into the
// warning and minutes texts.
DocumentDefaults documentDefaults(int kind, const QString& adi, const QString& soyadi, const QString& gorevi, const QDateTime& now)
{
    DocumentDefaults d;
    d.tur = documentType(kind);
    d.tarih = now.date();
    d.saat = now;
    const QString date = d.tarih.toString(QStringLiteral("dd.MM.yyyy"));
    // Warning and Minutes get only a text, and their leave fields stay invalid or 0. Paid leave
    // gets no text, only the leave defaults.
    switch (kind) {
    case Warning:
        d.aciklama = QStringLiteral("İşyerimizde ") + gorevi + QStringLiteral(" görevinde çalışmaktasınız.")
                     + QStringLiteral(" Yaptığınız hatalara istinaden, amirinizce tarafınıza bildirilen sürekli ikazlara rağmen "
                                      "(tebliğlere rağmen) ")
                     + QStringLiteral(" hatalarınız devam etmektedir.") + QStringLiteral(" ") + date
                     + QStringLiteral(" tarihi itibariyle iş bu İhtarname’nin tarafınıza hazırlanması ve mevcut hata durumunun "
                                      "tekrar meydana gelmesi ")
                     + QStringLiteral(" durumunda 4857 Sayılı İş Kanununun  4857/25-II-H uyarınca bildirimsiz ve tazminatsız "
                                      "olarak iş akdinizin fesh edileceği ")
                     + QStringLiteral(" hususunda bilginizi rica ederiz.");
        break;
    case Minutes:
        d.aciklama = QStringLiteral("Yukarıdaki kimlik bilgileri bulunan ") + adi + QStringLiteral("  ") + soyadi
                     + QStringLiteral("  işverenliğimizden izin almaksızın ") + QStringLiteral(" ve haber vermeksizin ") + date
                     + QStringLiteral(" tarihinde işine gelmemiştir. İş bu tutanak, durumu belgelemek üzere işyerinde, ")
                     + QStringLiteral(" aşağıda imzaları bulunan kişilerce düzenlenmiş ve okunup imzalanmıştır.");
        break;
    case UnpaidLeave:
        d.aciklama = QStringLiteral("Yukarıda kimlik bilgileri belirtilen  ") + adi + QStringLiteral("  ") + soyadi
                     + QStringLiteral("  ın belirtilen tarihler arasında") + QStringLiteral(" ÜCRETSİZ izin kullanmasında sakınca yoktur.");
        // Unpaid leave takes its text, then the same leave defaults as paid leave.
        [[fallthrough]];
    case PaidLeave:
        // The leave starts on the document date. The end is 7 days later, so a start of 01.03 ends
        // on 08.03, and the leave year is the start's year.
        d.izinBas = d.tarih;
        d.izinYili = d.tarih.year();
        d.izinGun = 7;
        d.izinSon = d.tarih.addDays(7);
        break;
    default:
        break;
    }
    return d;
}

// Builds three datasets in a fixed order: Belge, Firma, Sicil. Leave kinds read the whole PIHTAR
// row, because their layouts print the leave fields. The others read only the card, text, date and
// time.
PrintRequest documentPrint(Database& db, int kind, int ihtarId)
{
    const KindInfo& k = info(kind);
    PrintRequest r;
    r.layout = QString::fromLatin1(k.layout);
    const QString row = documentHasLeave(kind) ? QStringLiteral("SELECT * FROM PIHTAR WHERE IHTARID = ?")
                                               : QStringLiteral("SELECT SICILID, ACIKLAMA, TARIH, SAAT FROM PIHTAR WHERE IHTARID = ?");
    r.datasets << PrintDataset{QStringLiteral("Belge"), db.query(row, {ihtarId})};
    // The card id is read once more so that the company (through the card's FIRMA) and the card
    // itself can be queried.
    const QVariant sicilId = db.scalar(QStringLiteral("SELECT SICILID FROM PIHTAR WHERE IHTARID = ?"), {ihtarId});
    r.datasets << PrintDataset{QStringLiteral("Firma"),
                               db.query(QStringLiteral("SELECT * FROM PFIRMA WHERE FIRMAID = (SELECT FIRMA FROM PSICIL WHERE SICILID = ?)"),
                                        {sicilId})};
    r.datasets << PrintDataset{QStringLiteral("Sicil"), db.query(QStringLiteral("SELECT * FROM PSICIL WHERE SICILID = ?"), {sicilId})};
    return r;
}

// TTAZMINAT adds the net notice and severance pay, treating a null as 0 so that one missing part
// does not blank the total. For example, 1000 plus NULL gives 1000.
PrintRequest severancePrint(Database& db, int sicilId)
{
    PrintRequest r;
    r.layout = QStringLiteral("FIhbarKidem_1.FRF");
    r.datasets << PrintDataset{QStringLiteral("IhbarKidem"),
                               db.query(QStringLiteral("SELECT IHBARKIDEM.*, COALESCE(NETIHBAR, 0) + COALESCE(NETKIDEM, 0) AS TTAZMINAT "
                                                       "FROM IHBARKIDEM WHERE SICILID = ?"),
                                        {sicilId})};
    return r;
}

}  // namespace morvena::payroll
