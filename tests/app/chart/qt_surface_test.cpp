#include "chart/qt_surface.h"

#include "test_support.h"

#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

// A white image and the surface over a painter on it.
struct Canvas {
    QImage image;
    QPainter painter;
    std::optional<tarvex::PainterSurface> surface;
    TqSurface *s;
    explicit Canvas(int w = 40, int h = 40)
        : image(w, h, QImage::Format_RGB32), painter((image.fill(kWhite), &image)) {
        surface.emplace(&painter);
        s = surface->surface();
    }
    // Ends the painting (the surface gives the painter back first).
    const QImage &done() {
        surface.reset();
        if (painter.isActive()) painter.end();
        return image;
    }
    void line(int x1, int y1, int x2, int y2) {
        s->moveTo(s->ctx, static_cast<int16_t>(x1), static_cast<int16_t>(y1));
        s->lineTo(s->ctx, static_cast<int16_t>(x2), static_cast<int16_t>(y2));
    }
};

// The row (or column) of pixels as text: '#' for `ink`, '.' for white, '?' otherwise.
std::string row(const QImage &img, int y, int x0, int x1, QRgb ink = kBlack) {
    std::string out;
    for (int x = x0; x <= x1; ++x) {
        const QRgb p = img.pixel(x, y);
        out += p == ink ? '#' : p == kWhite ? '.' : '?';
    }
    return out;
}
std::string column(const QImage &img, int x, int y0, int y1, QRgb ink = kBlack) {
    std::string out;
    for (int y = y0; y <= y1; ++y) {
        const QRgb p = img.pixel(x, y);
        out += p == ink ? '#' : p == kWhite ? '.' : '?';
    }
    return out;
}

TEST(PainterSurface, LinesLeaveOutTheirEndPoint) {
    Canvas c;
    c.s->setPen(c.s->ctx, 0, 1, 0);
    c.line(2, 2, 8, 2);
    c.line(20, 2, 20, 8);
    c.line(30, 8, 30, 2);   // upwards
    c.line(10, 10, 10, 10); // nothing at all
    const QImage &img = c.done();
    EXPECT_EQ(row(img, 2, 0, 9), "..######..");
    EXPECT_EQ(column(img, 20, 0, 9), "..######..");
    EXPECT_EQ(column(img, 30, 0, 9), "...######.");
    EXPECT_EQ(img.pixel(10, 10), kWhite);
}

TEST(PainterSurface, RectangleLeavesOutRightAndBottomAndConvertsColours) {
    Canvas c;
    c.s->setPen(c.s->ctx, 0, 1, 0);
    c.s->setBrush(c.s->ctx, 0x0000FF);  // red in the low byte
    c.s->rectangle(c.s->ctx, 2, 2, 7, 6);
    c.s->setPen(c.s->ctx, 5, 1, 0);
    c.s->setBrush(c.s->ctx, 0xFF0000);  // blue
    c.s->rectangle(c.s->ctx, 14, 6, 10, 2);  // corners in any order, no outline
    const QImage &img = c.done();
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    EXPECT_EQ(row(img, 2, 1, 7), ".#####.");
    EXPECT_EQ(row(img, 3, 1, 7), ".#???#.");
    EXPECT_EQ(img.pixel(3, 3), red);
    EXPECT_EQ(row(img, 5, 1, 7), ".#####.");
    EXPECT_EQ(row(img, 6, 1, 7), ".......");
    EXPECT_EQ(row(img, 2, 9, 14, blue), ".####.");
    EXPECT_EQ(column(img, 12, 1, 6, blue), ".####.");
}

TEST(PainterSurface, DashedAndDottedPensAreBrokenAndTheNullPenDrawsNothing) {
    Canvas c(120, 20);
    for (int style : {0, 1, 2, 3, 4, 5}) {
        c.s->setPen(c.s->ctx, static_cast<int16_t>(style), 1, 0);
        c.line(0, 2 + 3 * style, 100, 2 + 3 * style);
    }
    const QImage &img = c.done();
    for (int style : {0, 1, 2, 3, 4, 5}) {
        const std::string r = row(img, 2 + 3 * style, 0, 99);
        const auto ink = std::count(r.begin(), r.end(), '#');
        if (style == 0) EXPECT_EQ(ink, 100);
        else if (style == 5) EXPECT_EQ(ink, 0);
        else EXPECT_TRUE(ink > 20 && ink < 90) << style << ": " << r;
    }
    // Dots are finer than dashes.
    const std::string dashed = row(img, 5, 0, 99), dotted = row(img, 8, 0, 99);
    EXPECT_GT(dashed.find('.'), dotted.find('.'));
}

TEST(PainterSurface, HatchBrushPaintsZeroBitsInTextColourAlignedToPixels) {
    Canvas c(24, 24);
    const uint8_t rows[8] = {0x00, 0xFF, 0x00, 0xFF, 0xF0, 0x0F, 0xF0, 0x0F};
    c.s->setPen(c.s->ctx, 5, 1, 0);
    c.s->setPatternBrush(c.s->ctx, rows);
    c.s->setTextColor(c.s->ctx, 0x000000);
    c.s->setTextBackground(c.s->ctx, 0xFFFFFF);
    c.s->setOrigin(c.s->ctx, 3, 5);  // the pattern stays on the pixel grid, not the origin
    c.s->rectangle(c.s->ctx, -3, -5, 21, 19);
    const QImage &img = c.done();
    EXPECT_EQ(row(img, 0, 0, 15), "################");
    EXPECT_EQ(row(img, 1, 0, 15), "................");
    EXPECT_EQ(row(img, 4, 0, 15), "....####....####");
    EXPECT_EQ(row(img, 5, 0, 15), "####....####....");
    EXPECT_EQ(row(img, 8, 0, 15), "################");
}

TEST(PainterSurface, AreaStripsFillPixelCentresUnderTheirTopEdge) {
    Canvas c;
    const uint8_t rows[8] = {0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF};
    c.s->setPen(c.s->ctx, 5, 1, 0);
    c.s->setPatternBrush(c.s->ctx, rows);
    c.s->setTextColor(c.s->ctx, 0x000000);
    c.s->setTextBackground(c.s->ctx, 0x0000FF);
    const int16_t strip[8] = {0, 10, 0, 20, 8, 20, 8, 12};  // top edge falls from row 10 to 12
    c.s->polygon4(c.s->ctx, strip);
    c.s->setBrush(c.s->ctx, 0x000000);
    const int16_t slanted[8] = {20, 10, 30, 10, 35, 20, 15, 20};  // any other shape
    c.s->polygon4(c.s->ctx, slanted);
    const QImage &img = c.done();
    const QRgb red = qRgb(255, 0, 0);
    // Column 0 from row 10, column 7 from row 12, both down to row 19; rows
    // alternate between the text colour and the text background.
    EXPECT_EQ(column(img, 0, 9, 20, red), ".?#?#?#?#?#.");  // even rows: text colour
    EXPECT_EQ(column(img, 7, 9, 20, red), "...?#?#?#?#.");
    EXPECT_EQ(row(img, 20, 0, 8), ".........");
    EXPECT_EQ(img.pixel(8, 15), kWhite);
    EXPECT_EQ(img.pixel(25, 15), kBlack);
    EXPECT_EQ(img.pixel(14, 15), kWhite);
}

TEST(PainterSurface, TextIsFixedPitchOnAnOpaqueBackground) {
    Canvas c(200, 40);
    c.s->setFont(c.s->ctx, 11);
    int16_t wi = 0, wm = 0, h = 0;
    c.s->textExtent(c.s->ctx, "iiii", 4, &wi, &h);
    c.s->textExtent(c.s->ctx, "MMMM", 4, &wm, &h);
    EXPECT_EQ(wi, wm);
    EXPECT_GE(h, 11);
    c.s->setTextColor(c.s->ctx, 0x000000);
    c.s->setTextBackground(c.s->ctx, 0x00FF00);
    c.s->textOut(c.s->ctx, 10, 10, "Yy 12", 5);
    const QImage &img = c.done();
    const QRgb green = qRgb(0, 255, 0);
    int greenPixels = 0, dark = 0;
    for (int y = 10; y < 10 + h; ++y)
        for (int x = 10; x < 10 + 5 * wi / 4; ++x) {
            greenPixels += img.pixel(x, y) == green;
            dark += qGreen(img.pixel(x, y)) < 128;
        }
    EXPECT_GT(greenPixels, 5 * wi / 4 * h / 2);
    EXPECT_GT(dark, 10);
    EXPECT_EQ(img.pixel(9, 10), kWhite);
    EXPECT_EQ(img.pixel(10 + 5 * wi / 4, 10), kWhite);
    EXPECT_EQ(img.pixel(10, 10 + h), kWhite);
}

TEST(PainterSurface, ClipBoxesNestWithSaveAndRestore) {
    Canvas c;
    int16_t whole[4];
    c.s->getClip(c.s->ctx, whole);
    EXPECT_EQ(std::vector<int16_t>(whole, whole + 4), (std::vector<int16_t>{0, 0, 40, 40}));
    c.s->setPen(c.s->ctx, 0, 1, 0);
    c.s->save(c.s->ctx);
    const int16_t box[4] = {5, 0, 10, 40};
    c.s->setClip(c.s->ctx, box);
    c.line(0, 1, 20, 1);
    c.s->restore(c.s->ctx);
    c.line(0, 3, 20, 3);
    const QImage &img = c.done();
    EXPECT_EQ(row(img, 1, 0, 11), ".....#####..");
    EXPECT_EQ(row(img, 3, 0, 11), "############");
}

// One rising candle drawn by the engine in slots of 4 and of 5 pixels.
TEST(PainterSurface, CandleBodyAndWickThroughTheEngine) {
    TqBars bars{};
    ASSERT_EQ(tqAllocBars(&bars, 2), TQ_OK);
    const float ohlc[4] = {20, 40, 10, 30};  // open, high, low, close on a 0..50 scale
    for (int f = 0; f < 4; ++f) tqSetArrayItem(&(&bars.open)[f], 0, ohlc[f]);
    for (int width : {4, 5}) {
        Canvas c(60, 60);
        // Ten slots from x = 0; pane rows 0..50, one row per unit.
        ASSERT_EQ(tqChart(c.s, nullptr, &bars, 0, 1, 10, 0, 50, 0, 0,
                          static_cast<int16_t>(10 * width - 1), 50, 3, 0x000000, 0xFFFFFF, 0x000000),
                  TQ_OK);
        const QImage &img = c.done();
        // Body rows: close 30 at y 20 down to open 20 at y 30; wick from high (y 10) to low (y 40).
        EXPECT_EQ(row(img, 20, 0, 5), ".###..") << width;   // top of the body: outline
        EXPECT_EQ(row(img, 25, 0, 5), ".#.#..") << width;   // inside: white fill, wick hidden
        EXPECT_EQ(row(img, 30, 0, 5), ".###..") << width;
        EXPECT_EQ(row(img, 15, 0, 5), "..#...") << width;   // the wick on the middle pixel
        // The white body covers the wick between open and close.
        EXPECT_EQ(column(img, 2, 9, 41), "." + std::string(11, '#') + std::string(9, '.') +
                                             std::string(11, '#') + ".") << width;
    }
    tqFreeBars(&bars);
}

// A default chart of a real share: candlesticks with a 20-day average and
// volume in the price pane, RSI with its 30 and 70 lines below. Saved as
// chart_default.png in the working folder for people to look at.
TEST(PainterSurface, RendersADefaultChartOfARealSeries) {
    const std::string file = "C3_yahoo_ichart_iso_long_ascending/orcl-1995-2014.csv";
    TQ_REQUIRE_SHARED_DATA(file);
    const tqtest::Series series = tqtest::loadYahooCsv(file);
    const int n = static_cast<int>(std::min<size_t>(series.size(), 3500));
    const size_t from = series.size() - static_cast<size_t>(n);
    TqBars bars{};
    ASSERT_EQ(tqAllocBars(&bars, static_cast<uint16_t>(n)), TQ_OK);
    for (int i = 0; i < n; ++i) {
        const size_t k = from + static_cast<size_t>(i);
        const auto at = static_cast<uint16_t>(i);
        tqSetArrayItem(&bars.date, at, tqYMDToJulian(static_cast<int16_t>(series.year[k]),
                                                     static_cast<int16_t>(series.month[k]),
                                                     static_cast<int16_t>(series.day[k])));
        tqSetArrayItem(&bars.open, at, series.open[k]);
        tqSetArrayItem(&bars.high, at, series.high[k]);
        tqSetArrayItem(&bars.low, at, series.low[k]);
        tqSetArrayItem(&bars.close, at, series.close[k]);
        tqSetArrayItem(&bars.volume, at, series.volume[k]);
    }
    TqArray average{}, rsi{};
    ASSERT_EQ(tqAllocArray(&average, static_cast<uint16_t>(n)), TQ_OK);
    ASSERT_EQ(tqAllocArray(&rsi, static_cast<uint16_t>(n)), TQ_OK);
    ASSERT_EQ(tqSimpleMA(&bars.close, &average, 20, 0), TQ_OK);
    ASSERT_EQ(tqRSI(&bars.close, &rsi, 14, 0), TQ_OK);
    float maxVolume = 0;
    tqArrayStats(&bars.volume, nullptr, &maxVolume, nullptr, nullptr, 0, static_cast<uint16_t>(n - 1), 0);

    TqChartScreen screen{};
    TqChartLayout layout{};
    ASSERT_EQ(tqChartScreenInit(&screen, 10, 10), TQ_OK);
    screen.right = 899;
    screen.bottom = 599;
    std::snprintf(screen.title, sizeof screen.title, "^ORCL daily");
    TqArray noData{};
    TqBars noBars{};
    ASSERT_EQ(tqChartLineDef(&screen, 1, &bars.volume, &noBars, 0, 4 * maxVolume, 4, 0x808080, 0xE0E0E0, 0), TQ_OK);
    ASSERT_EQ(tqChartLineDef(&screen, 1, &noData, &bars, 0, 0, 3, 0, 0xFFFFFF, 0), TQ_OK);
    ASSERT_EQ(tqChartLineDef(&screen, 1, &average, &noBars, 1, 1, 5, 0xFF0000, 0, 0), TQ_OK);
    ASSERT_EQ(tqChartLineDef(&screen, 2, &rsi, &noBars, 0, 100, 5, 0x0000C0, 0, 0), TQ_OK);
    ASSERT_EQ(tqChartGridDef(&screen, 2, 30, 0, 100, 0x008000, 2), TQ_OK);
    ASSERT_EQ(tqChartGridDef(&screen, 2, 70, 0, 100, 0x008000, 2), TQ_OK);

    Canvas c(900, 600);
    ASSERT_EQ(tqChartSetup(c.s, &screen, &layout), TQ_OK);
    ASSERT_EQ(tqChartPaint(c.s, &screen, &layout), TQ_OK);
    const QImage &img = c.done();
    const QString path = QDir::current().filePath("chart_default.png");
    EXPECT_TRUE(img.save(path)) << path.toStdString();

    // The last candle sits in the last slot: some black in its column of the price pane.
    const int lastSlotX = layout.firstbarx + (screen.last - screen.first) * layout.barwidth + 1 + (layout.barwidth - 2) / 2;
    int ink = 0;
    for (int y = layout.panetop[0]; y < layout.panetop[1] - 1; ++y) ink += img.pixel(lastSlotX, y) == kBlack;
    EXPECT_GT(ink, 0);
    // The RSI reference lines are green dotted rows at 70 and 30.
    const int bottom = layout.panetop[2] - 2, top = layout.panetop[1];
    const int y70 = static_cast<int>(static_cast<float>(bottom) - 70 * (static_cast<float>(bottom - top) / 100));
    int greenDots = 0;
    for (int x = layout.plotleft; x < layout.plotright; ++x) greenDots += img.pixel(x, y70) == qRgb(0, 128, 0);
    EXPECT_GT(greenDots, 50);

    tqChartScreenClose(&screen);
    tqFreeArray(&average);
    tqFreeArray(&rsi);
    tqFreeBars(&bars);
}

}  // namespace
