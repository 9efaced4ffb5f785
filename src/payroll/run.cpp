// What a run of payroll work reads once.
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "payroll/records.h"
#include "payroll/tfdm.h"

namespace morvena::payroll {

namespace {

// True only when the text read is exactly "1"; nothing is trimmed, so " 1" or "true" count as off.
bool on(TFSDM& sdm, const char* section, const char* key, const char* def)
{
    return sdm.ReadConfig(QString::fromUtf8(section), QString::fromUtf8(key), QString::fromUtf8(def)) == u"1";
}

// Parses the trimmed text as a double; text that does not parse yields def parsed instead, so
// "abc" with def "50" gives 50. A comma is not taken as the decimal separator, so "12,5" falls
// back to the default too.
double number(TFSDM& sdm, const char* section, const char* key, const char* def)
{
    bool ok = false;
    const double v = sdm.ReadConfig(QString::fromUtf8(section), QString::fromUtf8(key), QString::fromUtf8(def)).trimmed().toDouble(&ok);
    return ok ? v : QString::fromUtf8(def).toDouble();
}

}  // namespace

PayrollSettings readPayrollSettings(TFSDM& sdm)
{
    PayrollSettings s;
    s.ekMaliyetGoster = on(sdm, "Sicil", "Ek Maliyet Etiketi Goster", "0");
    s.nettenBrut = on(sdm, "Bordro", "Netten Brut Hesapla", "1");
    // Inverted test: this flag is on for any text other than exactly "0", an empty one included,
    // unlike the flags read through on().
    s.sicilEkleri = sdm.ReadConfig(QStringLiteral("Bordro"), QStringLiteral("Sicil Kartindaki Ek Odemeleri Ekle"),
                                   QStringLiteral("1")) != u"0";
    s.sskDevret = on(sdm, "Bordro", "SSK Matrahi Devretsin", "1");
    s.agiHesapla = on(sdm, "Bordro", "Asgari Gecim Indirimi Hesapla", "1");
    s.agiKendisi = number(sdm, "Bordro", "Asgari Gecim Indirim Orani Kendisi", "50");
    s.agiEsi = number(sdm, "Bordro", "Asgari Gecim Indirim Orani Esi", "10");
    s.agiGvOrani = number(sdm, "Bordro", "Asgari Gecim Indirim Gelir Vergi Orani", "15");
    // int() truncates, so a stored "4.9" gives 4 children; the same holds for the three rates read
    // the same way below.
    s.agiMaxCocuk = int(number(sdm, "Bordro", "Asgari Gecim Indirim Max. Cocuk Sayisi", "4"));
    s.paidLeaveFromCeiling = on(sdm, "Bordro", "Ucretli Izinde Tavandan Hesapla", "0");
    s.sskTabanaYukselt = on(sdm, "SSK", "SSK Matrahı Tabanın Altındaysa Tabana Yukselt", "1");
    s.issTabanaYukselt = on(sdm, "SSK", "ISSIZLIK Matrahı Tabanın Altındaysa Tabana Yukselt", "0");
    s.bnSakatlik = on(sdm, "Bordro", "Brutten Net Hesaplamasinda Sakatlik Indirimini Dus", "0");
    s.bnHayat = on(sdm, "Bordro", "Brutten Net Hesaplamasinda Hayat Sigortasını Dus", "0");
    s.bnEkMuafiyet = on(sdm, "Bordro", "Brutten Net Hesaplamasinda Ek Muafiyeti Dus", "0");
    s.yuvarlama = on(sdm, "Bordro", "Yuvarlama Aktif", "0");
    s.kestrana = on(sdm, "Menu", "Kestrana Raporlari", "0");
    s.kurTarihi = sdm.ReadConfig(QStringLiteral("Bordro"), QStringLiteral("Dovizli Ucrette Cevrim Kur Tarihi"),
                                 QStringLiteral("AYINILKGUNU"));
    s.kurTipi = sdm.ReadConfig(QStringLiteral("Bordro"), QStringLiteral("Dovizli Ucrette Cevrim Kur Tipi"), QStringLiteral("KUR3"));
    s.sendikaDevrede = on(sdm, "Bordro", "Sendika Devrede", "0");
    s.lifeInsuranceAsPension = on(sdm, "Bordro", "Hayat Sigorta Indirimi Alani Bireysel Emeklilik Olsun", "0");
    s.extraReliefAsHealth = on(sdm, "Bordro", "Ek Vergi Indirimi Alani Saglik Sigortasi Olsun", "0");
    s.healthPensionCombinedRate = int(number(sdm, "Bordro", "Saglik Bireysel Birarada Orani", "10"));
    s.healthInsuranceRate = int(number(sdm, "Bordro", "Saglik Sigortasi Orani", "5"));
    s.pensionInsuranceRate = int(number(sdm, "Bordro", "Bireysel Sigortasi Orani", "10"));
    // The only value here taken from the session rather than from a configuration key.
    s.amountDecimals = sdm.session().AmountDecimals;
    return s;
}

// Both kind tables are read whole, once per run; QHash::insert replaces, so two rows with the same
// id leave the later row.
PayrollRun::PayrollRun(TFSDM& sdm) : sdm_(sdm), settings_(readPayrollSettings(sdm))
{
    Database& db = sdm.DB();
    const ResultSet kinds = db.query(QStringLiteral("SELECT * FROM PMESAI"));
    for (int i = 0; i < kinds.rowCount(); ++i) {
        const DayKind k = dayKindFromRow(kinds, i);
        dayKinds_.insert(k.motoId, k);
    }
    const ResultSet adds = db.query(QStringLiteral("SELECT * FROM PEKLER"));
    for (int i = 0; i < adds.rowCount(); ++i) {
        const AdditionKind k = additionKindFromRow(adds, i);
        additionKinds_.insert(k.ekotoId, k);
    }
}

// Cached per (firma, bordroTipi, year): the first call queries, later calls return the stored
// vector, an empty one included, so a year without records is not queried again.
const std::vector<ParamRecord>& PayrollRun::params(int firma, const QString& bordroTipi, int year)
{
    const auto key = std::make_tuple(firma, bordroTipi, year);
    auto it = params_.find(key);
    if (it != params_.end())
        return it->second;
    // Deterministic: the lowest number first.
    const ResultSet r = sdm_.DB().query(QStringLiteral("SELECT * FROM PPARAMETRE WHERE YIL = ? AND BORDROTIPI = ? "
                                                       "AND FIRMAID = ? ORDER BY PARAMETREID"),
                                        {year, bordroTipi, firma});
    std::vector<ParamRecord> list;
    for (int i = 0; i < r.rowCount(); ++i)
        list.push_back(paramFromRow(r, i));
    // emplace's iterator points at the new entry, whose vector is what this and every later call
    // with the key return.
    return params_.emplace(key, std::move(list)).first->second;
}

// Returns the first record, in PARAMETREID order, whose month range ay..ayBitis includes month;
// with overlapping ranges the lowest id wins, e.g. records for months 1-12 and 6-6 give the first
// for month 6. Null when no range matches.
const ParamRecord* PayrollRun::paramFor(int firma, const QString& bordroTipi, int year, int month)
{
    for (const ParamRecord& p : params(firma, bordroTipi, year))
        if (month >= p.ay && month <= p.ayBitis)
            return &p;
    return nullptr;
}

// Reads both detail tables once per parameter record and keeps them in details_; the three
// accessors below return parts of the same cached entry.
const PayrollRun::ParamDetails& PayrollRun::details(int parametreId)
{
    auto it = details_.find(parametreId);
    if (it != details_.end())
        return *it;
    ParamDetails d;
    Database& db = sdm_.DB();
    const ResultSet m = db.query(QStringLiteral("SELECT MESAIID, KATSAYI, GUN, SAAT FROM PARAMMESAI WHERE PARAMETREID = ? "
                                                "ORDER BY PARAMMESAIID"),
                                 {parametreId});
    for (int i = 0; i < m.rowCount(); ++i) {
        const int mesai = m.value(i, 0).toInt();
        // A MESAIID listed twice gets two coefficients, in PARAMMESAIID order. Each row also
        // becomes a standard day line with id 0, the id the payroll save treats as a line still to
        // be inserted.
        d.coefficients[mesai].push_back(m.value(i, 1).toDouble());
        d.standardLines.push_back({0, mesai, m.value(i, 2).toDouble(), m.value(i, 3).toDouble()});
    }
    const ResultSet e = db.query(QStringLiteral("SELECT EKID, TUTAR, NETTUTAR FROM PARAMEKLER WHERE PARAMETREID = ? "
                                                "ORDER BY PARAMEKID"),
                                 {parametreId});
    for (int i = 0; i < e.rowCount(); ++i)
        d.additions.push_back({0, e.value(i, 0).toInt(), e.value(i, 1).toDouble(), e.value(i, 2).toDouble()});
    return *details_.insert(parametreId, d);
}

const QHash<int, std::vector<double>>& PayrollRun::coefficients(int parametreId) { return details(parametreId).coefficients; }
const std::vector<DayLine>& PayrollRun::standardDayLines(int parametreId) { return details(parametreId).standardLines; }
const std::vector<AdditionLine>& PayrollRun::periodAdditions(int parametreId) { return details(parametreId).additions; }

// The index is the month itself, 1..12; index 0 and any month with no matching record stay 0.
std::array<double, 13> PayrollRun::minimumWageBases(int firma, const QString& bordroTipi, int year)
{
    std::array<double, 13> bases{};
    for (int m = 1; m <= 12; ++m)
        if (const ParamRecord* p = paramFor(firma, bordroTipi, year, m))
            bases[size_t(m)] = minimumWageTaxBase(*p);
    return bases;
}

// Fills the card cache for a whole company in one query, so later card() calls for its employees
// need no query; cards already cached are replaced.
void PayrollRun::preloadCards(int firma)
{
    const ResultSet r = sdm_.DB().query(QStringLiteral("SELECT * FROM PSICIL WHERE FIRMA = ?"), {firma});
    for (int i = 0; i < r.rowCount(); ++i) {
        const Card c = cardFromRow(r, i);
        cards_.insert(c.sicilId, c);
    }
}

// Cache first, then a query by id. A missing card returns null and is not cached, so each later
// call for it queries again.
const Card* PayrollRun::card(int sicilId)
{
    auto it = cards_.constFind(sicilId);
    if (it != cards_.constEnd())
        return &*it;
    const ResultSet r = sdm_.DB().query(QStringLiteral("SELECT * FROM PSICIL WHERE SICILID = ?"), {sicilId});
    if (r.isEmpty())
        return nullptr;
    return &*cards_.insert(sicilId, cardFromRow(r, 0));
}

}  // namespace morvena::payroll
