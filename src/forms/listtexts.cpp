/*
 * Builds the status and title texts of list forms: the row count line, the record position, titles
 * with field placeholders, and the debit/credit balance line. Counts and amounts go through the
 * Turkish locale, so 1234567 shows as "1.234.567", and amounts keep two decimals after a comma.
 */
#include "forms/listtexts.h"

#include <QLocale>

namespace morvena {

namespace {

QString thousands(qlonglong n) { return QLocale(QLocale::Turkish).toString(n); }

QString amount(double v)
{
    return QLocale(QLocale::Turkish).toString(v, 'f', 2);
}

}  // namespace

QString countLine(int rows, int top, bool english)
{
    // A nonzero count equal to the row limit means the read was cut at the limit, so the hint
    // replaces the total.
    if (rows != 0 && rows == top)
        return QStringLiteral("İlk ") + QString::number(top) + QStringLiteral(" Kayıt ... Hepsi İçin % İle Filitreleyiniz... ");
    return english ? QStringLiteral("Total : ") + thousands(rows) + QStringLiteral(" Records")
                   : QStringLiteral("Toplam : ") + thousands(rows) + QStringLiteral(" Kayıt");
}

QString recordPosition(int row, int count, bool inserting)
{
    // The new row is numbered one past the count: a count of 10 gives "11 / 11".
    if (inserting)
        return QStringLiteral("%1 / %1").arg(count + 1);
    return QStringLiteral("%1 / %2").arg(row).arg(count);
}

QString fillTitle(const QString& title, const std::function<std::optional<QString>(const QString& field)>& value)
{
    QString out;
    int i = 0;
    while (i < title.size()) {
        if (title.at(i) != u':') {
            out += title.at(i++);
            continue;
        }
        // The name runs from the colon to the next blank. Since i moves onto that blank, the blank
        // itself is copied on the next pass. For example, "Fiş :NO tarihi" gives the name "NO" and
        // keeps " tarihi".
        int end = title.indexOf(u' ', i + 1);
        if (end < 0)
            end = int(title.size());
        const QString name = title.mid(i + 1, end - i - 1);
        if (const std::optional<QString> v = value(name))
            out += *v;
        i = end;
    }
    return out;
}

QString balanceLine(bool hasDebit, double debit, bool hasCredit, double credit)
{
    if (hasDebit && hasCredit)
        return QStringLiteral("Borç :") + amount(debit) + QStringLiteral("  Alacak :") + amount(credit) + QStringLiteral("  Bakiye :")
               + amount(debit - credit);
    if (hasDebit)
        return QStringLiteral("Bakiye : ") + amount(debit);
    // A credit sum alone gives no line.
    return {};
}

}  // namespace morvena
