#pragma once

// Field tokens of text templates: parsing, values and layout. Shared by the
// header and band code of the engine only.

#include "reports/textengine.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace morvena::reports::detail {

enum class Align { Left, Right, Centre };

struct Token {
    int pos = 0;    // of "[" in the line
    int width = 0;  // brackets included: the printed width
    QChar modifier; // null when the token has none
    int decimals = -1;        // digit after "~" or "|"
    bool rowNumber = false;   // "#" as third character
    bool scaleUp = false;     // "*M"
    bool scaleDown = false;   // "/M"
    QString name;             // as written, blanks and type mark removed

    // "&aa?bb" and "&&aa?bb": computed from earlier columns (1-based).
    bool arithmetic = false;
    bool fromTotals = false;
    int left = 0;
    int right = 0;
    QChar op;
    bool debitCredit = false;  // "BA": " (B)", " (-)", " (A)"

    bool isGroup() const { return modifier == QLatin1Char('^'); }
    bool isSubGroup() const { return modifier == QLatin1Char('_'); }
    // Shown on the totals lines.
    bool totalled() const;
    Align align() const;
    // Decimals of a number in this token.
    int numberDecimals(bool band, bool wholeNumberKind) const;
};

QList<Token> parseTokens(const QString& line);

// Cut to the width, aligned and padded; brackets in the text become blanks.
QString fitToken(const QString& text, int width, Align align);

// Replaces the token's place in `line` with `text` already fitted.
void putToken(QString& line, const Token& t, const QString& fitted);

// Texts of the names every template knows; false when `name` is none of them.
bool specialName(const QString& name, const TextReportContext& ctx, QString& text);

// ".n": the field position, or -1.
int positionalField(const QString& name);

// Kinds printed as numbers in a band (a header prints only floats so).
bool bandNumberKind(FieldKind kind);

// A field value as text when it is not printed as a number: dates
// "dd.mm.yyyy", names with SAAT or TIME as "HH:MM".
QString valueText(const QVariant& value, const QString& name);

double scaled(double value, const Token& t);

// "<027015>" groups become their characters followed by blanks; `badGroup`
// is set when a group holds something other than digits.
QString decodePrinterCodes(const QString& line, bool& badGroup);

}  // namespace morvena::reports::detail
