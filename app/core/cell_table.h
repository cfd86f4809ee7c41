// A table of text cells: the store behind the quote grid and every other grid
// of the program. Rows are numbered from 0; with one fixed row, row 0 is the
// heading, given to views as the column headings and left out of sorting. It
// is a Qt table model, so any view can show it, and it needs no widget: the
// batch commands fill and read it without a window.
//
// While notifications are held (setNotifying(false)), changes tell no view;
// when they resume, attached views are told to read the whole table again.
// Writers that touch thousands of cells hold them so that no view repaints per
// cell.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace tarvex {

enum class GridSort {
    StringAscending,   // by text, ascending
    NumericDescending  // by the number the text starts with, largest first
};

class CellTable : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CellTable(QObject *parent = nullptr);

    int rows() const { return static_cast<int>(cells_.size()); }
    void setRows(int count);  // 0 empties the table
    int cols() const { return cols_; }
    void setCols(int count);
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int count);  // 0 or 1

    // One cell; out of range reads give "" and writes do nothing.
    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    // A cell's text colour; invalid for the view's default colour.
    QColor foreColor(int row, int col) const;
    void setForeColor(int row, int col, const QColor &color);

    // A new last row whose TAB-separated fields fill columns 0, 1, 2, ...
    void addItem(const QString &tabbedFields);
    // Empties every cell's text and colour; the rows stay.
    void clear();
    // Sorts the rows below the fixed row on one column; texts and colours move
    // with their rows. (The model's own sort stays reachable beside it.)
    using QAbstractTableModel::sort;
    void sort(int col, GridSort order);

    // The first data row (below the fixed row) whose column 0 holds exactly
    // this text, 0 when none does. It follows the rows wherever sorting puts
    // them.
    int findRowOfKey(const QString &key) const;

    // The cell a writer last worked on; views that show the table make it
    // their current cell (without scrolling to it).
    void setCurrentCell(int row, int col);

    void setNotifying(bool on);
    bool notifying() const { return notifying_; }

    // QAbstractTableModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    // The fixed row count or the heading's texts changed.
    void headingChanged();
    void currentCellMoved(int row, int col);

private:
    struct Cell {
        QString text;
        QColor color;
    };
    using Row = std::vector<Cell>;

    bool validCell(int row, int col) const;
    void cellChanged(int row, int col);
    void structureChanged();
    void beginStructure();
    void endStructure();

    std::vector<Row> cells_;
    int cols_ = 0;
    int fixedRows_ = 0;
    bool notifying_ = true;
    bool missedChanges_ = false;
    mutable QHash<QString, int> keyRows_;  // column 0 text -> first row; rebuilt when stale
    mutable bool keyRowsStale_ = true;
};

}  // namespace tarvex
