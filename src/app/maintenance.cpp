/*
 * Service routines that change data directly. repairCounters resets the payroll and card counters
 * past the largest ids in use and gives payrolls without a company the highest company id.
 * refreshPayrollsFromCards runs the schema's refresh statements behind the system password.
 * createPerformanceForms copies template criteria into evaluation forms.
 */
#include "app/maintenance.h"

#include "core/database.h"
#include "core/login.h"
#include "core/tfsdm.h"
#include "db/schemasteps.h"

namespace morvena {

void repairCounters(TFSDM& sdm)
{
    Database& db = sdm.DB();
    Transaction t(db);
    auto restart = [&](const QString& counter, const QString& maxSql) {
        // The next number is 100 past the largest id. For example, a largest BORDROID of 250 gives
        // 350, and an empty table gives 100 through COALESCE.
        const int next = int(sdm.SqlValue(maxSql)) + 100;
        // Deleting before inserting leaves exactly one row per counter, whether none or several
        // existed.
        db.exec(QStringLiteral("DELETE FROM SAYACLAR WHERE [TABLENAME] = ?"), {counter});
        db.exec(QStringLiteral("INSERT INTO SAYACLAR ([TABLENAME], SIRANO) VALUES (?, ?)"), {counter, next});
    };
    restart(QStringLiteral("BORDRO"), QStringLiteral("SELECT COALESCE(MAX(BORDROID), 0) FROM PBORDRO"));
    restart(QStringLiteral("SICIL"), QStringLiteral("SELECT COALESCE(MAX(SICILID), 0) FROM PSICIL"));
    // 0 when PFIRMA is empty.
    const int lastCompany = int(sdm.SqlValue(QStringLiteral("SELECT COALESCE(MAX(FIRMAID), 0) FROM PFIRMA")));
    db.exec(QStringLiteral("UPDATE PBORDRO SET PFIRMAID = ? WHERE PFIRMAID IS NULL"), {lastCompany});
    t.commit();
}

bool refreshPayrollsFromCards(TFSDM& sdm)
{
    // Without the system password nothing runs.
    if (!AskSystemPassword(sdm))
        return false;
    Database& db = sdm.DB();
    Transaction t(db);
    for (const QString& sql : db::SchemaSteps::payrollCardRefreshStatements())
        db.exec(sql);
    t.commit();
    sdm.ShowInfo(QStringLiteral("Tamamlandı"));
    return true;
}

int createPerformanceForms(TFSDM& sdm)
{
    if (!sdm.AskYesNo(QStringLiteral("Hazırlanan Standart Şablonlara Göre Yönetici Ataması Yapılan Formlara Kriterler Aktarılacaktır;\n"
                                     "Lütfen Onaylayınız ...")))
        return -1;
    // NOT EXISTS skips pairs of form and criterion that are already present, so a second run adds
    // 0 rows. The returned count comes from exec.
    const int added = sdm.DB().exec(QStringLiteral(
        "INSERT INTO PDSICILDETAY (PYSID, PDKRITERID, APUAN, ACIKLAMA, SABIT) "
        "SELECT F.PYSID, D.PDKRITERID, D.APUAN, D.ACIKLAMA, D.SABIT FROM PDSICIL F "
        "INNER JOIN PSICIL C ON C.SICILID = F.SICILID "
        "INNER JOIN PDSTDSBL T ON T.POZISYONID = C.UNVANID "
        "INNER JOIN PDSBLDETAY D ON D.PDSABLONID = T.PDSABLONID "
        "WHERE NOT EXISTS (SELECT 1 FROM PDSICILDETAY X WHERE X.PYSID = F.PYSID AND X.PDKRITERID = D.PDKRITERID)"));
    sdm.ShowInfo(QString::number(added) + QStringLiteral(" Adet Kriter Eklenmiştir.."));
    return added;
}

}  // namespace morvena
