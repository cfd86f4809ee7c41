/*
 * Implements CellTable as a vector of rows, each row holding cols_ cells. Every write goes through
 * cellChanged or the beginStructure/endStructure pair. These tell attached views at once or, while
 * notifying_ is off, set missedChanges_ so that setNotifying(true) later sends a single reset. Any
 * change that can alter or move a column 0 text marks keyRows_ stale, and findRowOfKey rebuilds
 * that lookup on its next call.
 */
#include "core/cell_table.h"

#include <QLocale>
#include <algorithm>
#include <optional>

namespace tarvex {

namespace {

// The number a text starts with (blanks, an optional sign, digits and one
// decimal point), as "12.50 %" gives 12.5; nothing when it starts with none.
// The cells show numbers in the current locale's form: its decimal separator
// ("2,50 %") and its digits count as well as the point and ASCII digits.
std::optional<double> leadingNumber(const QString &text) {
    const QString trimmed = text.trimmed();
    const QString localePoint = QLocale().decimalPoint();
    QByteArray plain;
    qsizetype i = 0;
    if (i < trimmed.size() && (trimmed[i] == QLatin1Char('-') || trimmed[i] == QLatin1Char('+')))
        plain += static_cast<char>(trimmed[i++].unicode());
    bool digits = false;
    bool point = false;
    for (; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        const int digit = c.digitValue();
        // Only digits worth 0 to 9 are copied, turned into ASCII, so a locale's own digits reach
        // the C-locale parse in plain form.
        if (digit >= 0 && digit <= 9 && c.category() == QChar::Number_DecimalDigit) {
            plain += static_cast<char>('0' + digit);
            digits = true;
        } else if (!point && (c == QLatin1Char('.') || QStringView(localePoint) == QStringView(&c, 1))) {
            plain += '.';
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point, such as "-" or "-.", holds no digit and gives nothing.
    if (!digits)
        return std::nullopt;
    bool ok = false;
    // The C locale always reads "." as the decimal point, so in a comma locale "2,50 %" has become
    // "2.50" here and gives 2.5.
    const double value = QLocale::c().toDouble(QString::fromLatin1(plain), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

CellTable::CellTable(QObject *parent) : QAbstractTableModel(parent) {}

bool CellTable::validCell(int row, int col) const {
    return row >= 0 && row < rows() && col >= 0 && col < cols_;
}

// Structural changes reset attached views; while notifications are held they
// are remembered and reported as one reset when they resume.
void CellTable::beginStructure() {
    keyRowsStale_ = true;
    if (notifying_)
        beginResetModel();
}

void CellTable::endStructure() {
    if (notifying_) {
        endResetModel();
        emit headingChanged();
    } else {
        // With notifications off no reset was begun, so only the flag is set; setNotifying(true)
        // sends the reset later.
        missedChanges_ = true;
    }
}

void CellTable::structureChanged() {
    beginStructure();
    endStructure();
}

void CellTable::cellChanged(int row, int col) {
    // Column 0 texts are the keys of keyRows_, so the lookup must be rebuilt.
    if (col == 0)
        keyRowsStale_ = true;
    if (!notifying_) {
        missedChanges_ = true;
        return;
    }
    const QModelIndex at = index(row, col);
    emit dataChanged(at, at);
    // With a fixed row, row 0 also gives the horizontal header texts, so the header must repaint
    // too.
    if (row < fixedRows_) {
        emit headerDataChanged(Qt::Horizontal, col, col);
        emit headingChanged();
    }
}

void CellTable::setNotifying(bool on) {
    if (on == notifying_)
        return;
    notifying_ = on;
    // Changes made while notifications were held are not tracked one by one, so views read the
    // whole table again through one reset.
    if (on && missedChanges_) {
        missedChanges_ = false;
        beginResetModel();
        endResetModel();
        emit headingChanged();
    }
}

void CellTable::setRows(int count) {
    count = std::max(count, 0);
    beginStructure();
    // Added rows get cols_ empty cells; shrinking drops the last rows.
    cells_.resize(static_cast<size_t>(count), Row(static_cast<size_t>(cols_)));
    // The fixed row cannot outnumber the rows, so shrinking to 0 rows also drops it.
    fixedRows_ = std::min(fixedRows_, count);
    endStructure();
}

void CellTable::setCols(int count) {
    count = std::max(count, 0);
    if (count == cols_)
        return;
    beginStructure();
    cols_ = count;
    for (Row &row : cells_)
        row.resize(static_cast<size_t>(count));
    endStructure();
}

void CellTable::setFixedRows(int count) {
    // The count is clamped to 0..1 and to the row count, so setFixedRows(1) on an empty table
    // leaves 0.
    const int fixed = std::clamp(count, 0, std::min(1, rows()));
    if (fixed == fixedRows_)
        return;
    fixedRows_ = fixed;
    keyRowsStale_ = true;
    if (notifying_) {
        // Every column heading may change, because headerData reads row 0 only while a fixed row
        // exists.
        emit headerDataChanged(Qt::Horizontal, 0, std::max(cols_ - 1, 0));
        emit headingChanged();
    } else {
        missedChanges_ = true;
    }
}

QString CellTable::textMatrix(int row, int col) const {
    if (!validCell(row, col))
        return QString();
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)].text;
}

void CellTable::setTextMatrix(int row, int col, const QString &text) {
    if (!validCell(row, col))
        return;
    QString &cell = cells_[static_cast<size_t>(row)][static_cast<size_t>(col)].text;
    // An unchanged text sends no signal, so writing the same value again causes no repaint.
    if (cell == text)
        return;
    cell = text;
    cellChanged(row, col);
}

QColor CellTable::foreColor(int row, int col) const {
    if (!validCell(row, col))
        return QColor();
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)].color;
}

void CellTable::setForeColor(int row, int col, const QColor &color) {
    if (!validCell(row, col))
        return;
    cells_[static_cast<size_t>(row)][static_cast<size_t>(col)].color = color;
    cellChanged(row, col);
}

void CellTable::addItem(const QString &tabbedFields) {
    const int row = rows();
    Row cells(static_cast<size_t>(cols_));
    const QStringList fields = tabbedFields.split(QLatin1Char('\t'));
    // Fields past cols_ are dropped and missing ones leave empty cells; "A\tB" in a 3-column table
    // fills columns 0 and 1 and leaves column 2 empty.
    const int count = std::min(static_cast<int>(fields.size()), cols_);
    for (int col = 0; col < count; ++col)
        cells[static_cast<size_t>(col)].text = fields[col];
    keyRowsStale_ = true;
    if (notifying_) {
        beginInsertRows(QModelIndex(), row, row);
        cells_.push_back(std::move(cells));
        endInsertRows();
        if (row < fixedRows_)
            emit headingChanged();
    } else {
        cells_.push_back(std::move(cells));
        missedChanges_ = true;
    }
}

void CellTable::clear() {
    for (Row &row : cells_)
        for (Cell &cell : row)
            cell = Cell();
    keyRowsStale_ = true;
    // The row count stays the same, so one data change over the whole range is enough; a table
    // with no cells has nothing to report.
    if (notifying_ && rows() > 0 && cols_ > 0) {
        emit dataChanged(index(0, 0), index(rows() - 1, cols_ - 1));
        emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
        emit headingChanged();
    } else if (!notifying_) {
        missedChanges_ = true;
    }
}

void CellTable::sort(int col, GridSort order) {
    const int first = fixedRows_;
    // Fewer than two data rows, or a column out of range, leaves the table as it is.
    if (rows() - first < 2 || col < 0 || col >= cols_)
        return;
    struct Key {
        size_t index;
        std::optional<double> number;
    };
    std::vector<Key> keys;
    keys.reserve(cells_.size() - static_cast<size_t>(first));
    // Each row's number is parsed once, before sorting, and only for the numeric order.
    for (size_t row = static_cast<size_t>(first); row < cells_.size(); ++row)
        keys.push_back(Key{row, order == GridSort::NumericDescending
                                    ? leadingNumber(cells_[row][static_cast<size_t>(col)].text)
                                    : std::nullopt});
    const auto text = [&](const Key &k) -> const QString & {
        return cells_[k.index][static_cast<size_t>(col)].text;
    };
    if (order == GridSort::StringAscending) {
        // QString's < compares UTF-16 code units, so "B" comes before "a" and "10" before "9".
        std::stable_sort(keys.begin(), keys.end(),
                         [&](const Key &a, const Key &b) { return text(a) < text(b); });
    } else {
        // Texts that are no number go last, in their old order.
        std::stable_sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
            if (a.number && b.number)
                return *a.number > *b.number;
            // A number goes before a non-number, and two non-numbers compare equal so the stable
            // sort keeps their order: "5", "x", "12" become "12", "5", "x".
            return a.number.has_value() && !b.number.has_value();
        });
    }
    // The layout signals bracket the moving of the rows, as the Qt model contract asks.
    if (notifying_)
        emit layoutAboutToBeChanged();
    std::vector<Row> sorted;
    sorted.reserve(keys.size());
    for (const Key &key : keys)
        sorted.push_back(std::move(cells_[key.index]));
    // The rows are moved out in sorted order and then back over the data rows only, so the fixed
    // row at index 0 stays in place.
    std::move(sorted.begin(), sorted.end(), cells_.begin() + first);
    keyRowsStale_ = true;
    if (notifying_)
        emit layoutChanged();
    else
        missedChanges_ = true;
}

int CellTable::findRowOfKey(const QString &key) const {
    if (keyRowsStale_) {
        keyRows_.clear();
        keyRows_.reserve(rows());
        // The walk goes from the last row upward, so with duplicate keys the topmost row's insert
        // comes last and wins.
        for (int row = rows() - 1; row >= fixedRows_; --row)
            if (cols_ > 0)
                keyRows_.insert(cells_[static_cast<size_t>(row)][0].text, row);
        keyRowsStale_ = false;
    }
    return keyRows_.value(key, 0);
}

void CellTable::setCurrentCell(int row, int col) {
    if (validCell(row, col))
        emit currentCellMoved(row, col);
}

int CellTable::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : rows();
}

int CellTable::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : cols_;
}

QVariant CellTable::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || !validCell(index.row(), index.column()))
        return QVariant();
    const Cell &cell = cells_[static_cast<size_t>(index.row())][static_cast<size_t>(index.column())];
    if (role == Qt::DisplayRole)
        return cell.text;
    // An invalid colour gives no foreground value, so the view uses its default.
    if (role == Qt::ForegroundRole && cell.color.isValid())
        return cell.color;
    return QVariant();
}

QVariant CellTable::headerData(int section, Qt::Orientation orientation, int role) const {
    // Without a fixed row, views get no heading text.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && fixedRows_ > 0)
        return textMatrix(0, section);
    return QVariant();
}

}  // namespace tarvex
