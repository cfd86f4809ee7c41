#include "core/share_lists.h"

#include "platform/event_pump.h"

namespace tarvex {

QStringList SymbolList;
QStringList CompanyList;
QString CurrentSymbol;
QString CurrentCompany;
QString LastParsedSymbol;

int FindSymbolIndex(const QString &symbol) {
    EventPump pump;
    // A copy: a click handled while searching may refill the lists.
    const QStringList symbols = SymbolList;
    for (qsizetype i = 0; i < symbols.size(); ++i) {
        if (symbols[i] == symbol)
            return static_cast<int>(i + 1);
        pump.step();
    }
    return 0;
}

}  // namespace tarvex
