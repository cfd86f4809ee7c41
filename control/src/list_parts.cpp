/*
 * Provides the three drawn child widgets of CustomListBox: the list face, the scroll track and the
 * scroll thumb. Each keeps a pointer to its owning control and passes its mouse events to matching
 * methods on that control, so all list and scroll logic stays in the owner. The face draws nothing
 * itself and lets the owner paint it. The track paints itself in colours it reads from the owner.
 * The thumb paints a fixed grey bevel.
 */
#include "list_parts.h"

#include "pictolist/custom_list_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace pictolist {

ListFace::ListFace(CustomListBox *owner) : QWidget(owner), owner_(owner) {
    setObjectName(QStringLiteral("TheList"));
    setMouseTracking(true);  // moves without a button raise MouseMove too
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the background before painting, so paintFace must fill every pixel of the
    // event rect or stale content shows through.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ListFace::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    // Only the damaged rect is passed, so the owner can limit drawing to the rows that rect
    // crosses.
    owner_->paintFace(painter, event->rect());
}

void ListFace::mousePressEvent(QMouseEvent *event) { owner_->faceMousePress(event); }
void ListFace::mouseMoveEvent(QMouseEvent *event) { owner_->faceMouseMove(event); }
void ListFace::mouseReleaseEvent(QMouseEvent *event) { owner_->faceMouseRelease(event); }
void ListFace::mouseDoubleClickEvent(QMouseEvent *event) { owner_->faceDoubleClick(event); }

ScrollTrack::ScrollTrack(CustomListBox *owner) : QWidget(owner), owner_(owner) {
    setObjectName(QStringLiteral("VScrollBar"));
    // Click focus only, so tabbing moves focus to the strong-focus list face and skips the scroll
    // parts.
    setFocusPolicy(Qt::ClickFocus);
}

void ScrollTrack::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), CustomListBox::toColor(owner_->ScrollBarBackColor()));
    painter.setPen(CustomListBox::toColor(owner_->ScrollBarBorderColor()));
    // Shrinking by one keeps the one-pixel pen's right and bottom edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ScrollTrack::mousePressEvent(QMouseEvent *event) { owner_->trackMousePress(event); }

ScrollThumb::ScrollThumb(CustomListBox *owner) : QWidget(owner), owner_(owner) {
    setObjectName(QStringLiteral("ScrollBox"));
    setFocusPolicy(Qt::ClickFocus);
}

void ScrollThumb::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), QColor(0xE4, 0xE4, 0xE4));
    painter.setPen(QColor(0xFF, 0xFF, 0xFF));
    // Light top and left edges with dark bottom and right edges give the raised look.
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(QColor(0x70, 0x70, 0x70));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    const int middle = height() / 2;
    // Grip lines sit at middle-3, middle and middle+3; for a height of 20 that is y 7, 10 and 13,
    // inset 3 pixels from each side.
    for (int dy = -3; dy <= 3; dy += 3)
        painter.drawLine(3, middle + dy, width() - 4, middle + dy);
}

void ScrollThumb::mousePressEvent(QMouseEvent *event) { owner_->thumbMousePress(event); }
void ScrollThumb::mouseMoveEvent(QMouseEvent *event) { owner_->thumbMouseMove(event); }

}  // namespace pictolist
