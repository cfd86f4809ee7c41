/*
 * Wraps a QTableView and a CellTable model behind a row-and-column cursor interface with sizes in
 * twips. row_ and col_ hold the grid's current cell; text, setText, sort and setCellForeColor act
 * on it. The model's and view's signals keep the cursor and the view's current index in step.
 * setRedraw turns off model notifications and view updates for bulk changes, and catches the view
 * up when they are turned back on. Row 0 can serve as column headings through syncHeading. An
 * event filter turns mouse activity on the cells and the headings into the grid's own signals.
 */
#include "gui/widgets/grid_control.h"

#include "platform/twips.h"

#include <QHash>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>

namespace tarvex {

namespace {
// Draws each column's cells with the alignment the grid was given for it.
class AlignedColumns : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Alignment per column index; columns without an entry keep the alignment the model supplies.
    QHash<int, Qt::Alignment> alignments;

protected:
    // Only displayAlignment is replaced, after the base class has filled everything else from the
    // model.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto found = alignments.constFind(index.column());
        if (found != alignments.constEnd())
            option->displayAlignment = *found;
    }
};
}  // namespace

GridControl::GridControl(QWidget *parent, CellTable *cells)
    : QObject(parent), table_(new QTableView(parent)), cells_(cells ? cells : new CellTable(this)) {
    // Rows of one text line at a fixed height: compact, and quick to lay out
    // for thousands of rows.
    QHeaderView *rowHeader = table_->verticalHeader();
    rowHeader->hide();
    rowHeader->setSectionResizeMode(QHeaderView::Fixed);
    rowHeader->setMinimumSectionSize(1);
    rowHeader->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    table_->horizontalHeader()->hide();
    table_->horizontalHeader()->setHighlightSections(false);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setSortingEnabled(false);
    table_->setWordWrap(false);
    table_->setModel(cells_);
    table_->setItemDelegate(new AlignedColumns(table_));
    // Tracking lets mouse moves without a pressed button reach the event filter, which keeps
    // mouseCol_ current while the pointer hovers.
    table_->viewport()->setMouseTracking(true);
    table_->viewport()->installEventFilter(this);
    table_->horizontalHeader()->viewport()->installEventFilter(this);

    connect(cells_, &CellTable::headingChanged, this, &GridControl::syncHeading);
    // A move made through the model updates the cursor and the view together.
    connect(cells_, &CellTable::currentCellMoved, this, [this](int row, int col) {
        row_ = row;
        col_ = col;
        moveViewCursor();
    });
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                // An invalid index leaves the last cursor in place.
                if (current.isValid()) {
                    row_ = current.row();
                    col_ = current.column();
                }
            });
    connect(table_, &QTableView::clicked, this, [this](const QModelIndex &at) {
        takeCell(at);
        emit clicked();
    });
    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex &at) {
        takeCell(at);
        emit doubleClicked();
    });
    // Called once so the heading state matches the table's rows and fixed rows from the start.
    syncHeading();
}

// The cell under the pointer becomes the current cell.
void GridControl::takeCell(const QModelIndex &at) {
    // mouseCol_ follows every click, while the cursor moves only to a cell inside the table.
    mouseCol_ = at.column();
    if (validCell(at.row(), at.column())) {
        row_ = at.row();
        col_ = at.column();
    }
}

int GridControl::rows() const { return cells_->rows(); }

void GridControl::setRows(int count) {
    cells_->setRows(count);
    // Keeps the cursor inside the new row count: with row_ 9 and count 5 it becomes 4, and with
    // count 0 it becomes 0.
    row_ = std::clamp(row_, 0, std::max(rows() - 1, 0));
    // Whether row 0 is hidden depends on the row count, so the heading is synced after each
    // resize.
    syncHeading();
}

int GridControl::cols() const { return cells_->cols(); }

void GridControl::setCols(int count) {
    cells_->setCols(count);
    col_ = std::clamp(col_, 0, std::max(cols() - 1, 0));
    syncHeading();
}

void GridControl::setFixedRows(int count) {
    cells_->setFixedRows(count);
    syncHeading();
}

void GridControl::setRow(int row) {
    // Out-of-range rows are ignored, and the cursor stays where it was.
    if (row < 0 || row >= rows())
        return;
    row_ = row;
    moveViewCursor();
}

void GridControl::setCol(int col) {
    if (col < 0 || col >= cols())
        return;
    col_ = col;
    moveViewCursor();
}

// Moves the view's current cell to the grid's without scrolling the view: the
// program walks rows (a quote refresh writes every row) while the user looks
// at another part of the table.
void GridControl::moveViewCursor() {
    // While notifications are off the view is not moved; setRedraw(true) calls this again to catch
    // up.
    if (!validCell(row_, col_) || !cells_->notifying())
        return;
    const bool scroll = table_->hasAutoScroll();
    table_->setAutoScroll(false);
    table_->selectionModel()->setCurrentIndex(cells_->index(row_, col_),
                                              QItemSelectionModel::ClearAndSelect);
    // The previous auto-scroll setting is restored, whatever it was.
    table_->setAutoScroll(scroll);
}

QString GridControl::text() const { return textMatrix(row_, col_); }

void GridControl::setText(const QString &text) { setTextMatrix(row_, col_, text); }

bool GridControl::validCell(int row, int col) const {
    return row >= 0 && row < rows() && col >= 0 && col < cols();
}

QString GridControl::textMatrix(int row, int col) const { return cells_->textMatrix(row, col); }

void GridControl::setTextMatrix(int row, int col, const QString &text) {
    cells_->setTextMatrix(row, col, text);
}

void GridControl::addItem(const QString &tabbedFields) { cells_->addItem(tabbedFields); }

void GridControl::clear() { cells_->clear(); }

void GridControl::setColWidth(int col, int twips) {
    if (col >= 0 && col < cols())
        table_->setColumnWidth(col, twipsToPixels(twips));
}

int GridControl::colWidth(int col) const {
    // Converted back from pixels, so rounding can make the result differ from the twips given to
    // setColWidth.
    return pixelsToTwips(table_->columnWidth(col));
}

void GridControl::fitColWidth(int col, int minTwips) {
    if (col < 0 || col >= cols())
        return;
    // The view measures the cells and the heading (a sample of the rows when
    // there are thousands).
    table_->resizeColumnToContents(col);
    // The measured width is kept unless it is below minTwips.
    table_->setColumnWidth(col, std::max(table_->columnWidth(col), twipsToPixels(minTwips)));
}

void GridControl::setColAlignment(int col, Qt::Alignment alignment) {
    // The cast relies on the AlignedColumns delegate installed by the constructor still being the
    // view's delegate.
    static_cast<AlignedColumns *>(table_->itemDelegate())->alignments.insert(col, alignment);
    table_->viewport()->update();
}

void GridControl::setRedraw(bool on) {
    redraw_ = on;
    cells_->setNotifying(on);
    // Model notifications and view painting are switched together, so bulk writes cost neither
    // signals nor repaints.
    table_->setUpdatesEnabled(on);
    if (on) {
        moveViewCursor();
        table_->viewport()->update();
    }
}

void GridControl::sort(GridSort order) { cells_->sort(col_, order); }

void GridControl::setCellForeColor(const QColor &color) { cells_->setForeColor(row_, col_, color); }

void GridControl::setToolTipText(const QString &text) {
    table_->setToolTip(text);
    // Set on both the view and its viewport, since hovering over cells asks the viewport;
    // toolTipText reads the viewport's.
    table_->viewport()->setToolTip(text);
}

QString GridControl::toolTipText() const { return table_->viewport()->toolTip(); }

void GridControl::refresh() {
    // Nothing is painted while redraw is off.
    if (redraw_)
        table_->viewport()->repaint();
}

void GridControl::move(int leftTwips, int topTwips, int widthTwips, int heightTwips) {
    // Negative sizes are clamped to zero pixels.
    table_->setGeometry(twipsToPixels(leftTwips), twipsToPixels(topTwips),
                        std::max(twipsToPixels(widthTwips), 0), std::max(twipsToPixels(heightTwips), 0));
}

// With a fixed row, row 0 is shown as the column headings and hidden among the
// cells, so it stays in view when the table scrolls.
void GridControl::syncHeading() {
    QHeaderView *header = table_->horizontalHeader();
    if (fixedRows() > 0 && rows() > 0) {
        table_->setRowHidden(0, true);
        header->show();
    } else {
        header->hide();
        // Row 0 is shown again only when it exists.
        if (rows() > 0)
            table_->setRowHidden(0, false);
    }
}

bool GridControl::eventFilter(QObject *watched, QEvent *event) {
    QHeaderView *header = table_->horizontalHeader();
    if (watched == table_->viewport()) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint at = mouse->position().toPoint();
            const int col = table_->columnAt(at.x());
            // columnAt gives -1 beyond the last column; the column seen last is kept then.
            if (col >= 0)
                mouseCol_ = col;
            if (event->type() == QEvent::MouseButtonPress) {
                // Mapped from viewport to table widget coordinates, so the position also counts
                // the frame and any visible heading.
                const QPoint inGrid = table_->viewport()->mapTo(table_, at);
                emit mouseDown(mouse->button(), inGrid.x(), inGrid.y());
            }
        }
        // The event goes on to the view, which still handles selection and clicks.
        return false;
    }
    if (watched == header->viewport()) {
        // The headings are the fixed row: a click on one is a click on the grid,
        // not a column selection. Presses on a section edge still resize it.
        const auto type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick)
            return false;
        // The split cursor marks a section edge; those events pass to the header so the column can
        // be resized.
        if (header->cursor().shape() == Qt::SplitHCursor ||
            header->viewport()->cursor().shape() == Qt::SplitHCursor)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const int section = header->logicalIndexAt(mouse->position().toPoint());
        // Only a left-button release on a section reports a heading click; presses and
        // double-clicks are consumed without a signal.
        if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton && section >= 0) {
            mouseCol_ = section;
            emit headingClicked(section);
        }
        // Consuming the events keeps the header from selecting the column.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tarvex
