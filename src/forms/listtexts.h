#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace morvena {

// "Toplam : n Kayıt", or the first-rows hint when the row limit was reached.
QString countLine(int rows, int top, bool english = false);
// "row / count"; while inserting both are count + 1.
QString recordPosition(int row, int count, bool inserting);
// A title with ":NAME" placeholders (colon to the next blank or the end)
// replaced by the field values; an unknown name is dropped.
QString fillTitle(const QString& title, const std::function<std::optional<QString>(const QString& field)>& value);
// The balance line of a detail list from the sums of BORC and ALACAK.
QString balanceLine(bool hasDebit, double debit, bool hasCredit, double credit);

}  // namespace morvena
