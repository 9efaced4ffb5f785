/*
 * Fills an empty company database with a small set of linked rows through plain INSERT statements,
 * so tests can run queries and schema steps against known data. The rows reference each other by
 * key: employees point at firm 1, at departments D1 or D2, and at title 1 and branch 1. Payrolls
 * 10 to 12 belong to employees 1 and 2, and their day lines and additions point back by BORDROID.
 * Every row carries a fixed key value, so the function is called once, on tables that hold none of
 * these keys yet.
 */
#pragma once

#include "core/database.h"

#include <QDate>

namespace morvena::test {

// A small company: two departments, a title, three employees (one without
// payrolls), payrolls of two months with day lines and additions, a
// parameter record, a training, punches and a shift plan.
inline void insertCompanyFixture(Database& db)
{
    // Firm 1 is the FIRMAID that every department, employee, parameter and period row below refers
    // to.
    db.exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI, UNVAN, SSKSICILNO, SSKCD, ADRES1, IL) "
                           "VALUES (1, 'ACME', 'Acme Turizm A.Ş.', '123456', '01', 'Liman Cad. 1', 'Antalya')"));
    // D3 has a NULL accounting code and no employee refers to it.
    db.exec(QStringLiteral("INSERT INTO PDEPARTMAN (DEPKODU, DEPADI, MUHKODUISCI, FIRMAID) VALUES ('D1', 'Mutfak', '335.01', 1), "
                           "('D2', 'Ön Büro', '335.02', 1), ('D3', 'Boş', NULL, 1)"));
    // Title 1 belongs to D1; employees 1 and 3 carry it, while employee 2 has NULL title and
    // branch.
    db.exec(QStringLiteral("INSERT INTO PUNVAN (UNVANID, UNVANKODU, UNVANADI, DEPTKODU) VALUES (1, 'ASC', 'Aşçı', 'D1')"));
    db.exec(QStringLiteral("INSERT INTO PSUBE (SUBEID, KODU, ADI) VALUES (1, 'MRK', 'Merkez')"));
    // Each tuple follows the column list in the loop below: key, number, names, firm, department,
    // title, branch, identity number, entry, exit, punch number, wage status, bank. Only the
    // second person has an exit date, and only the third has no bank.
    const char* const people[] = {
        "(1, '001', 'Ali', 'Yılmaz', 1, 'D1', 1, 1, '11111111111', '2020-01-15', NULL, 'P1', 'BRÜT', 'AKBANK')",
        "(2, '002', 'Ayşe', 'Kaya', 1, 'D2', NULL, NULL, '22222222222', '2021-06-01', '2024-02-10', 'P2', 'NET', 'GARANTI')",
        "(3, '003', 'Can', 'Öz', 1, 'D1', 1, 1, '33333333333', '2024-03-01', NULL, 'P3', 'BRÜT', NULL)",
    };
    // Each person is its own INSERT with the shared column list in front; fromUtf8 keeps the
    // Turkish letters in the literals intact.
    for (const char* p : people)
        db.exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, ADI, SOYADI, FIRMA, DEPT, UNVANID, SUBEID, TCKIMLIKNO, "
                               "ISEGIRIS, ISTENAYRILIS, PDKSNO, UCRETSTATUSU, BANKAKODU) VALUES ")
                + QString::fromUtf8(p));
    // One parameter row for firm 1 covers months AY 1 to AYBITIS 6 of 2024.
    db.exec(QStringLiteral("INSERT INTO PPARAMETRE (FIRMAID, YIL, AY, AYBITIS, BORDROTIPI, AUBUYUK, SSKTABAN) "
                           "VALUES (1, 2024, 1, 6, 'NORMAL', 20002.5, 20002.5)"));
    // Kind 2 is the only one with UIZN 1; payroll day lines of that kind are what the refresh step
    // counts as paid-leave days.
    db.exec(QStringLiteral("INSERT INTO PMESAI (MOTOID, MKODU, MADI, UIZN) VALUES (1, '01', 'NORMAL', 0), (2, '06', 'YILLIK İZİN', 1)"));
    // Addition 2 is the only one with a negative KATSAYI and SENDIKAAIDATI 1.
    db.exec(QStringLiteral("INSERT INTO PEKLER (EKOTOID, EKKODU, EKADI, KATSAYI, SENDIKAAIDATI) VALUES "
                           "(1, '05', 'İKRAMİYE', 1, 0), (2, '07', 'SENDİKA AİDATI', -1, 1), (3, '08', 'Sosyal Yardım', 1, 0)"));
    // Payrolls: Ali in January (minimum wage) and February, Ayşe in January.
    const char* const payrolls[] = {
        "(10, 1, 2024, 1, 1, 'Ali', 'Yılmaz', 'D1', 20002.5, 30, 2500, 17002.12, 300)",
        "(11, 1, 2024, 2, 1, 'Ali', 'Yılmaz', 'D1', 25000, 29, 3000, 21000, 0)",
        "(12, 2, 2024, 1, 1, 'Ayşe', 'Kaya', 'D2', 30000, 30, 4000, 24000, 500)",
    };
    // Payroll 11 is Ali's second month, with 29 insured days and no AGIT.
    for (const char* p : payrolls)
        db.exec(QStringLiteral("INSERT INTO PBORDRO (BORDROID, SICILID, YIL, AY, PFIRMAID, ADI, SOYADI, DEPT, AYLIKBRUT, "
                               "SSKESASGUN, GVTOPLAM, NETODENEN, AGIT) VALUES ")
                + QString::fromUtf8(p));
    // Payroll 10 has 28 days of kind 1 and 2 days of kind 2, so the refresh test expects UIGUN 2
    // for it and 0 for payroll 11, which has only kind 1 days.
    db.exec(QStringLiteral("INSERT INTO PBORDROMESAI (MESAIID, BORDROID, GUN, SAAT) VALUES (1, 10, 28, 0), (2, 10, 2, 0), "
                           "(1, 11, 29, 0), (1, 12, 30, 0)"));
    // Payroll 10 gets a positive and a negative addition, payroll 12 one, and payroll 11 none; the
    // negative one has equal gross and net amounts.
    db.exec(QStringLiteral("INSERT INTO PBORDROEKLER (EKID, BORDROID, TUTAR, NETTUTAR) VALUES (1, 10, 1000, 800), "
                           "(2, 10, -150, -150), (3, 12, 400, 300)"));
    // Two periods already exist; the refresh test expects both to survive.
    db.exec(QStringLiteral("INSERT INTO DONEM (DONEMAY, DONEMYIL, FIRMAID, USERK) VALUES (12, 2023, 1, 'A'), (1, 2024, 1, 'B')"));
    db.exec(QStringLiteral("INSERT INTO PEGITIM (EGITIMID, TARIH, KONU, YER) VALUES (1, '2024-05-02', 'Hijyen', 'Salon')"));
    // Training 1 is attended by employees 1 and 3 but not by employee 2.
    db.exec(QStringLiteral("INSERT INTO PEGITIMD (SICILID, EGITIMID) VALUES (1, 1), (3, 1)"));
    // Punches of Ali: one entry and two exits on one day, an exit at the entry minute.
    db.exec(QStringLiteral("INSERT INTO PSGIRIS (SICILID, TARIH, SAAT, TIP, PDKSNO) VALUES "
                           "(1, '2024-05-02', '1899-12-30 08:30:00', '0', 'P1'), (1, '2024-05-02', '1899-12-30 17:15:40', '1', 'P1'), "
                           "(1, '2024-05-02', '1899-12-30 12:00:00', '1', 'P1'), (1, '2024-05-02', '1899-12-30 08:30:00', '1', 'P1'), "
                           "(3, '2024-05-02', '1899-12-30 09:00:00', '0', 'P3')"));
    // All shift times share one base day, so only the clock part differs; GECE ends earlier on the
    // clock than it starts.
    db.exec(QStringLiteral("INSERT INTO PSHIFT (SHIFTID, SHIFTKODU, SAATB, SAATS) VALUES (1, 'S1', '1899-12-30 08:30:00', "
                           "'1899-12-30 17:00:00'), (2, 'GECE', '1899-12-30 22:00:00', '1899-12-30 06:00:00')"));
    // Ali's plan fills days 1, 2, 3 and 7 only; 'YOK' matches no PSHIFT code, and the other days
    // stay NULL.
    db.exec(QStringLiteral("INSERT INTO PCALISMA (SICILID, ILKGUN, GUN1, GUN2, GUN3, GUN7) VALUES (1, '2024-05-06', 'S1', 'S1', "
                           "'GECE', 'YOK')"));
}

}  // namespace morvena::test
