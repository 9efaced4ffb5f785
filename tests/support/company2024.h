#pragma once

#include "core/database.h"
#include "core/tfsdm.h"
#include "db/reference.h"
#include "payroll/parameters.h"

namespace morvena::test {

// Company 1 with the 2024 parameters of the law for the payroll type NORMAL,
// the standard day kinds and additions (26 normal and 4 rest days a month)
// and a US dollar rate of 1 March 2024. Returns the parameter record's number.
inline int insertCompany2024(TFSDM& sdm, const QString& name)
{
    Database& db = sdm.DB();
    db::insertReferenceRows(sdm, QStringLiteral("PMESAI"));
    db::insertReferenceRows(sdm, QStringLiteral("PEKLER"));
    db.exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI) VALUES (1, ?)"), {name});
    db.exec(QStringLiteral(
        "INSERT INTO PPARAMETRE (FIRMAID, YIL, AY, AYBITIS, BORDROTIPI, CALGUNU, CALSAATI, AUBUYUK, SSKTABAN, SSKTAVAN, AGITUTAR, "
        "SSKISKAZA, SSKANALIK, SSKHASTALIK, SSKMALULYAS, ISSIZLIK, SSKISKAZAV, SSKANALIKV, SSKHASTALIKV, SSKMALULYASV, ISSIZLIKV, "
        "SGDP, SGDPV, DAMGAVERGISI, GVLIMIT1, GVLIMIT2, GVLIMIT3, GVLIMIT4, GVORAN1, GVORAN2, GVORAN3, GVORAN4, GVORAN5) VALUES "
        "(1, 2024, 1, 12, 'NORMAL', 30, 7.5, 20002.5, 20002.5, 150018.75, 20002.5, 0, 0, 5, 9, 1, 2, 0, 7.5, 11, 2, 7.5, 22.5, "
        "7.59, 110000, 230000, 870000, 3000000, 15, 20, 27, 35, 40)"));
    const int pid = db.scalar(QStringLiteral("SELECT MAX(PARAMETREID) FROM PPARAMETRE")).toInt();
    payroll::transferStandardDayKinds(db, pid);
    db.exec(QStringLiteral("UPDATE PARAMMESAI SET GUN = 26 WHERE MESAIID = (SELECT MOTOID FROM PMESAI WHERE MKODU = '01')"));
    db.exec(QStringLiteral("UPDATE PARAMMESAI SET GUN = 4 WHERE MESAIID = (SELECT MOTOID FROM PMESAI WHERE MKODU = '02')"));
    db.exec(QStringLiteral("UPDATE PARAMMESAI SET GUN = 0 WHERE GUN IS NULL"));
    db.exec(QStringLiteral("INSERT INTO DOVIZISL (TARIH, KODU, KUR1, KUR2, KUR3, KUR4) VALUES ('2024-03-01', 'USD', 31, 32, 31.5, 31.5)"));
    return pid;
}

}  // namespace morvena::test
