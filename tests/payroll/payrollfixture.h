#pragma once

#include "support/company2024.h"

namespace morvena::test {

// The 2024 company with a handful of cards:
//  1 '001' full month, 2 '002' joins on 15 March, 3 '003' left in February,
//  4 '004' joins in April, 5 '005' a payroll type without parameters,
//  6 '006' paid in US dollars, 7 '007' not active.
// Returns the parameter record's number.
inline int insertPayrollCompany(TFSDM& sdm)
{
    const int pid = insertCompany2024(sdm, QStringLiteral("ACME"));
    Database& db = sdm.DB();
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
    return pid;
}

// The payroll clerk "S" (wage right on) working in company 1, March 2024,
// on the company above; returns its parameter record's number.
inline int openPayrollMonth(TFSDM& sdm)
{
    sdm.DB().exec(QStringLiteral("INSERT INTO [USER] (KODU, ADI, YETKISI, YGRUBU, PERSONEL, UCRETY) VALUES ('S', 'S', 7, 0, 1, 1)"));
    Session& s = sdm.session();
    s.CurrentUserCode = QStringLiteral("S");
    s.CurrentUserLevel = 7;
    s.ActiveCompanyId = 1;
    s.ActiveYear = 2024;
    s.ActiveMonth = 3;
    return insertPayrollCompany(sdm);
}

}  // namespace morvena::test
