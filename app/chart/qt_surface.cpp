/*
 * Adapts a QPainter to the TqSurface callback table the chart engine draws through. The
 * constructor saves the painter and fills each callback with a lambda that forwards to this object
 * through ctx; the destructor restores the painter. Pen, brush, font, text colours, origin and
 * clip live in a State value that save pushes and restore pops, and reach the painter only when
 * something is drawn. One-pixel lines are stepped here point by point, and patterned fills come
 * from cached 8×8 tiles or a pre-painted sheet.
 */
#include "chart/qt_surface.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>
#include <QString>

#include <algorithm>
#include <cmath>

namespace tarvex {
namespace {

// Every callback receives ctx, which the constructor sets to this surface.
PainterSurface &self(void *ctx) { return *static_cast<PainterSurface *>(ctx); }

// Style codes 1 to 5 map to Qt styles and any other code, 0 included, is solid; setPen also marks
// 5 as the null pen.
Qt::PenStyle penStyle(int16_t style) {
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

// On and off runs, in pixels, of the broken one-pixel pens.
const std::vector<int> &dashPattern(Qt::PenStyle style) {
    // The patterns are built once; entries at even positions are drawn runs and at odd positions
    // gaps, as strokeLine counts them.
    static const std::vector<int> solid, dash{4, 2}, dot{1, 2}, dashDot{4, 2, 1, 2},
        dashDotDot{4, 2, 1, 2, 1, 2};
    switch (style) {
    case Qt::DashLine: return dash;
    case Qt::DotLine: return dot;
    case Qt::DashDotLine: return dashDot;
    case Qt::DashDotDotLine: return dashDotDot;
    default: return solid;
    }
}

// The length is taken as given, so the text need not end in a null; a null pointer or nonpositive
// length gives an empty text.
QString textOf(const char *text, int16_t length) {
    if (text == nullptr || length <= 0) return {};
    return QString::fromUtf8(text, length);
}

}  // namespace

// Colours arrive with red in the low byte: 0x0000FF is red and 0xFF0000 is blue.
QColor PainterSurface::color(uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

PainterSurface::PainterSurface(QPainter *painter) : painter_(painter) {
    // The painter's settings are saved here and restored in the destructor, so pens, fonts and
    // clips set while drawing do not outlast the surface.
    painter_->save();
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setBackgroundMode(Qt::TransparentMode);
    setPen(0, 1, 0);
    // A painter without a device gets an empty clip rectangle.
    const QRect device = painter_->device() ? QRect(0, 0, painter_->device()->width(), painter_->device()->height())
                                            : QRect();
    // unclipped_ records that the painter started without a clip, so restore can switch clipping
    // off again instead of keeping a full-device clip.
    unclipped_ = !painter_->hasClipping();
    state_.clip = unclipped_ ? device : painter_->clipBoundingRect().toAlignedRect();
    fullClip_ = state_.clip;

    surface_.ctx = this;
    surface_.pixelsPerInchY = [](void *c) {
        const QPaintDevice *d = self(c).painter_->device();
        return static_cast<int16_t>(d ? d->logicalDpiY() : 96);
    };
    // save copies only the surface's own state; restore applies the saved clip to the painter
    // itself.
    surface_.save = [](void *c) { self(c).saved_.push_back(self(c).state_); };
    surface_.restore = [](void *c) { self(c).restore(); };
    surface_.setPen = [](void *c, int16_t style, int16_t width, uint32_t color) {
        self(c).setPen(style, width, color);
    };
    surface_.setBrush = [](void *c, uint32_t bgr) {
        self(c).state_.brush = QBrush(color(bgr));
        self(c).state_.pattern = false;
    };
    surface_.setPatternBrush = [](void *c, const uint8_t rows[8]) {
        std::copy(rows, rows + 8, self(c).state_.rows.begin());
        self(c).state_.pattern = true;
    };
    surface_.setTextColor = [](void *c, uint32_t bgr) { self(c).state_.text = color(bgr); };
    surface_.setTextBackground = [](void *c, uint32_t bgr) { self(c).state_.textBack = color(bgr); };
    surface_.setFont = [](void *c, int16_t h) { self(c).setFont(h); };
    surface_.textExtent = [](void *c, const char *text, int16_t length, int16_t *w, int16_t *h) {
        self(c).textExtent(text, length, w, h);
    };
    surface_.textOut = [](void *c, int16_t x, int16_t y, const char *text, int16_t length) {
        self(c).textOut(x, y, text, length);
    };
    // moveTo only records the position; lineTo draws from it.
    surface_.moveTo = [](void *c, int16_t x, int16_t y) { self(c).position_ = QPoint(x, y); };
    surface_.lineTo = [](void *c, int16_t x, int16_t y) { self(c).lineTo(x, y); };
    surface_.rectangle = [](void *c, int16_t l, int16_t t, int16_t r, int16_t b) {
        self(c).rectangle(l, t, r, b);
    };
    surface_.polygon4 = [](void *c, const int16_t xy[8]) { self(c).polygon4(xy); };
    surface_.getClip = [](void *c, int16_t box[4]) { self(c).getClip(box); };
    surface_.setClip = [](void *c, const int16_t box[4]) { self(c).setClip(box); };
    // The origin is added to coordinates by each drawing method, not set on the painter.
    surface_.setOrigin = [](void *c, int16_t x, int16_t y) { self(c).state_.origin = QPoint(x, y); };
}

PainterSurface::~PainterSurface() { painter_->restore(); }

void PainterSurface::setPen(int16_t style, int16_t width, uint32_t bgr) {
    state_.nullPen = style == 5;
    // Width 0 and 1 are the one-pixel cosmetic pen; a flat cap leaves the end
    // point of every line undrawn.
    QPen pen(color(bgr), std::clamp<int>(width, 0, 100) <= 1 ? 0 : std::min<int>(width, 100),
             penStyle(style), Qt::FlatCap, Qt::MiterJoin);
    // strokeLine tests isCosmetic to choose between its own stepping and the painter's line; e.g.
    // width 3 gives a 3-pixel pen, widths 0 and 1 the stepped one, widths above 100 stay at 100.
    pen.setCosmetic(pen.width() == 0);
    state_.pen = pen;
}

// A height below 1 is raised to 1; the font itself is built in font() when first needed.
void PainterSurface::setFont(int16_t pixelHeight) { state_.fontHeight = std::max<int>(pixelHeight, 1); }

const QFont &PainterSurface::font() {
    // fontFor_ holds the height font_ was built for, so the font is rebuilt only when the
    // requested height changes.
    if (fontFor_ != state_.fontHeight) {
        font_ = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font_.setStyleHint(QFont::Monospace, QFont::PreferMatch);
        font_.setFixedPitch(true);
        font_.setPixelSize(std::max(state_.fontHeight, 1));
        // Every character takes the same whole number of pixels, so that text
        // of n characters is n times the measured character width.
        const qreal advance = QFontMetricsF(font_).horizontalAdvance(QLatin1Char('0'));
        // Example: an advance of 7.4 pixels rounds to 7, so a spacing of -0.4 makes each character
        // exactly 7 pixels wide.
        font_.setLetterSpacing(QFont::AbsoluteSpacing, std::max<qreal>(1, std::round(advance)) - advance);
        fontFor_ = state_.fontHeight;
    }
    return font_;
}

void PainterSurface::textExtent(const char *text, int16_t length, int16_t *width, int16_t *height) {
    const QFontMetrics metrics(font(), painter_->device());
    // Widths are held at 32767 to fit the int16 result.
    if (width) *width = static_cast<int16_t>(std::min(metrics.horizontalAdvance(textOf(text, length)), 32767));
    if (height) *height = static_cast<int16_t>(metrics.height());
}

void PainterSurface::textOut(int16_t x, int16_t y, const char *text, int16_t length) {
    const QString s = textOf(text, length);
    if (s.isEmpty()) return;
    const QFontMetrics metrics(font(), painter_->device());
    const QPoint at = QPoint(x, y) + state_.origin;
    // The text's box is filled with the text background first; the background mode is transparent,
    // so drawText itself adds none.
    painter_->fillRect(QRect(at, QSize(metrics.horizontalAdvance(s), metrics.height())), state_.textBack);
    painter_->setFont(font());
    painter_->setPen(state_.text);
    // drawText takes the baseline, so the ascent moves the engine's top-left y down to it.
    painter_->drawText(at + QPoint(0, metrics.ascent()), s);
}

void PainterSurface::strokeLine(QPoint from, QPoint to) {
    // A line of zero length, or any line with the null pen, draws nothing.
    if (state_.nullPen || from == to) return;
    from += state_.origin;
    to += state_.origin;
    if (!state_.pen.isCosmetic()) {  // wide pens: the painter's own flat-capped line
        painter_->setPen(state_.pen);
        painter_->drawLine(from, to);
        return;
    }
    // One-pixel lines are stepped here, from the start point toward the end
    // point and stopping before it, whatever the direction; the dash pattern
    // is counted in pixels from the start.
    const QColor ink = state_.pen.color();
    const int dx = std::abs(to.x() - from.x()), dy = std::abs(to.y() - from.y());
    const int sx = to.x() > from.x() ? 1 : -1, sy = to.y() > from.y() ? 1 : -1;
    const std::vector<int> &dashes = dashPattern(state_.pen.style());
    // A solid level or upright line is one fillRect up to the pixel before the end, e.g. (10,5) to
    // (14,5) fills x 10 to 13.
    if (dashes.empty() && (dx == 0 || dy == 0)) {
        const QPoint last = to - QPoint(dx == 0 ? 0 : sx, dy == 0 ? 0 : sy);
        painter_->fillRect(QRect(QPoint(std::min(from.x(), last.x()), std::min(from.y(), last.y())),
                                 QPoint(std::max(from.x(), last.x()), std::max(from.y(), last.y()))),
                           ink);
        return;
    }
    points_.clear();
    // Bresenham stepping: err tracks the distance from the ideal line, and each step moves x, y or
    // both towards the end point.
    int err = dx - dy, x = from.x(), y = from.y(), dash = 0, inDash = 0;
    bool on = true;
    while (x != to.x() || y != to.y()) {
        if (on) points_.push_back(QPoint(x, y));
        // inDash counts the pixels of the current run; at the run's length the next run starts,
        // and even runs are drawn, e.g. dot {1,2} draws one pixel and skips two.
        if (!dashes.empty() && ++inDash == dashes[static_cast<size_t>(dash)]) {
            inDash = 0;
            dash = (dash + 1) % static_cast<int>(dashes.size());
            on = dash % 2 == 0;
        }
        const int e2 = 2 * err;
        if (e2 > -dy) err -= dy, x += sx;
        if (e2 < dx) err += dx, y += sy;
    }
    // All the line's points go to the painter in one call; points_ is reused from line to line.
    painter_->setPen(QPen(ink, 0));
    painter_->drawPoints(points_.data(), static_cast<int>(points_.size()));
}

void PainterSurface::lineTo(int16_t x, int16_t y) {
    const QPoint to(x, y);
    strokeLine(position_, to);
    // The end point becomes the next start and strokeLine leaves it undrawn, so joined segments do
    // not draw their shared pixel twice.
    position_ = to;
}

QBrush PainterSurface::fill() {
    if (!state_.pattern) return state_.brush;
    const QRgb colors[2] = {state_.text.rgb(), state_.textBack.rgb()};
    // The tile is rebuilt only when the rows or either colour differ from the cached ones; bit 7
    // of a row is the leftmost pixel, a clear bit takes the text colour and a set bit the text
    // background.
    if (!patternValid_ || patternRows_ != state_.rows || patternColors_[0] != colors[0] ||
        patternColors_[1] != colors[1]) {
        QImage tile(8, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                tile.setPixel(x, y, colors[(state_.rows[y] >> (7 - x)) & 1]);
        patternBrush_ = QBrush(tile);
        patternRows_ = state_.rows;
        patternColors_[0] = colors[0];
        patternColors_[1] = colors[1];
        patternValid_ = true;
    }
    return patternBrush_;
}

void PainterSurface::fillArea(const QRect &area) {
    if (!state_.pattern) {
        painter_->fillRect(area, state_.brush);
        return;
    }
    // Patterned areas are copied from a pre-painted sheet of the pattern,
    // cut so that pattern row y % 8 and column x % 8 land on pixel (x, y).
    const QRgb colors[2] = {state_.text.rgb(), state_.textBack.rgb()};
    // The sheet is regrown when the area plus one 8-pixel phase would not fit, and repainted when
    // the pattern or its colours change; it never shrinks.
    if (sheet_.width() < area.width() + 8 || sheet_.height() < area.height() + 8 ||
        sheetRows_ != state_.rows || sheetColors_[0] != colors[0] || sheetColors_[1] != colors[1]) {
        const QSize size(std::max(sheet_.width(), area.width() + 8), std::max(sheet_.height(), area.height() + 8));
        sheet_ = QImage(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(sheet_.scanLine(y));
            for (int x = 0; x < size.width(); ++x) line[x] = colors[(state_.rows[y % 8] >> (7 - x % 8)) & 1];
        }
        sheetRows_ = state_.rows;
        sheetColors_[0] = colors[0];
        sheetColors_[1] = colors[1];
    }
    const auto phase = [](int v) { return ((v % 8) + 8) % 8; };
    // phase keeps negative coordinates in 0..7, e.g. x = -3 gives 5, so the pattern stays tied to
    // the painter's pixel grid.
    painter_->drawImage(area.topLeft(), sheet_, QRect(QPoint(phase(area.x()), phase(area.y())), area.size()));
}

void PainterSurface::rectangle(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    const int l = std::min(left, right), r = std::max(left, right);
    const int t = std::min(top, bottom), b = std::max(top, bottom);
    // A rectangle without width or height draws nothing; right and bottom are exclusive, e.g.
    // (0,0,4,3) covers x 0 to 3 and y 0 to 2.
    if (r == l || b == t) return;
    const QPoint o = state_.origin;
    fillArea(QRect(QPoint(l, t) + o, QSize(r - l, b - t)));
    if (state_.nullPen) return;
    // The outline runs along the outermost pixels that the rectangle covers.
    const QPoint corners[4] = {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}};
    if (b - t == 1) return strokeLine(corners[0], QPoint(r, t));  // a single row: all of it
    if (r - l == 1) return strokeLine(corners[0], QPoint(l, b));  // a single column

    // Each side stops before the next corner, where the next side starts, so every outline pixel
    // is drawn once.
    for (int i = 0; i < 4; ++i) strokeLine(corners[i], corners[(i + 1) % 4]);
}

void PainterSurface::polygon4(const int16_t xy[8]) {
    const QPoint o = state_.origin;
    // The brush origin is reset so the polygon path's pattern lines up with pixel (0,0).
    painter_->setBrushOrigin(0, 0);
    // An area under a line arrives as a strip with two upright sides on a
    // level base: filled column by column (pixels whose centres lie inside),
    // which the painter does far faster than a polygon with a pattern.
    if (xy[0] == xy[2] && xy[4] == xy[6] && xy[3] == xy[5] && xy[0] != xy[4]) {
        const int xa = xy[0], xb = xy[6];
        const double ya = xy[1], yb = xy[7], base = xy[3];
        for (int x = std::min(xa, xb); x < std::max(xa, xb); ++x) {
            // edge is the top line's height at the column's centre; e.g. xa 0, ya 10, xb 10, yb 20
            // give 10.5 at x = 0, and with base 30 rows 10 to 29 are filled.
            const double edge = ya + (yb - ya) * (x + 0.5 - xa) / (xb - xa);
            const int from = static_cast<int>(std::ceil(std::min(edge, base) - 0.5));
            const int to = static_cast<int>(std::ceil(std::max(edge, base) - 0.5));
            if (to > from) fillArea(QRect(x + o.x(), from + o.y(), 1, to - from));
        }
        if (!state_.nullPen)
            for (int i = 0; i < 4; ++i)
                strokeLine(QPoint(xy[2 * i], xy[2 * i + 1]), QPoint(xy[(2 * i + 2) % 8], xy[(2 * i + 3) % 8]));
        return;
    }
    QPolygon polygon(4);
    for (int i = 0; i < 4; ++i) polygon.setPoint(i, QPoint(xy[2 * i], xy[2 * i + 1]) + o);
    painter_->setPen(state_.nullPen ? QPen(Qt::NoPen) : state_.pen);
    painter_->setBrush(fill());
    painter_->drawPolygon(polygon);
    // The painter is left without a brush once the polygon is drawn.
    painter_->setBrush(Qt::NoBrush);
}

void PainterSurface::getClip(int16_t box[4]) const {
    const QRect &c = state_.clip;
    const auto to16 = [](int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); };
    box[0] = to16(c.left());
    box[1] = to16(c.top());
    // Right and bottom go out as exclusive edges (left plus width), the form setClip reads them
    // back in.
    box[2] = to16(c.left() + c.width());
    box[3] = to16(c.top() + c.height());
}

void PainterSurface::setClip(const int16_t box[4]) {
    // Swapped corners are put in order, so either order gives the same rectangle.
    const int l = std::min(box[0], box[2]), r = std::max(box[0], box[2]);
    const int t = std::min(box[1], box[3]), b = std::max(box[1], box[3]);
    state_.clip = QRect(l, t, r - l, b - t);
    painter_->setClipRect(state_.clip);
}

void PainterSurface::restore() {
    if (saved_.empty()) return;
    // The painter's clip is touched only when the popped state's clip differs from the current
    // one.
    const bool clipChanged = saved_.back().clip != state_.clip;
    state_ = saved_.back();
    saved_.pop_back();
    if (!clipChanged) return;
    // Back to no clip at all where the painter had none: its fills are
    // faster without one.
    if (unclipped_ && state_.clip == fullClip_) painter_->setClipping(false);
    else painter_->setClipRect(state_.clip);
}

}  // namespace tarvex
