/*
 * Turns one calculation's report and differences into the plain text of the differences panel, and
 * a batch's changed payrolls into a summary. recalcText writes the header, then each field change
 * through recalcValueText and each line change through lineText. The callbacks in RecalcNames
 * supply captions and kind names when they are set; without them the raw column name or kind id is
 * printed.
 */
#include "payroll/ui/recalctext.h"

#include "core/fieldkind.h"

#include <QDateTime>
#include <QLocale>

namespace morvena {

namespace {

// Two decimals with Turkish separators, so 1234.5 prints as "1.234,50".
QString money(double v) { return QLocale(QLocale::Turkish, QLocale::Turkey).toString(v, 'f', 2); }

QString lineText(const payroll::LineChange& c, const RecalcNames& names)
{
    const QString kind = names.kindName ? names.kindName(c.dayLine, c.kindId) : QString();
    // A kind without a name prints its id, e.g. kind 7 shows as "7".
    const QString name = (kind.isEmpty() ? QString::number(c.kindId) : kind);
    // Day lines show days and hours; addition lines show amount and net amount, each under its own
    // table name.
    const QString first = c.dayLine ? QStringLiteral("Gün") : QStringLiteral("Tutar");
    const QString second = c.dayLine ? QStringLiteral("Saat") : QStringLiteral("Net Tutar");
    const QString table = c.dayLine ? QStringLiteral("Mesai") : QStringLiteral("Ek/Kesinti");
    switch (c.kind) {
    case payroll::LineChange::Added:
        return QStringLiteral("  + %1 %2: %3 %4, %5 %6").arg(table, name, first, money(c.after1), second, money(c.after2));
    case payroll::LineChange::Removed:
        return QStringLiteral("  - %1 %2: %3 %4, %5 %6").arg(table, name, first, money(c.before1), second, money(c.before2));
    case payroll::LineChange::Changed:
        break;
    }
    // Only a changed line reaches here, and it prints both values of each pair as old → new.
    return QStringLiteral("  * %1 %2: %3 %4 → %5, %6 %7 → %8")
        .arg(table, name, first, money(c.before1), money(c.after1), second, money(c.before2), money(c.after2));
}

}  // namespace

QString recalcValueText(const QVariant& v)
{
    // An invalid or null value prints the same "(boş)" marker, so an emptied field reads as
    // "(boş)" on one side of the arrow.
    if (!v.isValid() || v.isNull())
        return QStringLiteral("(boş)");
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return money(v.toDouble());
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        // A date-time loses its time of day; integers, strings and other types fall through to
        // toString.
        return v.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    default:
        break;
    }
    return v.toString();
}

QString recalcText(const payroll::RecalcReport& report, const payroll::RecalcDifferences& diff, const QString& who,
                   const RecalcNames& names)
{
    QStringList out;
    out << QStringLiteral("Bordro %1 : %2").arg(report.bordroId).arg(who);
    const payroll::ParamRecord& p = report.param;
    out << QStringLiteral("Parametre : %1 (Firma %2, Bordro Tipi %3, %4, %5-%6. Aylar)")
               .arg(p.parametreId)
               .arg(p.firmaId)
               .arg(p.bordroTipi)
               .arg(p.yil)
               .arg(p.ay)
               .arg(p.ayBitis);
    // The header lines are written even when nothing changed, so the panel still names the payroll
    // and its parameter record.
    if (diff.isEmpty()) {
        out << QStringLiteral("Hiçbir değer değişmedi.");
    } else {
        for (const payroll::FieldChange& f : diff.fields) {
            const QString caption = names.caption ? names.caption(f.column) : f.column;
            out << QStringLiteral("  %1 (%2) : %3 → %4").arg(caption, f.column, recalcValueText(f.before), recalcValueText(f.after));
        }
        for (const payroll::LineChange& c : diff.lines)
            out << lineText(c, names);
    }
    // The day check's message follows the changes, and it appears only when the report carries
    // one.
    if (!report.dayCheckMessage.isEmpty())
        out << report.dayCheckMessage;
    return out.join(u'\n');
}

QString recalcBatchText(int calculated, const QList<ChangedPayroll>& changed)
{
    QStringList out;
    out << QStringLiteral("%1 bordro hesaplandı, %2 bordroda değişiklik var.").arg(calculated).arg(changed.size());
    for (const ChangedPayroll& c : changed) {
        QString line = QStringLiteral("  ") + c.who + QStringLiteral(" : ") + c.fields.join(QStringLiteral(", "));
        // The comma appears only after field captions, so a payroll with only line changes reads
        // "who : 3 satır".
        if (c.lines > 0)
            line += (c.fields.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("%1 satır").arg(c.lines);
        out << line;
    }
    return out.join(u'\n');
}

}  // namespace morvena
