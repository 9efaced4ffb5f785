#pragma once

#include "core/fieldkind.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace morvena {

class Database;

// One field as the change log sees it.
struct LoggedField {
    QString name;
    FieldKind kind = FieldKind::Unknown;
    QVariant oldValue;  // edit state only
    QVariant newValue;
};

struct ChangeLogEntry {
    QString operation;  // "EKLE", "YENILE", "SIL"
    QString change;     // DEGISIKLIK
    QString content;    // ICERIK1
};

// Text of a value in the log: null as empty, dates as dd.MM.yyyy[ HH:mm:ss].
QString logValueText(const QVariant& v);

// The entry of a post; editing is true in edit state. Returns false (nothing
// to log) when an edit changed no field. Secret columns read "***".
bool buildPostLogEntry(const std::vector<LoggedField>& fields, bool editing, ChangeLogEntry& out);
ChangeLogEntry buildDeleteLogEntry(const std::vector<LoggedField>& fields);

// Inserts the LOG row with bound values (date, time, the 15/25/15/25 cuts).
void insertLogRow(Database& db, const QString& userCode, const QString& table, const QString& recordNo,
                  const ChangeLogEntry& e);

}  // namespace morvena
