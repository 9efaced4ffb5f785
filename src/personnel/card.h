#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace morvena {

class Database;
class TFSDM;

// The settings the personnel card works by, read once when it opens.
struct CardRules {
    bool declarationCodesRequired = true;  // "Zorunlu Alanlar Ebildirge"
    bool identityRequired = true;          // "Sicilde TC Kimlik No Zorunlu Olsun"
    bool uniqueRegistryNo = false;         // "Vorsal SicilNo Kontrol"
    bool blacklist = true;                 // "Kara Liste Bilgisini Aktar"
    bool exitCodesRequired = false;        // "Isten Cikis Bilgileri Zorunlu"
    bool numberWithDepartment = true;      // "Sicil Noya Dept Kodu Ekle"
    bool numberWithPosition = true;        // "Sicil Noya Unvan Kodu Ekle"

    static CardRules read(TFSDM& sdm);
};

// A card as its save reads it, taken from the row being saved.
struct CardEntry {
    QVariant sicilId, firma, unvanId, calisiyor, ucret, yasOran, ozurluOran;
    QString sicilNo, adi, soyadi, cinsiyeti, dept, gorevi, ucretStatusu, ucretTipi, bordroTipi, sigortaStatusu, tcKimlikNo,
        ebKanun, ebBelgeTuru, ebIcn, ek2Icn, iskurIcn, karaListe, dogumYeri, tel1, cep, adres1, adres2, sskNo;
    QDate iseGiris, istenAyrilis;
    bool yasHesaplansin = false, ozurluHesaplansin = false;

    static CardEntry of(const std::function<QVariant(const QString& field)>& value);
};

// Step 1 of the save: the values an empty field takes (field, value).
QList<QPair<QString, QVariant>> cardSaveDefaults(const CardEntry& c);
// Steps 2 to 7, in order: the first reason the card cannot be saved, empty
// when it can. The law and the document type count by their description,
// so a code missing from its table is missing.
QString checkCard(Database& db, const CardEntry& c, const CardRules& rules);
// Step 9: the exit codes once an exit date is set.
QString checkExitCodes(const CardEntry& c, const CardRules& rules);
// While posting: no exit date keeps the employee working; "not working"
// needs one. The message, or empty; `calisiyor` is what to store.
QString checkWorking(const CardEntry& c, QVariant& calisiyor);

// The blacklist: a row of the same name and surname, letters compared as
// Turkish upper case.
bool blacklistHas(Database& db, const QString& adi, const QString& soyadi);
// A row for the card (its reason cut to 255 characters; no exit date is NULL).
void addToBlacklist(Database& db, const CardEntry& c);

// After a save with an exit date: the period is archived once. True when a
// row was written.
bool archiveEmploymentPeriod(Database& db, const QVariant& sicilId);

// "Bul": the next registry number of a company and position. Throws
// UserError ("Firma Seçiniz", "Pozisyonu Seçiniz").
QString nextRegistryNumber(TFSDM& sdm, const QVariant& company, const QVariant& positionId);
// The number after the largest of `existing` under `prefix`: the largest
// value of the digits after the prefix plus one, padded to four digits;
// a number with anything but digits there does not count; none: "1000".
QString nextNumberAfter(const QString& prefix, const QStringList& existing);

}  // namespace morvena
