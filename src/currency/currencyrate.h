#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace morvena {

class Database;
class TFSDM;

// The rate column a caller asks for: "KUR3" when empty, the configured
// standard type when it does not start with "KUR"; only KUR1..KUR4 exist.
QString rateColumn(TFSDM& sdm, const QString& requested);

// The rate of a currency on a day, when DOVIZISL has a non-zero one; a
// column other than KUR1..KUR4 reads KUR3.
std::optional<double> findCurrencyRate(Database& db, const QString& code, const QString& column, const QDate& date);

// The rate, or 1 when the code is empty, the day has no rate, the rate is 0
// or the lookup fails (the lookup reports its own error).
double CurrencyRate(TFSDM& sdm, const QString& code, const QString& column, const QDate& date);

// Plugs the rate lookup into the shared data module (the base currency's rate).
void installCurrencyHooks(TFSDM& sdm);

}  // namespace morvena
