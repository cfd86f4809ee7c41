/*
 * Implements the picture list control: property setters that store a value, raise propertyChanged
 * and repaint; a row list whose last index is last_; layout, which sets the row height and makes
 * the face either the control's height or as tall as all rows; and scrolling, which moves the face
 * and the thumb in step through a linear mapping. The selected row (selected_) and the row
 * currently painted as selected (shown_) are separate, and paintSelection brings shown_ up to
 * selected_. Mouse handlers select rows from face positions and raise the host's events, while key
 * events on the face, track and thumb arrive through eventFilter.
 */
#include "pictolist/custom_list_box.h"

#include "list_parts.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <climits>
#include <cmath>

namespace pictolist {

namespace {

// Key codes and shift states as the control's events give them.
constexpr short kKeyUp = 38;
constexpr short kKeyDown = 40;
constexpr short kShiftMask = 1, kCtrlMask = 2, kAltMask = 4;

// Named keys come from the table; digits and letters keep their Qt values, which are already their
// ASCII codes; F1 to F24 become 112 to 135, e.g. F5 gives 112 + 4 = 116; anything else gives 0.
short keyCodeOf(const QKeyEvent *event) {
    struct Pair {
        int qt;
        short code;
    };
    static const Pair named[] = {
        {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},      {Qt::Key_Return, 13},   {Qt::Key_Enter, 13},
        {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},      {Qt::Key_Escape, 27},
        {Qt::Key_Space, 32},    {Qt::Key_PageUp, 33},  {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
        {Qt::Key_Home, 36},     {Qt::Key_Left, 37},    {Qt::Key_Up, kKeyUp},   {Qt::Key_Right, 39},
        {Qt::Key_Down, kKeyDown}, {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
    };
    const int key = event->key();
    for (const Pair &pair : named)
        if (pair.qt == key)
            return pair.code;
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<short>(key);  // the same codes: '0'-'9', 'A'-'Z'
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<short>(112 + key - Qt::Key_F1);
    return 0;
}

// The bits combine, e.g. Ctrl+Shift gives 1 | 2 = 3.
short shiftOf(Qt::KeyboardModifiers modifiers) {
    short shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= kShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift |= kCtrlMask;
    if (modifiers & Qt::AltModifier)
        shift |= kAltMask;
    return shift;
}

// Left, right and middle buttons map to bits 1, 2 and 4; other buttons add nothing.
short buttonsOf(Qt::MouseButtons buttons) {
    short code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

}  // namespace

// The low byte is red, the next green, the third blue; the top byte is ignored, e.g. 0xC0C000
// gives red 0, green 0xC0, blue 0xC0.
QColor CustomListBox::toColor(quint32 bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

CustomListBox::CustomListBox(QWidget *parent)
    : QWidget(parent), face_(new ListFace(this)), track_(new ScrollTrack(this)), thumb_(new ScrollThumb(this)) {
    setObjectName(QStringLiteral("CustomListBox"));
    QFont start(QStringLiteral("Verdana"));
    start.setPointSize(7);
    setFont(start);
    // The face takes the focus for the control, so key events land on the face and reach handleKey
    // through the filter below.
    setFocusProxy(face_);
    track_->installEventFilter(this);
    thumb_->installEventFilter(this);
    face_->installEventFilter(this);
    thumb_->raise();
    thumb_->move(1, 1);
    resize(120, 120);
    // Called directly so that the row height and face size are set from the start.
    layout();
}

CustomListBox::~CustomListBox() = default;

QWidget *CustomListBox::TheList() const { return face_; }
QWidget *CustomListBox::VScrollBar() const { return track_; }
QWidget *CustomListBox::ScrollBox() const { return thumb_; }

void CustomListBox::changed(const char *name) { emit propertyChanged(QLatin1String(name)); }

// --- properties -------------------------------------------------------------

void CustomListBox::setGraphical(bool on) {
    // Each setter stores its value, raises propertyChanged and repaints; the two scroll-bar
    // colours repaint only the track.
    graphical_ = on;
    changed("Graphical");
    redraw();
}

void CustomListBox::setPicture(const QPixmap &picture) {
    picture_ = picture;
    changed("Picture");
    redraw();
}

void CustomListBox::setFontInfo(const QFont &font) {
    setFont(font);
    changed("FontInfo");
    redraw();
}

void CustomListBox::setSelBoxColor(quint32 color) {
    selBoxColor_ = color;
    changed("SelBoxColor");
    redraw();
}

void CustomListBox::setForeColor(quint32 color) {
    foreColor_ = color;
    changed("ForeColor");
    redraw();
}

void CustomListBox::setScrollBarBorderColor(quint32 color) {
    scrollBarBorderColor_ = color;
    changed("ScrollBarBorderColor");
    track_->update();
}

void CustomListBox::setScrollBarBackColor(quint32 color) {
    scrollBarBackColor_ = color;
    changed("ScrollBarBackColor");
    track_->update();
}

void CustomListBox::setBackColor(quint32 color) {
    backColor_ = color;
    changed("BackColor");
    redraw();
}

void CustomListBox::setSorted(bool on) {
    // Only the flag changes: rows already in the list keep their order until the next AddItem or
    // SortTheList.
    sorted_ = on;
    changed("Sorted");
}

void CustomListBox::InitProperties() {
    // Going through the setters raises propertyChanged for FontInfo and SelBoxColor, so a newly
    // placed control's bag is marked out of date.
    setFontInfo(font());
    setSelBoxColor(kDefaultSelBoxColor);
}

void CustomListBox::WriteProperties(PropertyBag &bag) const {
    // Colours go in as unsigned integers, the font and picture as their own variant types, under
    // the names ReadProperties looks up.
    bag.WriteProperty(QStringLiteral("BackColor"), backColor_);
    bag.WriteProperty(QStringLiteral("FontInfo"), font());
    bag.WriteProperty(QStringLiteral("ForeColor"), foreColor_);
    bag.WriteProperty(QStringLiteral("Graphical"), graphical_);
    bag.WriteProperty(QStringLiteral("Picture"), picture_);
    bag.WriteProperty(QStringLiteral("ScrollBarBackColor"), scrollBarBackColor_);
    bag.WriteProperty(QStringLiteral("ScrollBarBorderColor"), scrollBarBorderColor_);
    bag.WriteProperty(QStringLiteral("SelBoxColor"), selBoxColor_);
    bag.WriteProperty(QStringLiteral("Sorted"), sorted_);
}

void CustomListBox::ReadProperties(const PropertyBag &bag) {
    // A missing colour, or one that does not convert to an unsigned integer, falls back to its
    // default.
    const auto color = [&bag](const char *name, quint32 fallback) {
        bool ok = false;
        const quint32 value = bag.ReadProperty(QLatin1String(name), fallback).toUInt(&ok);
        return ok ? value : fallback;
    };
    backColor_ = color("BackColor", kDefaultBackColor);
    const QVariant font = bag.ReadProperty(QStringLiteral("FontInfo"), this->font());
    // Fields are set directly here, not through the setters, so loading raises no propertyChanged.
    setFont(font.canConvert<QFont>() ? font.value<QFont>() : this->font());
    foreColor_ = color("ForeColor", kDefaultForeColor);
    graphical_ = bag.ReadProperty(QStringLiteral("Graphical"), true).toBool();
    const QVariant picture = bag.ReadProperty(QStringLiteral("Picture"), QPixmap());
    picture_ = picture.canConvert<QPixmap>() ? picture.value<QPixmap>() : QPixmap();
    scrollBarBackColor_ = color("ScrollBarBackColor", kDefaultScrollBarBackColor);
    scrollBarBorderColor_ = color("ScrollBarBorderColor", kDefaultScrollBarBorderColor);
    selBoxColor_ = color("SelBoxColor", kDefaultSelBoxColor);
    sorted_ = bag.ReadProperty(QStringLiteral("Sorted"), false).toBool();
    // No stored background picture: the tiled background has nothing to tile.
    if (picture_.isNull())
        graphical_ = false;
    // The track is repainted for its colours; redraw redoes the layout and repaints the face.
    track_->update();
    redraw();
}

// --- layout and drawing -----------------------------------------------------

// The parts' places: the face at the left edge, the track beside it on the
// right, as tall as the control, the thumb inside the track.
void CustomListBox::placeParts() {
    // Parts are placed across only when the control is wider than 50 px, and the track is
    // stretched to full height only when taller than 50 px. At width 120 the face is 106 px wide,
    // the track starts at 107 and the thumb, 11 px wide, at 108.
    if (width() > 50) {
        const int faceWidth = width() - kTrackWidth - 1;
        face_->setGeometry(0, face_->y(), faceWidth, face_->height());
        track_->setGeometry(faceWidth + 1, track_->y(), kTrackWidth, track_->height());
        thumb_->setGeometry(faceWidth + 2, thumb_->y(), kTrackWidth - 2, kThumbHeight);
    }
    if (height() > 50)
        track_->setGeometry(track_->x(), 0, kTrackWidth, height());
}

void CustomListBox::layout() {
    placeParts();
    // A row is the font's line height plus 2 px.
    rowHeight_ = QFontMetrics(font()).height() + 2;
    const int needed = (last_ + 1) * rowHeight_;
    // The face fills the control when all rows fit in height - 1; otherwise it is needed + 1 tall
    // and scrolling is on. E.g. 10 rows of 14 px need 140, more than 119 in a control 120 tall, so
    // the face becomes 141 tall.
    if (needed <= height() - 1) {
        face_->resize(face_->width(), height());
        scrolling_ = false;
    } else {
        face_->resize(face_->width(), needed + 1);
        scrolling_ = true;
    }
}

void CustomListBox::resizeEvent(QResizeEvent *) {
    layout();
    // The face keeps its scroll position within what there is to scroll.
    if (scrolling_)
        scrollTo(std::clamp(-face_->y(), 0, hidden()));
    else
        resetScroll();
    // Only growth repaints, since shrinking uncovers nothing new.
    if (width() > lastSize_.width() || height() > lastSize_.height())
        redraw();
    lastSize_ = size();
}

void CustomListBox::redraw() {
    layout();
    face_->update();
    // Forgetting the shown row makes paintSelection repaint the selection band even when the
    // selection has not changed.
    shown_ = -1;
    paintSelection();
}

QRect CustomListBox::band(int row) const { return QRect(0, row * rowHeight_, face_->width(), rowHeight_); }

void CustomListBox::paintFace(QPainter &painter, const QRect &area) const {
    painter.fillRect(area, toColor(backColor_));
    if (graphical_ && !picture_.isNull()) {
        // Tiles of the picture's own size from the face's top left corner.
        painter.save();
        painter.setClipRect(area);
        // The tiles cover the whole face but are clipped to the area, so they line up whatever
        // strip is repainted.
        painter.drawTiledPixmap(face_->rect(), picture_);
        painter.restore();
    }
    if (rowHeight_ <= 0)
        return;
    // Only the rows meeting the repainted area are drawn, e.g. rows of 14 px and an area from 20
    // to 50 give rows 1 to 3, capped at last_.
    const int first = std::max(0, area.top() / rowHeight_);
    const int end = std::min<int>(last_, area.bottom() / rowHeight_);
    painter.setFont(font());
    for (int row = first; row <= end; ++row) {
        // The selection band is filled before the text so that the text lies on top of it, and
        // only for shown_.
        if (row == shown_)
            painter.fillRect(band(row), toColor(selBoxColor_));
        drawRow(painter, row);
    }
}

void CustomListBox::drawRow(QPainter &painter, int row) const {
    const Row &item = rows_[static_cast<size_t>(row)];
    const int top = row * rowHeight_;
    int textLeft = 3;
    // A picture index outside the current image list draws no picture; the icon is a square of
    // rowHeight - 2 and the text starts after it.
    if (item.picture >= 0 && item.picture < imageCount()) {
        const int side = rowHeight_ - 2;
        painter.drawPixmap(QRect(3, top + 1, side, side), images_[static_cast<size_t>(item.picture)]);
        textLeft = rowHeight_ + 4;
    }
    painter.setPen(toColor(foreColor_));
    // A TAB moves on to the next column of fourteen digit widths, counted
    // from the face's left edge so that rows with and without a picture
    // line up.
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    const qreal column = QFontMetrics(font()).horizontalAdvance(QLatin1Char('0')) * 14.0;
    QList<QTextOption::Tab> tabs;
    // Sixteen stops at multiples of the column width; stops at or left of the text's start are
    // dropped and the rest are made relative to it, e.g. a column of 70 px with text at 18 gives a
    // first stop at 52.
    for (int k = 1; k <= 16; ++k)
        if (k * column > textLeft)
            tabs.append(QTextOption::Tab(k * column - textLeft, QTextOption::LeftTab));
    option.setTabs(tabs);
    option.setWrapMode(QTextOption::NoWrap);
    painter.drawText(QRectF(textLeft, top, face_->width() - textLeft, rowHeight_), item.text, option);
}

void CustomListBox::paintSelection() {
    // Nothing is done with no valid selection or when it is already painted; otherwise only the
    // new and old bands are repainted.
    if (selected_ < 0 || selected_ > last_ || selected_ == shown_)
        return;
    face_->update(band(selected_));
    if (shown_ >= 0)
        face_->update(band(shown_));
    shown_ = selected_;
}

// --- rows -------------------------------------------------------------------

void CustomListBox::AddItem(const QString &NewItem, short PictureIndex) {
    // At SHRT_MAX further rows are dropped, since LCount returns a short.
    if (last_ == SHRT_MAX)
        return;  // the row numbers are 16-bit
    // An unknown index is stored as -1, so images added later never give this row a picture.
    const bool known = PictureIndex >= 0 && PictureIndex < imageCount();
    rows_.push_back({NewItem, known ? PictureIndex : short(-1)});
    ++last_;
    if (sorted_) {
        SortTheList();
    } else {
        // The rows above stay as they are drawn: only the new one is drawn.
        layout();
        face_->update(band(last_));
    }
    // The thumb is moved to match the face's offset, since hidden() grows with each row.
    thumbFromFace();
}

void CustomListBox::AddImage(const QPixmap &LaPic) {
    // The image list is capped at SHRT_MAX, since picture indices are shorts.
    if (images_.size() < static_cast<size_t>(SHRT_MAX))
        images_.push_back(LaPic);
}

void CustomListBox::SortTheList() {
    // An exchange sort: every pair is compared and swapped when out of order.
    const int count = last_ + 1;
    std::vector<QString> keys;
    keys.reserve(static_cast<size_t>(count));
    for (const Row &row : rows_)
        keys.push_back(row.text.toLower());
    // Every ordered pair (i, j) is compared, count × count times, and swapped when key i < key j;
    // e.g. "b", "a" stays at i = 0, j = 1, then swaps at i = 1, j = 0 into "a", "b". Keys and rows
    // swap together, so rows end ascending by lower-case text with their pictures.
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count; ++j)
            if (i != j && keys[static_cast<size_t>(i)] < keys[static_cast<size_t>(j)]) {
                std::swap(keys[static_cast<size_t>(i)], keys[static_cast<size_t>(j)]);
                std::swap(rows_[static_cast<size_t>(i)], rows_[static_cast<size_t>(j)]);
            }
    redraw();
}

std::optional<QString> CustomListBox::List(short index) const {
    if (index < 0 || index > last_)
        return std::nullopt;
    return rows_[static_cast<size_t>(index)].text;
}

short CustomListBox::pictureIndex(short row) const {
    if (row < 0 || row > last_)
        return -1;
    return rows_[static_cast<size_t>(row)].picture;
}

void CustomListBox::RemoveItem(short index) {
    if (index < 0 || index > last_)
        return;
    // Removing the selected row clears the selection; removing an earlier row shifts the index
    // down so the same row stays selected.
    if (index == selected_) {
        selected_ = -1;
        shown_ = -1;
    } else if (index < selected_) {
        --selected_;
        --shown_;
    }
    rows_.erase(rows_.begin() + index);
    --last_;
    layout();
    // After the face shrinks, its offset is worked out again from the thumb's place, or reset when
    // all rows now fit.
    if (scrolling_)
        faceFromThumb();
    else
        resetScroll();
    redraw();
}

void CustomListBox::Clear() {
    rows_.clear();
    last_ = -1;
    selected_ = -1;
    shown_ = -1;
    layout();
    resetScroll();
    redraw();
}

void CustomListBox::SetItemText(short i, const QString &txt) {
    if (i < 0 || i > last_)
        return;
    rows_[static_cast<size_t>(i)].text = txt;
    redraw();
}

void CustomListBox::MoveUp() {
    if (selected_ <= 0 || selected_ > last_)
        return;
    --selected_;
    // Scrolls only when the new row's top lies above the view, and then puts that row at the top
    // edge.
    const int top = selected_ * rowHeight_;
    if (top < -face_->y())
        scrollTo(top);
    paintSelection();
}

void CustomListBox::MoveDown() {
    if (selected_ < 0 || selected_ >= last_)
        return;
    ++selected_;
    // E.g. rows of 14 px, a control 120 tall with the face at 0, selection moving to row 8: bottom
    // 126 exceeds 119, so scrollTo(7) aligns the row's bottom with the view's.
    const int bottom = (selected_ + 1) * rowHeight_;
    const int viewBottom = -face_->y() + height() - 1;
    if (bottom > viewBottom)
        scrollTo(bottom - (height() - 1));
    paintSelection();
}

// --- scrolling --------------------------------------------------------------

int CustomListBox::travel() const { return track_->height() - kThumbHeight; }

// Rows' pixels below the view when the face sits at 0, e.g. 20 rows × 14 = 280 minus 119 gives
// 161.
int CustomListBox::hidden() const { return std::max(0, (last_ + 1) * rowHeight_ - (height() - 1)); }

void CustomListBox::setThumbTop(int top) { thumb_->move(thumb_->x(), top); }

// The thumb's range, 1 to travel - 1, maps linearly onto the face's offsets
// 0 to hidden: the thumb at the top shows the first row, at the bottom the
// last one.
void CustomListBox::faceFromThumb() {
    // The thumb's tops run from 1 to travel - 1, a span of travel - 2. E.g. a track 120 tall gives
    // travel 98, span 96; thumb top 49 with hidden 161 gives 48 × 161 / 96 = 80.5, rounded to 81.
    const int span = travel() - 2;
    if (!scrolling_ || span <= 0) {
        face_->move(0, 0);
        return;
    }
    const double offset = double(thumb_->y() - 1) * hidden() / span;
    face_->move(0, -static_cast<int>(std::lround(offset)));
}

void CustomListBox::thumbFromFace() {
    const int span = travel() - 2;
    if (!scrolling_ || span <= 0 || hidden() <= 0) {
        resetScroll();
        return;
    }
    // The inverse mapping; clamping keeps the thumb inside the track when the face sits outside 0
    // to hidden.
    const double offset = std::clamp(-face_->y(), 0, hidden());
    setThumbTop(static_cast<int>(std::lround(offset * span / hidden())) + 1);
}

// Scrolls the face so that `offset` pixels of the rows lie above the view;
// the thumb follows. The face goes exactly there, so that a row scrolled to is
// wholly in view however long the list is.
void CustomListBox::scrollTo(int offset) {
    if (!scrolling_) {
        resetScroll();
        return;
    }
    face_->move(0, -std::clamp(offset, 0, hidden()));
    thumbFromFace();
    // With the last row selected, the thumb is put at the bottom of its range, travel - 1 but at
    // least 1.
    if (selected_ == last_)
        setThumbTop(std::max(1, travel() - 1));
}

void CustomListBox::resetScroll() {
    setThumbTop(1);
    face_->move(0, 0);
}

// --- pointer ----------------------------------------------------------------

// The row under face position y; a position below the last row keeps the
// selection where it was.
short CustomListBox::selectableRow(int y) const {
    // A position above the face, or no row height yet, keeps the selection; otherwise the row is y
    // / rowHeight_, e.g. y 30 with 14 px rows gives row 2.
    if (rowHeight_ <= 0 || y < 0)
        return selected_;
    const int row = y / rowHeight_;
    return row <= last_ ? static_cast<short>(row) : selected_;
}

void CustomListBox::pointerEvent(QMouseEvent *event,
                                 void (CustomListBox::*signal)(short &, short &, float &, float &)) {
    // MouseMove reports every button held; press and release report only the button that changed.
    short button = buttonsOf(signal == &CustomListBox::MouseMove ? event->buttons() : event->button());
    short shift = shiftOf(event->modifiers());
    float x = static_cast<float>(event->position().x());
    float y = static_cast<float>(event->position().y());
    // The arguments go by reference so connected handlers receive modifiable values, as the signal
    // signatures require.
    emit(this->*signal)(button, shift, x, y);
}

void CustomListBox::faceMousePress(QMouseEvent *event) {
    // Layout first so rowHeight_ is current when y is turned into a row.
    layout();
    pressedOnFace_ = true;
    selected_ = selectableRow(static_cast<int>(event->position().y()));
    paintSelection();
    pointerEvent(event, &CustomListBox::MouseDown);
}

void CustomListBox::faceMouseMove(QMouseEvent *event) {
    if (event->buttons() & Qt::LeftButton) {
        layout();
        // Drag selection follows only while the pointer is within the control's height; outside it
        // the selection stays and the face does not scroll.
        const int inControl = face_->mapTo(this, event->position().toPoint()).y();
        if (inControl >= 0 && inControl < height())
            selected_ = selectableRow(static_cast<int>(event->position().y()));
        paintSelection();
    }
    pointerEvent(event, &CustomListBox::MouseMove);
}

void CustomListBox::faceMouseRelease(QMouseEvent *event) {
    pointerEvent(event, &CustomListBox::MouseUp);
    // Click comes only on a left-button release after a press on the face; the double-click
    // handler clears the flag, so its release raises no Click.
    if (pressedOnFace_ && event->button() == Qt::LeftButton)
        emit Click();
    pressedOnFace_ = false;
}

void CustomListBox::faceDoubleClick(QMouseEvent *event) {
    // A double click also selects the row and raises MouseDown first, through the press handler.
    faceMousePress(event);
    pressedOnFace_ = false;
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

void CustomListBox::trackMousePress(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || !scrolling_)
        return;
    // A track press jumps the thumb's top to the pointer, clamped to 1 through travel - 1, and the
    // face follows.
    setThumbTop(std::clamp(static_cast<int>(event->position().y()), 1, std::max(1, travel() - 1)));
    faceFromThumb();
}

void CustomListBox::thumbMousePress(QMouseEvent *event) {
    // Screen coordinates, because the thumb moves under the pointer and its own coordinates would
    // shift with it.
    dragScreenY_ = static_cast<int>(event->globalPosition().y());
    dragThumbTop_ = thumb_->y();
}

void CustomListBox::thumbMouseMove(QMouseEvent *event) {
    if (!(event->buttons() & Qt::LeftButton) || !scrolling_)
        return;
    const int moved = static_cast<int>(event->globalPosition().y()) - dragScreenY_;
    // The new top is the start top plus the screen distance moved, clamped to the thumb's range.
    setThumbTop(std::clamp(dragThumbTop_ + moved, 1, std::max(1, travel() - 1)));
    faceFromThumb();
}

// --- keys -------------------------------------------------------------------

// The arrow keys are the control's own; every other key goes on to the
// window as well (Tab still moves the focus on).
bool CustomListBox::handleKey(QKeyEvent *event, bool raiseEvents) {
    // Returns true only for the arrow keys, which the filter then keeps from going further.
    short code = keyCodeOf(event);
    short shift = shiftOf(event->modifiers());
    const bool arrow = code == kKeyUp || code == kKeyDown;
    if (event->type() == QEvent::KeyPress) {
        if (code == kKeyUp)
            MoveUp();
        else if (code == kKeyDown)
            MoveDown();
        if (raiseEvents) {
            emit KeyDown(code, shift);
            const QString text = event->text();
            // KeyPress only for one character below 256; a key with no text, such as Shift alone,
            // raises none.
            if (text.size() == 1 && text[0].unicode() < 256) {
                short ascii = static_cast<short>(text[0].unicode());
                emit KeyPress(ascii);
            }
        }
        return arrow;
    }
    if (raiseEvents)
        emit KeyUp(code, shift);
    // On release the arrows are still consumed and other keys pass on.
    return arrow;
}

bool CustomListBox::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // Keys on the face raise the control's events; on the track or thumb the arrows still move
        // the selection, but no events are raised.
        if (watched == face_)
            return handleKey(static_cast<QKeyEvent *>(event), true);
        if (watched == track_ || watched == thumb_)
            return handleKey(static_cast<QKeyEvent *>(event), false);
    }
    // Everything else, including mouse events, goes on to the base class.
    return QWidget::eventFilter(watched, event);
}

}  // namespace pictolist
