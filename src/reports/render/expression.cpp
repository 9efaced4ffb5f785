/*
 * Parses report expressions into ExprNode trees with a recursive-descent Parser and evaluates them
 * against an ExprScope. The scope supplies names, DATE, TIME and NOW, aggregates and the number
 * separators. evaluate passes comparisons to compareValues, other operators to arithmetic and
 * calls to callFunction. parseText splits object text into literal runs and bracketed expressions.
 * formatValue, formatNumber and formatDate turn values into printed text using masks and Turkish
 * month and day names.
 */
#include "reports/render/expression.h"

#include "core/amountinwords.h"
#include "core/sqlerror.h"
#include "core/turkish.h"

#include <QRegularExpression>

#include <cmath>

namespace morvena::reports {

namespace {

// Day names start with Monday because they are indexed by QDate::dayOfWeek() - 1.
const char* const kMonths[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                               "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
const char* const kDays[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};

// Every parse error quotes the whole expression, not the failing position.
[[noreturn]] void syntaxError(const QString& text)
{
    throw UserError(QStringLiteral("Rapor ifadesi hatalı: ") + text);
}

// ---- parser ----

class Parser {
public:
    explicit Parser(const QString& text) : s_(text) {}

    // Precedence from loosest to tightest is OR, AND, NOT, comparison, then + and -, then *, /,
    // DIV and MOD, then a unary sign, then a primary. Input left over after the top expression, as
    // in "1 2", is an error.
    ExprPtr parse()
    {
        ExprPtr e = orExpr();
        skipBlanks();
        if (pos_ < s_.size())
            syntaxError(s_);
        return e;
    }

private:
    const QString s_;
    qsizetype pos_ = 0;
    int depth_ = 0;

    // A layout may come from another machine: nesting is bounded so no file can exhaust the stack.
    struct Nest {
        // Only notExpr and unary count depth. Every '(' and every prefix NOT or sign recurses
        // through one of them, while chains like "a + b + c" loop without recursing. The
        // destructor lowers the count even when a throw unwinds.
        explicit Nest(Parser& p) : p_(p)
        {
            if (++p_.depth_ > 256)
                syntaxError(p_.s_);
        }
        ~Nest() { --p_.depth_; }
        Parser& p_;
    };

    void skipBlanks()
    {
        while (pos_ < s_.size() && s_[pos_].isSpace())
            ++pos_;
    }
    // Compares a raw prefix after skipping blanks, so "<" also matches "<=". Callers therefore try
    // the longer tokens first.
    bool peek(const char* token)
    {
        skipBlanks();
        return s_.mid(pos_).startsWith(QLatin1String(token));
    }
    bool accept(const char* token)
    {
        if (!peek(token))
            return false;
        pos_ += qsizetype(qstrlen(token));
        return true;
    }
    // Keywords match in any case, but not as the start of a longer name, so "ORDER" is a name and
    // not OR followed by "DER".
    bool acceptWord(const char* word)
    {
        skipBlanks();
        const qsizetype n = qsizetype(qstrlen(word));
        if (s_.mid(pos_, n).compare(QLatin1String(word), Qt::CaseInsensitive) != 0)
            return false;
        if (pos_ + n < s_.size() && isNameChar(s_[pos_ + n]))
            return false;
        pos_ += n;
        return true;
    }
    static bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#'); }

    static ExprPtr binary(const QString& op, ExprPtr a, ExprPtr b)
    {
        auto n = std::make_shared<ExprNode>();
        n->type = ExprNode::Binary;
        n->op = op;
        n->args = {std::move(a), std::move(b)};
        return n;
    }

    ExprPtr orExpr()
    {
        ExprPtr e = andExpr();
        while (acceptWord("OR"))
            e = binary(QStringLiteral("OR"), e, andExpr());
        return e;
    }
    ExprPtr andExpr()
    {
        ExprPtr e = notExpr();
        while (acceptWord("AND"))
            e = binary(QStringLiteral("AND"), e, notExpr());
        return e;
    }
    ExprPtr notExpr()
    {
        const Nest nest(*this);
        if (acceptWord("NOT")) {
            auto n = std::make_shared<ExprNode>();
            n->type = ExprNode::Unary;
            n->op = QStringLiteral("NOT");
            n->args = {notExpr()};
            return n;
        }
        return comparison();
    }
    ExprPtr comparison()
    {
        ExprPtr e = additive();
        // Two-character operators are tried before '=', '<' and '>', and "!=" is stored as "<>".
        // Only one comparison is read, so in "a < b < c" the "< c" is left over and fails.
        for (const char* op : {"<=", ">=", "<>", "!=", "=", "<", ">"}) {
            if (accept(op))
                return binary(QString::fromLatin1(qstrcmp(op, "!=") == 0 ? "<>" : op), e, additive());
        }
        return e;
    }
    ExprPtr additive()
    {
        // The loops make operators left-associative, so "10 - 3 - 2" is (10 - 3) - 2 = 5.
        ExprPtr e = multiplicative();
        for (;;) {
            if (accept("+"))
                e = binary(QStringLiteral("+"), e, multiplicative());
            else if (accept("-"))
                e = binary(QStringLiteral("-"), e, multiplicative());
            else
                return e;
        }
    }
    ExprPtr multiplicative()
    {
        ExprPtr e = unary();
        for (;;) {
            if (accept("*"))
                e = binary(QStringLiteral("*"), e, unary());
            else if (accept("/"))
                e = binary(QStringLiteral("/"), e, unary());
            else if (acceptWord("DIV"))
                e = binary(QStringLiteral("DIV"), e, unary());
            else if (acceptWord("MOD"))
                e = binary(QStringLiteral("MOD"), e, unary());
            else
                return e;
        }
    }
    ExprPtr unary()
    {
        const Nest nest(*this);
        if (accept("-")) {
            auto n = std::make_shared<ExprNode>();
            n->type = ExprNode::Unary;
            n->op = QStringLiteral("-");
            n->args = {unary()};
            return n;
        }
        if (accept("+"))
            return unary();
        return primary();
    }
    ExprPtr literal(QVariant v)
    {
        auto n = std::make_shared<ExprNode>();
        n->value = std::move(v);
        return n;
    }
    ExprPtr nameNode(const QString& full)
    {
        auto n = std::make_shared<ExprNode>();
        n->type = ExprNode::Name;
        // Splits at the first dot, so "CARI.UNVAN" gives qualifier CARI and name UNVAN. A name
        // starting with a dot is kept whole.
        const qsizetype dot = full.indexOf(QLatin1Char('.'));
        if (dot > 0) {
            n->qualifier = full.left(dot).trimmed();
            n->name = full.mid(dot + 1).trimmed();
        } else {
            n->name = full;
        }
        return n;
    }
    ExprPtr primary()
    {
        skipBlanks();
        if (pos_ >= s_.size())
            syntaxError(s_);
        const QChar c = s_[pos_];
        if (c == QLatin1Char('(')) {
            ++pos_;
            ExprPtr e = orExpr();
            if (!accept(")"))
                syntaxError(s_);
            return e;
        }
        // Either quote starts a string, and only the same kind closes it. A doubled quote stands
        // for one, so 'it''s' yields it's. A missing closing quote is an error.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString text;
            for (++pos_;; ++pos_) {
                if (pos_ >= s_.size())
                    syntaxError(s_);
                if (s_[pos_] == c) {
                    if (pos_ + 1 < s_.size() && s_[pos_ + 1] == c) {
                        text += c;
                        ++pos_;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                text += s_[pos_];
            }
            return literal(text);
        }
        // The name ends at the first ']', so bracketed names cannot nest.
        if (c == QLatin1Char('[')) {
            // A bracketed name may hold blanks or start with a digit.
            const qsizetype end = s_.indexOf(QLatin1Char(']'), pos_);
            if (end < 0)
                syntaxError(s_);
            const QString inner = s_.mid(pos_ + 1, end - pos_ - 1);
            pos_ = end + 1;
            return nameNode(inner);
        }
        // A number may start with '.', as in ".5", and takes at most one point. Without a point it
        // becomes a qlonglong, or a double when too large, so "3" and "3.0" stay different types
        // in arithmetic.
        if (c.isDigit() || (c == QLatin1Char('.') && pos_ + 1 < s_.size() && s_[pos_ + 1].isDigit())) {
            const qsizetype start = pos_;
            bool dot = false;
            while (pos_ < s_.size() && (s_[pos_].isDigit() || (!dot && s_[pos_] == QLatin1Char('.')))) {
                dot = dot || s_[pos_] == QLatin1Char('.');
                ++pos_;
            }
            const QString t = s_.mid(start, pos_ - start);
            if (!dot) {
                bool ok = false;
                const qlonglong v = t.toLongLong(&ok);
                if (ok)
                    return literal(v);
            }
            return literal(t.toDouble());
        }
        if (isNameChar(c)) {
            const qsizetype start = pos_;
            // Dots join the word, so "T.ALAN" reaches nameNode whole. A following '(' makes it a
            // call with an upper-cased name and zero or more comma-separated arguments.
            while (pos_ < s_.size() && (isNameChar(s_[pos_]) || s_[pos_] == QLatin1Char('.')))
                ++pos_;
            const QString word = s_.mid(start, pos_ - start);
            if (accept("(")) {
                auto n = std::make_shared<ExprNode>();
                n->type = ExprNode::Call;
                n->name = word.toUpper();
                if (!accept(")")) {
                    do
                        n->args << orExpr();
                    while (accept(","));
                    if (!accept(")"))
                        syntaxError(s_);
                }
                return n;
            }
            if (word.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
                return literal(true);
            if (word.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
                return literal(false);
            return nameNode(word);
        }
        syntaxError(s_);
    }
};

// ---- values ----

bool isNumberType(const QVariant& v)
{
    // Bool counts as a number, so TRUE takes part in arithmetic and comparisons as 1.
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isIntegerType(const QVariant& v)
{
    return isNumberType(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

bool isDateType(const QVariant& v)
{
    return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
}

QDateTime toDateTime(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

// Null counts as numeric. A string counts only when it parses in the C locale, so "1,5" does not.
bool numericLike(const QVariant& v)
{
    if (v.isNull() || isNumberType(v))
        return true;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        v.toString().trimmed().toDouble(&ok);
        return ok;
    }
    return false;
}

QString plainText(const QVariant& v, const NumberSeparators& nf)
{
    return formatValue(v, {}, {}, nf);
}

// Cases are tried in order. '+' with a text operand concatenates unless both sides read as
// numbers: 'A' + 1 gives "A1", but '12' + 3 gives 15.0. A date plus or minus a number shifts it by
// days, 1.5 being 36 hours, and date minus date gives days as a double. Two integers stay integer
// except under '/', and the rest runs in double. An unknown operator yields an invalid value.
QVariant arithmetic(const QString& op, const QVariant& a, const QVariant& b, const NumberSeparators& nf)
{
    const bool text = a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString;
    if (op == QLatin1String("+") && text && !(numericLike(a) && numericLike(b)))
        return QVariant(plainText(a, nf) + plainText(b, nf));
    if (isDateType(a) && !isDateType(b) && (op == QLatin1String("+") || op == QLatin1String("-"))) {
        const double days = op == QLatin1String("+") ? toNumber(b) : -toNumber(b);
        return toDateTime(a).addSecs(qint64(std::llround(days * 86400)));
    }
    if (isDateType(a) && isDateType(b) && op == QLatin1String("-"))
        return double(toDateTime(b).secsTo(toDateTime(a))) / 86400.0;
    if (isIntegerType(a) && isIntegerType(b) && op != QLatin1String("/")) {
        const qlonglong x = a.toLongLong(), y = b.toLongLong();
        if (op == QLatin1String("+")) return x + y;
        if (op == QLatin1String("-")) return x - y;
        if (op == QLatin1String("*")) return x * y;
        // Integer DIV and MOD truncate toward zero: -7 DIV 2 is -3 and -7 MOD 2 is -1.
        if (op == QLatin1String("DIV")) return y == 0 ? 0LL : x / y;
        if (op == QLatin1String("MOD")) return y == 0 ? 0LL : x % y;
    }
    const double x = toNumber(a), y = toNumber(b);
    if (op == QLatin1String("+")) return x + y;
    if (op == QLatin1String("-")) return x - y;
    if (op == QLatin1String("*")) return x * y;
    // A division by zero prints 0, as totals of empty groups must.
    if (op == QLatin1String("/")) return y == 0 ? 0.0 : x / y;
    if (op == QLatin1String("DIV")) return y == 0 ? 0LL : qlonglong(std::trunc(x / y));
    if (op == QLatin1String("MOD")) return y == 0 ? 0.0 : std::fmod(x, y);
    return {};
}

int compareValues(const QVariant& a, const QVariant& b, const NumberSeparators& nf)
{
    // Values compare as numbers only when at least one is a number type and both read as numbers.
    // So "10" against 9 is numeric, but "10" against "9" compares as case-sensitive text and sorts
    // first.
    if (isDateType(a) && isDateType(b)) {
        const QDateTime x = toDateTime(a), y = toDateTime(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if ((isNumberType(a) || isNumberType(b)) && numericLike(a) && numericLike(b)) {
        const double x = toNumber(a), y = toNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return plainText(a, nf).compare(plainText(b, nf));
}

QVariant comparison(const QString& op, const QVariant& a, const QVariant& b, const NumberSeparators& nf)
{
    // Any operator not listed falls through to ">=", and evaluate passes only the six comparisons.
    const int c = compareValues(a, b, nf);
    if (op == QLatin1String("=")) return c == 0;
    if (op == QLatin1String("<>")) return c != 0;
    if (op == QLatin1String("<")) return c < 0;
    if (op == QLatin1String(">")) return c > 0;
    if (op == QLatin1String("<=")) return c <= 0;
    return c >= 0;
}

void needArgs(const ExprNode& n, int min, int max)
{
    if (n.args.size() < min || n.args.size() > max)
        throw UserError(QStringLiteral("Rapor ifadesi hatalı: ") + n.name
                        + QStringLiteral(" işlevinin bağımsız değişkenleri yanlış"));
}

QVariant callFunction(const ExprNode& n, ExprScope& scope)
{
    const QString& f = n.name;
    const NumberSeparators& nf = scope.numbers;
    // Aggregates go to the scope before any argument is evaluated. IIF evaluates only the branch
    // its condition picks, while every other function evaluates all its arguments first.
    if (n.isAggregate())
        return scope.aggregate(n);
    if (f == QLatin1String("IIF")) {
        needArgs(n, 3, 3);
        return toBool(evaluate(*n.args[0], scope)) ? evaluate(*n.args[1], scope) : evaluate(*n.args[2], scope);
    }
    QVariantList a;
    for (const ExprPtr& arg : n.args)
        a << evaluate(*arg, scope);
    const auto str = [&](int i) -> QString { return plainText(a.value(i), nf); };
    const auto num = [&](int i) { return toNumber(a.value(i)); };
    const auto integer = [&](int i) { return qsizetype(std::llround(num(i))); };

    if (f == QLatin1String("AMOUNTINWORDS")) {
        needArgs(n, 1, 1);
        return AmountInWords(num(0));
    }
    if (f == QLatin1String("MONTHNAME")) {
        needArgs(n, 1, 1);
        return monthName(isDateType(a[0]) ? toDateTime(a[0]).date().month() : int(integer(0)));
    }
    if (f == QLatin1String("UPPER") || f == QLatin1String("UPPERCASE")) {
        needArgs(n, 1, 1);
        return turkishUpper(str(0));
    }
    if (f == QLatin1String("LOWER") || f == QLatin1String("LOWERCASE")) {
        needArgs(n, 1, 1);
        return turkishLower(str(0));
    }
    if (f == QLatin1String("TRIM")) {
        needArgs(n, 1, 1);
        return str(0).trimmed();
    }
    if (f == QLatin1String("COPY") || f == QLatin1String("SUBSTR")) {
        needArgs(n, 2, 3);
        // COPY is 1-based and clamps a start below 1 to 1, so COPY('ABCDE', 2, 3) gives "BCD". A
        // negative length gives empty text.
        const qsizetype from = std::max<qsizetype>(integer(1), 1) - 1;
        return a.size() == 3 ? str(0).mid(from, std::max<qsizetype>(integer(2), 0)) : str(0).mid(from);
    }
    if (f == QLatin1String("LEFT")) {
        needArgs(n, 2, 2);
        return str(0).left(std::max<qsizetype>(integer(1), 0));
    }
    if (f == QLatin1String("RIGHT")) {
        needArgs(n, 2, 2);
        return str(0).right(std::max<qsizetype>(integer(1), 0));
    }
    if (f == QLatin1String("LENGTH") || f == QLatin1String("LEN")) {
        needArgs(n, 1, 1);
        return qlonglong(str(0).size());
    }
    if (f == QLatin1String("POS")) {
        needArgs(n, 2, 2);
        // POS(needle, text) is 1-based and gives 0 when the needle is absent.
        return qlonglong(str(1).indexOf(str(0)) + 1);
    }
    if (f == QLatin1String("FORMATFLOAT")) {
        needArgs(n, 2, 2);
        // FORMATFLOAT and FORMATDATETIME take the mask first and the value second.
        return formatNumber(num(1), str(0), nf);
    }
    if (f == QLatin1String("FORMATDATETIME")) {
        needArgs(n, 2, 2);
        return formatDate(toDateTime(a[1]), str(0));
    }
    if (f == QLatin1String("STR") || f == QLatin1String("INTTOSTR") || f == QLatin1String("FLOATTOSTR")) {
        needArgs(n, 1, 1);
        return str(0);
    }
    if (f == QLatin1String("ROUND")) {
        needArgs(n, 1, 2);
        // ROUND(3.14159, 2) scales by 100, rounds 314.159 to 314 and divides back to 3.14. A
        // negative digit count rounds to tens, hundreds and so on.
        const double scale = std::pow(10.0, a.size() == 2 ? double(integer(1)) : 0.0);
        return std::round(num(0) * scale) / scale;
    }
    if (f == QLatin1String("INT") || f == QLatin1String("TRUNC")) {
        needArgs(n, 1, 1);
        // Cuts toward zero, so -2.7 gives -2.
        return qlonglong(std::trunc(num(0)));
    }
    if (f == QLatin1String("ABS")) {
        needArgs(n, 1, 1);
        return isIntegerType(a[0]) ? QVariant(std::llabs(a[0].toLongLong())) : QVariant(std::fabs(num(0)));
    }
    if (f == QLatin1String("YEAR") || f == QLatin1String("MONTH") || f == QLatin1String("DAY")) {
        needArgs(n, 1, 1);
        const QDate d = toDateTime(a[0]).date();
        return qlonglong(f == QLatin1String("YEAR") ? d.year() : f == QLatin1String("MONTH") ? d.month() : d.day());
    }
    if (f == QLatin1String("DATE") || f == QLatin1String("TIME") || f == QLatin1String("NOW")) {
        needArgs(n, 0, 0);
        QVariant v;
        // DATE, TIME and NOW are read from the scope as unqualified names.
        scope.lookup({}, f, &v);
        return v;
    }
    throw UserError(QStringLiteral("Rapor ifadesi hatalı: ") + f + QStringLiteral(" diye bir işlev yok"));
}

// Puts the separator before each remaining group of three, so "1234567" becomes "1.234.567".
QString digitsGrouped(const QString& digits, const QChar& sep)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += sep;
        out += digits[i];
    }
    return out;
}

QString unquoted(const QString& s)
{
    QString out = s;
    out.remove(QLatin1Char('"'));
    out.remove(QLatin1Char('\''));
    return out;
}

// The placeholders '#' and '0' mark the number, and text around them prints without quotes. In the
// integer part, ',' turns on grouping and '0' forces a digit. In the fraction, '0' forces a digit
// and '#' allows one. So 1234.5 with "#,##0.00" gives "1.234,50", 0 with "###,###" gives empty
// text, and -0.001 with "0.00" gives "0,00" with no sign.
QString formatSection(double value, const QString& section, const NumberSeparators& nf, bool withSign)
{
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('#') || c == QLatin1Char('0')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return unquoted(section);
    // A decimal point right after the last placeholder still belongs to the number.
    const QString prefix = unquoted(section.left(first));
    const QString suffix = unquoted(section.mid(last + 1));
    const QString core = section.mid(first, last - first + 1);
    const qsizetype dot = core.indexOf(QLatin1Char('.'));
    const QString intMask = dot < 0 ? core : core.left(dot);
    const QString fracMask = dot < 0 ? QString() : core.mid(dot + 1);
    const bool grouping = intMask.contains(QLatin1Char(','));
    const int minInt = int(intMask.count(QLatin1Char('0')));
    const int maxFrac = int(fracMask.count(QLatin1Char('0')) + fracMask.count(QLatin1Char('#')));
    const int minFrac = int(fracMask.count(QLatin1Char('0')));

    const QString fixed = QString::number(std::fabs(value), 'f', maxFrac);
    const qsizetype point = fixed.indexOf(QLatin1Char('.'));
    QString intDigits = point < 0 ? fixed : fixed.left(point);
    QString fracDigits = point < 0 ? QString() : fixed.mid(point + 1);
    const bool zero = !fixed.contains(QRegularExpression(QStringLiteral("[1-9]")));
    while (fracDigits.size() > minFrac && fracDigits.endsWith(QLatin1Char('0')))
        fracDigits.chop(1);
    if (intDigits == QLatin1String("0") && minInt == 0)
        intDigits.clear();
    while (intDigits.size() < minInt)
        intDigits.prepend(QLatin1Char('0'));
    QString out = grouping ? digitsGrouped(intDigits, nf.thousands) : intDigits;
    if (!fracDigits.isEmpty())
        out += nf.decimal + fracDigits;
    if (withSign && value < 0 && !zero)
        out.prepend(QLatin1Char('-'));
    return prefix + out + suffix;
}

}  // namespace

// Only these five names are aggregates, for callFunction and collectAggregates alike.
bool ExprNode::isAggregate() const
{
    return type == Call
        && (name == QLatin1String("SUM") || name == QLatin1String("COUNT") || name == QLatin1String("AVG")
            || name == QLatin1String("MIN") || name == QLatin1String("MAX"));
}

// The base scope allows no aggregates, and its message names the function.
QVariant ExprScope::aggregate(const ExprNode& call)
{
    throw UserError(QStringLiteral("Rapor ifadesi hatalı: ") + call.name
                    + QStringLiteral(" burada kullanılamaz"));
}

ExprPtr parseExpression(const QString& text)
{
    return Parser(text).parse();
}

// Unknown names throw, quoting the qualifier when there is one. AND and OR evaluate their right
// side only when the left does not decide, and unary minus keeps integers integer.
QVariant evaluate(const ExprNode& n, ExprScope& scope)
{
    switch (n.type) {
    case ExprNode::Literal:
        return n.value;
    case ExprNode::Name: {
        QVariant v;
        if (!scope.lookup(n.qualifier, n.name, &v))
            throw UserError(QStringLiteral("Rapor ifadesinde bilinmeyen ad: ")
                            + (n.qualifier.isEmpty() ? n.name : n.qualifier + QLatin1Char('.') + n.name));
        return v;
    }
    case ExprNode::Unary: {
        const QVariant v = evaluate(*n.args[0], scope);
        if (n.op == QLatin1String("NOT"))
            return !toBool(v);
        if (isIntegerType(v))
            return -v.toLongLong();
        return -toNumber(v);
    }
    case ExprNode::Binary: {
        if (n.op == QLatin1String("AND"))
            return toBool(evaluate(*n.args[0], scope)) && toBool(evaluate(*n.args[1], scope));
        if (n.op == QLatin1String("OR"))
            return toBool(evaluate(*n.args[0], scope)) || toBool(evaluate(*n.args[1], scope));
        const QVariant a = evaluate(*n.args[0], scope);
        const QVariant b = evaluate(*n.args[1], scope);
        static const QStringList kComparisons = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                                 QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};
        if (kComparisons.contains(n.op))
            return comparison(n.op, a, b, scope.numbers);
        return arithmetic(n.op, a, b, scope.numbers);
    }
    case ExprNode::Call:
        return callFunction(n, scope);
    }
    return {};
}

QVariant evaluateText(const QString& expression, ExprScope& scope)
{
    return evaluate(*parseExpression(expression), scope);
}

// Collects aggregate calls in tree order without descending into them, so SUM(SUM(x)) yields one
// entry.
void collectAggregates(const ExprPtr& node, QList<ExprPtr>* out)
{
    if (!node)
        return;
    if (node->isAggregate()) {
        out->append(node);
        return;
    }
    for (const ExprPtr& a : node->args)
        collectAggregates(a, out);
}

// Adds each qualifier once, compared without case, keeping the first spelling.
void collectQualifiers(const ExprNode& node, QStringList* out)
{
    if (node.type == ExprNode::Name && !node.qualifier.isEmpty() && !out->contains(node.qualifier, Qt::CaseInsensitive))
        out->append(node.qualifier);
    for (const ExprPtr& a : node.args)
        collectQualifiers(*a, out);
}

// "Sayfa [PAGE] / [PAGES]" gives "Sayfa ", PAGE, " / " and PAGES. Nested brackets are tracked, so
// "[SUM([TUTAR])]" is one expression. A '[' left unclosed keeps the rest as literal text. Each
// expression is parsed at once, so a malformed one throws here.
QList<TextPart> parseText(const QString& text)
{
    QList<TextPart> parts;
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != QLatin1Char('[')) {
            literal += text[i++];
            continue;
        }
        // Find the matching bracket; brackets inside quotes do not count.
        int depth = 0;
        QChar quote;
        qsizetype j = i;
        for (; j < text.size(); ++j) {
            const QChar c = text[j];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quote = c;
            } else if (c == QLatin1Char('[')) {
                ++depth;
            } else if (c == QLatin1Char(']') && --depth == 0) {
                break;
            }
        }
        if (j >= text.size()) {
            literal += text.mid(i);
            break;
        }
        if (!literal.isEmpty())
            parts << TextPart{literal, nullptr};
        literal.clear();
        parts << TextPart{{}, parseExpression(text.mid(i + 1, j - i - 1))};
        i = j + 1;
    }
    if (!literal.isEmpty())
        parts << TextPart{literal, nullptr};
    return parts;
}

QString formatNumber(double value, const QString& mask, const NumberSeparators& nf)
{
    // A mask has up to three ';'-separated sections: positive, negative and zero, with zero judged
    // at 12 decimals. The negative section gets the absolute value and no sign, so "#,##0;(#,##0)"
    // prints -5 as "(5)". When that section is empty or missing, the first section is used and
    // adds the '-'.
    const QStringList sections = mask.split(QLatin1Char(';'));
    const QString zeroTest = QString::number(std::fabs(value), 'f', 12);
    const bool zero = !zeroTest.contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (zero && sections.size() > 2)
        return formatSection(0, sections[2], nf, false);
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty())
        return formatSection(-value, sections[1], nf, false);
    return formatSection(value, sections[0], nf, true);
}

// Mask letters y, m, d, h, n and s are read in runs, in either case. An "m" run right after an "h"
// run means minutes, so "hh:mm" acts like "hh:nn". "mmm" and "ddd" give three-letter Turkish names
// and longer runs give full ones. Quoted text is copied, other characters pass through, and an
// invalid date prints empty.
QString formatDate(const QDateTime& value, const QString& mask)
{
    if (!value.isValid())
        return {};
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool afterHour = false;
    qsizetype i = 0;
    const auto run = [&](QChar c) {
        qsizetype n = 0;
        while (i + n < mask.size() && mask[i + n].toLower() == c)
            ++n;
        return n;
    };
    const auto two = [](int v) -> QString { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    while (i < mask.size()) {
        const QChar c = mask[i].toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = mask.indexOf(mask[i], i + 1);
            out += mask.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? mask.size() : end + 1;
            continue;
        }
        const qsizetype n = run(c);
        if (c == QLatin1Char('y')) {
            out += n <= 2 ? two(d.year() % 100) : QString::number(d.year());
        } else if (c == QLatin1Char('m')) {
            if (afterHour && n <= 2)
                out += n == 1 ? QString::number(t.minute()) : two(t.minute());
            else if (n == 1)
                out += QString::number(d.month());
            else if (n == 2)
                out += two(d.month());
            else if (n == 3)
                out += monthName(d.month()).left(3);
            else
                out += monthName(d.month());
            afterHour = false;
        } else if (c == QLatin1Char('d')) {
            if (n == 1)
                out += QString::number(d.day());
            else if (n == 2)
                out += two(d.day());
            else if (n == 3)
                out += QString::fromUtf8(kDays[d.dayOfWeek() - 1]).left(3);
            else
                out += QString::fromUtf8(kDays[d.dayOfWeek() - 1]);
        } else if (c == QLatin1Char('h')) {
            out += n == 1 ? QString::number(t.hour()) : two(t.hour());
            afterHour = true;
        } else if (c == QLatin1Char('n')) {
            out += n == 1 ? QString::number(t.minute()) : two(t.minute());
            afterHour = false;
        } else if (c == QLatin1Char('s')) {
            out += n == 1 ? QString::number(t.second()) : two(t.second());
        } else {
            out += mask.mid(i, n);
        }
        i += n;
    }
    return out;
}

// Null and invalid values print empty. Dates without a mask print as dd.mm.yyyy, with hh:nn:ss
// added unless the time is midnight, and booleans print 1 or 0. Unmasked doubles keep up to ten
// decimals with trailing zeros cut, so 2.50 prints as "2,5", and -0 prints as "0".
QString formatValue(const QVariant& v, const QString& numberMask, const QString& dateMask, const NumberSeparators& nf)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (isDateType(v)) {
        const QDateTime dt = toDateTime(v);
        if (!dateMask.isEmpty())
            return formatDate(dt, dateMask);
        return formatDate(dt, dt.time() == QTime(0, 0) ? QStringLiteral("dd.mm.yyyy")
                                                       : QStringLiteral("dd.mm.yyyy hh:nn:ss"));
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (isNumberType(v)) {
        if (!numberMask.isEmpty())
            return formatNumber(v.toDouble(), numberMask, nf);
        if (isIntegerType(v))
            return QString::number(v.toLongLong());
        QString s = QString::number(v.toDouble(), 'f', 10);
        while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
            s.chop(1);
        if (s == QLatin1String("-0"))
            s = QStringLiteral("0");
        return s.replace(QLatin1Char('.'), nf.decimal);
    }
    if (v.typeId() == QMetaType::QByteArray)
        return {};
    // Amounts handed over as text (a typed net wage, an untyped column) still take the mask.
    if (!numberMask.isEmpty()) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return formatNumber(d, numberMask, nf);
    }
    return v.toString();
}

QString monthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromUtf8(kMonths[month - 1]) : QString();
}

// Strings try the C-locale form first, then the Turkish one: "1.234,5" drops its dots and takes
// '.' for ',' to give 1234.5. Text that fails both, like a null value, gives 0.
double toNumber(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        bool ok = false;
        double d = s.toDouble(&ok);
        if (!ok) {
            QString t = s;
            t.remove(QLatin1Char('.'));
            t.replace(QLatin1Char(','), QLatin1Char('.'));
            d = t.toDouble(&ok);
        }
        return ok ? d : 0;
    }
    return v.toDouble();
}

// Strings are false when empty, "0" or "false" in any case, and true otherwise, "no" included.
// Numbers are true when non-zero, and other values when valid and non-null.
bool toBool(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        return !s.isEmpty() && s != QLatin1String("0") && s.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    }
    if (isNumberType(v))
        return toNumber(v) != 0;
    return v.isValid() && !v.isNull();
}

}  // namespace morvena::reports
