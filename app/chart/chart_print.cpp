#include "chart/chart_print.h"

#include "chart/chart_module.h"
#include "chart/qt_surface.h"
#include "main/busy_pointer.h"

#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace tarvex {

bool PrintChart(QPrinter &printer) {
    if (ChartBars.reccnt == 0 || ChartScreen.magic != TQ_CHART_MAGIC)
        return false;
    BusyPointer busy;
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();

    TqChartScreen copy = ChartScreen;
    copy.left = 0;
    copy.top = 0;
    copy.right = static_cast<int16_t>(std::min(page.width() - 100, 32767));
    copy.bottom = static_cast<int16_t>(std::min(page.height() - 100, 32767));
    if (page.height() > page.width())
        copy.bottom = static_cast<int16_t>(std::nearbyint(copy.bottom / 2.0));
    TqChartLayout layout{};
    bool printed = false;
    {
        PainterSurface surface(&painter);
        printed = tqChartSetup(surface.surface(), &copy, &layout) == TQ_OK &&
                  tqChartPaint(surface.surface(), &copy, &layout) == TQ_OK;
    }
    painter.end();
    return printed;
}

}  // namespace tarvex
