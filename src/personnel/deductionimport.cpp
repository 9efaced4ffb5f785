/*
 * Imports deduction amounts from a spreadsheet into payroll rows. deductionRows turns the sheet
 * into DeductionRow values, finding the columns by header name and rejecting rows it cannot read.
 * importDeductions then checks every row before writing anything: the wage right, company access,
 * duplicate payrolls and period locks. It then writes all amounts in one transaction into the
 * column chosen by deductionTargetColumn. The per-row UPDATE fills only empty columns, which is
 * why it returns a count of payrolls changed rather than rows read.
 */
#include "personnel/deductionimport.h"

#include "core/companyrestriction.h"
#include "core/rights.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "payroll/payrolllock.h"

#include <QHash>
#include <optional>

namespace morvena {

namespace {

// These are the only payroll columns the import may write. The chosen name is spliced into the
// UPDATE text, so this list is what limits which column names can reach it.
const QStringList kTargets{QStringLiteral("ONCEKIAVANS"), QStringLiteral("ONCEKIBORC2"), QStringLiteral("ONCEKIBORC3"),
                           QStringLiteral("ONCEKIBORC4"), QStringLiteral("ONCEKIBORC5"), QStringLiteral("ONCEKIBORC6"),
                           QStringLiteral("ONCEKIBORC7")};

// A numeric cell is taken as it is. A text cell is trimmed and its comma turned into a dot, so
// "12,5" gives 12.5, but "1.234,56" becomes "1.234.56" and fails. Every other cell kind gives
// nullopt.
std::optional<double> numberOf(const SheetCell& c)
{
    if (c.kind == SheetCell::Kind::Number)
        return c.number;
    if (c.kind != SheetCell::Kind::Text)
        return std::nullopt;
    bool ok = false;
    const double v = QString(c.text.trimmed()).replace(u',', u'.').toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// For example, 7 and "SICILNO boş." give "7. satır: SICILNO boş.".
QString rowMessage(int line, const QString& text) { return QString::number(line) + QStringLiteral(". satır: ") + text; }

}  // namespace

QString deductionTargetColumn(TFSDM& sdm)
{
    // The setting defaults to ONCEKIAVANS when unset. It is trimmed and uppercased, so "
    // oncekiborc2 " is accepted as ONCEKIBORC2.
    const QString column = sdm.ReadConfig(QStringLiteral("Bordro"), QStringLiteral("Excelden Telefon Aktarim Kullanilacak Alan"),
                                          QStringLiteral("ONCEKIAVANS"))
                               .trimmed()
                               .toUpper();
    if (!kTargets.contains(column))
        throw UserError(QStringLiteral("Kesintilerin aktarılacağı alan ayarı geçersiz: \"") + column
                        + QStringLiteral("\". Yalnızca ") + kTargets.join(QStringLiteral(", ")) + QStringLiteral(" olabilir."));
    return column;
}

std::vector<DeductionRow> deductionRows(const std::vector<SheetRow>& sheet)
{
    const QStringList names{QStringLiteral("YIL"), QStringLiteral("AY"), QStringLiteral("FIRMANO"), QStringLiteral("SICILNO"),
                            QStringLiteral("ONCEKIAVANS")};
    if (sheet.empty())
        throw UserError(QStringLiteral("Excel tablosu boş."));
    std::vector<int> at;
    for (const QString& n : names) {
        int found = -1;
        // The header match ignores case and surrounding spaces. The loop does not stop at a match,
        // so when a name appears twice the last column wins.
        for (size_t c = 0; c < sheet[0].size(); ++c)
            if (cellText(sheet[0][c]).trimmed().compare(n, Qt::CaseInsensitive) == 0)
                found = int(c);
        if (found < 0)
            throw UserError(QStringLiteral("Excel tablosunda ") + n + QStringLiteral(" kolonu yok."));
        at.push_back(found);
    }
    std::vector<DeductionRow> rows;
    for (size_t r = 1; r < sheet.size(); ++r) {
        const SheetRow& row = sheet[r];
        // Cells past the end of a short row read as a default SheetCell instead of going out of
        // range.
        auto cell = [&row](int c) { return size_t(c) < row.size() ? row[size_t(c)] : SheetCell{}; };
        const int line = int(r) + 1;
        // A row whose amount cell is null is skipped without an error, even when its other cells
        // are filled.
        if (cell(at[4]).isNull())
            continue;
        DeductionRow d;
        d.line = line;
        // The pointers let one loop fill year, month and company in the order of names, using
        // at[0] to at[2].
        int* whole[] = {&d.year, &d.month, &d.company};
        for (int i = 0; i < 3; ++i) {
            const std::optional<double> v = numberOf(cell(at[size_t(i)]));
            // Only whole numbers pass: 2024 does, while 3.5 fails because qint64 truncates it to
            // 3, which no longer equals 3.5.
            if (!v || *v != double(qint64(*v)))
                throw UserError(rowMessage(line, names[i] + QStringLiteral(" okunamadı.")));
            *whole[i] = int(*v);
        }
        if (d.month < 1 || d.month > 12)
            throw UserError(rowMessage(line, QStringLiteral("AY 1 ile 12 arasında olmalıdır.")));
        d.registryNo = cellText(cell(at[3])).trimmed();
        if (d.registryNo.isEmpty())
            throw UserError(rowMessage(line, QStringLiteral("SICILNO boş.")));
        // The amount itself may be any number, including 0 or a negative value.
        const std::optional<double> amount = numberOf(cell(at[4]));
        if (!amount)
            throw UserError(rowMessage(line, QStringLiteral("ONCEKIAVANS okunamadı.")));
        d.amount = *amount;
        rows.push_back(d);
    }
    return rows;
}

int importDeductions(TFSDM& sdm, const std::vector<DeductionRow>& rows, const std::function<void(int, int)>& progress)
{
    if (!UserFlag(sdm, QStringLiteral("UCRETY")))
        throw UserError(QStringLiteral("Giriş Yetkiniz Yok..."));
    const QString column = deductionTargetColumn(sdm);
    if (rows.empty())
        throw UserError(QStringLiteral("Excel tablosunda aktarılacak satır yok."));
    // Every row is checked before the first write.
    QHash<QString, int> seen;
    // Each company and year pair has its lock read once and reused for every later row of that
    // pair.
    QHash<QPair<int, int>, payroll::PayrollLock> locks;
    for (const DeductionRow& d : rows) {
        if (!companyAllowed(sdm, d.company))
            throw UserError(rowMessage(d.line, QString::number(d.company) + QStringLiteral(" nolu firmaya yetkiniz yok.")));
        const QString key = QStringLiteral("%1|%2|%3|%4").arg(d.year).arg(d.month).arg(d.company).arg(d.registryNo);
        // seen.value returns 0 for an unseen key and lines start at 2, so a value above 0 means an
        // earlier row had the same year, month, company and registry number.
        if (const int first = seen.value(key); first > 0)
            throw UserError(rowMessage(d.line, QString::number(first) + QStringLiteral(". satır ile aynı bordroya ait (Sicil No ")
                                                   + d.registryNo + QStringLiteral(").")));
        seen.insert(key, d.line);
        const QPair<int, int> companyYear{d.company, d.year};
        if (!locks.contains(companyYear))
            locks.insert(companyYear, payroll::readPayrollLock(sdm.DB(), d.company, d.year));
        if (locks.value(companyYear).locks(d.year, d.month))
            throw UserError(QStringLiteral("%1/%2 dönemi bordroları kilitli (firma %3, %4. satır); aktarım yapılmadı.")
                                .arg(d.month)
                                .arg(d.year)
                                .arg(d.company)
                                .arg(d.line));
    }
    // Only the first row's month and company are checked for prepared payrolls; the other rows'
    // months are not checked here.
    const DeductionRow& first = rows.front();
    if (sdm.DB().scalar(QStringLiteral("SELECT COUNT(*) FROM PBORDRO WHERE YIL = ? AND AY = ? AND PFIRMAID = ?"),
                        {first.year, first.month, first.company})
            .toInt()
        == 0)
        throw UserError(QStringLiteral("Bordrolar Hazırlanmamış.."));

    // Only payrolls whose column is still empty take an amount, so the same
    // sheet a second time changes nothing.
    const QString sql = QStringLiteral("UPDATE PBORDRO SET %1 = ? WHERE (%1 = 0 OR %1 IS NULL) AND YIL = ? AND AY = ? AND SICILNO = ? "
                                       "AND PFIRMAID = ?")
                            .arg(column);
    int updated = 0;
    try {
        Transaction t(sdm.DB());
        int done = 0;
        for (const DeductionRow& d : rows) {
            // The result of exec is added to the count. A row whose payroll is missing or already
            // filled adds 0 without raising an error.
            updated += sdm.DB().exec(sql, {d.amount, d.year, d.month, d.registryNo, d.company});
            // The callback is optional. After each row it gets the number of rows done and the
            // total.
            if (progress)
                progress(++done, int(rows.size()));
        }
        t.commit();
    } catch (const SilentAbort&) {
        throw;
    } catch (const UserError& e) {
        throw UserError(QStringLiteral("Hata oluştu.Nedeni: ") + e.message());
    }
    return updated;
}

}  // namespace morvena
