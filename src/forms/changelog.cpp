/*
 * Turns a record's field values into LOG text and writes the row. buildPostLogEntry and
 * buildDeleteLogEntry fill a ChangeLogEntry, and insertLogRow stores it with the current time and
 * user. Values are compared and shown through logValueText, and names matched by isSecretName
 * appear as kRedacted.
 */
#include "forms/changelog.h"

#include "core/database.h"
#include "core/fieldkind.h"
#include "core/redaction.h"

#include <QDateTime>
#include <QLocale>

namespace morvena {

// A null or invalid value gives an empty string, so NULL and empty text compare as unchanged.
// Doubles use the shortest text that reads back to the same value, so 3.0 gives "3".
QString logValueText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return displayDateTimeText(v.toDateTime());
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QByteArray:
        return QStringLiteral("(BLOB)");
    default:
        return v.toString();
    }
}

namespace {

bool isSifresi(const QString& name) { return name.compare(QLatin1String("SIFRESI"), Qt::CaseInsensitive) == 0; }

QString shown(const LoggedField& f, const QVariant& v)
{
    return isSecretName(f.name) ? kRedacted : logValueText(v);
}

// "ADI" gives "ADI", nine spaces and a colon; names of 12 or more characters are kept whole.
QString padded(const QString& name) { return name.leftJustified(12, u' ') + u':'; }

}  // namespace

// When editing, returns false and leaves out untouched if no non-blob value's text changed.
// Changed fields add "name:old->new / " to change and "old\t--> new" to their line. Lines of 1000
// or more characters are dropped, and change is cut to 100 characters.
bool buildPostLogEntry(const std::vector<LoggedField>& fields, bool editing, ChangeLogEntry& out)
{
    if (editing) {
        bool changed = false;
        for (const LoggedField& f : fields)
            if (f.kind != FieldKind::Blob && logValueText(f.oldValue) != logValueText(f.newValue))
                changed = true;
        if (!changed)
            return false;
    }
    out.operation = editing ? QStringLiteral("YENILE") : QStringLiteral("EKLE");
    out.change = QStringLiteral("BP : ");
    out.content.clear();
    for (const LoggedField& f : fields) {
        // The clear password column never appears in a post entry.
        if (isSifresi(f.name) || f.kind == FieldKind::Blob)
            continue;
        QString line = padded(f.name);
        if (editing && logValueText(f.oldValue) != logValueText(f.newValue)) {
            out.change += f.name + u':' + shown(f, f.oldValue) + QStringLiteral("->") + shown(f, f.newValue)
                          + QStringLiteral(" / ");
            line += u' ' + shown(f, f.oldValue) + u'\t' + QStringLiteral("-->");
        }
        line += u' ' + shown(f, f.newValue);
        if (line.size() < 1000)
            out.content += line + u'\r';
    }
    out.change = out.change.left(100);
    return true;
}

ChangeLogEntry buildDeleteLogEntry(const std::vector<LoggedField>& fields)
{
    ChangeLogEntry e;
    e.operation = QStringLiteral("SIL");
    e.change = QStringLiteral("BD");
    for (const LoggedField& f : fields)
        e.content += padded(f.name) + u' ' + shown(f, f.newValue) + u'\r';
    return e;
}

// Values bind in column order; each is cut to its LOG width, and ICERIK1 is taken whole.
void insertLogRow(Database& db, const QString& userCode, const QString& table, const QString& recordNo,
                  const ChangeLogEntry& e)
{
    db.exec(QStringLiteral("INSERT INTO [LOG] (TARIH, SAAT, [USER], ISLEM, [TABLE], KAYITNO, DEGISIKLIK, ICERIK1) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {QDate::currentDate(), QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), userCode.left(15),
             e.operation.left(25), table.left(15), recordNo.left(25), e.change.left(100), e.content});
}

}  // namespace morvena
