// The shares of the quote grid as captured when it was last filled, and the
// current share the chart, the web links and the scanner work on. They live
// for the whole run on the user-interface thread.
#pragma once

#include <QString>
#include <QStringList>

namespace tarvex {

// Symbol and company name of grid row k are SymbolList[k - 1] and
// CompanyList[k - 1] (row 0 is the heading).
extern QStringList SymbolList;
extern QStringList CompanyList;

extern QString CurrentSymbol;
extern QString CurrentCompany;
// The symbol of the line parsed last by the symbol file loader or the quote parser.
extern QString LastParsedSymbol;

// The symbol's row number in SymbolList (exact comparison), 0 when absent.
// Window events are handled while the list is searched.
int FindSymbolIndex(const QString &symbol);

}  // namespace tarvex
