// The drawn parts of CustomListBox: the list face (TheList), the scroll track
// (VScrollBar) and the thumb (ScrollBox). Each paints itself from the
// control's state and hands its pointer input to the control.
#pragma once

#include <QWidget>

namespace pictolist {

class CustomListBox;

class ListFace : public QWidget {
public:
    explicit ListFace(CustomListBox *owner);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    CustomListBox *owner_;
};

class ScrollTrack : public QWidget {
public:
    explicit ScrollTrack(CustomListBox *owner);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    CustomListBox *owner_;
};

// A flat thumb: a raised grey block with three grip lines.
class ScrollThumb : public QWidget {
public:
    explicit ScrollThumb(CustomListBox *owner);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    CustomListBox *owner_;
};

}  // namespace pictolist
