// Whether a payroll's day lines add up to the days its employee was employed.
#include "payroll/daycheck.h"

#include "core/database.h"
#include "core/fieldkind.h"
#include "payroll/daycount.h"

#include <QDateTime>
#include <cmath>

namespace morvena::payroll {

namespace {

// A null stored value becomes an invalid QDate, which inPeriod treats as lying in no month.
QDate dateOf(const QVariant& v)
{
    const QVariant d = valueFromDb(v, FieldKind::DateTime);
    return d.isNull() ? QDate() : d.toDateTime().date();
}

enum class Wording { Payroll, Timesheet };

// A payroll id with no row returns empty, so it passes. Only the Payroll wording checks that the
// missing-day count and its reason are given together.
QString checkDays(Database& db, int bordroId, Wording wording)
{
    const ResultSet p = db.query(QStringLiteral("SELECT ADI, SOYADI, YIL, AY, EGSAYI, EKSIKGUNSEBEB, SSKGUN, ISEGIRIS, ISTENAYRILIS "
                                                "FROM PBORDRO WHERE BORDROID = ?"),
                                 {bordroId});
    if (p.isEmpty())
        return {};
    const int egSayi = p.value(0, QStringLiteral("EGSAYI")).toInt();
    const QString reason = p.value(0, QStringLiteral("EKSIKGUNSEBEB")).toString().trimmed();
    if (wording == Wording::Payroll) {
        if (egSayi > 0 && reason.isEmpty())
            return QStringLiteral("Eksik Gün Sayisini Girdiniz. Lütfen Eksik Gün Sebebini de Seçiniz...");
        if (!reason.isEmpty() && egSayi == 0)
            return QStringLiteral("Eksik Gün Sebebi Girdiniz. Lütfen Eksik Gün Sayısınıda Belirtiniz...");
    }
    const int year = p.value(0, QStringLiteral("YIL")).toInt();
    const int month = p.value(0, QStringLiteral("AY")).toInt();
    // The lines of the payroll's own month.
    const int days = int(db.scalar(QStringLiteral("SELECT SUM(PBORDROMESAI.GUN) FROM PBORDRO, PBORDROMESAI "
                                                  "WHERE PBORDRO.BORDROID = PBORDROMESAI.BORDROID AND PBORDRO.YIL = ? "
                                                  "AND PBORDRO.AY = ? AND PBORDRO.BORDROID = ?"),
                                   {year, month, bordroId})
                             .toDouble());
    // With no missing days the stored SSKGUN is the target. Otherwise it is the calendar days of
    // employment. For example, entry on the 10th of a 30-day month with no exit expects 21, so
    // with 3 missing days the lines must total 18. Day lines with no rows sum to null, which reads
    // as 0, and fractional days are truncated by int().
    const int expected = egSayi < 1 ? int(p.value(0, QStringLiteral("SSKGUN")).toDouble())
                                    : BeklenenGun(dateOf(p.value(0, QStringLiteral("ISTENAYRILIS"))),
                                                  dateOf(p.value(0, QStringLiteral("ISEGIRIS"))), year, month);
    if (days + egSayi == expected)
        return {};
    // The timesheet text leaves out the employee's name, because it is shown on that employee's
    // own timesheet.
    if (wording == Wording::Timesheet)
        return QStringLiteral("Bu personelin Toplam Gün Sayısı Normal Çalışma Durumunda <") + QString::number(expected)
               + QStringLiteral("> Gün olmali.\rEksik Gün Sebebi veya puantaj bilgisini düzenleyiniz...");
    return p.value(0, QStringLiteral("ADI")).toString() + u' ' + p.value(0, QStringLiteral("SOYADI")).toString()
           + QStringLiteral(" Isimli Personelin Toplam Gün Sayısı Normal Çalışma Durumunda <") + QString::number(expected)
           + QStringLiteral("> Gün olmali.\rEksik Gün Sebebi veya Puantaj Bilgisini Düzenleyiniz...");
}

}  // namespace

// Returns empty when the checks pass, else the first failing message.
QString GunKontrol(Database& db, int bordroId) { return checkDays(db, bordroId, Wording::Payroll); }

QString PuantajGunKontrol(Database& db, int bordroId) { return checkDays(db, bordroId, Wording::Timesheet); }

}  // namespace morvena::payroll
