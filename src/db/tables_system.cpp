// System tables: users, rights, configuration, log, counters, languages, currencies.
#include "db/schema.h"

namespace morvena::db {

void addSystemTables(Schema& s)
{
    s.add(QStringLiteral("USER"))
        .text(QStringLiteral("KODU"), 15).notNull()
        .identity(QStringLiteral("USERID"))
        .text(QStringLiteral("ADI"), 30)
        .text(QStringLiteral("GOREVI"), 15)
        .text(QStringLiteral("DEPT"), 15)
        .text(QStringLiteral("SIFRESI"), 15)
        .smallint(QStringLiteral("YETKISI"))
        .text(QStringLiteral("DIL"), 15)
        .text(QStringLiteral("GRUBU"), 15)
        .bit(QStringLiteral("YGRUBU"))
        .text(QStringLiteral("SKODU"), 10)
        .integer(QStringLiteral("SUBEID"))
        .integer(QStringLiteral("IKPY"))
        .integer(QStringLiteral("UCRETY"))
        .text(QStringLiteral("FIRMA"), 255)
        .smallints({QStringLiteral("PERSONEL"), QStringLiteral("MUHASEBE"), QStringLiteral("ONBURO"), QStringLiteral("QAL")})
        .integer(QStringLiteral("DEPOID"))
        .key({QStringLiteral("KODU")}, QStringLiteral("PK_USER"));

    s.add(QStringLiteral("CONFIG"))
        .identity(QStringLiteral("CONFIGID"))
        .text(QStringLiteral("PROGNAME"), 50)
        .text(QStringLiteral("SECTIONSTR"), 200)
        .text(QStringLiteral("KEYNAME"), 200)
        .text(QStringLiteral("VALUESTR"), 200)
        .index(QStringLiteral("IX_CONFIG_KEY"), {QStringLiteral("PROGNAME"), QStringLiteral("SECTIONSTR"), QStringLiteral("KEYNAME")});

    s.add(QStringLiteral("LOG"))
        .identity(QStringLiteral("LOGID"))
        .datetime(QStringLiteral("TARIH"))
        .text(QStringLiteral("SAAT"), 11)
        .text(QStringLiteral("USER"), 15)
        .text(QStringLiteral("ISLEM"), 25)
        .text(QStringLiteral("TABLE"), 15)
        .memo(QStringLiteral("ICERIK1"))
        .text(QStringLiteral("KAYITNO"), 25)
        .text(QStringLiteral("DEGISIKLIK"), 100);

    // One row per counter; the key makes concurrent first draws safe.
    s.add(QStringLiteral("SAYACLAR"))
        .text(QStringLiteral("TABLENAME"), 100).notNull()
        .integer(QStringLiteral("SIRANO"))
        .key({QStringLiteral("TABLENAME")});

    s.add(QStringLiteral("LANG"))
        .text(QStringLiteral("LANG"), 15)
        .memo(QStringLiteral("SENTENCE"))
        .memo(QStringLiteral("TRANSLATION"));

    s.add(QStringLiteral("DOVIZ"))
        .text(QStringLiteral("KODU"), 5).notNull()
        .text(QStringLiteral("ADI"), 25)
        .text(QStringLiteral("TCMBKODU"), 5)
        .key({QStringLiteral("KODU")});
}

}  // namespace morvena::db
