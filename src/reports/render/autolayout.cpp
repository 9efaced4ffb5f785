/*
 * Builds a banded designer layout from a text report template. The first line holding both braces
 * is the record band, and each bracketed token in it becomes a column. autoColumns turns each
 * token's modifier into alignment, mask, total and group flags, and its field into a data
 * expression. autoLayout scales character positions to millimetres and adds the title, page
 * header, optional group and total bands, and the page footer.
 */
#include "reports/render/autolayout.h"

#include "core/sqlerror.h"

#include <QRegularExpression>

namespace morvena::reports {

namespace {

// Modifiers whose columns align right. '%', ':', '^' and '_' are also modifiers but are not
// right-aligned; ':' centres.
const QString kRightModifiers = QStringLiteral("$+>|~€");

// Returns true only for a line made of dashes and blanks with at least one dash, so a blank line
// is not an underline.
bool isUnderline(const QString& line)
{
    if (!line.contains(QLatin1Char('-')))
        return false;
    for (QChar c : line)
        if (c != QLatin1Char('-') && !c.isSpace())
            return false;
    return true;
}

// '$' and '€' give two decimals, and '~' or '|' give as many as the digit after them; "~3" gives
// "###,###.###". '+' and '>' give none, and any other modifier gets no mask.
QString maskFor(QChar modifier, QChar digit)
{
    const auto decimals = [](int n) -> QString {
        return n <= 0 ? QStringLiteral("###,###") : QStringLiteral("###,###.") + QString(n, QLatin1Char('#'));
    };
    if (modifier == QLatin1Char('$') || modifier == QStringLiteral("€").at(0))
        return decimals(2);
    if (modifier == QLatin1Char('~') || modifier == QLatin1Char('|'))
        return decimals(digit.isDigit() ? digit.digitValue() : 0);
    if (modifier == QLatin1Char('+') || modifier == QLatin1Char('>'))
        return decimals(0);
    return {};
}

// Removes the modifier and its digit, the "*M" and "/M" marks, each ':' with the character after
// it, and all blanks, so "~2 KDV" leaves "KDV". A ".n" token names band column n counting from 0,
// or nothing when n is out of range.
QString fieldName(QString inner, bool hasModifier, bool hasDigit, const QStringList& columns)
{
    if (hasModifier)
        inner.remove(0, hasDigit ? 2 : 1);
    inner.remove(QStringLiteral("*M"));
    inner.remove(QStringLiteral("/M"));
    inner.remove(QRegularExpression(QStringLiteral(":.")));
    inner.remove(QLatin1Char(' '));
    static const QRegularExpression position(QStringLiteral("^\\.(\\d+)$"));
    const auto m = position.match(inner);
    if (m.hasMatch()) {
        const int n = m.captured(1).toInt();
        return n < columns.size() ? columns[n] : QString();
    }
    return inner;
}

QString bracketed(const QString& name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

}  // namespace

QList<AutoColumn> autoColumns(const QString& bandLine, const QString& heading, const QStringList& columns)
{
    QList<AutoColumn> out;
    qsizetype i = 0;
    // Tokens are scanned left to right, and a '[' without a closing ']' ends the scan. The width
    // counts both brackets, so "[TUTAR]" at position 10 gives start 10 and width 7.
    while ((i = bandLine.indexOf(QLatin1Char('['), i)) >= 0) {
        const qsizetype end = bandLine.indexOf(QLatin1Char(']'), i);
        if (end < 0)
            break;
        const QString inner = bandLine.mid(i + 1, end - i - 1);
        AutoColumn c;
        c.start = int(i);
        c.width = int(end - i + 1);
        // The caption runs from the start of the heading word at or before the token's '[' through
        // to its ']', trimmed. A token that starts past the end of the heading gets no caption.
        const qsizetype from = heading.lastIndexOf(QLatin1Char(' '), std::min<qsizetype>(i, heading.size() - 1)) + 1;
        c.caption = i < heading.size() ? heading.mid(from, end - from + 1).trimmed() : QString();

        const QChar mod = inner.isEmpty() ? QChar() : inner[0];
        const bool hasModifier = !mod.isNull() && QStringLiteral("%$€>~|+:^_").contains(mod);
        const bool hasDigit = (mod == QLatin1Char('~') || mod == QLatin1Char('|')) && inner.size() > 1
                              && inner[1].isDigit();
        const QChar third = inner.size() > 1 ? inner[1] : QChar();
        c.right = hasModifier && kRightModifiers.contains(mod);
        c.centred = mod == QLatin1Char(':');
        c.mask = hasModifier ? maskFor(mod, hasDigit ? inner[1] : QChar()) : QString();
        c.total = mod == QLatin1Char('$') || mod == QLatin1Char('+') || mod == QLatin1Char('~');
        c.group = mod == QLatin1Char('^');

        if (third == QLatin1Char('#')) {
            c.expression = QStringLiteral("[LINE]");
            c.total = false;
            c.right = true;
        } else if (third == QLatin1Char('&')) {
            // "[ &aa?bb]": columns aa and bb (from 1) of this band.
            static const QRegularExpression arith(QStringLiteral("^&(\\d\\d)([-+*/])(\\d\\d)"));
            const auto m = arith.match(inner.mid(1));
            const int a = m.hasMatch() ? m.captured(1).toInt() : 0;
            const int b = m.hasMatch() ? m.captured(3).toInt() : 0;
            // Only columns already read can be referenced. A malformed or out-of-range reference
            // leaves the expression empty. After [A] and [B], "[ &01*02]" gives "([A]) * ([B])",
            // totalled with two decimals.
            if (a >= 1 && a <= out.size() && b >= 1 && b <= out.size()) {
                c.expression = QLatin1Char('(') + out[a - 1].expression + QStringLiteral(") ") + m.captured(2)
                               + QStringLiteral(" (") + out[b - 1].expression + QLatin1Char(')');
                c.mask = maskFor(QLatin1Char('$'), {});
                c.right = true;
                c.total = true;
            }
        } else {
            c.field = fieldName(inner, hasModifier, hasDigit, columns);
            // An empty field name, such as an out-of-range ".n", leaves the column without an
            // expression. The '%' modifier prints the field as an amount in words.
            if (!c.field.isEmpty())
                c.expression = mod == QLatin1Char('%') ? QStringLiteral("AMOUNTINWORDS(") + bracketed(c.field)
                                                             + QLatin1Char(')')
                                                       : bracketed(c.field);
        }
        out << c;
        i = end + 1;
    }
    return out;
}

Layout autoLayout(const QStringList& lines, const AutoLayoutOptions& options)
{
    qsizetype band = -1;
    for (qsizetype i = 0; i < lines.size() && band < 0; ++i)
        if (lines[i].contains(QLatin1Char('{')) && lines[i].contains(QLatin1Char('}')))
            band = i;
    if (band < 0)
        throw UserError(QStringLiteral("Raporun kayıt bandı bulunamadı."));
    QString heading;
    for (qsizetype i = band - 1; i >= 1; --i) {
        if (isUnderline(lines[i])) {
            heading = lines[i - 1];
            break;
        }
    }
    if (heading.isEmpty() && band > 0 && !isUnderline(lines[band - 1]))
        heading = lines[band - 1];

    const QString bandLine = lines[band];
    const QList<AutoColumn> cols = autoColumns(bandLine, heading, options.columns);

    Layout l;
    // Positions are measured from the first token's start, so the template's leading indentation
    // is dropped. chars is the end of the rightmost column.
    const int origin = cols.isEmpty() ? 0 : cols.first().start;
    int chars = 0;
    for (const AutoColumn& c : cols)
        chars = std::max(chars, c.start - origin + c.width);
    double charWidth = options.charWidth;
    const auto usable = [&] { return l.paperWidth() - l.marginLeft - l.marginRight; };
    // A template too wide for portrait first turns the page; usable() is recomputed for landscape.
    // If it is still too wide, the character width shrinks: 150 characters at 1.8 mm need 270 mm,
    // and with 250 mm usable each gets 250/150 mm. With no columns, chars is 0 and neither step
    // fires.
    if (chars * charWidth > usable())
        l.orientation = Orientation::Landscape;
    if (chars * charWidth > usable())
        charWidth = usable() / chars;
    const double width = usable();
    // Rows are at least 4 mm high, and 8-point type gives 4.4 mm.
    const double rowHeight = std::max(4.0, options.font.size * 0.55);

    LayoutFont bold = options.font;
    bold.bold = true;
    const auto text = [&](const QString& name, double x, double w, const QString& t, const LayoutFont& f) {
        LayoutObject o;
        o.name = name;
        o.rect = QRectF(x, 0, w, rowHeight);
        o.text = t;
        o.font = f;
        o.wrap = false;
        return o;
    };
    const auto bandOf = [&](BandKind kind, const QString& name, double height) {
        Band b;
        b.kind = kind;
        b.name = name;
        b.height = height;
        return b;
    };

    Band title = bandOf(BandKind::ReportTitle, QStringLiteral("ReportTitle1"), 2 * rowHeight + 2);
    LayoutFont titleFont = bold;
    titleFont.size = options.font.size + 3;
    LayoutObject baslik = text(QStringLiteral("Baslik"), 0, width, QStringLiteral("[Baslik]"), titleFont);
    baslik.rect.setHeight(rowHeight + 2);
    baslik.hAlign = HAlign::Center;
    title.objects << baslik;
    LayoutObject kosullar = text(QStringLiteral("Kosullar"), 0, width, QStringLiteral("[Kosullar]"), options.font);
    kosullar.rect.moveTop(rowHeight + 2);
    title.objects << kosullar;
    l.variables[QStringLiteral("Baslik")] = QString();
    l.variables[QStringLiteral("Kosullar")] = QString();
    l.bands << title;

    Band header = bandOf(BandKind::PageHeader, QStringLiteral("PageHeader1"), rowHeight + 1);
    Band data = bandOf(BandKind::MasterData, QStringLiteral("MasterData1"), rowHeight);
    Band groupHeader = bandOf(BandKind::GroupHeader, QStringLiteral("GroupHeader1"), rowHeight + 1);
    Band groupFooter = bandOf(BandKind::GroupFooter, QStringLiteral("GroupFooter1"), rowHeight + 2);
    Band summary = bandOf(BandKind::Summary, QStringLiteral("Summary1"), rowHeight + 2);
    bool totals = false;
    for (int k = 0; k < cols.size(); ++k) {
        const AutoColumn& c = cols[k];
        // Each column keeps its template offset and width, scaled by the fitted character width,
        // so the page mirrors the template's spacing.
        const double x = (c.start - origin) * charWidth;
        const double w = c.width * charWidth;
        const HAlign align = c.right ? HAlign::Right : c.centred ? HAlign::Center : HAlign::Left;
        LayoutObject caption = text(QStringLiteral("Baslik%1").arg(k + 1), x, w, c.caption, bold);
        caption.hAlign = align;
        caption.frame = FrameBottom;
        // In object text, brackets mark expressions, as the cells' "[...]" show. A caption's own
        // brackets therefore become parentheses so they print as written.
        caption.text.replace(QLatin1Char('['), QLatin1Char('('));
        caption.text.replace(QLatin1Char(']'), QLatin1Char(')'));
        header.objects << caption;
        LayoutObject cell = text(QStringLiteral("Alan%1").arg(k + 1), x, w,
                                 c.expression.isEmpty() ? QString() : QLatin1Char('[') + c.expression + QLatin1Char(']'),
                                 options.font);
        cell.hAlign = align;
        cell.numberMask = c.mask;
        data.objects << cell;
        // Only the first '^' column defines the group; any later ones are ordinary columns.
        if (c.group && groupHeader.groupExpression.isEmpty()) {
            groupHeader.groupExpression = c.expression;
            groupHeader.objects << text(QStringLiteral("Grup"), 0, width,
                                        QLatin1Char('[') + c.expression + QLatin1Char(']'), bold);
        }
        if (c.total && !c.expression.isEmpty()) {
            totals = true;
            // The same SUM object goes into both the group footer and the summary, giving
            // per-group and report totals.
            LayoutObject sum = text(QStringLiteral("Toplam%1").arg(k + 1), x, w,
                                    QStringLiteral("[SUM(") + c.expression + QStringLiteral(")]"), bold);
            sum.hAlign = align;
            sum.numberMask = c.mask;
            sum.frame = FrameTop;
            groupFooter.objects << sum;
            summary.objects << sum;
        }
    }
    l.bands << header;
    // The band order is title, page header, then the group header when grouped, then data. The
    // group footer follows only when grouped with totals, the summary when any column totals, and
    // the page footer comes last.
    const bool grouped = !groupHeader.groupExpression.isEmpty();
    if (grouped)
        l.bands << groupHeader;
    l.bands << data;
    if (grouped && totals)
        l.bands << groupFooter;
    if (totals)
        l.bands << summary;

    Band footer = bandOf(BandKind::PageFooter, QStringLiteral("PageFooter1"), rowHeight + 1);
    footer.objects << text(QStringLiteral("Tarih"), 0, width / 2, QStringLiteral("[DATE]"), options.font);
    LayoutObject page = text(QStringLiteral("Sayfa"), width / 2, width / 2,
                             QStringLiteral("Sayfa [PAGE] / [PAGES]"), options.font);
    page.hAlign = HAlign::Right;
    footer.objects << page;
    l.bands << footer;
    return l;
}

}  // namespace morvena::reports
