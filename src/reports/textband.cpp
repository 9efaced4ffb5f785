/*
 * Expands a template's record band into printed lines, one per row of band_, with group and
 * sub-group breaks, footers showing totals and counts, and a final grand totals line. expandBand
 * parses the band line into a Band, resolves each token's column and calls evaluateRow for every
 * row. evaluateRow emits pending footers through groupFooter and subGroupFooter before it totals
 * the row, and gets each token's text from fieldText. Band.grand accumulates the counted rows,
 * while groupStart and subStart snapshot grand when a level opens, so since gives that level's
 * sums. Every line reaches out_ through appendSplit.
 */
#include "core/amountinwords.h"
#include "core/prompter.h"
#include "reports/textengine_p.h"

#include <QSet>

namespace morvena::reports::detail {

namespace {

constexpr int kMaxBandColumns = 200;
const QChar kSplit(0x00E9);  // "é" breaks a band line in two

// Templates of the trial balance total main accounts only.
bool trialBalanceTemplate(const QString& name)
{
    static const QSet<QString> names = {
        QStringLiteral("FMIZAN.LST"),  QStringLiteral("FMIZAN0.LST"),  QStringLiteral("FMIZAN1.LST"),
        QStringLiteral("FMIZANKUM0.LST"), QStringLiteral("FMIZAN2.LST"), QStringLiteral("FMIZAN3.LST"),
        QStringLiteral("FMIZANX.LST"), QStringLiteral("FMUHFISI.RPF"), QStringLiteral("YEVDEF.RPR"),
    };
    // The name is upper-cased first, so any case matches.
    return names.contains(name.toUpper());
}

QString withCount(QString line, const QString& count)
{
    // The count overwrites the start of the line. For example, count "XYZ" on "ABCDEFG" gives
    // "XYZDEFG"; a line shorter than the count is padded first.
    return count + line.leftJustified(count.size(), QLatin1Char(' ')).mid(count.size());
}

}  // namespace

struct TextBuilder::Band {
    QString line;  // the band line, "{" and "}" blanked, cut after "}"
    // open is the index of "{", and length is the length of the blanked band line. minLines is the
    // line count read from the two digits after "}".
    int open = 0;
    int length = 0;
    int minLines = 0;
    QList<Token> tokens;
    std::vector<int> column;  // band column per token; -1 unknown, -2 special name
    // current holds this row's value per token. grand holds the running totals of counted rows,
    // and groupStart and subStart are copies of grand taken when a level opened.
    std::vector<double> current, grand, groupStart, subStart;
    // Index of the first group and first sub-group token, or -1.
    int groupToken = -1, subToken = -1;
    int rows = 0, groupRows = 0, subRows = 0;
    bool groupSeen = false, subSeen = false;
    QString groupValue, subValue;
    bool trialBalance = false;
    // band_ column named KODU, used only for trial balance templates.
    int koduColumn = -1;

    std::vector<double> since(const std::vector<double>& start) const
    {
        // Per-token sum since a snapshot: grand minus start.
        std::vector<double> t(grand.size());
        for (size_t k = 0; k < t.size(); ++k)
            t[k] = grand[k] - start[k];
        return t;
    }
    // What "&&" subtracts from: the innermost open level.
    double levelTotal(int k) const
    {
        if (k < 0 || k >= int(grand.size()))
            return 0;
        // The sub-group is preferred when both levels exist; with neither, the grand total is
        // used.
        if (subToken >= 0)
            return grand[k] - subStart[k];
        if (groupToken >= 0)
            return grand[k] - groupStart[k];
        return grand[k];
    }
};

bool TextBuilder::expandBand(const QString& input)
{
    Band b;
    b.open = int(input.indexOf(QLatin1Char('{')));
    // The closing brace is searched from the opening one. Exactly two digits after it set
    // minLines, so "}25" asks for 25 lines and "}5" is ignored.
    const int close = int(input.indexOf(QLatin1Char('}'), b.open));
    const QString after = input.mid(close + 1, 2);
    if (after.size() == 2 && after[0].isDigit() && after[1].isDigit())
        b.minLines = after.toInt();
    // The line is cut after "}" and both braces are blanked, so token positions keep their
    // columns.
    b.line = input.left(close + 1);
    b.line[b.open] = QLatin1Char(' ');
    b.line[close] = QLatin1Char(' ');
    b.length = int(b.line.size());
    b.tokens = parseTokens(b.line);
    if (b.tokens.size() > kMaxBandColumns) {
        prompter_.showError(QStringLiteral("Bir satırda en fazla %1 alan kullanılabilir").arg(kMaxBandColumns));
        return false;
    }

    // On the first band only, the two lines printed before it are kept as heading1_ and heading2_.
    if (!headingKept_) {
        headingKept_ = true;
        if (out_.size() >= 2) {
            heading1_ = out_[out_.size() - 2];
            heading2_ = out_.last();
        }
    }
    // The filter summary and a blank line go in before the last two output lines, in that order,
    // cut to length-1. With fewer than two lines they go first.
    if ((isUserReport(ctx_.templateName) || isListTemplate(ctx_.templateName)) && !ctx_.filterSummary.isEmpty()) {
        const qsizetype at = std::max<qsizetype>(0, out_.size() - 2);
        out_.insert(at, QString());
        out_.insert(at, QString(QLatin1Char(' ') + ctx_.filterSummary).left(std::max(0, b.length - 1)));
    }
    out_ << QString();
    // minLines counts from here, after the blank separator line.
    const qsizetype bandStart = out_.size();

    const size_t n = size_t(b.tokens.size());
    b.column.assign(n, -1);
    b.current.assign(n, 0);
    b.grand.assign(n, 0);
    b.groupStart.assign(n, 0);
    b.subStart.assign(n, 0);
    for (int k = 0; k < int(n); ++k) {
        if (b.groupToken < 0 && b.tokens[k].isGroup())
            b.groupToken = k;
        if (b.subToken < 0 && b.tokens[k].isSubGroup())
            b.subToken = k;
    }
    resolveColumns(b);
    b.trialBalance = trialBalanceTemplate(ctx_.templateName);
    b.koduColumn = band_.indexOf(QStringLiteral("KODU"));
    const int fontColumn = band_.indexOf(QStringLiteral("Font"));

    for (int row = 0; row < band_.rowCount(); ++row) {
        QString line;
        if (!evaluateRow(b, row, line))
            return false;
        // When bold is enabled and the row's Font field is 1, the line is wrapped in ESC with the
        // bold-on and bold-off codes.
        if (ctx_.boldByFontField && fontColumn >= 0 && band_.value(row, fontColumn).toInt() == 1)
            line = QChar(27) + QChar(ctx_.boldOnCode) + line + QChar(27) + QChar(ctx_.boldOffCode);
        appendSplit(line);
    }

    // After the last row, the open sub-group is closed (only if it has rows) and then the group.
    if (b.subToken >= 0 && b.subSeen && b.subRows > 0)
        subGroupFooter(b, true, nullptr);
    if (b.groupToken >= 0 && b.groupSeen)
        groupFooter(b, nullptr);
    while (out_.size() - bandStart < b.minLines)
        out_ << QString();

    // The "=" rule ends two characters before the split character or the line end. It starts with
    // max(1, open) blanks and gets one more "=", so open 4 and length 40 give 4 blanks and a
    // 39-character line.
    const qsizetype split = b.line.indexOf(kSplit);
    const int end = int(split >= 0 ? split : b.length) - 2;
    QString closing(std::max(1, b.open), QLatin1Char(' '));
    if (closing.size() < end)
        closing = closing.leftJustified(end, QLatin1Char('='));
    out_ << closing + QLatin1Char('=');
    appendSplit(totalsLine(b, b.grand));

    // The listed count uses b.rows, which includes trial balance rows left out of the totals.
    if (!isRecordTemplate(ctx_.templateName) && ctx_.printListedCount) {
        out_ << QString() << QStringLiteral(" _______________")
             << QStringLiteral(" Listelenen") + QString::asprintf("%5d", b.rows);
    }
    return true;
}

void TextBuilder::resolveColumns(Band& b)
{
    for (int k = 0; k < b.tokens.size(); ++k) {
        const Token& t = b.tokens[k];
        QString ignored;
        // Arithmetic and row-number tokens keep -1 but never read a column.
        if (t.arithmetic || t.rowNumber)
            continue;
        if (specialName(t.name, ctx_, ignored)) {
            b.column[k] = -2;
            continue;
        }
        const int pos = positionalField(t.name);
        // A positional field out of range becomes -1; any other name is looked up in band_.
        b.column[k] = pos >= 0 ? (pos < band_.columnCount() ? pos : -1) : band_.indexOf(t.name);
    }
}

QString TextBuilder::fieldText(Band& b, int k, int row, double& number, bool& isNumber)
{
    const Token& t = b.tokens[k];
    number = 0;
    isNumber = false;
    if (t.rowNumber)
        return QString::number(b.rows + 1);
    QString text;
    if (b.column[k] == -2) {
        specialName(t.name, ctx_, text);
        return text;
    }
    const int col = b.column[k];
    if (col < 0) {
        // The question is asked once per builder and skipped for names starting with "3".
        // Answering no sets aborted_, and the token prints empty either way.
        if (!askedUnknown_ && !t.name.startsWith(QLatin1Char('3'))) {
            askedUnknown_ = true;
            if (!prompter_.askYesNo(t.name + QStringLiteral(" isimli alan hatali ; Devam Edilsin mi ?")))
                aborted_ = true;
        }
        return {};
    }
    const QVariant v = band_.value(row, col);
    const FieldKind kind = band_.kind(col);
    if (bandNumberKind(kind)) {
        isNumber = true;
        number = scaled(v.toDouble(), t);
    }
    // A "%" token prints the amount in words but still reports its number, so it is totalled.
    if (t.modifier == QLatin1Char('%'))
        return AmountInWords(scaled(v.toDouble(), t), ctx_.translate);
    if (isNumber)
        return formatReportNumber(number, t.numberDecimals(true, isIntegerKind(kind)), ctx_.separators);
    return valueText(v, t.name);
}

bool TextBuilder::evaluateRow(Band& b, int row, QString& line)
{
    double number = 0;
    bool isNumber = false;
    // Breaks come before the row is totalled, so footers carry only the
    // rows of the level they close.
    bool groupChanged = false;
    if (b.groupToken >= 0) {
        // The group value is compared after fitting to the token's width, so values that differ
        // only beyond that width do not break the group.
        const QString g = fitToken(fieldText(b, b.groupToken, row, number, isNumber),
                                   b.tokens[b.groupToken].width, b.tokens[b.groupToken].align());
        if (!b.groupSeen || g != b.groupValue) {
            groupChanged = true;
            // On a group change the open sub-group footer comes first, and subRows is reset, so
            // the call below prints only the new sub-group heading.
            if (b.subToken >= 0 && b.subSeen && b.subRows > 0)
                subGroupFooter(b, true, nullptr);
            b.subRows = 0;
            groupFooter(b, &g);
            b.groupValue = g;
            b.groupSeen = true;
        }
    }
    if (b.subToken >= 0) {
        const QString s = fitToken(fieldText(b, b.subToken, row, number, isNumber), b.tokens[b.subToken].width,
                                   b.tokens[b.subToken].align());
        if (!b.subSeen || groupChanged || s != b.subValue) {
            subGroupFooter(b, b.subSeen && b.subRows > 0, &s);
            b.subValue = s;
            b.subSeen = true;
        }
    }
    // fieldText may have set aborted_ while the group or sub-group field was read.
    if (aborted_)
        return false;

    // In trial balance templates, only rows whose trimmed KODU is 3 characters long are totalled;
    // without a KODU column, no row is. Other templates total every row.
    const bool counts =
        !b.trialBalance || (b.koduColumn >= 0 && band_.value(row, b.koduColumn).toString().trimmed().size() == 3);
    // current is cleared each row. Arithmetic tokens take 1-based token indexes, so only tokens
    // earlier on the line have this row's value; later ones read 0, and out-of-range indexes also
    // give 0.
    std::fill(b.current.begin(), b.current.end(), 0.0);
    line = b.line;
    for (int k = 0; k < b.tokens.size(); ++k) {
        const Token& t = b.tokens[k];
        QString text;
        if (t.arithmetic) {
            const int l = t.left - 1, r = t.right - 1;
            auto value = [&](int c) { return c >= 0 && c < int(b.current.size()) ? b.current[c] : 0.0; };
            double result = 0;
            if (t.fromTotals) {
                // The difference of the innermost open level's totals for the two tokens. grand
                // already includes this row's values for earlier tokens.
                result = b.levelTotal(l) - b.levelTotal(r);
            } else {
                const double x = value(l), y = value(r);
                switch (t.op.unicode()) {
                case '+': result = x + y; break;
                case '-': result = x - y; break;
                case '*': result = x * y; break;
                // Division by zero yields 0 instead of infinity.
                case '/': result = y == 0 ? 0 : x / y; break;
                default: break;
                }
            }
            number = result;
            isNumber = true;
            // Arithmetic results always show two decimals. The suffix is chosen by sign: positive
            // gets (B), negative (A), zero (-).
            text = formatReportNumber(result, 2, ctx_.separators);
            if (t.debitCredit)
                text += result > 0 ? QStringLiteral(" (B)") : result < 0 ? QStringLiteral(" (A)") : QStringLiteral(" (-)");
        } else {
            text = fieldText(b, k, row, number, isNumber);
            if (aborted_)
                return false;
        }
        // Arithmetic results are stored and totalled like field numbers, and grand grows only for
        // counted rows.
        if (isNumber) {
            b.current[k] = number;
            if (counts)
                b.grand[k] += number;
        }
        putToken(line, t, fitToken(text, t.width, t.align()));
    }
    // The counters advance even for rows left out of the totals.
    ++b.rows;
    ++b.groupRows;
    ++b.subRows;
    return true;
}

QString TextBuilder::totalsLine(const Band& b, const std::vector<double>& totals) const
{
    QString line = b.line;
    for (int k = 0; k < b.tokens.size(); ++k) {
        const Token& t = b.tokens[k];
        QString text;
        // Only totalled tokens get text; the rest are written as blanks of their width. Decimals
        // follow the column's integer kind, and arithmetic tokens have no column, so they are
        // never treated as whole.
        if (t.totalled()) {
            const int col = k < int(b.column.size()) ? b.column[k] : -1;
            const bool whole = col >= 0 && isIntegerKind(band_.kind(col));
            text = formatReportNumber(totals[k], t.numberDecimals(true, whole), ctx_.separators);
            if (t.arithmetic && t.debitCredit)
                text += totals[k] > 0 ? QStringLiteral(" (B)") : totals[k] < 0 ? QStringLiteral(" (A)") : QStringLiteral(" (-)");
        }
        putToken(line, t, fitToken(text, t.width, t.align()));
    }
    return line;
}

void TextBuilder::groupFooter(Band& b, const QString* nextValue)
{
    // Nothing is printed before the first group, so the first row gets only a heading. The rule is
    // length-1 characters, and the count overwrites the start of the totals line.
    if (b.groupSeen) {
        out_ << QLatin1Char(' ') + QString(std::max(0, b.length - 3), QLatin1Char('_')) + QLatin1Char('_');
        appendSplit(withCount(totalsLine(b, b.since(b.groupStart)), QString::asprintf(" Adet : %4d", b.groupRows)));
        out_ << QString();
    }
    if (nextValue) {
        // The value is trimmed and cut to length-12; the dotted line under it is as long as the
        // heading.
        const QString heading = QStringLiteral(" Grup : ") + nextValue->trimmed().left(std::max(0, b.length - 12));
        out_ << heading << QLatin1Char(' ') + QString(heading.size() - 1, QLatin1Char('.'));
    }
    // The snapshot and the row count restart for the next group.
    b.groupStart = b.grand;
    b.groupRows = 0;
}

void TextBuilder::subGroupFooter(Band& b, bool withTotals, const QString* nextValue)
{
    if (withTotals) {
        // A dotted rule of length-1 characters, with the sub-group count over the start of its
        // totals line.
        out_ << QStringLiteral("   ").leftJustified(std::max(0, b.length - 3), QLatin1Char('.')) + QLatin1Char('.');
        appendSplit(withCount(totalsLine(b, b.since(b.subStart)), QString::asprintf("   Adet:%4d", b.subRows)));
        out_ << QString();
    }
    if (nextValue) {
        // The heading is padded with dots to length-1.
        out_ << QString(QStringLiteral("   Alt Grup : ") + nextValue->trimmed().left(std::max(0, b.length - 12)))
                    .leftJustified(std::max(0, b.length - 1), QLatin1Char('.'));
    }
    b.subStart = b.grand;
    b.subRows = 0;
}

void TextBuilder::appendSplit(const QString& line)
{
    // A line with the split character becomes several output lines; a line without it stays one
    // line.
    out_ << line.split(kSplit);
}

}  // namespace morvena::reports::detail
