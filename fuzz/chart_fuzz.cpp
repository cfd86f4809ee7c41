// Chart definition, layout, painting onto a surface that draws nothing, the
// point lookup and the point-and-figure conversions, driven by random records.
#include "tqcore32.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Reads the input front to back; zeros once it runs out.
struct Input {
    // Read position: each get moves it forward and shrinks size by the bytes it used.
    const uint8_t *data;
    size_t size;
    template <typename T>
    T get() {
        T v{};
        // Copies only the bytes that remain, so a short read leaves the rest of v at its zero
        // value, and a read on empty input returns zero without moving data.
        const size_t n = size < sizeof v ? size : sizeof v;
        std::memcpy(&v, data, n);
        data += n;
        size -= n;
        return v;
    }
    // Maps one byte onto [lo, hi] by remainder: for small(-2, 12) the span is 15, so byte 20 gives
    // 20 % 15 = 5 and the result is 3. On empty input the result is lo.
    int16_t small(int lo, int hi) { return static_cast<int16_t>(lo + get<uint8_t>() % (hi - lo + 1)); }
};

// A drawing surface whose callbacks reach this object through ctx. Only pixelsPerInchY, textExtent
// and getClip report anything back, and they report the fields below, so the input can steer the
// chart code's measurements.
struct NullSurface {
    TqSurface s{};
    int16_t charWidth = 7, charHeight = 13, dpi = 96;
    NullSurface() {
        // The callbacks are captureless lambdas that cast ctx back, so ctx must hold this object's
        // own address; a copy of NullSurface would keep pointing at the object it was copied from.
        s.ctx = this;
        s.pixelsPerInchY = [](void *c) { return static_cast<NullSurface *>(c)->dpi; };
        s.save = [](void *) {};
        s.restore = [](void *) {};
        s.setPen = [](void *, int16_t, int16_t, uint32_t) {};
        s.setBrush = [](void *, uint32_t) {};
        s.setPatternBrush = [](void *, const uint8_t *) {};
        s.setTextColor = [](void *, uint32_t) {};
        s.setTextBackground = [](void *, uint32_t) {};
        s.setFont = [](void *, int16_t) {};
        s.textExtent = [](void *c, const char *text, int16_t n, int16_t *w, int16_t *h) {
            // Touches every one of the n characters through a volatile read, so the sanitizer
            // reports a count that runs past the caller's text. The width is charWidth times n and
            // can be zero or negative.
            for (int16_t i = 0; i < n; ++i) (void)*(volatile const char *)(text + i);  // the whole text is readable
            *w = static_cast<int16_t>(static_cast<NullSurface *>(c)->charWidth * n);
            *h = static_cast<NullSurface *>(c)->charHeight;
        };
        s.textOut = [](void *, int16_t, int16_t, const char *text, int16_t n) {
            for (int16_t i = 0; i < n; ++i) (void)*(volatile const char *)(text + i);
        };
        s.moveTo = [](void *, int16_t, int16_t) {};
        s.lineTo = [](void *, int16_t, int16_t) {};
        s.rectangle = [](void *, int16_t, int16_t, int16_t, int16_t) {};
        s.polygon4 = [](void *, const int16_t *) {};
        // The clip box is always the fixed rectangle from (0, 0) to (2000, 1200).
        s.getClip = [](void *, int16_t box[4]) {
            box[0] = box[1] = 0;
            box[2] = 2000;
            box[3] = 1200;
        };
        s.setClip = [](void *, const int16_t *) {};
        s.setOrigin = [](void *, int16_t, int16_t) {};
    }
};

float anyFloat(Input &in) {
    // Mostly plain prices, sometimes any bit pattern (NaN, infinities, huge).
    const uint8_t kind = in.get<uint8_t>();
    // 200 of the 256 kind values give an int16 divided by 8, from -4096 to 4095.875 in steps of
    // 0.125; an int16 of 100 gives 12.5.
    if (kind < 200) return static_cast<float>(in.get<int16_t>()) / 8.0f;
    return in.get<float>();
}

void fillText(Input &in, char *field, size_t capacity) {
    // The count can reach capacity + 7, but the loop stops at capacity. OR-ing with 1 makes each
    // byte nonzero, so a field filled to capacity has no terminator inside it. Bytes past the
    // count keep what the field held.
    const size_t n = in.get<uint8_t>() % (capacity + 8);
    for (size_t i = 0; i < n && i < capacity; ++i) field[i] = static_cast<char>(in.get<uint8_t>() | 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Input in{data, size};
    NullSurface surface;
    // Character size may be negative or zero, and dpi may be zero.
    surface.charWidth = in.small(-2, 12);
    surface.charHeight = in.small(-2, 20);
    surface.dpi = in.small(0, 200);

    TqArray arrays[3]{};
    TqBars bars[2]{};
    for (auto &a : arrays) {
        // Capacity is even, from 0 to 510, and every slot is filled before length is set.
        const uint16_t n = static_cast<uint16_t>(in.get<uint8_t>() * 2);
        tqAllocArray(&a, n);
        for (uint16_t i = 0; i < n; ++i) tqSetArrayItem(&a, i, anyFloat(in));
        // The length is set straight on the struct, anywhere from 0 to n, so items past it hold
        // data but lie outside the array's length.
        a.length = static_cast<uint16_t>(n ? in.get<uint16_t>() % (n + 1) : 0);
    }
    for (auto &b : bars) {
        const uint16_t n = static_cast<uint16_t>(in.get<uint8_t>() * 3);
        tqAllocBars(&b, n);
        uint16_t day = in.get<uint16_t>();
        for (uint16_t i = 0; i < n; ++i) {
            // Each bar moves the date by -1 to 4 days, so dates can repeat, go backwards, or wrap
            // around at 65535.
            day = static_cast<uint16_t>(day + in.small(-1, 4));
            tqSetArrayItem(&b.date, i, day);
            const float base = anyFloat(in);
            tqSetArrayItem(&b.open, i, base);
            // With a finite base, high is at least the base and low at most; close lies within -32
            // to 31.75 of the base.
            tqSetArrayItem(&b.high, i, base + static_cast<float>(in.get<uint8_t>()));
            tqSetArrayItem(&b.low, i, base - static_cast<float>(in.get<uint8_t>()));
            tqSetArrayItem(&b.close, i, base + static_cast<float>(in.get<int8_t>()) / 4);
        }
        // Cuts the bar set to a random count from 0 to n after all n bars are filled.
        tqReSizeBars(&b, static_cast<uint16_t>(n ? in.get<uint16_t>() % (n + 1) : 0));
    }

    TqChartScreen screen{};
    TqChartLayout layout{};
    // The screen is configured, laid out and closed only when initialisation succeeds.
    if (tqChartScreenInit(&screen, in.small(0, 12), in.small(0, 6)) == TQ_OK) {
        screen.scalepos = in.small(-1, 3);
        screen.dateaxis = in.small(-1, 7);
        screen.vgridstyle = in.small(-1, 7);
        screen.hgridstyle = in.small(-1, 7);
        screen.perscreen = in.get<uint8_t>() < 128 ? 0 : in.get<int16_t>();
        // The remainder keeps the sign, so left and top lie in -2999 to 2999.
        screen.left = in.get<int16_t>() % 3000;
        screen.top = in.get<int16_t>() % 3000;
        screen.right = in.get<int16_t>();
        screen.bottom = in.get<int16_t>();
        // Otherwise right and bottom keep their raw values and can lie left of or above the
        // origin.
        if (in.get<uint8_t>() < 200) {  // mostly a sensible rectangle
            screen.right = static_cast<int16_t>(screen.left + in.get<uint16_t>() % 2500);
            screen.bottom = static_cast<int16_t>(screen.top + in.get<uint16_t>() % 1500);
        }
        fillText(in, screen.title, sizeof screen.title);
        fillText(in, screen.footer, sizeof screen.footer);
        for (auto &w : screen.paneweight) w = in.get<uint8_t>() < 200 ? 0 : in.get<int16_t>();

        const int lines = in.small(0, 14);
        for (int i = 0; i < lines; ++i) {
            const uint8_t pick = in.get<uint8_t>();
            // pick % 4 of 0 to 2 selects an array and 3 selects none; (pick / 4) % 3 of 0 or 1
            // selects a bar set and 2 selects none. With pick 11, both are null.
            const TqArray *array = pick % 4 < 3 ? &arrays[pick % 4] : nullptr;
            const TqBars *barSet = (pick / 4) % 3 < 2 ? &bars[(pick / 4) % 3] : nullptr;
            // Each limit is zero for half the byte values.
            const float min = in.get<uint8_t>() < 128 ? 0 : anyFloat(in);
            const float max = in.get<uint8_t>() < 128 ? 0 : anyFloat(in);
            tqChartLineDef(&screen, in.small(-1, 10), array, barSet, min, max, in.small(-1, 10),
                           in.get<uint32_t>(), in.get<uint8_t>() < 128 ? in.small(0, 4) : in.get<uint32_t>(),
                           in.get<uint8_t>() < 128 ? in.small(0, 6) : in.get<uint32_t>());
        }
        const int grids = in.small(0, 8);
        for (int i = 0; i < grids; ++i)
            tqChartGridDef(&screen, in.small(-1, 10), anyFloat(in), anyFloat(in), anyFloat(in),
                           in.get<uint32_t>(), in.get<int32_t>());

        // The layout that setup fills is what paint and the position lookups read, so both run
        // only when setup succeeds.
        if (tqChartSetup(&surface.s, &screen, &layout) == TQ_OK) {
            // Byte values 201 to 255 overwrite the range after the layout was built, so paint sees
            // a screen that no longer matches its layout.
            if (in.get<uint8_t>() > 200) {  // the caller scrolls or zooms between setup and paint
                screen.first = in.get<int16_t>();
                screen.last = in.get<int16_t>();
                screen.perscreen = in.get<int16_t>();
            }
            tqChartPaint(&surface.s, &screen, &layout);
            // The outputs of these lookups are discarded; the sanitizers are the only check.
            for (int i = 0; i < 4; ++i) {
                int16_t bar, barx, pane;
                float value;
                tqChartPosition(&screen, &layout, in.get<int16_t>(), in.get<int16_t>(), &bar, &barx, &pane, &value);
            }
        }
        screen.nlines = screen.ngrids = 0;
        tqChartScreenClose(&screen);
    }

    // The direct drawing calls still use the arrays and bars, which are freed only at the end.
    tqChart(&surface.s, &arrays[in.small(0, 2)], &bars[in.small(0, 1)], in.get<int16_t>(), in.get<int16_t>(),
            in.get<int16_t>(), anyFloat(in), anyFloat(in), in.get<int16_t>(), in.get<int16_t>(),
            in.get<int16_t>(), in.get<int16_t>(), in.small(0, 9), in.get<uint32_t>(), in.small(0, 3),
            in.small(0, 6));
    tqChartGrid(&surface.s, anyFloat(in), anyFloat(in), anyFloat(in), in.get<int16_t>(), in.get<int16_t>(),
                in.get<int16_t>(), in.get<int16_t>(), in.get<uint32_t>(), in.small(-1, 7));

    // Pass 0 converts bars[0] with tqBars2PNF and pass 1 with tqBars2PNFhilo, each with a fresh
    // box size, reversal and start.
    for (int hilo = 0; hilo < 2; ++hilo) {
        TqBars columns{};
        TqArray map{};
        const float box = anyFloat(in), reversal = anyFloat(in);
        const int16_t start = in.small(-2, 40);
        const int16_t status = hilo ? tqBars2PNFhilo(&bars[0], &columns, &map, box, reversal, start)
                                    : tqBars2PNF(&bars[0], &columns, &map, box, reversal, start);
        // The chart goes to the null device, so only memory errors matter.
        if (status == TQ_OK) tqPNFchart(&columns, box, "/dev/null", 0);
        // columns and map are released only on these two statuses.
        if (status == TQ_OK || status == TQ_ERR_PARM) {
            tqFreeBars(&columns);
            tqFreeArray(&map);
        }
    }

    for (auto &a : arrays) tqFreeArray(&a);
    for (auto &b : bars) tqFreeBars(&b);
    return 0;
}
