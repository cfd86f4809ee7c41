/*
 * Turns a left-button press followed by a left-button release inside the label into clicked().
 * pressed_ carries the press over to the matching release.
 */
#include "gui/widgets/link_label.h"

#include <QMouseEvent>

namespace tarvex {

LinkLabel::LinkLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mousePressEvent(QMouseEvent *event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event) {
    // A release outside the label's rectangle is no click, and neither is a release with no left
    // press before it. The flag is cleared in either case.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

}  // namespace tarvex
