// The monthly premium declaration and the code lists of declarations.
#include "db/schema.h"

namespace morvena::db {

void addDeclarationTables(Schema& s)
{
    // EBILDIRGE is the declaration header, keyed by EBID. Its month and year are both
    // four-character text, and cols() turns the listed names into the column list that texts()
    // takes.
    s.add(QStringLiteral("EBILDIRGE"))
        .integer(QStringLiteral("EBID")).notNull()
        .text(QStringLiteral("ISYERISICIL"), 21)
        .text(QStringLiteral("ISYERIARACINO"), 3)
        .text(QStringLiteral("KONTROLNO"), 5)
        .texts(cols({"ISYERIUNVAN", "ISYERIADRES", "ISYERIVERGINO"}), 50)
        .texts(cols({"DONEMAY", "DONEMYIL"}), 4)
        .integer(QStringLiteral("PFIRMAID"))
        .key({QStringLiteral("EBID")});

    // EBLISTE rows are numbered by their own identity and point to a header through EBID, which
    // has an index but no foreign key. The key to PSICIL is created only after every table exists,
    // so PSICIL may be added later in the layout. Here DONEMAY is two characters, against four in
    // the header.
    s.add(QStringLiteral("EBLISTE"))
        .identity(QStringLiteral("EBLISTEID"))
        .integer(QStringLiteral("EBID"))
        .text(QStringLiteral("DONEMAY"), 2)
        .text(QStringLiteral("DONEMYIL"), 4)
        .text(QStringLiteral("BELGEMAHIYET"), 1)
        .integer(QStringLiteral("SIRA"))
        .text(QStringLiteral("SIGORTALISICIL"), 13)
        .text(QStringLiteral("TCKNO"), 11)
        .texts(cols({"AD", "SOYAD", "ILKSOYAD"}), 18)
        .flt(QStringLiteral("UIPEK"))
        .texts(cols({"EKSIKGUNNEDENI", "ISTENCIKISNEDENI", "BELGETURU"}), 2)
        .text(QStringLiteral("KANUN"), 5)
        .texts(cols({"GIRISGUN", "CIKISGUN"}), 4)
        .flt(QStringLiteral("PEK"))
        .integer(QStringLiteral("SICILID"))
        .floats(cols({"GUN", "UCRETLIIZINGUN"}))
        .integer(QStringLiteral("EGSAYI"))
        .floats(cols({"MKAZANC", "EKKAZANC"}))
        .index(QStringLiteral("IX_EBLISTE_EBID"), cols({"EBID"}))
        .foreignKey(QStringLiteral("FK_EBLISTE_PSICIL"), {QStringLiteral("SICILID")}, QStringLiteral("PSICIL"),
                    {QStringLiteral("SICILID")});

    // ISKURMESLEK is the only code list with an identity. The six lists after it have neither an
    // identity nor a key, so the database does not refuse duplicate codes.
    s.add(QStringLiteral("ISKURMESLEK"))
        .identity(QStringLiteral("MESLEKID"))
        .text(QStringLiteral("ISKURKODU"), 10)
        .text(QStringLiteral("ACIKLAMA"), 255);
    // Each list pairs one code column with a description, and the code widths range from 2 to 15
    // characters.
    s.add(QStringLiteral("ISKURICN")).text(QStringLiteral("ISKURKODU"), 5).text(QStringLiteral("ACIKLAMA"), 100);
    s.add(QStringLiteral("EK2ICN")).text(QStringLiteral("EK2KODU"), 15).text(QStringLiteral("ACIKLAMA"), 100);
    s.add(QStringLiteral("EBBELGETURU")).text(QStringLiteral("BTURU"), 2).text(QStringLiteral("ACIKLAMA"), 100);
    s.add(QStringLiteral("EBEGN")).text(QStringLiteral("EGNKODU"), 2).text(QStringLiteral("ACIKLAMA"), 100);
    s.add(QStringLiteral("EBICN")).text(QStringLiteral("ICNKODU"), 2).text(QStringLiteral("ACIKLAMA"), 150);
    s.add(QStringLiteral("EBKANUN")).text(QStringLiteral("KANUN"), 5).text(QStringLiteral("ACIKLAMA"), 100);
}

}  // namespace morvena::db
