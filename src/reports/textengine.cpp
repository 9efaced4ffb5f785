/*
 * Turns template lines into report text. buildTextReport makes a temporary detail::TextBuilder and
 * runs it once over the lines. run handles each line by kind. A marker line consumes the next line
 * as SQL whose result replaces the band. A line with a '{' followed later by '}' goes to
 * expandBand. Every other line has its printer codes decoded and its bracket tokens filled from
 * one header row and the context by headerLine. The extension tests are case-insensitive suffix
 * checks.
 */
#include "reports/textengine.h"

#include "core/amountinwords.h"
#include "core/prompter.h"
#include "core/sqlerror.h"
#include "core/sqlliterals.h"
#include "reports/textengine_p.h"

#include <QRegularExpression>

namespace morvena::reports {

namespace {

bool hasExtension(const QString& name, const char* ext)
{
    return name.endsWith(QLatin1String(ext), Qt::CaseInsensitive);
}

}  // namespace

bool isRecordTemplate(const QString& name) { return hasExtension(name, ".RPF"); }
bool isListTemplate(const QString& name) { return hasExtension(name, ".LST"); }
bool isUserReport(const QString& name) { return hasExtension(name, ".RPR"); }

TextReportResult buildTextReport(const QStringList& templateLines, const TextReportContext& ctx,
                                 const ReportData& header, int headerRow, const ReportData& band,
                                 Prompter& prompter)
{
    return detail::TextBuilder(ctx, header, headerRow, band, prompter).run(templateLines);
}

namespace detail {

TextReportResult TextBuilder::run(const QStringList& templateLines)
{
    for (qsizetype i = 0; i < templateLines.size(); ++i) {
        const QString& raw = templateLines[i];
        // The marker is any line containing fifteen '>' in a row. The ++i consumes the SQL line,
        // and a marker on the last line runs nothing.
        if (raw.contains(QLatin1String(">>>>>>>>>>>>>>>"))) {
            // The marker and the SQL line after it print nothing.
            if (i + 1 < templateLines.size())
                runEmbeddedQuery(templateLines[++i]);
            continue;
        }
        bool badCodes = false;
        // The flag is reported once per bad line, and the decoded line is still used.
        const QString line = decodePrinterCodes(raw, badCodes);
        if (badCodes)
            prompter_.showError(QStringLiteral("Yazıcı Komutları Hatalı; Formatı <027015> Şeklinde Olmalı"));
        const qsizetype open = line.indexOf(QLatin1Char('{'));
        // The '}' must come after the first '{'; a line such as "}{" is a header line.
        if (open >= 0 && line.indexOf(QLatin1Char('}'), open) > open) {
            // On a stop, the result carries only the aborted flag, and the lines built so far are
            // dropped.
            if (!expandBand(line)) {
                TextReportResult stopped;
                stopped.aborted = true;
                return stopped;
            }
        } else {
            out_ << headerLine(line);
        }
    }
    TextReportResult result;
    result.lines = out_;
    result.heading1 = heading1_;
    result.heading2 = heading2_;
    // The band returned is the last embedded query's result when there was one, so exporting
    // channels see that dataset.
    result.band = band_;
    return result;
}

void TextBuilder::runEmbeddedQuery(const QString& sqlLine)
{
    try {
        if (!ctx_.embeddedQuery)
            throw UserError(QStringLiteral("Sorgu çalıştırılamıyor"));
        // A query affects only the band lines after it in the template, since lines are handled in
        // order.
        band_ = ctx_.embeddedQuery(sqlLine);
    } catch (const UserError& e) {
        prompter_.showError(QStringLiteral("Query Calismadi") + QStringLiteral(" : ") + e.message());
        // Rows of an earlier query would print under the wrong heading.
        band_ = ReportData();
    }
}

QString TextBuilder::headerLine(const QString& input) const
{
    QString line = input;
    // When headerRow_ is out of range, each field reads a null value: text fields print empty and
    // Float fields print as zero.
    const bool hasRow = headerRow_ >= 0 && headerRow_ < header_.rowCount();
    for (const Token& t : parseTokens(input)) {
        QString text;
        // Arithmetic tokens have no meaning in a header line and print as blanks.
        if (t.arithmetic) {
            text.clear();
        } else if (!specialName(t.name, ctx_, text)) {
            const int pos = positionalField(t.name);
            // A positional name such as ".3" takes column 3 directly, and with only two columns it
            // prints "UNDEFINED". Any other name is looked up by column name.
            const int col = pos >= 0 ? (pos < header_.columnCount() ? pos : -1) : header_.indexOf(t.name);
            if (col < 0) {
                text = QStringLiteral("UNDEFINED");
            } else {
                const QVariant v = hasRow ? header_.value(headerRow_, col) : QVariant();
                // The '%' modifier prints the amount in words, after any *M or /M scaling.
                if (t.modifier == QLatin1Char('%'))
                    text = AmountInWords(scaled(v.toDouble(), t), ctx_.translate);
                else if (header_.kind(col) == FieldKind::Float)
                    text = formatReportNumber(scaled(v.toDouble(), t), t.numberDecimals(false, false),
                                              ctx_.separators);
                else
                    text = valueText(v, t.name);
            }
        }
        // fitToken returns exactly t.width characters, so the replacement keeps the line length
        // and the positions of later tokens stay valid.
        putToken(line, t, fitToken(text, t.width, t.align()));
    }
    return line;
}

}  // namespace detail
}  // namespace morvena::reports
