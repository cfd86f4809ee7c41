// CustomListBox as a widget: rows and pictures, sorting, removing, the
// selection by pointer, keys and MoveUp/MoveDown, the scroll bar coupled to
// the face, the property bag, the factory, and what the face shows.
#include "pictolist/control_factory.h"
#include "pictolist/custom_list_box.h"

#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using pictolist::CustomListBox;
using pictolist::PropertyBag;

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }

QPixmap solid(QColor color, int side = 18) {
    QPixmap pixmap(side, side);
    pixmap.fill(color);
    return pixmap;
}

QStringList texts(const CustomListBox &list) {
    QStringList all;
    for (short i = 0; i < list.LCount(); ++i)
        all << list.List(i).value_or(q("?"));
    return all;
}

// A shown control of `rows` visible rows (plus the spare pixel) with three
// pictures.
struct Fixture {
    CustomListBox list;
    explicit Fixture(int visibleRows = 10, int width = 200) {
        list.resize(width, visibleRows * list.rowHeight() + 1);
        list.AddImage(solid(Qt::green));
        list.AddImage(solid(Qt::red));
        list.AddImage(solid(Qt::darkGray));
        list.show();
    }
    void fill(int count) {
        for (int i = 0; i < count; ++i)
            list.AddItem(QStringLiteral("row %1").arg(i, 2, 10, QLatin1Char('0')), short(i % 3));
    }
    void clickRow(int row) {
        QTest::mouseClick(list.TheList(), Qt::LeftButton, {},
                          QPoint(20, row * list.rowHeight() + list.rowHeight() / 2));
    }
    // The face's offset: how many pixels of the rows lie above the view.
    int offset() const { return -list.TheList()->y(); }
    int thumbTop() const { return list.ScrollBox()->y(); }
    int travel() const { return list.VScrollBar()->height() - CustomListBox::kThumbHeight; }
    // Row `row` lies wholly inside the view.
    bool inView(int row) const {
        const int top = row * list.rowHeight() - offset();
        return top >= 0 && top + list.rowHeight() <= list.height();
    }
};

TEST(CustomListBox, AnEmptyListHasNoRowsAndArrowKeysDoNothing) {
    Fixture f;
    EXPECT_EQ(f.list.LCount(), 0);
    EXPECT_EQ(f.list.Listindex(), -1);
    EXPECT_FALSE(f.list.List(0).has_value());
    QTest::keyClick(f.list.TheList(), Qt::Key_Down);
    QTest::keyClick(f.list.TheList(), Qt::Key_Up);
    EXPECT_EQ(f.list.Listindex(), -1);
}

TEST(CustomListBox, SortedAddsKeepLowerCaseOrderWithTheirPictures) {
    Fixture f;
    f.list.setSorted(true);
    f.list.AddItem(q("beta"), 1);
    f.list.AddItem(q("Alpha"), 0);
    f.list.AddItem(q("gamma"), 2);
    f.list.AddItem(q("Beta2"), -1);
    EXPECT_EQ(texts(f.list), (QStringList{q("Alpha"), q("beta"), q("Beta2"), q("gamma")}));
    EXPECT_EQ(f.list.pictureIndex(0), 0);
    EXPECT_EQ(f.list.pictureIndex(1), 1);
    EXPECT_EQ(f.list.pictureIndex(2), -1);
    EXPECT_EQ(f.list.pictureIndex(3), 2);

    // Unsorted, rows keep the order they came in until sorted explicitly.
    Fixture g;
    for (const char *text : {"b", "C", "a"})
        g.list.AddItem(q(text));
    EXPECT_EQ(texts(g.list), (QStringList{q("b"), q("C"), q("a")}));
    g.list.SortTheList();
    EXPECT_EQ(texts(g.list), (QStringList{q("a"), q("b"), q("C")}));
}

TEST(CustomListBox, APictureIndexBeyondThePicturesMeansNoPicture) {
    Fixture f;
    f.list.AddItem(q("five"), 5);
    f.list.AddItem(q("three"), 3);
    f.list.AddItem(q("two"), 2);
    f.list.AddItem(q("negative"), -7);
    EXPECT_EQ(f.list.pictureIndex(0), -1);
    EXPECT_EQ(f.list.pictureIndex(1), -1);
    EXPECT_EQ(f.list.pictureIndex(2), 2);
    EXPECT_EQ(f.list.pictureIndex(3), -1);
}

TEST(CustomListBox, RemovingRowsKeepsTheSelectionOnItsText) {
    Fixture f;
    f.fill(6);
    f.clickRow(3);
    ASSERT_EQ(f.list.Listindex(), 3);
    f.list.RemoveItem(1);  // above the selection
    EXPECT_EQ(f.list.Listindex(), 2);
    EXPECT_EQ(f.list.List(2), q("row 03"));
    EXPECT_EQ(f.list.pictureIndex(2), 0);  // row 03 had picture 3 % 3
    f.list.RemoveItem(4);  // below it: row 05
    EXPECT_EQ(f.list.Listindex(), 2);
    f.list.RemoveItem(-1);
    f.list.RemoveItem(f.list.LCount());
    EXPECT_EQ(f.list.LCount(), 4);
    f.list.RemoveItem(2);  // the selected row itself
    EXPECT_EQ(f.list.Listindex(), -1);
    EXPECT_EQ(texts(f.list), (QStringList{q("row 00"), q("row 02"), q("row 04")}));

    f.list.SetItemText(1, q("changed"));
    f.list.SetItemText(9, q("ignored"));
    EXPECT_EQ(f.list.List(1), q("changed"));
    f.clickRow(0);
    f.list.Clear();
    EXPECT_EQ(f.list.LCount(), 0);
    EXPECT_EQ(f.list.Listindex(), -1);
    EXPECT_EQ(f.list.imageCount(), 3);  // the pictures stay
}

TEST(CustomListBox, ThirtyRowsScrollFiveDoNot) {
    Fixture f(10);
    f.fill(5);
    EXPECT_FALSE(f.list.scrolling());
    EXPECT_EQ(f.list.TheList()->height(), f.list.height());
    // Neither dragging the thumb nor clicking the track moves anything.
    QTest::mousePress(f.list.ScrollBox(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(f.list.ScrollBox(), QPoint(5, 60));
    QTest::mouseRelease(f.list.ScrollBox(), Qt::LeftButton, {}, QPoint(5, 60));
    QTest::mouseClick(f.list.VScrollBar(), Qt::LeftButton, {}, QPoint(5, f.list.height() - 5));
    EXPECT_EQ(f.thumbTop(), 1);
    EXPECT_EQ(f.offset(), 0);

    for (int i = 5; i < 30; ++i)
        f.list.AddItem(QStringLiteral("row %1").arg(i));
    EXPECT_TRUE(f.list.scrolling());
    EXPECT_EQ(f.list.TheList()->height(), 30 * f.list.rowHeight() + 1);
    const int hidden = 30 * f.list.rowHeight() - (f.list.height() - 1);

    // A click low on the track takes the thumb to the bottom: the last row shows.
    QTest::mouseClick(f.list.VScrollBar(), Qt::LeftButton, {}, QPoint(5, f.list.height() - 2));
    EXPECT_EQ(f.thumbTop(), f.travel() - 1);
    EXPECT_EQ(f.offset(), hidden);
    EXPECT_TRUE(f.inView(29));

    // Dragging the thumb back up shows the first row again; half way shows half.
    const QPoint grip(5, 5);
    QTest::mousePress(f.list.ScrollBox(), Qt::LeftButton, {}, grip);
    QTest::mouseMove(f.list.ScrollBox(), grip - QPoint(0, 1000));
    EXPECT_EQ(f.thumbTop(), 1);
    EXPECT_EQ(f.offset(), 0);
    QTest::mouseMove(f.list.ScrollBox(), QPoint(grip.x(), (f.travel() - 2) / 2 + 5));
    QTest::mouseRelease(f.list.ScrollBox(), Qt::LeftButton);
    EXPECT_NEAR(f.offset(), hidden / 2, hidden / (f.travel() - 2) + 1);

    // Removing rows until they fit turns scrolling off and resets the face.
    while (f.list.LCount() > 5)
        f.list.RemoveItem(0);
    EXPECT_FALSE(f.list.scrolling());
    EXPECT_EQ(f.thumbTop(), 1);
    EXPECT_EQ(f.offset(), 0);
}

TEST(CustomListBox, ArrowsMoveTheSelectionAndKeepItInViewButStopAtTheEnds) {
    Fixture f(10);
    f.fill(30);
    f.clickRow(0);
    f.list.MoveUp();
    EXPECT_EQ(f.list.Listindex(), 0);
    for (int i = 1; i < 30; ++i) {
        QTest::keyClick(f.list.TheList(), Qt::Key_Down);
        ASSERT_EQ(f.list.Listindex(), i);
        ASSERT_TRUE(f.inView(i)) << i;
    }
    EXPECT_EQ(f.thumbTop(), f.travel() - 1);
    f.list.MoveDown();
    EXPECT_EQ(f.list.Listindex(), 29);
    for (int i = 28; i >= 0; --i) {
        f.list.MoveUp();
        ASSERT_TRUE(f.inView(i)) << i;
    }
    EXPECT_EQ(f.offset(), 0);
    EXPECT_EQ(f.thumbTop(), 1);

    // Keys on the scroll bar move the selection but raise no events.
    int keys = 0;
    short code = 0;
    QObject::connect(&f.list, &CustomListBox::KeyDown, [&](short &keyCode, short &) {
        ++keys;
        code = keyCode;
    });
    QTest::keyClick(f.list.VScrollBar(), Qt::Key_Down);
    EXPECT_EQ(f.list.Listindex(), 1);
    EXPECT_EQ(keys, 0);
    QTest::keyClick(f.list.TheList(), Qt::Key_Up);
    EXPECT_EQ(f.list.Listindex(), 0);
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(code, 38);
    short ascii = 0;
    QObject::connect(&f.list, &CustomListBox::KeyPress, [&](short &keyAscii) { ascii = keyAscii; });
    QTest::keyClick(f.list.TheList(), 'a');
    EXPECT_EQ(code, 65);
    EXPECT_EQ(ascii, 'a');
    EXPECT_EQ(f.list.Listindex(), 0);
}

TEST(CustomListBox, ALongListScrollsTheSelectedRowIntoView) {
    Fixture f(10);
    f.fill(2000);
    f.clickRow(0);
    for (int i = 1; i < 1200; ++i)
        f.list.MoveDown();
    EXPECT_TRUE(f.inView(1199));
    // The thumb stands where the face is.
    const double fraction = double(f.offset()) / (2000 * f.list.rowHeight() - (f.list.height() - 1));
    EXPECT_NEAR(double(f.thumbTop() - 1) / (f.travel() - 2), fraction, 0.02);
}

TEST(CustomListBox, PointerSelectsTheRowAndRaisesItsEvents) {
    Fixture f;
    f.fill(4);
    QSignalSpy clicks(&f.list, &CustomListBox::Click);
    QSignalSpy doubles(&f.list, &CustomListBox::DblClick);
    int downs = 0, ups = 0;
    short seenIndex = -2, seenButton = 0;
    float seenY = -1;
    QObject::connect(&f.list, &CustomListBox::MouseDown, [&](short &button, short &, float &, float &y) {
        ++downs;
        seenIndex = f.list.Listindex();
        seenButton = button;
        seenY = y;
    });
    QObject::connect(&f.list, &CustomListBox::MouseUp, [&](short &, short &, float &, float &) { ++ups; });
    f.clickRow(2);
    EXPECT_EQ(f.list.Listindex(), 2);
    EXPECT_EQ(seenIndex, 2);  // the selection moved before the event
    EXPECT_EQ(seenButton, 1);
    EXPECT_EQ(seenY, float(2 * f.list.rowHeight() + f.list.rowHeight() / 2));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks.count(), 1);

    // Below the last row the selection stays where it was.
    QTest::mouseClick(f.list.TheList(), Qt::LeftButton, {}, QPoint(20, 8 * f.list.rowHeight()));
    EXPECT_EQ(f.list.Listindex(), 2);

    QTest::mouseDClick(f.list.TheList(), Qt::LeftButton, {}, QPoint(20, f.list.rowHeight() + 2));
    EXPECT_EQ(f.list.Listindex(), 1);
    EXPECT_EQ(doubles.count(), 1);

    // Dragging with the left button pulls the selection along.
    QTest::mousePress(f.list.TheList(), Qt::LeftButton, {}, QPoint(20, 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 3 * f.list.rowHeight() + 2),
                     f.list.TheList()->mapToGlobal(QPointF(20, 3 * f.list.rowHeight() + 2)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.list.TheList(), &move);
    EXPECT_EQ(f.list.Listindex(), 3);
}

TEST(CustomListBox, PropertiesPersistThroughTheBag) {
    CustomListBox designed;
    QSignalSpy changes(&designed, &CustomListBox::propertyChanged);
    designed.setPicture(solid(Qt::yellow, 8));
    designed.setGraphical(true);
    designed.setBackColor(0x00FF00);
    designed.setSelBoxColor(0x123456);
    designed.setSorted(true);
    EXPECT_EQ(changes.count(), 5);
    EXPECT_EQ(changes.first().first().toString(), q("Picture"));

    PropertyBag bag;
    designed.WriteProperties(bag);
    EXPECT_EQ(bag.names().size(), 9);
    // Through bytes, as a host that stores its form in a file does.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << bag;
    }
    PropertyBag stored;
    QDataStream in(bytes);
    in >> stored;

    CustomListBox loaded;
    loaded.ReadProperties(stored);
    EXPECT_TRUE(loaded.Graphical());
    EXPECT_EQ(loaded.Picture().size(), QSize(8, 8));
    EXPECT_EQ(loaded.BackColor(), 0x00FF00u);
    EXPECT_EQ(loaded.SelBoxColor(), 0x123456u);
    EXPECT_TRUE(loaded.Sorted());

    // A host that stored no picture: Graphical is off although it defaults
    // to on; every other property takes its default.
    CustomListBox plain;
    plain.ReadProperties(PropertyBag());
    EXPECT_FALSE(plain.Graphical());
    EXPECT_EQ(plain.SelBoxColor(), 0xC0C000u);
    EXPECT_EQ(plain.ForeColor(), 0u);
    EXPECT_EQ(plain.ScrollBarBorderColor(), 0x808080u);
    EXPECT_EQ(plain.ScrollBarBackColor(), 0xC0C0C0u);
    EXPECT_EQ(plain.BackColor(), 0xFFFFFFu);
    EXPECT_FALSE(plain.Sorted());
}

TEST(CustomListBox, TheFactoryCreatesTheControlByItsIdentifier) {
    QWidget host;
    std::unique_ptr<QWidget> control(pictolist::createControl(q("PictolistLib.CustomListBox"), &host));
    auto *list = qobject_cast<CustomListBox *>(control.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->parentWidget(), &host);
    EXPECT_EQ(list->SelBoxColor(), 0xC0C000u);
    EXPECT_TRUE(list->FontInfo().family().startsWith(q("Verdana")) ||
                list->FontInfo().pointSize() == 7);
    std::unique_ptr<QWidget> lower(pictolist::createControl(q("pictolistlib.customlistbox")));
    EXPECT_NE(qobject_cast<CustomListBox *>(lower.get()), nullptr);
    EXPECT_EQ(pictolist::createControl(q("PictolistLib.Other")), nullptr);
}

TEST(CustomListBox, TheFaceShowsPicturesTextAndTheSelectionBar) {
    Fixture f(6, 240);
    f.list.AddItem(q("MMMM with picture"), 1);  // red
    f.list.AddItem(q("MMMM without"), 7);
    f.list.AddItem(q("third"), 0);
    const int rh = f.list.rowHeight();
    const QColor white(Qt::white), red(Qt::red), bar = CustomListBox::toColor(0xC0C000);

    QImage face = f.list.TheList()->grab().toImage();
    // Row 0: the picture fills a square of rh - 2 at (3, 1).
    EXPECT_EQ(face.pixelColor(3 + (rh - 2) / 2, 1 + (rh - 2) / 2), red);
    EXPECT_EQ(face.pixelColor(3, 1), red);
    EXPECT_EQ(face.pixelColor(3 + rh - 3, rh - 2), red);
    EXPECT_EQ(face.pixelColor(1, rh / 2), white);
    EXPECT_EQ(face.pixelColor(3 + rh - 1, rh / 2), white);  // the gap before the text
    // Its text starts after the picture, row 1's at x = 3: some pixel of each
    // text is dark.
    const auto inkBetween = [&face](int left, int right, int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (face.pixelColor(x, y).lightness() < 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(inkBetween(rh + 4, rh + 30, 0, rh));
    EXPECT_TRUE(inkBetween(3, 20, rh, 2 * rh));
    EXPECT_FALSE(inkBetween(0, 3, 0, 3 * rh));

    // The selection bar fills the band of the selected row across the face.
    f.clickRow(1);
    face = f.list.TheList()->grab().toImage();
    EXPECT_EQ(face.pixelColor(1, rh + 1), bar);
    EXPECT_EQ(face.pixelColor(face.width() - 2, 2 * rh - 1), bar);
    EXPECT_EQ(face.pixelColor(face.width() - 2, rh - 1), white);
    EXPECT_EQ(face.pixelColor(face.width() - 2, 2 * rh), white);
    // Moving on restores the band it leaves.
    f.list.MoveDown();
    face = f.list.TheList()->grab().toImage();
    EXPECT_EQ(face.pixelColor(face.width() - 2, rh + 1), white);
    EXPECT_EQ(face.pixelColor(face.width() - 2, 2 * rh + 1), bar);

    // With a background picture, it is tiled over the face and comes back
    // where the bar leaves a band.
    QPixmap tile(4, 4);
    tile.fill(Qt::blue);
    f.list.setPicture(tile);
    f.list.setGraphical(true);
    f.list.MoveUp();
    face = f.list.TheList()->grab().toImage();
    EXPECT_EQ(face.pixelColor(face.width() - 2, 2 * rh + 1), QColor(Qt::blue));
    EXPECT_EQ(face.pixelColor(face.width() - 2, face.height() - 2), QColor(Qt::blue));
    EXPECT_EQ(face.pixelColor(face.width() - 2, rh + 1), bar);

    // The track is filled and outlined in its colours.
    const QImage track = f.list.VScrollBar()->grab().toImage();
    EXPECT_EQ(track.pixelColor(0, track.height() - 1), CustomListBox::toColor(0x808080));
    EXPECT_EQ(track.pixelColor(3, track.height() - 3), CustomListBox::toColor(0xC0C0C0));
}

}  // namespace
