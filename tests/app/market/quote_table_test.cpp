// Loading a symbol file into the quote table without any widget.
#include "core/cell_table.h"
#include "core/program_folder.h"
#include "market/quote_table.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

using tarvex::CellTable;

TEST(QuoteTable, SymbolsAreTrimmedAndTabsStayInsideTheirField) {
    tqtest::TempDir home;
    tarvex::setProgramFolder(QString::fromStdString(home.str()));
    // A TAB before a symbol once split it into the company column, leaving a
    // row without a symbol that sorted first.
    home.write("t.sym", "\tAAA,Alpha\n BBB ,Be\tta\n\t,Nobody\n");
    CellTable quotes;
    tarvex::LoadSymbolFile(quotes, QStringLiteral("t.sym"));
    ASSERT_EQ(quotes.rows(), 3);
    EXPECT_EQ(quotes.textMatrix(1, 0), QStringLiteral("AAA"));
    EXPECT_EQ(quotes.textMatrix(1, 1), QStringLiteral("Alpha"));
    EXPECT_EQ(quotes.textMatrix(2, 0), QStringLiteral("BBB"));
    EXPECT_EQ(quotes.textMatrix(2, 1), QStringLiteral("Be ta"));
    EXPECT_EQ(quotes.findRowOfKey(QStringLiteral("BBB")), 2);
}

}  // namespace
