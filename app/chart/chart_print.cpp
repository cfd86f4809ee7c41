/*
 * Renders the chart module's current chart into an off-screen image sized for a printer page, then
 * draws that image onto the page. chartPageImage copies ChartScreen with freshly made line and
 * grid tables and a page-sized rectangle, paints the copy through a PainterSurface with paintBars,
 * and closes the tables again. PrintChart opens a painter on the printer, asks for the image at
 * the printer's resolution and stretches it over the whole viewport.
 */
#include "chart/chart_print.h"

#include "chart/chart_module.h"
#include "chart/qt_surface.h"
#include "platform/busy_pointer.h"

#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace tarvex {

namespace {
constexpr double kInchesPerMeter = 39.3700787;
// Room left free at the right and bottom of the page, in device pixels.
constexpr int kPageMargin = 100;
}  // namespace

QImage chartPageImage(QSize page, int dpi) {
    if (ChartBars.reccnt == 0 || ChartScreen.magic != TQ_CHART_MAGIC || ChartScreen.nlines == 0 ||
        dpi <= 0 || page.isEmpty())
        return QImage();
    // Example: a 600 dpi printer gives scale 200/600 = 1/3, so a 4800×3600 page becomes a
    // 1600×1200 image; at 150 dpi the scale stays 1 and the image is page-sized.
    const double scale = std::min(1.0, static_cast<double>(kPrintDpi) / dpi);
    const QSize size(static_cast<int>(page.width() * scale), static_cast<int>(page.height() * scale));
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    image.fill(Qt::white);
    // The image carries the scaled resolution, 200 dpi giving about 7874 dots per meter, so sizes
    // the surface derives from the device's dpi match the image.
    const int dots = static_cast<int>(std::lround(dpi * scale * kInchesPerMeter));
    image.setDotsPerMeterX(dots);
    image.setDotsPerMeterY(dots);

    // The window's chart on a screen of its own: the same settings and
    // visible bars, tables of its own, a new rectangle and layout.
    TqChartScreen tables{};
    if (tqChartScreenInit(&tables, ChartScreen.maxlines, ChartScreen.maxgrids) != TQ_OK)
        return QImage();
    TqChartScreen copy = ChartScreen;
    // Pointing the copy at the new tables keeps paintBars from writing into the window's own line
    // and grid tables.
    copy.lines = tables.lines;
    copy.grids = tables.grids;
    copy.left = 0;
    copy.top = 0;
    // The right and bottom edges are held within the int16 range of the screen fields.
    copy.right = static_cast<int16_t>(std::min(32767.0, std::nearbyint((page.width() - kPageMargin) * scale)));
    copy.bottom = static_cast<int16_t>(std::min(32767.0, std::nearbyint((page.height() - kPageMargin) * scale)));
    if (page.height() > page.width())
        copy.bottom = static_cast<int16_t>(std::nearbyint(copy.bottom / 2.0));
    TqChartLayout layout{};
    VisibleRange view = ChartView;
    bool painted = false;
    {
        // The painter lives only inside this block, so it has finished with the image before the
        // tables close and the image is returned.
        QPainter painter(&image);
        PainterSurface surface(&painter);
        painted = paintBars(surface.surface(), copy, layout, view);
    }
    tqChartScreenClose(&tables);
    if (!painted)
        return QImage();
    return image;
}

bool PrintChart(QPrinter &printer) {
    if (ChartBars.reccnt == 0 || ChartScreen.magic != TQ_CHART_MAGIC)
        return false;
    BusyPointer busy;
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    const QImage image = chartPageImage(page.size(), printer.resolution());
    if (!image.isNull())
        painter.drawImage(QRect(QPoint(0, 0), page.size()), image);
    painter.end();
    return !image.isNull();
}

}  // namespace tarvex
