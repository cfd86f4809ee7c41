// The batch command that writes the chart picture to a file.
#include "chart_fixture.h"
#include "cli/chart_batch.h"

#include <QImage>
#include <QTest>

using namespace tarvex;
using charttest::ChartFolderTest;
using charttest::qs;

namespace {

// Turns a UTF-8 literal into a QString for the command arguments and the error checks.
QString q(const char *text) { return QString::fromUtf8(text); }

using ChartBatchTest = ChartFolderTest;

// Runs the command for a .png and an upper-case .BMP name; each must exit 0 with no error text and
// give a picture of exactly 640 x 400 with some pure black and some pure blue pixels.
TEST_F(ChartBatchTest, WritesAPictureOfTheAskedSize) {
    writePrices("NOK1V_HE.txt", 800);
    for (const char *name : {"chart.png", "chart.BMP"}) {
        QString errors;
        QTextStream err(&errors);
        const QString out = qs(path(name));
        EXPECT_EQ(runChartCommand({q("NOK1V.HE"), out, QSize(640, 400)}, err), 0) << errors.toStdString();
        const QImage image(out);
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.size(), QSize(640, 400));
        EXPECT_TRUE(errors.isEmpty());
        // The chart itself is there: candles in black and a blue average.
        bool black = false, blue = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                black |= p == qRgb(0, 0, 0);
                blue |= p == qRgb(0, 0, 255);
            }
        EXPECT_TRUE(black && blue) << name;
    }
    // After both runs the close array of ChartBars has no storage, so the command frees the chart
    // it loaded.
    EXPECT_EQ(ChartBars.close.base, nullptr);  // the chart is freed again
}

// Grabs the chart the window shows for a 600-bar file, closes the window and lets its events run,
// then asks the batch command for a picture of the same size and expects it equal pixel for pixel.
TEST_F(ChartBatchTest, DrawsWhatTheWindowShowsAfterOpening) {
    writePrices("NOK1V_HE.txt", 600);
    home_.write("brenvik.ini", "[default]\nsymbolfile=mine.sym\n");
    home_.write("mine.sym", "NOK1V.HE,Nokia Oyj\n");
    OpenChart();
    frmChart *window = chartWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Both pictures are turned into RGB32, so the comparison is of pixels and not of image
    // formats.
    const QImage shown = window->Picchart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    closeChartWindow();
    QCoreApplication::processEvents();

    QString errors;
    QTextStream err(&errors);
    const QString out = qs(path("batch.png"));
    ASSERT_EQ(runChartCommand({q("NOK1V.HE"), out, shown.size()}, err), 0) << errors.toStdString();
    EXPECT_EQ(QImage(out).convertToFormat(QImage::Format_RGB32), shown);
}

// With no price file the command exits 1, names the symbol and the file it looked for, and writes
// no picture; with prices present, a .gif name and a folder that does not exist each exit 1 with
// their own message.
TEST_F(ChartBatchTest, AFailureIsToldAndGivesOne) {
    QString errors;
    QTextStream err(&errors);
    EXPECT_EQ(runChartCommand({q("NOK1V.HE"), qs(path("x.png")), QSize(640, 400)}, err), 1);
    EXPECT_TRUE(errors.contains(q("no price data for NOK1V.HE"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(q("NOK1V_HE.txt"))) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(qs(path("x.png"))));

    // errors is cleared so each check sees only the text of the next run.
    errors.clear();
    writePrices("NOK1V_HE.txt", 100);
    EXPECT_EQ(runChartCommand({q("NOK1V.HE"), qs(path("x.gif")), QSize(640, 400)}, err), 1);
    EXPECT_TRUE(errors.contains(q(".png or .bmp")));
    errors.clear();
    EXPECT_EQ(runChartCommand({q("NOK1V.HE"), qs(path("no/such/folder/x.png")), QSize(640, 400)}, err), 1);
    EXPECT_TRUE(errors.contains(q("cannot write")));
}

// A size is width x height with the x in either case and each side from 100 to 8000, as the 99,
// 100, 8000 and 8001 rows bound it; a sign, a leading space, a missing side or a third part is
// refused.
TEST(ChartBatchSize, WidthTimesHeight) {
    struct Case {
        const char *text;
        bool ok;
        QSize size;
    } cases[] = {{"1600x900", true, {1600, 900}}, {"640X400", true, {640, 400}},
                 {"100x100", true, {100, 100}}, {"8000x8000", true, {8000, 8000}},
                 {"99x400", false, {}},         {"640x8001", false, {}},
                 {"640", false, {}},            {"640x", false, {}},
                 {"x400", false, {}},           {"-640x400", false, {}},
                 {"640x400x2", false, {}},      {" 640x400", false, {}}};
    for (const Case &c : cases) {
        QSize size;
        EXPECT_EQ(parseChartSize(q(c.text), size), c.ok) << c.text;
        // The size is compared only when parsing succeeds.
        if (c.ok) {
            EXPECT_EQ(size, c.size) << c.text;
        }
    }
}

}  // namespace
