// Dates of the quote service and the user's short date form.
#pragma once

#include <QString>

namespace tarvex {

// "5-Jan-04" -> "04/01/05": year, month number and day, each at least two
// characters. An unknown month name gives the month "0".
QString ConvertQuoteDate(const QString &date);

// "/", "." or "-": the separator of today's date written in the short date
// form of the current locale (the system's unless a default was set); empty
// when it holds none of them.
QString DateSeparator();

// 1 when the short date form puts the month first, otherwise 2.
int DateOrder();

}  // namespace tarvex
