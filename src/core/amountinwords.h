#pragma once

#include <QString>
#include <functional>

namespace morvena {

// Turkish amount in words for documents: "YALNIZ:BinİkiYüzOtuzDörtTL-ElliKR tur. ".
// `translate` turns "YALNIZ:" and " tur. " into the session language.
QString AmountInWords(double amount, const std::function<QString(const QString&)>& translate = {});

// Words of a whole number without blanks; empty for zero or less.
QString NumberInWords(long long n);

}  // namespace morvena
