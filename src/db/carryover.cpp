/*
 * Copies a fixed list of definition and personnel tables from an old company database into the
 * current one, none of whose listed tables may hold rows. The old database is first checked for
 * employee cards and every target table for emptiness. Then all tables are copied in list order
 * inside one transaction with foreign keys deferred, and the cumulative tax fields are zeroed.
 * Last, in a separate transaction, each card's VERGIINDTUTAR is set from the old payrolls.
 */
#include "db/carryover.h"

#include "core/sqlerror.h"
#include "core/sqlliterals.h"
#include "core/tfsdm.h"
#include "db/datacopy.h"

#include <QHash>

namespace morvena::db {

namespace {

// List order is both copy order and progress order; each subject names the table in the "already
// defined" message.
const CarryOverTable kTables[] = {
    {"PSICIL", "Sicil Kartları"},
    {"FOTO", "Personel Fotoğraf Bilgileri"},
    {"PMESAI", "Mesai Kartları"},
    {"PPARAMETRE", "Parametre Kartları"},
    {"PDEPARTMAN", "Departman Kartları"},
    {"BORDROTIPI", "Bordro Tipleri"},
    {"CZAMANI", "Çalışma Zamanları"},
    {"EBBELGETURU", "Ebildirge Belge Türleri"},
    {"EBEGN", "Ebildirge Bilgileri"},
    {"EBICN", "Ebildirge İsten Çıkış Bilgileri"},
    {"EBKANUN", "Ebildirge Kanun Bilgileri"},
    {"EK2ICN", "EK2 İsten Çıkış Bilgileri"},
    {"ISKURICN", "İşkur İsten Çıkış Bilgileri"},
    {"PARAMEKLER", "Parametre Ek Bilgileri"},
    {"PARAMMESAI", "Parametre Mesai Bilgileri"},
    {"PEKLER", "Mesai Ek Bilgileri"},
    {"PGECMIS", "Personel Geçmiş Bilgileri"},
    {"PFIRMA", "Firma Bilgileri"},
    {"PSERVIS", "Servis Bilgileri"},
    {"PSHIFT", "Shift Bilgileri"},
    {"PTEHLIKESINIR", "Tehlike Sınır Bilgileri"},
    {"PUNVAN", "Ünvan Bilgileri"},
    {"PYAKINLAR", "Personel Yakınları Bilgileri"},
    {"SAYACLAR", "Sayaçlar"},
    {"SYARDIM", "Sosyal Yardım Bilgileri"},
    {"VIZITEGUN", "Çalışma Günleri"},
};

// How each table is copied: lines whose own number the new database gives,
// and companies that keep theirs so the cards still point at them.
CopyOptions optionsFor(const QString& table)
{
    CopyOptions o;
    // Most tables keep their identity values so keys pointing at them stay valid; the five line
    // tables below take fresh numbers from the target.
    o.copyIdentity = true;
    if (table == u"VIZITEGUN" || table == u"PARAMEKLER" || table == u"PARAMMESAI" || table == u"PGECMIS"
        || table == u"PYAKINLAR")
        o.copyIdentity = false;
    // These three PFIRMA columns are left out of the copy.
    if (table == u"PFIRMA")
        o.except = {QStringLiteral("TEHLIKEDURUMU"), QStringLiteral("NACEKODU"), QStringLiteral("UZAK")};
    return o;
}

void checkOld(Database& old)
{
    try {
        // A missing PSICIL makes the query fail and an empty one throws; either way the message
        // gains the same "company not defined" suffix.
        if (old.query(QStringLiteral("SELECT SICILID FROM PSICIL LIMIT 1")).isEmpty())
            throw UserError(QStringLiteral("Sicil kartı yok."));
    } catch (const UserError& e) {
        throw UserError(e.message() + QStringLiteral(" Girilen Şirket Tanımlı Değil.Kontrol Ediniz.."));
    }
}

// YIL * 100 + AY orders months across years: month 1 of a year scores 100 more than the same month
// a year earlier, which always beats month 12 of that year, so the subquery picks each employee's
// latest payroll month.
void computeCumulativeBases(Database& old, Database& current)
{
    // Per employee the payroll of the latest month, the largest of each value.
    const ResultSet r = old.query(QStringLiteral(
        "SELECT B.SICILID, MAX(B.KUMDEVIR), MAX(B.GVMATRAH1), MAX(B.GVMATRAH2) FROM PBORDRO B "
        "WHERE B.YIL * 100 + B.AY = (SELECT MAX(X.YIL * 100 + X.AY) FROM PBORDRO X WHERE X.SICILID = B.SICILID) "
        "GROUP BY B.SICILID"));
    for (int i = 0; i < r.rowCount(); ++i) {
        // The stored base is the sum of the three maxima, e.g. KUMDEVIR 1000, GVMATRAH1 2000 and
        // GVMATRAH2 500 give 3500.
        const double base = r.value(i, 1).toDouble() + r.value(i, 2).toDouble() + r.value(i, 3).toDouble();
        current.exec(QStringLiteral("UPDATE PSICIL SET VERGIINDTUTAR = ? WHERE SICILID = ?"), {base, r.value(i, 0)});
    }
}

// In its own transaction; a failure names what went wrong.
void writeCumulativeBases(Database& old, Database& current)
{
    try {
        Transaction tx(current);
        computeCumulativeBases(old, current);
        tx.commit();
    } catch (const UserError& e) {
        throw UserError(QStringLiteral("Kümülatif Vergi Matrahlarını oluşturmada Hata.Sebebi : ") + e.message());
    }
}

}  // namespace

std::span<const CarryOverTable> carryOverTables() { return kTables; }

void carryOverCompany(TFSDM& sdm, const ConnectionParams& oldParams,
                      const std::function<void(int, int, const QString&)>& progress)
{
    Database old;
    old.open(oldParams);
    checkOld(old);
    Database& current = sdm.DB();
    for (const CarryOverTable& t : kTables) {
        // A row in any listed table stops the carry-over before anything is written.
        if (!current.query(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(BracketName(QString::fromLatin1(t.table)))).isEmpty())
            throw UserError(QStringLiteral("Yeni Girilen Şirkette ") + QString::fromUtf8(t.subject)
                            + QStringLiteral(" Tanımlı.Kontrol Ediniz.."));
    }
    {
        Transaction tx(current);
        // Cards come before the departments and companies they point at.
        deferForeignKeys(current);
        const int total = int(std::size(kTables));
        int done = 0;
        for (const CarryOverTable& t : kTables) {
            const QString name = QString::fromLatin1(t.table);
            try {
                copyTableRows(old, current, name, optionsFor(name));
            } catch (const UserError& e) {
                throw UserError(QStringLiteral("Tablo Aktarılamadı.Tablo Adı : ") + name + u'\n' + e.message());
            }
            if (progress)
                progress(++done, total, name);
        }
        // Zeroed after all copies and inside the same transaction, so the copied cards start their
        // cumulative sums at 0 whatever the old values were.
        current.exec(QStringLiteral("UPDATE PSICIL SET KUMULATIFVM = 0, KUMULATIFVT = 0"));
        tx.commit();
    }
    // The tax bases come after the commit, so if they fail the copied tables stay in place and
    // carryOverCumulativeBases can repeat this step alone.
    writeCumulativeBases(old, current);
}

void carryOverCumulativeBases(TFSDM& sdm, const ConnectionParams& oldParams)
{
    Database old;
    old.open(oldParams);
    checkOld(old);
    Database& current = sdm.DB();
    // The cards must already be here, since the UPDATE only touches existing SICILID rows.
    if (current.query(QStringLiteral("SELECT 1 FROM PSICIL LIMIT 1")).isEmpty())
        throw UserError(QStringLiteral("Sicil Kartları Aktarılmamış.Önce Devir İşlemini Yapınız..."));
    writeCumulativeBases(old, current);
}

}  // namespace morvena::db
