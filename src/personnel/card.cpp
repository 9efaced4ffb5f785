/*
 * Reads the personnel card's settings from configuration and builds a CardEntry from a callback
 * that returns each field's value. It then runs the save steps on that entry: defaults for empty
 * fields, the required-field and rule checks, the exit-code checks and the working-flag decision.
 * The checks return the first message that fails, or empty, and do not write to the database. The
 * file also looks up and adds blacklist rows, archives a finished employment period into PSICESKI,
 * and finds the next registry number under a prefix built from company, department and position
 * codes.
 */
#include "personnel/card.h"

#include "core/database.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"

namespace morvena {

namespace {

// A setting is on only when its stored text, trimmed, is exactly "1". For example " 1 " is on,
// while "true" or "2" is off. The fallback text goes to ReadConfig and is judged by the same test.
bool on(TFSDM& sdm, const char* section, const char* key, const char* fallback)
{
    return sdm.ReadConfig(QString::fromLatin1(section), QString::fromLatin1(key), QString::fromLatin1(fallback)).trimmed() == u"1";
}

bool blank(const QString& s) { return s.trimmed().isEmpty(); }
// A null variant or one whose text is only spaces is blank. A numeric 0 reads as "0" and so is not
// blank, which is why a stored CALISIYOR of 0 survives cardSaveDefaults and reaches checkWorking.
bool blank(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// The description of a code in its table; empty when the code is not there.
QString describe(Database& db, const char* table, const char* codeColumn, const QString& code)
{
    // A blank code never reaches the query and gives empty, so checkCard reports it as missing.
    if (blank(code))
        return {};
    // Only the code is bound; the table and column names come from the fixed names the callers
    // pass. A description of nothing but spaces trims to empty and so counts as missing, like an
    // absent code.
    return db.scalar(QStringLiteral("SELECT ACIKLAMA FROM %1 WHERE %2 = ?").arg(QString::fromLatin1(table), QString::fromLatin1(codeColumn)),
                     {code.trimmed()})
        .toString()
        .trimmed();
}

// The columns an employment period keeps.
const char* const kPeriodColumns = "SICILID, BORDROTIPI, ADI, SOYADI, GOREVI, GRUBU, UCRET, UCRETDVZ, UCRETTIPI, UCRETSTATUSU, "
                                   "ISEGIRIS, ISTENAYRILIS, UNVANID, DEPT, EBICN, EBGG, EBCG, EK2ICN, ISKURICN";

}  // namespace

// Each fallback string matches the struct's default for that flag, so an unset key gives the same
// rule as a default-constructed CardRules.
CardRules CardRules::read(TFSDM& sdm)
{
    CardRules r;
    r.declarationCodesRequired = on(sdm, "Sicil", "Zorunlu Alanlar Ebildirge", "1");
    r.identityRequired = on(sdm, "Sicil", "Sicilde TC Kimlik No Zorunlu Olsun", "1");
    r.uniqueRegistryNo = on(sdm, "Menu", "Vorsal SicilNo Kontrol", "0");
    r.blacklist = on(sdm, "Sicil", "Kara Liste Bilgisini Aktar", "1");
    r.exitCodesRequired = on(sdm, "Sicil", "Isten Cikis Bilgileri Zorunlu", "0");
    r.numberWithDepartment = on(sdm, "Sicil", "Sicil Noya Dept Kodu Ekle", "1");
    r.numberWithPosition = on(sdm, "Sicil", "Sicil Noya Unvan Kodu Ekle", "1");
    return r;
}

// The callback is asked once per field name. Ids, the working flag, the wage and the rates stay
// QVariant, so null can be told from 0. Dates go through toDate, and a null or unreadable value
// gives an invalid QDate that checkCard treats as missing. The two discount flags are on for any
// nonzero integer.
CardEntry CardEntry::of(const std::function<QVariant(const QString&)>& value)
{
    auto text = [&value](const char* f) { return value(QString::fromLatin1(f)).toString(); };
    auto var = [&value](const char* f) { return value(QString::fromLatin1(f)); };
    CardEntry c;
    c.sicilId = var("SICILID");
    c.firma = var("FIRMA");
    c.unvanId = var("UNVANID");
    c.calisiyor = var("CALISIYOR");
    c.ucret = var("UCRET");
    c.yasOran = var("YASORAN");
    c.ozurluOran = var("OZURLUORAN");
    c.sicilNo = text("SICILNO");
    c.adi = text("ADI");
    c.soyadi = text("SOYADI");
    c.cinsiyeti = text("CINSIYETI");
    c.dept = text("DEPT");
    c.gorevi = text("GOREVI");
    c.ucretStatusu = text("UCRETSTATUSU");
    c.ucretTipi = text("UCRETTIPI");
    c.bordroTipi = text("BORDROTIPI");
    c.sigortaStatusu = text("SIGORTASTATUSU");
    c.tcKimlikNo = text("TCKIMLIKNO");
    c.ebKanun = text("EBKANUN");
    c.ebBelgeTuru = text("EBBELGETURU");
    c.ebIcn = text("EBICN");
    c.ek2Icn = text("EK2ICN");
    c.iskurIcn = text("ISKURICN");
    c.karaListe = text("KARALISTE");
    c.dogumYeri = text("DOGUMYERI");
    c.tel1 = text("TEL1");
    c.cep = text("CEP");
    c.adres1 = text("ADRES1");
    c.adres2 = text("ADRES2");
    c.sskNo = text("SSKNO");
    c.iseGiris = var("ISEGIRIS").toDate();
    c.istenAyrilis = var("ISTENAYRILIS").toDate();
    c.yasHesaplansin = var("YASHESAPLANSIN").toInt() != 0;
    c.ozurluHesaplansin = var("OZURLUHESAPLANSIN").toInt() != 0;
    return c;
}

// Only blank fields get a value. checkCard requires UCRETSTATUSU and SIGORTASTATUSU, so these
// fills must reach the entry before it is checked.
QList<QPair<QString, QVariant>> cardSaveDefaults(const CardEntry& c)
{
    QList<QPair<QString, QVariant>> fills;
    if (blank(c.calisiyor))
        fills.append({QStringLiteral("CALISIYOR"), 1});
    if (blank(c.ucretStatusu))
        fills.append({QStringLiteral("UCRETSTATUSU"), QStringLiteral("AY")});
    if (blank(c.sigortaStatusu))
        fills.append({QStringLiteral("SIGORTASTATUSU"), QStringLiteral("NORMAL")});
    return fills;
}

// The table is scanned in order and the first missing field decides the message. For example, a
// card missing both its name and its department reports only the name.
QString checkCard(Database& db, const CardEntry& c, const CardRules& rules)
{
    const struct {
        bool missing;
        const char* message;
    } required[] = {
        {blank(c.sicilNo), "Sicil No Doldurulmalıdır"},
        {blank(c.adi), "Adı Doldurulmalıdır"},
        {blank(c.soyadi), "Soyadı Doldurulmalıdır"},
        {!c.iseGiris.isValid(), "İşe Giriş Tarihi Doldurulmalıdır"},
        {blank(c.cinsiyeti), "Cinsiyeti Bilgisi Doldurulmalıdır"},
        {blank(c.firma), "Firma Bilgisi Doldurulmalıdır"},
        {blank(c.dept), "Departman Bilgisi Doldurulmalıdır"},
        {blank(c.ucretStatusu), "Ücret Statüsü Bilgisi Doldurulmalıdır"},
    };
    for (const auto& r : required)
        if (r.missing)
            return QString::fromUtf8(r.message);
    // When the rule is on, both codes must resolve to a description in their tables, EBKANUN by
    // KANUN and EBBELGETURU by BTURU.
    if (rules.declarationCodesRequired) {
        if (describe(db, "EBKANUN", "KANUN", c.ebKanun).isEmpty())
            return QStringLiteral("E-Bildirge Bağlı Olunan Kanun Bilgisi Girilmelidir.");
        if (describe(db, "EBBELGETURU", "BTURU", c.ebBelgeTuru).isEmpty())
            return QStringLiteral("E-Bildirge Belge Türü Girilmelidir.");
    }
    if (blank(c.bordroTipi))
        return QStringLiteral("BORDRO TÜRÜ Bilgisi Girilmelidir.");
    if (blank(c.sigortaStatusu))
        return QStringLiteral("SSK. STATUSU Bilgisi Girilmelidir.");
    if (rules.identityRequired && blank(c.tcKimlikNo))
        return QStringLiteral("TC. KIMLIK NUMARASI Bilgisi Girilmelidir.");
    // The card itself is excluded through SICILID <> ?. A new card with a null id binds 0, so
    // every working card is compared. Only cards with CALISIYOR = 1 clash, so a number held by a
    // departed employee can be given again.
    if (rules.uniqueRegistryNo
        && db.scalar(QStringLiteral("SELECT COUNT(*) FROM PSICIL WHERE CALISIYOR = 1 AND SICILID <> ? AND SICILNO = ?"),
                     {c.sicilId.isNull() ? QVariant(0) : c.sicilId, c.sicilNo})
                   .toInt()
               > 0)
        return QStringLiteral("Girilen Sicil Numarası Önceden Tanımlanmış.");
    // The two discounts exclude each other. A blank rate converts to 0, which is in neither
    // allowed list, so turning a discount on without a rate is refused.
    if (c.yasHesaplansin && c.ozurluHesaplansin)
        return QStringLiteral("Yaş ve Özürlü İndirimi Aynı Anda Uygulanamaz...");
    if (c.ozurluHesaplansin && !QList<int>{50, 100}.contains(c.ozurluOran.toInt()))
        return QStringLiteral("Özürlü İndirimi için Girilen Oranı Kontrol Ediniz...");
    if (c.yasHesaplansin && !QList<int>{100, 80, 60, 40, 20}.contains(c.yasOran.toInt()))
        return QStringLiteral("Yaş İndirimi için Girilen Oranı Kontrol Ediniz...");
    return {};
}

// Nothing is checked unless the rule is on and an exit date is set. The three reasons are then
// tried in the order Ek2, İşkur, e-declaration.
QString checkExitCodes(const CardEntry& c, const CardRules& rules)
{
    if (!rules.exitCodesRequired || !c.istenAyrilis.isValid())
        return {};
    if (blank(c.ek2Icn))
        return QStringLiteral("Ek2 İşten Çıkış Nedeni Doldurulmalıdır");
    if (blank(c.iskurIcn))
        return QStringLiteral("İşkur İşten Çıkış Nedeni Doldurulmalıdır");
    if (blank(c.ebIcn))
        return QStringLiteral("E-Bildirge İşten Çıkış Nedeni Doldurulmalıdır");
    return {};
}

// The out value starts as the entry's own and is kept whenever an exit date exists. Without a
// date, an explicit 0 is refused (the out value stays 0), and a null, blank or nonzero value
// becomes 1. For example, no exit date with CALISIYOR null stores 1.
QString checkWorking(const CardEntry& c, QVariant& calisiyor)
{
    calisiyor = c.calisiyor;
    if (c.istenAyrilis.isValid())
        return {};
    if (!blank(c.calisiyor) && c.calisiyor.toInt() == 0)
        return QStringLiteral("İşten Ayrılma Tarihi Girilmemiş !");
    calisiyor = 1;
    return {};
}

bool blacklistHas(Database& db, const QString& adi, const QString& soyadi)
{
    // Both names are trimmed before binding, and both sides of each comparison go through TRUPPER.
    // Any count above zero is a match.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM KARALISTE WHERE TRUPPER(ADI) = TRUPPER(?) AND TRUPPER(SOYADI) = TRUPPER(?)"),
                     {adi.trimmed(), soyadi.trimmed()})
               .toInt()
           > 0;
}

void addToBlacklist(Database& db, const CardEntry& c)
{
    // The department is stored by its name from PDEPARTMAN, looked up by the card's DEPT code, not
    // as the code itself. The values bind in the column list's order, so the two lists must change
    // together.
    const QVariant department = db.scalar(QStringLiteral("SELECT DEPADI FROM PDEPARTMAN WHERE DEPKODU = ?"), {c.dept});
    db.exec(QStringLiteral("INSERT INTO KARALISTE (SICILID, SEBEBI, ADI, SOYADI, ISEGIRIS, ISTENAYRILIS, DEPARTMAN, GOREVI, DOGUMYERI, "
                           "TCKIMLIKNO, FIRMAID, TELEFON, CEP, ADRES, ADRES2, UCRET, UCRETTIPI, SSKNO) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {c.sicilId, c.karaListe.left(255), c.adi, c.soyadi, c.iseGiris.isValid() ? QVariant(c.iseGiris) : QVariant(),
             c.istenAyrilis.isValid() ? QVariant(c.istenAyrilis) : QVariant(), department, c.gorevi, c.dogumYeri, c.tcKimlikNo, c.firma,
             c.tel1, c.cep, c.adres1, c.adres2, c.ucret, c.ucretTipi, c.sskNo});
}

// Only a card whose ISTENAYRILIS is set is copied. Both the insert and the select use the same
// kPeriodColumns text, so the columns line up by position.
bool archiveEmploymentPeriod(Database& db, const QVariant& sicilId)
{
    // One row per period: the same dates again write nothing.
    return db.exec(QStringLiteral("INSERT INTO PSICESKI (%1) SELECT %1 FROM PSICIL S WHERE S.SICILID = ? AND S.ISTENAYRILIS IS NOT NULL "
                                  "AND NOT EXISTS (SELECT 1 FROM PSICESKI E WHERE E.SICILID = S.SICILID "
                                  "AND E.ISTENAYRILIS = S.ISTENAYRILIS "
                                  "AND (E.ISEGIRIS = S.ISEGIRIS OR (E.ISEGIRIS IS NULL AND S.ISEGIRIS IS NULL)))")
                       .arg(QString::fromLatin1(kPeriodColumns)),
                   {sicilId})
           > 0;
}

// For example, with prefix "AB" and {"AB1041", "AB12x", "XY2000", "AB 7"}: "AB1041" gives 1041,
// "AB12x" is skipped, "XY2000" has another prefix, and "AB 7" trims to 7. The largest is 1041, so
// the result is "AB1042". With only "AB7" the result is "AB0008". The ASCII test rejects other
// scripts' digits that isDigit accepts, and the 18-digit limit keeps toLongLong within qint64.
QString nextNumberAfter(const QString& prefix, const QStringList& existing)
{
    qint64 largest = -1;
    for (const QString& number : existing) {
        if (!number.startsWith(prefix))
            continue;
        const QString tail = number.mid(prefix.size()).trimmed();
        bool digits = !tail.isEmpty();
        for (const QChar ch : tail)
            digits = digits && ch.isDigit() && ch.unicode() < 128;
        if (digits && tail.size() <= 18)
            largest = std::max(largest, tail.toLongLong());
    }
    if (largest < 0)
        return prefix + QStringLiteral("1000");
    return prefix + QString::number(largest + 1).rightJustified(4, u'0');
}

QString nextRegistryNumber(TFSDM& sdm, const QVariant& company, const QVariant& positionId)
{
    // Company and position are checked before any query, each with its own UserError.
    if (blank(company))
        throw UserError(QStringLiteral("Firma Seçiniz"));
    if (blank(positionId))
        throw UserError(QStringLiteral("Pozisyonu Seçiniz"));
    Database& db = sdm.DB();
    const ResultSet position = db.query(QStringLiteral("SELECT UNVANKODU, DEPTKODU FROM PUNVAN WHERE UNVANID = ?"), {positionId});
    const QString shortName = db.scalar(QStringLiteral("SELECT KISAADI FROM PFIRMA WHERE FIRMAID = ?"), {company}).toString();
    // A position id with no PUNVAN row leaves both codes empty.
    const QString positionCode = position.isEmpty() ? QString() : position.value(0, 0).toString().trimmed();
    const QString deptCode = position.isEmpty() ? QString() : position.value(0, 1).toString().trimmed();
    const CardRules rules = CardRules::read(sdm);
    QString prefix;
    // The company's code counts only together with the department's.
    if (rules.numberWithDepartment)
        prefix = sdm.ReadConfig(QStringLiteral("Firma"), QStringLiteral("Firma Kodu ") + shortName, QString()).trimmed() + deptCode;
    // This appends with +=, so with the department rule off the prefix is the position code alone.
    if (rules.numberWithPosition)
        prefix += positionCode;
    // SQL narrows the candidates to numbers starting with the prefix, comparing the first
    // prefix.size() characters. nextNumberAfter then parses them.
    const ResultSet found =
        db.query(QStringLiteral("SELECT SICILNO FROM PSICIL WHERE SUBSTR(SICILNO, 1, ?) = ?"), {int(prefix.size()), prefix});
    QStringList numbers;
    for (int i = 0; i < found.rowCount(); ++i)
        numbers << found.value(i, 0).toString();
    return nextNumberAfter(prefix, numbers);
}

}  // namespace morvena
