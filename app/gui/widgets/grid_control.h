// The grid control: a table view over a CellTable (its own, or one it is
// given, such as the quote table). Rows are numbered from 0; with one fixed
// row, row 0 is the heading: it is shown as the table's column headings, stays
// in place when the table scrolls and is left out of sorting. Cell operations
// act on the current cell, which the program moves without scrolling the view;
// sizes and positions are in twips. A click or double click on a cell makes
// that cell current before it is reported, so a handler always sees the cell
// under the pointer; a click on a heading is reported apart (headingClicked)
// and moves nothing.
#pragma once

#include "core/cell_table.h"

#include <QColor>
#include <QObject>
#include <QString>

class QTableView;
class QWidget;

namespace tarvex {

class GridControl : public QObject {
    Q_OBJECT
public:
    // A grid over its own table, or over `cells` (which must outlive it).
    explicit GridControl(QWidget *parent, CellTable *cells = nullptr);

    // The widget to place in a window, and the cells it shows.
    QTableView *widget() const { return table_; }
    CellTable &cells() const { return *cells_; }

    int rows() const;
    void setRows(int count);  // 0 empties the grid
    int cols() const;
    void setCols(int count);
    int fixedRows() const { return cells_->fixedRows(); }
    void setFixedRows(int count);  // 0 or 1

    int row() const { return row_; }
    void setRow(int row);
    int col() const { return col_; }
    void setCol(int col);

    // The current cell's text.
    QString text() const;
    void setText(const QString &text);
    // One cell by row and column; writing leaves the current cell where it is.
    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);

    // A new last row whose TAB-separated fields fill columns 0, 1, 2, ...
    void addItem(const QString &tabbedFields);
    // Empties every cell's text (and colour); the rows stay.
    void clear();

    void setColWidth(int col, int twips);
    int colWidth(int col) const;  // twips
    // Widens the column to its contents (the heading included), never below
    // `minTwips`.
    void fitColWidth(int col, int minTwips);
    // How the column's cells are aligned (left and vertically centred unless set).
    void setColAlignment(int col, Qt::Alignment alignment);
    // While off, rows can be added and written without repainting.
    void setRedraw(bool on);
    bool redraw() const { return redraw_; }
    // Sorts the rows below the fixed row on the current column.
    void sort(GridSort order);
    // The current cell's text colour.
    void setCellForeColor(const QColor &color);
    void setToolTipText(const QString &text);
    QString toolTipText() const;
    // The column the mouse was last over (pressed, moved or clicked), -1 none.
    int mouseCol() const { return mouseCol_; }
    void refresh();
    void move(int leftTwips, int topTwips, int widthTwips, int heightTwips);

signals:
    void clicked();
    void doubleClicked();
    // A left click on a column heading.
    void headingClicked(int col);
    // A mouse button pressed over the cells, at pixel position (x, y) of the grid.
    void mouseDown(Qt::MouseButton button, int x, int y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool validCell(int row, int col) const;
    void moveViewCursor();
    void syncHeading();
    void takeCell(const QModelIndex &at);

    QTableView *table_;
    CellTable *cells_;
    int row_ = 0;
    int col_ = 0;
    int mouseCol_ = -1;
    bool redraw_ = true;
};

}  // namespace tarvex
