/*
 * Wraps a QTableWidget in a grid with its own current cell (row_, col_), at most one fixed row,
 * and geometry given in twips. When a row is fixed, row 0 is copied into the horizontal header
 * labels and hidden, so every change that can touch it calls syncHeading. The grid's current cell
 * is kept apart from the view's: program calls change row_ and col_ and move the view's cursor
 * without scrolling, while the view's currentCellChanged signal writes user moves back. Two event
 * filters keep mouseCol_ on the column under the mouse and turn heading clicks into grid clicks
 * instead of column selections.
 */
#include "settings/grid_control.h"

#include "main/twips.h"

#include <QHeaderView>
#include <QLocale>
#include <QMouseEvent>
#include <QTableWidget>
#include <algorithm>
#include <optional>
#include <vector>

namespace tarvex {

namespace {

// The number a text starts with (blanks, an optional sign, digits and one
// decimal point), as "12.50 %" gives 12.5; nothing when it starts with none.
std::optional<double> leadingNumber(const QString &text) {
    // Leading and trailing blanks go first, and a sign counts only as the very first character.
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == QLatin1Char('-') || trimmed[end] == QLatin1Char('+')))
        ++end;
    bool digits = false;
    bool point = false;
    for (; end < trimmed.size(); ++end) {
        const QChar c = trimmed[end];
        // Only ASCII digits count, and a second point ends the number: "3.4.5" gives 3.4, while
        // "-" or "." alone gives nothing because no digit was seen.
        if (c.isDigit() && c.unicode() < 128)
            digits = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        return std::nullopt;
    bool ok = false;
    // The C locale reads the prefix with '.' as the decimal point whatever the user's locale, so
    // "12.50" from "12.50 %" gives 12.5.
    const double value = QLocale::c().toDouble(trimmed.left(end), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

GridControl::GridControl(QWidget *parent) : QObject(parent), table_(new QTableWidget(parent)) {
    // Rows of one text line at a fixed height: compact, and quick to lay out
    // for thousands of rows.
    QHeaderView *rowHeader = table_->verticalHeader();
    rowHeader->hide();
    rowHeader->setSectionResizeMode(QHeaderView::Fixed);
    rowHeader->setMinimumSectionSize(1);
    // Every row gets the font's line height plus 4 pixels, and fixed resize mode keeps it there.
    rowHeader->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    table_->horizontalHeader()->hide();
    table_->horizontalHeader()->setHighlightSections(false);
    // Cells are never edited in place, and sorting is left to sort() rather than the view, so rows
    // keep the order the program gives them.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setSortingEnabled(false);
    table_->setWordWrap(false);
    // Mouse tracking makes the viewport send MouseMove with no button held, which eventFilter uses
    // to keep mouseCol_ on the column under the pointer.
    table_->viewport()->setMouseTracking(true);
    table_->viewport()->installEventFilter(this);
    table_->horizontalHeader()->viewport()->installEventFilter(this);

    // User moves of the view's cursor are copied into row_ and col_; the -1 the view reports when
    // it has no current cell leaves them as they were.
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        if (row >= 0)
            row_ = row;
        if (col >= 0)
            col_ = col;
    });
    // mouseCol_ is set before the signal, so receivers of clicked and doubleClicked can read the
    // clicked column.
    connect(table_, &QTableWidget::cellClicked, this, [this](int, int col) {
        mouseCol_ = col;
        emit clicked();
    });
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int, int col) {
        mouseCol_ = col;
        emit doubleClicked();
    });
}

int GridControl::rows() const { return table_->rowCount(); }

void GridControl::setRows(int count) {
    // A negative count empties the table, and the fixed-row count and current row are pulled into
    // the new size: 5 rows with row_ at 9 leave row_ at 4, and 0 rows leave it at 0.
    count = std::max(count, 0);
    table_->setRowCount(count);
    fixedRows_ = std::min(fixedRows_, count);
    row_ = std::clamp(row_, 0, std::max(count - 1, 0));
    // Row 0 may have appeared or gone, which decides whether a heading can be shown.
    syncHeading();
}

int GridControl::cols() const { return table_->columnCount(); }

void GridControl::setCols(int count) {
    table_->setColumnCount(std::max(count, 0));
    col_ = std::clamp(col_, 0, std::max(cols() - 1, 0));
    syncHeading();
}

void GridControl::setFixedRows(int count) {
    // At most one fixed row, and none while the table has no rows: 3 on a 10-row table gives 1.
    fixedRows_ = std::clamp(count, 0, std::min(1, rows()));
    syncHeading();
}

// An out-of-range row is ignored and the current cell stays as it was; setCol does the same for
// columns.
void GridControl::setRow(int row) {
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
    if (!validCell(row_, col_))
        return;
    // Auto-scroll is turned off only for this call and then restored to whatever the view had.
    const bool scroll = table_->hasAutoScroll();
    table_->setAutoScroll(false);
    table_->setCurrentCell(row_, col_);
    table_->setAutoScroll(scroll);
}

QString GridControl::text() const { return textMatrix(row_, col_); }

void GridControl::setText(const QString &text) { setTextMatrix(row_, col_, text); }

bool GridControl::validCell(int row, int col) const {
    return row >= 0 && row < rows() && col >= 0 && col < cols();
}

// A cell gets an item only when it is first written; the new item is handed to the table, which
// owns it from then on.
QTableWidgetItem *GridControl::itemAt(int row, int col) {
    QTableWidgetItem *item = table_->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        table_->setItem(row, col, item);
    }
    return item;
}

QString GridControl::textMatrix(int row, int col) const {
    if (!validCell(row, col))
        return QString();
    const QTableWidgetItem *item = table_->item(row, col);
    return item ? item->text() : QString();
}

void GridControl::setTextMatrix(int row, int col, const QString &text) {
    if (!validCell(row, col))
        return;
    // Writing an empty text to a cell with no item creates none, so blanking the empty cells of a
    // large table costs nothing.
    if (!table_->item(row, col) && text.isEmpty())
        return;
    itemAt(row, col)->setText(text);
    // A write into the fixed row changes a heading, so the header labels are rebuilt.
    if (row < fixedRows_)
        syncHeading();
}

void GridControl::addItem(const QString &tabbedFields) {
    const int row = rows();
    table_->insertRow(row);
    // Fields past the last column are dropped, and empty fields leave their cell without an item:
    // "AB\t\tC" in a 2-column grid fills column 0 only.
    const QStringList fields = tabbedFields.split(QLatin1Char('\t'));
    const int count = std::min(static_cast<int>(fields.size()), cols());
    for (int col = 0; col < count; ++col)
        if (!fields[col].isEmpty())
            table_->setItem(row, col, new QTableWidgetItem(fields[col]));
    if (row < fixedRows_)
        syncHeading();
}

void GridControl::clear() {
    // clearContents removes every item but keeps the row and column counts, so the headings
    // rebuilt here come out blank.
    table_->clearContents();
    syncHeading();
}

void GridControl::setColWidth(int col, int twips) {
    // Widths are given in twips and converted to pixels; a column outside the grid is ignored.
    if (col >= 0 && col < cols())
        table_->setColumnWidth(col, twipsToPixels(twips));
}

void GridControl::setRedraw(bool on) {
    redraw_ = on;
    // With updates off, changes to many cells draw nothing; turning them back on schedules one
    // repaint of the viewport.
    table_->setUpdatesEnabled(on);
    if (on)
        table_->viewport()->update();
}

void GridControl::sort(GridSort order) {
    // Only the rows below the fixed row are sorted, by the current column col_; fewer than two
    // such rows leave the table as it is.
    const int first = fixedRows_;
    const int last = rows() - 1;
    if (last - first < 1 || col_ < 0 || col_ >= cols())
        return;

    struct Row {
        int index;
        QString text;
        std::optional<double> number;
    };
    std::vector<Row> keys;
    keys.reserve(static_cast<size_t>(last - first + 1));
    for (int row = first; row <= last; ++row) {
        const QString text = textMatrix(row, col_);
        // Each row's number is parsed once, and only for the numeric order.
        keys.push_back(Row{row, text, order == GridSort::NumericDescending ? leadingNumber(text)
                                                                           : std::nullopt});
    }
    if (order == GridSort::StringAscending) {
        // String order compares UTF-16 code units, so "Z" sorts before "a"; stable_sort keeps
        // equal texts in their old order.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Row &a, const Row &b) { return a.text < b.text; });
    } else {
        // Texts that are no number go last, in their old order.
        std::stable_sort(keys.begin(), keys.end(), [](const Row &a, const Row &b) {
            // Example: "5", "x", "12.5 %" and "" become "12.5 %", "5", "x", "": numbers from high
            // to low, then the rest as they stood.
            if (a.number && b.number)
                return *a.number > *b.number;
            return a.number.has_value() && !b.number.has_value();
        });
    }

    // Move the cells' items (texts and colours) to their new rows.
    const int columns = cols();
    // Every item is taken out before any is put back; writing row i's items into row first + i at
    // once could overwrite cells not yet moved. takeItem leaves every cell of the range empty, so
    // a cell without an item stays empty in its new row.
    std::vector<std::vector<QTableWidgetItem *>> items(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        items[i].resize(static_cast<size_t>(columns), nullptr);
        for (int col = 0; col < columns; ++col)
            items[i][static_cast<size_t>(col)] = table_->takeItem(keys[i].index, col);
    }
    for (size_t i = 0; i < keys.size(); ++i)
        for (int col = 0; col < columns; ++col)
            if (QTableWidgetItem *item = items[i][static_cast<size_t>(col)])
                table_->setItem(first + static_cast<int>(i), col, item);
}

void GridControl::setCellForeColor(const QColor &color) {
    // Colours the current cell, creating an item for it if it had none; an invalid current cell is
    // ignored.
    if (validCell(row_, col_))
        itemAt(row_, col_)->setForeground(color);
}

void GridControl::setToolTipText(const QString &text) {
    // The text is set on both the table and its viewport, and toolTipText reads the viewport's
    // copy.
    table_->setToolTip(text);
    table_->viewport()->setToolTip(text);
}

QString GridControl::toolTipText() const { return table_->viewport()->toolTip(); }

void GridControl::refresh() {
    // Repaints at once, but only while drawing is on, so a refresh cannot override
    // setRedraw(false).
    if (redraw_)
        table_->viewport()->repaint();
}

void GridControl::move(int leftTwips, int topTwips, int widthTwips, int heightTwips) {
    // Twip geometry is converted to pixels, and negative sizes become 0.
    table_->setGeometry(twipsToPixels(leftTwips), twipsToPixels(topTwips),
                        std::max(twipsToPixels(widthTwips), 0), std::max(twipsToPixels(heightTwips), 0));
}

// With a fixed row, row 0 is shown as the column headings and hidden among the
// cells, so it stays in view when the table scrolls.
void GridControl::syncHeading() {
    QHeaderView *header = table_->horizontalHeader();
    // The labels are rebuilt from row 0 on every call, so they follow writes to the fixed row.
    if (fixedRows_ > 0 && rows() > 0) {
        QStringList labels;
        for (int col = 0; col < cols(); ++col)
            labels << textMatrix(0, col);
        table_->setHorizontalHeaderLabels(labels);
        table_->setRowHidden(0, true);
        header->show();
    } else {
        // Without a fixed row the header is hidden and row 0 is shown again, undoing an earlier
        // heading.
        header->hide();
        if (rows() > 0)
            table_->setRowHidden(0, false);
    }
}

// A click on a column heading makes the first row below the heading current,
// over the clicked column.
void GridControl::headingClicked(int section) {
    mouseCol_ = section;
    // With no row below the heading, only mouseCol_ and the clicked signal change.
    if (rows() > fixedRows_) {
        row_ = fixedRows_;
        col_ = section;
        moveViewCursor();
    }
    emit clicked();
}

bool GridControl::eventFilter(QObject *watched, QEvent *event) {
    QHeaderView *header = table_->horizontalHeader();
    if (watched == table_->viewport()) {
        // A press also reports its position mapped from viewport to table coordinates, which are
        // relative to the whole table widget, heading included.
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint at = mouse->position().toPoint();
            const int col = table_->columnAt(at.x());
            if (col >= 0)
                mouseCol_ = col;
            if (event->type() == QEvent::MouseButtonPress) {
                const QPoint inGrid = table_->viewport()->mapTo(table_, at);
                emit mouseDown(mouse->button(), inGrid.x(), inGrid.y());
            }
        }
        // Returning false lets the table handle the event as well, so selection and the
        // cellClicked signal still happen.
        return false;
    }
    if (watched == header->viewport()) {
        // The headings are the fixed row: a click on one is a click on the grid,
        // not a column selection. Presses on a section edge still resize it.
        const auto type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick)
            return false;
        // A split cursor means the pointer is on a section edge, so the event passes through and
        // the column can be resized.
        if (header->cursor().shape() == Qt::SplitHCursor ||
            header->viewport()->cursor().shape() == Qt::SplitHCursor)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const int section = header->logicalIndexAt(mouse->position().toPoint());
        // Only a left-button release on a section counts as a click; every other press, release or
        // double-click on the header is swallowed, so the view never selects a column from its
        // heading.
        if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton && section >= 0)
            headingClicked(section);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tarvex
