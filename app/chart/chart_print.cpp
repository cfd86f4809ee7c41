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
    const double scale = std::min(1.0, static_cast<double>(kPrintDpi) / dpi);
    const QSize size(static_cast<int>(page.width() * scale), static_cast<int>(page.height() * scale));
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    image.fill(Qt::white);
    const int dots = static_cast<int>(std::lround(dpi * scale * kInchesPerMeter));
    image.setDotsPerMeterX(dots);
    image.setDotsPerMeterY(dots);

    // A copy of the window's chart: its lines and visible bar count, a new
    // rectangle and a layout of its own.
    TqChartScreen copy = ChartScreen;
    copy.left = 0;
    copy.top = 0;
    copy.right = static_cast<int16_t>(std::min(32767.0, std::nearbyint((page.width() - kPageMargin) * scale)));
    copy.bottom = static_cast<int16_t>(std::min(32767.0, std::nearbyint((page.height() - kPageMargin) * scale)));
    if (page.height() > page.width())
        copy.bottom = static_cast<int16_t>(std::nearbyint(copy.bottom / 2.0));
    TqChartLayout layout{};
    QPainter painter(&image);
    PainterSurface surface(&painter);
    if (tqChartSetup(surface.surface(), &copy, &layout) != TQ_OK ||
        tqChartPaint(surface.surface(), &copy, &layout) != TQ_OK)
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
