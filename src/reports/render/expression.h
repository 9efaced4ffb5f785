#pragma once

#include "reports/numberseparators.h"

#include <QChar>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace morvena::reports {

// One node of a parsed expression.
struct ExprNode {
    enum Type { Literal, Name, Unary, Binary, Call };
    Type type = Literal;
    QVariant value;     // Literal
    QString qualifier;  // Name: "Detay" of "Detay.GUN"; empty for a plain name
    QString name;       // Name, or the upper-cased function name of a Call
    QString op;         // Unary / Binary operator, upper-cased ("+", "<=", "AND", ...)
    QList<std::shared_ptr<const ExprNode>> args;

    bool isAggregate() const;  // SUM, COUNT, AVG, MIN, MAX
};
using ExprPtr = std::shared_ptr<const ExprNode>;

// What an expression reads: fields, variables, page numbers, aggregates.
class ExprScope {
public:
    virtual ~ExprScope() = default;
    // Value of qualifier.name (qualifier may be empty); false when nothing has that name.
    virtual bool lookup(const QString& qualifier, const QString& name, QVariant* value) = 0;
    // Value of an aggregate call at this point; the default refuses.
    virtual QVariant aggregate(const ExprNode& call);

    NumberSeparators numbers;
};

// Parses an expression; a syntax error raises a UserError quoting the text.
ExprPtr parseExpression(const QString& text);
// Evaluates; an unknown name raises a UserError naming it.
QVariant evaluate(const ExprNode& node, ExprScope& scope);
QVariant evaluateText(const QString& expression, ExprScope& scope);

// Aggregate calls inside a node (not inside other aggregates).
void collectAggregates(const ExprPtr& node, QList<ExprPtr>* out);
// Dataset qualifiers a node reads ("Detay" of "Detay.GUN").
void collectQualifiers(const ExprNode& node, QStringList* out);

// A text object's content: literals and "[...]" expressions.
struct TextPart {
    QString literal;
    ExprPtr expr;  // null for a literal
};
QList<TextPart> parseText(const QString& text);

// Printing of values. Number masks follow the "#,##0.00" / "###,###.##" forms
// ("," groups thousands, "0" is a digit always shown, "#" only when needed, so
// "###,###" leaves zero blank; "pos;neg;zero" sections). Date masks use
// d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss ("mm" after an hour is minutes).
QString formatNumber(double value, const QString& mask, const NumberSeparators& numbers);
QString formatDate(const QDateTime& value, const QString& mask);
QString formatValue(const QVariant& value, const QString& numberMask, const QString& dateMask,
                    const NumberSeparators& numbers);
QString monthName(int month);  // Turkish; empty outside 1..12

double toNumber(const QVariant& v);
bool toBool(const QVariant& v);

}  // namespace morvena::reports
