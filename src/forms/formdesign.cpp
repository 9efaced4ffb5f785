/*
 * Reads, creates and updates a list form's design row in FORMLAR, one row per form name, always
 * with bound parameters. readFormDesign queries by name; when nothing is found it inserts a row
 * built from the form's own defaults, queries again, and maps the row through fromRow, or falls
 * back to fromDefaults when the row still cannot be read. Labels and required fields live in the
 * row as delimited text, "Name=Text;" and "F1,F2,", with parse and format helpers on each side.
 * saveLabel edits one label by reading, changing and writing the whole string inside one
 * transaction. gridLayoutPath only builds a file path and makes its folder; it touches no table.
 */
#include "forms/formdesign.h"

#include "core/installdir.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"

#include <QDir>
#include <QRegularExpression>

namespace morvena {

namespace {

// The column list here must match the names fromRow reads; readFormDesign runs this query twice,
// before and after the insert.
const QString kSelect = QStringLiteral(
    "SELECT FORMADI, CAPTION, WSTATE, MAXKAYIT, LBASLIK, KBASLIK, DBASLIK, WIDTH, HEIGHT, LGIRIS, DGIRIS, TARIHALANI, TABALAN, "
    "TABGENISLIK, TABSQL, TABS, ETIKETLER, ZORUNLUALAN FROM FORMLAR WHERE FORMADI = ?");

// The session's ListRowLimit text is trimmed and parsed; anything that is not a positive integer
// gives 1000, so " 500 " gives 500 while "0", "-5" or "abc" give 1000.
int systemMaxRows(TFSDM& sdm)
{
    bool ok = false;
    const int n = sdm.session().ListRowLimit.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 1000;
}

FormDesign fromRow(const ResultSet& r)
{
    // Only row 0 is read, the first row the query by FORMADI returns.
    auto text = [&r](const char* c) { return r.value(0, QString::fromLatin1(c)).toString(); };
    auto number = [&r](const char* c) { return r.value(0, QString::fromLatin1(c)).toInt(); };
    FormDesign d;
    d.formName = text("FORMADI");
    d.caption = text("CAPTION");
    // Only a stored 2 means maximised, matching the insert, which writes 2 or 0.
    d.maximised = number("WSTATE") == 2;
    d.maxRows = number("MAXKAYIT");
    d.listTitle = text("LBASLIK");
    d.recordTitle = text("KBASLIK");
    d.detailTitle = text("DBASLIK");
    d.width = number("WIDTH");
    d.height = number("HEIGHT");
    d.listEditing = number("LGIRIS") == 1;
    d.detailEditing = number("DGIRIS") == 1;
    d.dateColumn = text("TARIHALANI").trimmed();
    d.tabColumn = text("TABALAN").trimmed();
    d.tabWidth = number("TABGENISLIK");
    d.tabSql = text("TABSQL").trimmed();
    // Splitting on runs of CR and LF with empty parts skipped drops blank lines: "A\r\n\r\nB"
    // gives ["A", "B"]. Lines are not trimmed.
    for (const QString& line : text("TABS").split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
        d.tabs << line;
    d.labels = parseLabels(text("ETIKETLER"));
    // The trailing comma that saveRequiredFields writes leaves an empty part, which is skipped;
    // blank entries are dropped and names trimmed, so "F1, ,F2," gives ["F1", "F2"].
    for (const QString& f : text("ZORUNLUALAN").split(u',', Qt::SkipEmptyParts))
        if (!f.trimmed().isEmpty())
            d.requiredFields << f.trimmed();
    return d;
}

// Used only when the row cannot be read even after the insert. Tabs, labels and required fields
// stay empty, and all three titles take the caption.
FormDesign fromDefaults(TFSDM& sdm, const FormDefaults& f)
{
    FormDesign d;
    d.formName = f.formName;
    d.caption = f.caption;
    d.maximised = f.maximised;
    d.maxRows = systemMaxRows(sdm);
    d.listTitle = d.recordTitle = d.detailTitle = f.caption;
    d.width = f.width;
    d.height = f.height;
    d.listEditing = f.listEditing;
    d.detailEditing = f.detailEditing;
    d.dateColumn = f.dateBarCaption;
    return d;
}

}  // namespace

FormDesign readFormDesign(TFSDM& sdm, const FormDefaults& defaults)
{
    Database& db = sdm.DB();
    ResultSet r = db.query(kSelect, {defaults.formName});
    if (r.isEmpty()) {
        // Texts are cut with left() before binding: caption 50, table name 50, filter 150, columns
        // 100, order 15, date bar caption 15 characters. ETABLENAME, EFILTER, ECOLUMNS and EORDER
        // are written here but not read back by fromRow.
        try {
            db.exec(QStringLiteral("INSERT INTO FORMLAR (FORMADI, CAPTION, WSTATE, MAXKAYIT, LBASLIK, KBASLIK, DBASLIK, LGIRIS, DGIRIS, "
                                   "ETABLENAME, EFILTER, ECOLUMNS, EORDER, WIDTH, HEIGHT, TARIHALANI) VALUES "
                                   "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {defaults.formName, defaults.caption.left(50), defaults.maximised ? 2 : 0, systemMaxRows(sdm),
                     defaults.caption.left(50), defaults.caption.left(50), defaults.caption.left(50), defaults.listEditing ? 1 : 0,
                     defaults.detailEditing ? 1 : 0, defaults.tableName.left(50), defaults.filter.left(150),
                     defaults.columns.left(100), defaults.order.left(15), defaults.width, defaults.height,
                     defaults.dateBarCaption.left(15)});
        } catch (const SqlError& e) {
            // Another workstation may have made it a moment ago; read again either way.
            sdm.ShowStatus(e.message());
        }
        r = db.query(kSelect, {defaults.formName});
        // Still no row: the caller gets the defaults in memory and no error is raised.
        if (r.isEmpty())
            return fromDefaults(sdm, defaults);
    }
    return fromRow(r);
}

// Each ";" part is split at its first "=", so a value may itself hold "=": "K=a=b" gives K ->
// "a=b". Parts with no "=" or starting with "=" are skipped, the key is trimmed, and a repeated
// key keeps its last value.
QMap<QString, QString> parseLabels(const QString& stored)
{
    QMap<QString, QString> labels;
    for (const QString& pair : stored.split(u';', Qt::SkipEmptyParts)) {
        const int eq = pair.indexOf(u'=');
        if (eq > 0)
            labels.insert(pair.left(eq).trimmed(), pair.mid(eq + 1));
    }
    return labels;
}

// QMap iterates in ascending key order, so labels are written sorted by component name, each pair
// ending in ";".
QString formatLabels(const QMap<QString, QString>& labels)
{
    QString out;
    for (auto it = labels.constBegin(); it != labels.constEnd(); ++it)
        out += it.key() + u'=' + it.value() + u';';
    return out;
}

// Read, change and write run inside one Transaction that is committed only at the end, so a thrown
// UserError or SqlError leaves the row as it was.
void saveLabel(TFSDM& sdm, const QString& formName, const QString& component, const QString& text)
{
    Database& db = sdm.DB();
    Transaction t(db);
    QMap<QString, QString> labels =
        parseLabels(db.scalar(QStringLiteral("SELECT ETIKETLER FROM FORMLAR WHERE FORMADI = ?"), {formName}).toString());
    // A ";" or "=" in the text would break the stored pairs.
    QString clean = text;
    clean.remove(u';');
    labels.insert(component, clean);
    const QString stored = formatLabels(labels);
    // The 255 limit counts the whole stored string, all labels of the form together.
    if (stored.size() > 255)
        throw UserError(QStringLiteral("Etiket bilgileri 255 karakteri aşıyor; etiket kaydedilemedi."));
    db.exec(QStringLiteral("UPDATE FORMLAR SET ETIKETLER = ? WHERE FORMADI = ?"), {stored, formName});
    t.commit();
}

// Each field is followed by a comma, so ["A", "B"] is stored as "A,B," (4 characters, commas
// counted toward the 100 limit); an empty list stores an empty string. No transaction is used.
void saveRequiredFields(TFSDM& sdm, const QString& formName, const QStringList& fields)
{
    QString stored;
    for (const QString& f : fields)
        stored += f + u',';
    if (stored.size() > 100)
        throw UserError(QStringLiteral("Zorunlu alan listesi 100 karakteri aşıyor; kaydedilemedi."));
    sdm.DB().exec(QStringLiteral("UPDATE FORMLAR SET ZORUNLUALAN = ? WHERE FORMADI = ?"), {stored, formName});
}

// FORMDETAY rows go before the FORMLAR row, both in one transaction, so either both deletes happen
// or the commit is never reached.
void deleteFormDesign(TFSDM& sdm, const QString& formName)
{
    Database& db = sdm.DB();
    Transaction t(db);
    db.exec(QStringLiteral("DELETE FROM FORMDETAY WHERE FORMADI = ?"), {formName});
    db.exec(QStringLiteral("DELETE FROM FORMLAR WHERE FORMADI = ?"), {formName});
    t.commit();
}

// Only a config value of exactly "1" (the default when unset) makes layouts per user; an empty
// user code falls back to the shared Tnm folder. The folder is created before returning so the
// caller can write the file at once.
QString gridLayoutPath(TFSDM& sdm, const QString& formName)
{
    const bool perUser =
        sdm.ReadConfig(QStringLiteral("Formlar"), QStringLiteral("Kolon Dizaynlari Kullaniciya Gore Degissin"), QStringLiteral("1")) == u"1";
    QString folder = QStringLiteral("Tnm");
    if (perUser && !sdm.session().CurrentUserCode.isEmpty())
        folder += u'/' + SafeFileName(sdm.session().CurrentUserCode);
    QDir().mkpath(sdm.installDir().path(folder));
    return sdm.installDir().path(folder + u'/' + SafeFileName(formName) + QStringLiteral("2.tnm"));
}

}  // namespace morvena
