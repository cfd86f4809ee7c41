// Writing labels onto a chart engine drawing surface from the program side:
// the legend and the date row are drawn after the engine's paint, in the
// chart font and the chart's colours, and leave the surface as they found it.
#pragma once

#include "tqcore32.h"

#include <QByteArray>
#include <QString>
#include <cmath>

namespace tarvex {

class SurfaceWriter {
public:
    // Selects the chart font (8 points at the surface's resolution), the text
    // background and a solid pen of `penColor`.
    SurfaceWriter(TqSurface *dc, uint32_t background, uint32_t penColor) : dc_(dc) {
        dc_->save(dc_->ctx);
        const double ppi = dc_->pixelsPerInchY(dc_->ctx);
        dc_->setFont(dc_->ctx, static_cast<int16_t>(std::lround(8.0 * ppi / 72.0)));
        dc_->setTextBackground(dc_->ctx, background);
        dc_->setPen(dc_->ctx, 0, 1, penColor);
    }
    ~SurfaceWriter() { dc_->restore(dc_->ctx); }
    SurfaceWriter(const SurfaceWriter &) = delete;
    SurfaceWriter &operator=(const SurfaceWriter &) = delete;

    // Writes the text with its top-left corner at (x, y); its width in pixels.
    int text(int x, int y, const QString &text, uint32_t color) {
        const QByteArray bytes = text.toLatin1();
        const auto length = static_cast<int16_t>(bytes.size());
        dc_->setTextColor(dc_->ctx, color);
        dc_->textOut(dc_->ctx, static_cast<int16_t>(x), static_cast<int16_t>(y), bytes.constData(), length);
        return width(text);
    }
    int width(const QString &text) {
        const QByteArray bytes = text.toLatin1();
        int16_t w = 0, h = 0;
        dc_->textExtent(dc_->ctx, bytes.constData(), static_cast<int16_t>(bytes.size()), &w, &h);
        return w;
    }
    void line(int x1, int y1, int x2, int y2) {
        dc_->moveTo(dc_->ctx, static_cast<int16_t>(x1), static_cast<int16_t>(y1));
        dc_->lineTo(dc_->ctx, static_cast<int16_t>(x2), static_cast<int16_t>(y2));
    }

private:
    TqSurface *dc_;
};

}  // namespace tarvex
