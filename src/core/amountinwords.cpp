/*
 * Spells amounts in Turkish words with no blanks between them, as documents print them.
 * NumberInWords walks the number in groups of three digits from the highest group down, spells
 * each group through groupWords and appends that group's name. AmountInWords splits an amount into
 * a whole part and kuruş, rounds the kuruş half to even, and spells both parts through
 * NumberInWords.
 */
#include "core/amountinwords.h"

#include <cmath>

namespace morvena {

namespace {

const char* const kUnits[] = {"", "Bir", "İki", "Üç", "Dört", "Beş", "Altı", "Yedi", "Sekiz", "Dokuz"};
const char* const kTens[] = {"", "On", "Yirmi", "Otuz", "Kırk", "Elli", "Altmış", "Yetmiş", "Seksen", "Doksan"};
const char* const kGroups[] = {"", "Bin", "Milyon", "Milyar", "Trilyon"};

QString groupWords(int g)
{
    QString s;
    // Splits a group below 1000 into hundreds, tens and units. One hundred is written as "Yüz"
    // alone, so 234 gives İkiYüzOtuzDört and 105 gives YüzBeş.
    const int h = g / 100, t = (g / 10) % 10, u = g % 10;
    if (h > 0) {
        if (h >= 2)
            s += QString::fromUtf8(kUnits[h]);
        s += QStringLiteral("Yüz");
    }
    s += QString::fromUtf8(kTens[t]);
    s += QString::fromUtf8(kUnits[u]);
    return s;
}

// Banker's rounding, as the original arithmetic rounds kuruş.
long long roundEven(double y)
{
    const double f = std::floor(y);
    const double d = y - f;
    long long r = (long long)f;
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    if (d > 0.5 || (d == 0.5 && (r % 2) != 0))
        ++r;
    return r;
}

}  // namespace

QString NumberInWords(long long n)
{
    if (n <= 0)
        return {};
    // Five groups of three digits from the right.
    QString out;
    for (int gi = 4; gi >= 0; --gi) {
        long long div = 1;
        for (int i = 0; i < gi; ++i)
            div *= 1000;
        const int g = int((n / div) % 1000);
        if (g == 0)
            continue;
        // A thousand on its own is "Bin", not "BirBin"; 1234 gives Bin followed by İkiYüzOtuzDört.
        if (gi == 1 && g == 1)
            out += QStringLiteral("Bin");
        else
            out += groupWords(g) + QString::fromUtf8(kGroups[gi]);
    }
    return out;
}

QString AmountInWords(double amount, const std::function<QString(const QString&)>& translate)
{
    auto tr = [&](const QString& s) { return translate ? translate(s) : s; };
    long long whole = (long long)std::trunc(amount);
    long long kurus = roundEven((amount - double(whole)) * 100.0);
    // Rounding can carry into the whole part. With 1.999, the fraction gives 99.9 kuruş, which
    // rounds to 100, so the amount reads as 2 TL and 0 kuruş. A part of zero spells as empty text.
    if (kurus == 100) {
        ++whole;
        kurus = 0;
    }
    return tr(QStringLiteral("YALNIZ:")) + NumberInWords(whole) + QStringLiteral("TL") + u'-' + NumberInWords(kurus)
           + QStringLiteral("KR") + tr(QStringLiteral(" tur. "));
}

}  // namespace morvena
