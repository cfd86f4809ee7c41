// The grid of text cells: rows, the fixed heading row, cells, sorting, the
// current cell and the heading click.
#include "gui/widgets/grid_control.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace tarvex;

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }

// A grid of three columns with a heading row and the given data rows.
struct Fixture {
    QWidget window;
    GridControl grid{&window};
    explicit Fixture(std::initializer_list<const char *> rows) {
        grid.setCols(3);
        grid.addItem(q("Symbol\tCompany\tChange"));
        for (const char *row : rows)
            grid.addItem(q(row));
        grid.setFixedRows(1);
    }
    QStringList column(int col) const {
        QStringList texts;
        for (int row = 1; row < grid.rows(); ++row)
            texts << grid.textMatrix(row, col);
        return texts;
    }
};

TEST(GridControl, AddItemFillsColumnsFromTheLeft) {
    Fixture f({"AAPL\tApple", "MSFT\tMicrosoft\t1.5 %\textra"});
    EXPECT_EQ(f.grid.rows(), 3);
    EXPECT_EQ(f.grid.textMatrix(1, 0), q("AAPL"));
    EXPECT_EQ(f.grid.textMatrix(1, 2), q(""));
    EXPECT_EQ(f.grid.textMatrix(2, 2), q("1.5 %"));
    EXPECT_EQ(f.grid.textMatrix(2, 3), q(""));  // no fourth column
    // The heading row is the table's column headings.
    EXPECT_EQ(f.grid.widget()->model()->headerData(1, Qt::Horizontal).toString(), q("Company"));
    EXPECT_TRUE(f.grid.widget()->isRowHidden(0));
}

TEST(GridControl, CellsAndTheCurrentCell) {
    Fixture f({"AAPL\tApple", "MSFT\tMicrosoft"});
    f.grid.setRow(2);
    f.grid.setCol(1);
    EXPECT_EQ(f.grid.text(), q("Microsoft"));
    f.grid.setText(q("Microsoft Corp."));
    EXPECT_EQ(f.grid.textMatrix(2, 1), q("Microsoft Corp."));
    // Writing by row and column leaves the current cell alone.
    f.grid.setTextMatrix(1, 2, q("-0.50 %"));
    EXPECT_EQ(f.grid.row(), 2);
    EXPECT_EQ(f.grid.col(), 1);
    EXPECT_EQ(f.grid.textMatrix(1, 2), q("-0.50 %"));
    // Cells outside the grid read empty and ignore writes.
    f.grid.setTextMatrix(9, 0, q("x"));
    EXPECT_EQ(f.grid.textMatrix(9, 0), q(""));
    EXPECT_EQ(f.grid.rows(), 3);
    f.grid.setRow(7);
    EXPECT_EQ(f.grid.row(), 2);

    f.grid.setCellForeColor(QColor(192, 0, 0));
    EXPECT_EQ(f.grid.cells().foreColor(2, 1), QColor(192, 0, 0));
    f.grid.clear();
    EXPECT_EQ(f.grid.rows(), 3);
    EXPECT_EQ(f.grid.textMatrix(2, 1), q(""));
    EXPECT_EQ(f.grid.textMatrix(0, 0), q(""));
    f.grid.setRows(0);
    EXPECT_EQ(f.grid.rows(), 0);
    EXPECT_EQ(f.grid.fixedRows(), 0);
}

TEST(GridControl, SortsTheRowsBelowTheHeading) {
    Fixture f({"MSFT\tMicrosoft\t1.50 %", "AAPL\tApple\t-2.25 %", "IBM\tIBM\t", "NOK\tnokia\t10.00 %",
               "SAP\tSAP\tn/a", "BMW\tBMW\t1.5 %"});
    f.grid.setRow(2);
    f.grid.setCol(2);
    f.grid.setCellForeColor(QColor(192, 0, 0));  // AAPL's change cell

    f.grid.setCol(0);
    f.grid.sort(GridSort::StringAscending);
    EXPECT_EQ(f.column(0), QStringList({q("AAPL"), q("BMW"), q("IBM"), q("MSFT"), q("NOK"), q("SAP")}));
    EXPECT_EQ(f.grid.textMatrix(0, 0), q("Symbol"));
    // Cells move with their row, colours included.
    EXPECT_EQ(f.grid.textMatrix(1, 2), q("-2.25 %"));
    EXPECT_EQ(f.grid.cells().foreColor(1, 2), QColor(192, 0, 0));

    // Largest first; equal numbers keep their order; texts without a number last.
    f.grid.setCol(2);
    f.grid.sort(GridSort::NumericDescending);
    EXPECT_EQ(f.column(0), QStringList({q("NOK"), q("BMW"), q("MSFT"), q("AAPL"), q("IBM"), q("SAP")}));

    f.grid.setCol(1);
    f.grid.sort(GridSort::StringAscending);
    EXPECT_EQ(f.column(1).first(), q("Apple"));
    EXPECT_EQ(f.column(1).last(), q("nokia"));  // by character code: lower case after upper
}

TEST(GridControl, AHeadingClickIsReportedApartAndMovesNothing) {
    Fixture f({"AAPL\tApple\t", "MSFT\tMicrosoft\t"});
    QWidget &window = f.window;
    window.resize(400, 300);
    f.grid.widget()->setGeometry(0, 0, 400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    f.grid.setRow(2);
    QSignalSpy clicks(&f.grid, &GridControl::clicked);
    QSignalSpy headings(&f.grid, &GridControl::headingClicked);

    QHeaderView *header = f.grid.widget()->horizontalHeader();
    const int x = header->sectionViewportPosition(2) + header->sectionSize(2) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    EXPECT_EQ(clicks.count(), 0);
    ASSERT_EQ(headings.count(), 1);
    EXPECT_EQ(headings[0][0].toInt(), 2);
    EXPECT_EQ(f.grid.row(), 2);
    EXPECT_EQ(f.grid.mouseCol(), 2);

    // A right-button press over a cell reports the button and where it was.
    QSignalSpy presses(&f.grid, &GridControl::mouseDown);
    const QRect cell = f.grid.widget()->visualRect(f.grid.cells().index(2, 1));
    QTest::mousePress(f.grid.widget()->viewport(), Qt::RightButton, {}, cell.center());
    ASSERT_EQ(presses.count(), 1);
    EXPECT_EQ(presses[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(f.grid.mouseCol(), 1);
    QTest::mouseRelease(f.grid.widget()->viewport(), Qt::RightButton, {}, cell.center());
}

}  // namespace
