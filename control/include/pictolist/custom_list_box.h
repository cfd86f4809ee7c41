// CustomListBox: a single-selection list whose rows carry an optional small
// picture before their text. The control draws everything itself: the list
// face (TheList), which is as tall as all its rows and moves up and down
// inside the control to scroll; its own flat scroll bar, a track (VScrollBar)
// with a thumb (ScrollBox) coupled linearly to the face; an optional tiled
// background picture; and a coloured selection bar.
//
// Colours are 32-bit values 0x00BBGGRR. Every property write raises
// propertyChanged so that the host knows its property bag is out of date.
// The control runs on its host's user-interface thread only.
#pragma once

#include "pictolist/export.h"
#include "pictolist/property_bag.h"

#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

namespace pictolist {

class ListFace;
class ScrollTrack;
class ScrollThumb;

class PICTOLIST_API CustomListBox : public QWidget {
    Q_OBJECT
public:
    // Track and thumb sizes in pixels.
    static constexpr int kTrackWidth = 13;
    static constexpr int kThumbHeight = 22;

    // Default colours.
    static constexpr quint32 kDefaultSelBoxColor = 0xC0C000;
    static constexpr quint32 kDefaultForeColor = 0x000000;
    static constexpr quint32 kDefaultScrollBarBorderColor = 0x808080;
    static constexpr quint32 kDefaultScrollBarBackColor = 0xC0C0C0;
    static constexpr quint32 kDefaultBackColor = 0xFFFFFF;

    explicit CustomListBox(QWidget *parent = nullptr);
    ~CustomListBox() override;

    // Properties.
    bool Graphical() const { return graphical_; }
    void setGraphical(bool on);
    QPixmap Picture() const { return picture_; }
    void setPicture(const QPixmap &picture);
    QFont FontInfo() const { return font(); }
    void setFontInfo(const QFont &font);
    quint32 SelBoxColor() const { return selBoxColor_; }
    void setSelBoxColor(quint32 color);
    quint32 ForeColor() const { return foreColor_; }
    void setForeColor(quint32 color);
    quint32 ScrollBarBorderColor() const { return scrollBarBorderColor_; }
    void setScrollBarBorderColor(quint32 color);
    quint32 ScrollBarBackColor() const { return scrollBarBackColor_; }
    void setScrollBarBackColor(quint32 color);
    quint32 BackColor() const { return backColor_; }
    void setBackColor(quint32 color);
    bool Sorted() const { return sorted_; }
    void setSorted(bool on);

    // Methods.
    // Appends a row; a picture index outside the image list means no picture.
    void AddItem(const QString &NewItem, short PictureIndex = -1);
    void AddImage(const QPixmap &LaPic);
    // Ascending order of the lower-case texts; the pictures move with their rows.
    void SortTheList();
    short LCount() const { return static_cast<short>(last_ + 1); }
    short Listindex() const { return selected_; }
    // The text of a row; nothing for an index outside 0 to LCount() - 1.
    std::optional<QString> List(short index) const;
    // Ignores an index outside 0 to LCount() - 1.
    void RemoveItem(short index);
    // Removes every row and the selection; the images stay.
    void Clear();
    void MoveUp();
    void MoveDown();
    // Ignores an index outside 0 to LCount() - 1.
    void SetItemText(short i, const QString &txt);

    // The host's side: the properties of a newly placed control, and saving
    // to and loading from the host's property bag.
    void InitProperties();
    void WriteProperties(PropertyBag &bag) const;
    void ReadProperties(const PropertyBag &bag);

    // What the control shows, for hosts and tests.
    int rowHeight() const { return rowHeight_; }
    bool scrolling() const { return scrolling_; }
    short pictureIndex(short row) const;
    int imageCount() const { return static_cast<int>(images_.size()); }
    QWidget *TheList() const;
    QWidget *VScrollBar() const;
    QWidget *ScrollBox() const;

    // 0x00BBGGRR as a colour.
    static QColor toColor(quint32 bgr);

signals:
    void Click();
    void DblClick();
    void KeyDown(short &KeyCode, short &Shift);
    void KeyPress(short &KeyAscii);
    void KeyUp(short &KeyCode, short &Shift);
    void MouseDown(short &Button, short &Shift, float &x, float &y);
    void MouseMove(short &Button, short &Shift, float &x, float &y);
    void MouseUp(short &Button, short &Shift, float &x, float &y);
    // A property was written; the host's property bag is out of date.
    void propertyChanged(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ListFace;
    friend class ScrollTrack;
    friend class ScrollThumb;

    struct Row {
        QString text;
        short picture;  // index into the image list, -1 for none
    };

    void placeParts();
    void layout();
    void redraw();
    void paintFace(QPainter &painter, const QRect &area) const;
    void drawRow(QPainter &painter, int row) const;
    QRect band(int row) const;
    void paintSelection();
    void changed(const char *name);

    // Scrolling: the thumb moves between top 1 and travel - 1, the face
    // between 0 and -hidden.
    int travel() const;
    int hidden() const;
    void setThumbTop(int top);
    void faceFromThumb();
    void thumbFromFace();
    void scrollTo(int offset);
    void resetScroll();

    // Pointer and keys on the face, the track and the thumb.
    void faceMousePress(QMouseEvent *event);
    void faceMouseMove(QMouseEvent *event);
    void faceMouseRelease(QMouseEvent *event);
    void faceDoubleClick(QMouseEvent *event);
    void trackMousePress(QMouseEvent *event);
    void thumbMousePress(QMouseEvent *event);
    void thumbMouseMove(QMouseEvent *event);
    bool handleKey(QKeyEvent *event, bool raiseEvents);
    void pointerEvent(QMouseEvent *event,
                      void (CustomListBox::*signal)(short &, short &, float &, float &));
    short selectableRow(int y) const;

    ListFace *face_;
    ScrollTrack *track_;
    ScrollThumb *thumb_;

    std::vector<Row> rows_;
    std::vector<QPixmap> images_;
    short last_ = -1;
    short selected_ = -1;
    short shown_ = -1;
    int rowHeight_ = 0;
    bool scrolling_ = false;
    int dragScreenY_ = 0;
    int dragThumbTop_ = 1;
    QSize lastSize_;
    bool pressedOnFace_ = false;

    bool graphical_ = true;
    QPixmap picture_;
    quint32 selBoxColor_ = kDefaultSelBoxColor;
    quint32 foreColor_ = kDefaultForeColor;
    quint32 scrollBarBorderColor_ = kDefaultScrollBarBorderColor;
    quint32 scrollBarBackColor_ = kDefaultScrollBarBackColor;
    quint32 backColor_ = kDefaultBackColor;
    bool sorted_ = false;
};

}  // namespace pictolist
