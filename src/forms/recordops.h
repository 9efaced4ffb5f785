#pragma once

#include <QString>
#include <QVariant>

namespace morvena {

class TDDSet;
class SqlError;

// "Çoğalt": inserts a new row into the dataset filled from the current row,
// leaving out "ID", any "…OTOID…", identity columns and a first field whose
// name holds "ID" (and, in the QAL mode, integer DURUM / MUHFC).
void cloneCurrentRow(TDDSet& ds, bool qalMode = false);

// The message of a failed delete: a row still referenced by another table
// names that table on both engines ("Silinen kayıtla ilişkili kayıtlar olduğu
// için kayıt silinemiyor! İlişkili tablo: " + table); any other error keeps
// its own text.
QString deleteErrorMessage(TDDSet& ds, const SqlError& error);

// The question before deleting n selected rows.
QString deleteQuestion(int rows);

}  // namespace morvena
