#pragma once

#include <QDate>

namespace morvena {

QDate FirstOfMonth(const QDate& d);
QDate LastOfMonth(const QDate& d);
QDate FirstOfYear(const QDate& d);
QDate LastOfYear(const QDate& d);

}  // namespace morvena
