#pragma once

#include "core/database.h"
#include "core/tfsdm.h"
#include "db/reference.h"
#include "payroll/parameters.h"

namespace morvena::test {

// A company with the 2024 parameters of the law and a handful of cards:
//  1 '001' full month, 2 '002' joins on 15 March, 3 '003' left in February,
//  4 '004' joins in April, 5 '005' a payroll type without parameters,
//  6 '006' paid in US dollars, 7 '007' not active.
// Returns the parameter record's number.
inline int insertPayrollCompany(TFSDM& sdm)
{
    Database& db = sdm.DB();
    db::insertReferenceRows(sdm, QStringLiteral("PMESAI"));
    db::insertReferenceRows(sdm, QStringLiteral("PEKLER"));
    db.exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI) VALUES (1, 'ACME')"));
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
    const char* const cards[] = {
        "(1, '001', 'Ali', 'Yılmaz', 'NORMAL', '2020-01-01', NULL, 20002.5, 'TL', 1)",
        "(2, '002', 'Ayşe', 'Kaya', 'NORMAL', '2024-03-15', NULL, 30000, 'TL', 1)",
        "(3, '003', 'Can', 'Öz', 'NORMAL', '2020-01-01', '2024-02-20', 25000, 'TL', 1)",
        "(4, '004', 'Deniz', 'Ak', 'NORMAL', '2024-04-01', NULL, 25000, 'TL', 1)",
        "(5, '005', 'Efe', 'Er', 'STAJYER', '2020-01-01', NULL, 10000, 'TL', 1)",
        "(6, '006', 'Fatma', 'Su', 'NORMAL', '2020-01-01', NULL, 1000, 'USD', 1)",
        "(7, '007', 'Gül', 'Ay', 'NORMAL', '2020-01-01', NULL, 25000, 'TL', 0)",
    };
    for (const char* c : cards)
        db.exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, ADI, SOYADI, BORDROTIPI, ISEGIRIS, ISTENAYRILIS, UCRET, "
                               "UCRETDVZ, AKTIF) VALUES ")
                + QString::fromUtf8(c));
    db.exec(QStringLiteral("UPDATE PSICIL SET FIRMA = 1, UCRETTIPI = 'BRUT', UCRETSTATUSU = 'AY', SIGORTASTATUSU = 'NORMAL', "
                           "AGHESAPLA = 1"));
    db.exec(QStringLiteral("INSERT INTO DOVIZISL (TARIH, KODU, KUR1, KUR2, KUR3, KUR4) VALUES ('2024-03-01', 'USD', 31, 32, 31.5, 31.5)"));
    return pid;
}

}  // namespace morvena::test
