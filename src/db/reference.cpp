/*
 * Supplies the fixed starting rows of the code tables and writes them. insertReferenceRows picks
 * the rows by the upper-cased table name. Two tables take a short literal list into a column named
 * like the table. PMESAI and PEKLER take the day-kind and addition arrays defined here, with keys
 * drawn from the counter of the same name. The rest take refdata row lists through a small
 * name-to-column map. fillEmptyReferenceTables walks referenceTables() and fills only the tables
 * that count no rows.
 */
#include "db/reference.h"

#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "db/reference_data.h"

namespace morvena::db {

namespace {

// One PMESAI row; the members after kind go, in struct order, to KVERGI, KDVERGI, KSSK, KISS,
// KATSAYI and GUNLUK.
struct DayKind {
    const char* code;
    const char* name;
    const char* kind;  // null: no kind
    int tax, stamp, ssk, unemployment;
    double factor;
    int daily;
};

// Six day kinds; a null kind is written as NULL in MTURU, and every row gets UIZN 0 from the
// INSERT text itself rather than from this array.
const DayKind kDayKinds[] = {
    {"01", "NORMAL", "NORMAL", 1, 1, 1, 1, 1, 1},
    {"02", "HAFTA TATİLİ", "NORMAL", 1, 1, 1, 1, 1, 1},
    {"03", "RESMİ TATİL", nullptr, 1, 1, 1, 1, 1, 1},
    {"04", "ÇALIŞILAN RESMİ TATİL", nullptr, 1, 1, 1, 1, 2, 1},
    {"05", "FAZLA MESAI", nullptr, 1, 1, 1, 1, 1.5, 0},
    {"06", "ÜCRETLİ YILLIK İZİN", nullptr, 1, 1, 1, 1, 1, 1},
};

// One PEKLER row; tax, stamp, ssk and unemployment fill KVERGI, KDVERGI, KSSK and KISS, factor
// fills KATSAYI and group fills GRUP.
struct Addition {
    const char* code;
    const char* name;
    int tax, stamp, ssk, unemployment;
    double factor;
    const char* group;
};

// Six additions; the last has factor -1 and group "Kesinti", the other five have factor 1 and
// group "Ek".
const Addition kAdditions[] = {
    {"01", "YILLIK İZİN ÜCRETİ", 1, 1, 1, 1, 1, "Ek"},
    {"02", "KIDEM TAZMİNATI", 0, 1, 0, 0, 1, "Ek"},
    {"03", "İHBAR TAZMİNATI", 1, 1, 0, 0, 1, "Ek"},
    {"04", "PERFORMANS PRİMİ", 1, 1, 1, 1, 1, "Ek"},
    {"05", "İKRAMİYE", 1, 1, 1, 1, 1, "Ek"},
    {"06", "İCRA KESİNTİSİ", 0, 0, 0, 0, -1, "Kesinti"},
};

// A null pointer gives a null QVariant of QString type, so the column gets no value instead of an
// empty string.
QVariant text(const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(QMetaType(QMetaType::QString)); }

void insertCodes(Database& db, const QString& table, const QString& codeColumn, std::span<const refdata::CodeRow> rows)
{
    // Built once per table, with the values bound per row, e.g. "INSERT INTO EBKANUN (KANUN,
    // ACIKLAMA) VALUES (?, ?)".
    const QString sql = QStringLiteral("INSERT INTO %1 (%2, ACIKLAMA) VALUES (?, ?)").arg(table, codeColumn);
    for (const refdata::CodeRow& r : rows)
        db.exec(sql, {text(r.code), text(r.description)});
}

void insertSingleColumn(Database& db, const QString& table, std::initializer_list<const char*> values)
{
    // The single column is named like the table, so %1 fills both places: "INSERT INTO CZAMANI
    // (CZAMANI) VALUES (?)".
    const QString sql = QStringLiteral("INSERT INTO %1 (%1) VALUES (?)").arg(table);
    for (const char* v : values)
        db.exec(sql, {text(v)});
}

}  // namespace

QStringList referenceTables()
{
    return {QStringLiteral("BORDROTIPI"), QStringLiteral("CZAMANI"), QStringLiteral("PMESAI"), QStringLiteral("PEKLER"),
            QStringLiteral("ISKURICN"),   QStringLiteral("EK2ICN"),  QStringLiteral("ISKURMESLEK"),
            QStringLiteral("EBBELGETURU"), QStringLiteral("EBEGN"),  QStringLiteral("EBICN"),  QStringLiteral("EBKANUN")};
}

int insertReferenceRows(TFSDM& sdm, const QString& table)
{
    Database& db = sdm.DB();
    // Upper-casing makes the name match case-insensitive, and the upper-cased form is also the
    // name written into the SQL.
    const QString t = table.toUpper();
    // Every insert of this call goes into this one transaction; a throw before commit leaves it
    // uncommitted.
    Transaction tx(db);
    int count = 0;
    if (t == u"BORDROTIPI") {
        insertSingleColumn(db, t, {"NORMAL", "EMEKLI", "STAJYER", "YABANCI", "İŞYERİ HEKİMİ"});
        // The counts are written by hand to match the literal lists above, so changing a list
        // means changing its count.
        count = 5;
    } else if (t == u"CZAMANI") {
        insertSingleColumn(db, t, {"SÜRELİ", "SÜRESİZ"});
        count = 2;
    } else if (t == u"PMESAI") {
        for (const DayKind& k : kDayKinds) {
            // A fresh key is drawn from the PMESAI counter for each row, just before that row's
            // insert.
            db.exec(QStringLiteral("INSERT INTO PMESAI (MOTOID, MKODU, MADI, MTURU, KVERGI, KDVERGI, KSSK, KISS, KATSAYI, "
                                   "GUNLUK, UIZN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                    {sdm.NextNumber(QStringLiteral("PMESAI")), text(k.code), text(k.name), text(k.kind), k.tax, k.stamp,
                     k.ssk, k.unemployment, k.factor, k.daily});
            ++count;
        }
    } else if (t == u"PEKLER") {
        for (const Addition& a : kAdditions) {
            db.exec(QStringLiteral("INSERT INTO PEKLER (EKOTOID, EKKODU, EKADI, KVERGI, KDVERGI, KSSK, KISS, KATSAYI, GRUP, "
                                   "TUTAR, MAASORAN, BRUTMU, GUNLUK, IPTAL, IHBAR, NETTUTAR, BANKAKODU) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, NULL)"),
                    {sdm.NextNumber(QStringLiteral("PEKLER")), text(a.code), text(a.name), a.tax, a.stamp, a.ssk,
                     a.unemployment, a.factor, text(a.group)});
            ++count;
        }
    } else {
        struct Codes {
            const char* table;
            const char* column;
            std::span<const refdata::CodeRow> (*rows)();
        };
        // Table name, code column and the refdata function that gives the rows; a name found
        // neither above nor here throws.
        static const Codes codes[] = {
            {"ISKURICN", "ISKURKODU", refdata::iskurIcn},  {"EK2ICN", "EK2KODU", refdata::ek2Icn},
            {"ISKURMESLEK", "ISKURKODU", refdata::iskurMeslek}, {"EBBELGETURU", "BTURU", refdata::ebBelgeTuru},
            {"EBEGN", "EGNKODU", refdata::ebEgn},          {"EBICN", "ICNKODU", refdata::ebIcn},
            {"EBKANUN", "KANUN", refdata::ebKanun},
        };
        const Codes* found = nullptr;
        for (const Codes& c : codes)
            if (t == QLatin1String(c.table))
                found = &c;
        // An unknown name throws before any row is written, quoting the table name as the caller
        // gave it.
        if (!found)
            throw UserError(QStringLiteral("Sabit tanımı olmayan tablo: ") + table);
        const auto rows = found->rows();
        insertCodes(db, t, QString::fromLatin1(found->column), rows);
        // Here the count is the length of the span, so it follows the refdata lists without
        // further changes.
        count = int(rows.size());
    }
    tx.commit();
    return count;
}

QStringList fillEmptyReferenceTables(TFSDM& sdm)
{
    QStringList filled;
    for (const QString& t : referenceTables()) {
        // A table with any row at all is left untouched, even if it holds only part of the fixed
        // rows.
        if (sdm.DB().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt() > 0)
            continue;
        // Each table commits on its own, so a throw here stops the walk, while the tables filled
        // before it keep their rows.
        insertReferenceRows(sdm, t);
        filled << t;
    }
    return filled;
}

}  // namespace morvena::db
