// Companies, departments, titles, branches, work places and active periods.
#include "db/schema.h"

namespace morvena::db {

void addCompanyTables(Schema& s)
{
    // PFIRMA is numbered by its FIRMAID identity and declares no separate key. Each texts() call
    // gives every listed column the same length; for example, ADRES1, ADRES2 and ADRES3 are all
    // 100 characters.
    s.add(QStringLiteral("PFIRMA"))
        .identity(QStringLiteral("FIRMAID"))
        .text(QStringLiteral("KISAADI"), 15)
        .text(QStringLiteral("UNVAN"), 150)
        .texts({QStringLiteral("YETKILI"), QStringLiteral("GM"), QStringLiteral("MM"), QStringLiteral("PM")}, 50)
        .texts({QStringLiteral("ADRES1"), QStringLiteral("ADRES2"), QStringLiteral("ADRES3")}, 100)
        .texts({QStringLiteral("PKODU"), QStringLiteral("ILCE"), QStringLiteral("IL")}, 15)
        .text(QStringLiteral("ILKODU"), 5)
        .texts({QStringLiteral("TEL1"), QStringLiteral("TEL2"), QStringLiteral("TEL3")}, 20)
        .text(QStringLiteral("FAX"), 50)
        .text(QStringLiteral("EMAIL"), 80)
        .text(QStringLiteral("WEB"), 50)
        .text(QStringLiteral("VD"), 30)
        .text(QStringLiteral("VDNO"), 20)
        // Paying bank (bank files)
        .texts({QStringLiteral("BANKASUBESI"), QStringLiteral("BANKAHESAP"), QStringLiteral("BANKAYETKILI")}, 50)
        .text(QStringLiteral("BANKATEL"), 20)
        // Registrations
        .text(QStringLiteral("TICSICILNO"), 30)
        .text(QStringLiteral("SSKSICILNO"), 25)
        .text(QStringLiteral("SSKCD"), 10)
        .text(QStringLiteral("SSKMUDURLUK"), 30)
        .text(QStringLiteral("BOLGECAL"), 30)
        .text(QStringLiteral("BOLGECALNO"), 20)
        .texts({QStringLiteral("MMADI"), QStringLiteral("MMSICILNO"), QStringLiteral("MMARACINO")}, 50)
        .datetime(QStringLiteral("KURULUS"))
        .text(QStringLiteral("KAPSAM"), 10)
        .text(QStringLiteral("CALISMAALANI"), 50)
        .text(QStringLiteral("ISKOLU"), 15)
        .smallint(QStringLiteral("TEHLIKESINIFI"))
        .text(QStringLiteral("TEHLIKEDURUMU"), 10)
        .smallint(QStringLiteral("CALISMAGUNU"))
        .flt(QStringLiteral("CALISMASAATI"))
        .text(QStringLiteral("NACEKODU"), 50)
        // Connection to the company's remote database (consolidation)
        .text(QStringLiteral("UZAK"), 255);

    // Departments are keyed by their five-character code, which is the only not-null column.
    // FIRMAID is a plain integer with no declared foreign key to PFIRMA.
    s.add(QStringLiteral("PDEPARTMAN"))
        .text(QStringLiteral("DEPKODU"), 5).notNull()
        .text(QStringLiteral("DEPADI"), 50)
        .text(QStringLiteral("DEPADIENG"), 50)
        .texts({QStringLiteral("DEPMUDURU"), QStringLiteral("DEPSEFI")}, 50)
        .text(QStringLiteral("MASRAFKODU"), 30)
        .texts({QStringLiteral("MUHKODUISCI"), QStringLiteral("MUHKODUISV"), QStringLiteral("MUHKODUISS"),
                QStringLiteral("CARIMUHKODU")},
               50)
        .integer(QStringLiteral("FIRMAID"))
        .key({QStringLiteral("DEPKODU")});

    // PUNVAN is kept in a builder variable because its month columns are added by loops before the
    // key is set.
    TableBuilder unvan = s.add(QStringLiteral("PUNVAN"));
    unvan.integer(QStringLiteral("UNVANID")).notNull()
        .text(QStringLiteral("UNVANKODU"), 15)
        .text(QStringLiteral("UNVANADI"), 50)
        .text(QStringLiteral("UNVANADIENG"), 100)
        .text(QStringLiteral("DEPTKODU"), 5);
    // Planned staff, budget and limits per month
    for (const char* prefix : {"P", "M", "MIN", "MAX"})
        for (int m = 1; m <= 12; ++m)
            unvan.flt(QString::fromLatin1(prefix) + QStringLiteral("%1").arg(m, 2, 10, QChar(u'0')));
    // The loops add 48 float columns, each a prefix followed by a two-digit month: P01 to P12, M01
    // to M12, MIN01 to MIN12 and MAX01 to MAX12. The key is declared only after all of them.
    unvan.key({QStringLiteral("UNVANID")});

    // PSUBE stores FIRMAID as 50-character text, not as an integer as PDEPARTMAN does. Its primary
    // key takes the explicit constraint name given here.
    s.add(QStringLiteral("PSUBE"))
        .integer(QStringLiteral("SUBEID")).notNull()
        .text(QStringLiteral("FIRMAID"), 50)
        .text(QStringLiteral("KODU"), 30)
        .text(QStringLiteral("ADI"), 50)
        .texts({QStringLiteral("TEL"), QStringLiteral("FAX"), QStringLiteral("GSM")}, 20)
        .text(QStringLiteral("YETKILI"), 50)
        .text(QStringLiteral("ADRES"), 100)
        .texts({QStringLiteral("IL"), QStringLiteral("ULKE")}, 30)
        .key({QStringLiteral("SUBEID")}, QStringLiteral("PK_PSICILSUBE"));

    // PYER and PYERALT are joined only by the shared YERID column; neither table declares a
    // foreign key to the other.
    s.add(QStringLiteral("PYER"))
        .integer(QStringLiteral("YERID")).notNull()
        .text(QStringLiteral("ADI"), 50)
        .key({QStringLiteral("YERID")});

    s.add(QStringLiteral("PYERALT"))
        .integer(QStringLiteral("ALTYERID")).notNull()
        .integer(QStringLiteral("YERID"))
        .text(QStringLiteral("ALTYERADI"), 30)
        .key({QStringLiteral("ALTYERID")});

    // A DONEM row is unique per year, company, user and month, in that key order, and all four
    // columns are not null. USERK is 15 characters wide.
    s.add(QStringLiteral("DONEM"))
        .smallint(QStringLiteral("DONEMAY")).notNull()
        .integer(QStringLiteral("DONEMYIL")).notNull()
        .integer(QStringLiteral("FIRMAID")).notNull()
        .text(QStringLiteral("USERK"), 15).notNull()
        .key({QStringLiteral("DONEMYIL"), QStringLiteral("FIRMAID"), QStringLiteral("USERK"), QStringLiteral("DONEMAY")});
}

}  // namespace morvena::db
