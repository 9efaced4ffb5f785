/*
 * Fills reference tables with their fixed rows. offerFixedDefinitions finds the table in kOffers,
 * does nothing when the table already has rows, and otherwise asks that table's question before
 * inserting. A table that is not in kOffers raises a UserError. createDeclarationParameters asks
 * once, then empties and refills the four declaration code tables in one transaction.
 */
#include "app/fixeddefinitions.h"

#include "core/database.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "db/reference.h"

namespace morvena {

namespace {

// Pairs a table with the confirmation question asked before its rows are created.
struct Offer {
    const char* table;
    const char* question;
};

const Offer kOffers[] = {
    {"BORDROTIPI", "Bordro Tipi için Sabit Bilgiler Oluşturulacaktır; Emin misiniz ? "},
    {"CZAMANI", "Çalışma Zamanları için Sabit Bilgiler Oluşturulacaktır; Emin misiniz ? "},
    {"PMESAI", "Mesai Tanımları İçin Sabit Bilgiler Oluşturulacaktır; Emin misiniz ? "},
    {"PEKLER", "Ek ve Kesinti Tanımları İçin Sabit Bilgiler Oluşturulacaktır; Emin misiniz ? "},
    {"ISKURICN", "İşkur İşten Ayrılış Nedenleri için Zorunlu Parametreler Oluşturulacaktır; Emin misiniz ? "},
    {"EK2ICN", "Ek2 İşten Ayrılış Nedenleri için Zorunlu Parametreler Oluşturulacaktır; Emin misiniz ? "},
    {"ISKURMESLEK", "İşkur Meslek Kodları Oluşturulacaktır; Emin misiniz ? "},
};

}  // namespace

bool offerFixedDefinitions(TFSDM& sdm, const QString& table)
{
    for (const Offer& o : kOffers) {
        // Only a table named in kOffers reaches the count query, so the table name concatenated
        // into the SQL is one of the seven above.
        if (table != QLatin1String(o.table))
            continue;
        // The table name comes from the list above, never from outside.
        if (sdm.SqlValue(QStringLiteral("SELECT COUNT(*) FROM ") + table) > 0)
            return false;
        if (!sdm.AskYesNo(QString::fromUtf8(o.question)))
            return false;
        // Returns true only after the rows are inserted; an existing row or a no answer gives
        // false.
        db::insertReferenceRows(sdm, table);
        return true;
    }
    // Reached only when no offer matches the table name.
    throw UserError(QStringLiteral("Sabit bilgisi olmayan tablo: ") + table);
}

bool createDeclarationParameters(TFSDM& sdm)
{
    if (!sdm.AskYesNo(QStringLiteral("E-Bildirge İçin Kanunen Kullanılması Zorunlu Parametreler Oluşturulacaktır; Emin misiniz ? ")))
        return false;
    Database& db = sdm.DB();
    Transaction t(db);
    // Each table is emptied before it is refilled, so running this twice leaves one set of fixed
    // rows, not two.
    for (const char* table : {"EBBELGETURU", "EBEGN", "EBICN", "EBKANUN"}) {
        db.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        db::insertReferenceRows(sdm, QLatin1String(table));
    }
    // All four tables are committed together after every delete and insert has run.
    t.commit();
    sdm.ShowInfo(QStringLiteral("Yeni parametreler oluşturulmuştur. \nBu değerleri parametreler menüsünden görebilirsiniz."));
    return true;
}

}  // namespace morvena
