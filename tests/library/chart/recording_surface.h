// A drawing surface that writes every call down as a line of text, so that
// layout and painting can be checked exactly and without any font.
#pragma once

#include "tqcore32.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace charttest {

// Fills a TqSurface with callbacks whose context is this object, so every callback logs into this
// instance's calls. Copying is deleted because a copy would keep a surface that points back at the
// original.
class RecordingSurface {
public:
    // Text is measured as a fixed-pitch font: `charWidth` pixels a character.
    int16_t charWidth = 7;
    int16_t charHeight = 13;
    int16_t dpi = 96;
    std::vector<std::string> calls;

    RecordingSurface() {
        // self(c) casts the context back, so the surface handed out must not be used after this
        // object is gone.
        s_.ctx = this;
        s_.pixelsPerInchY = [](void *c) { return self(c).dpi; };
        // save pushes the current clip box and restore pops it back; a restore with nothing saved
        // only logs.
        s_.save = [](void *c) {
            auto &r = self(c);
            r.stack_.push_back(r.clip_);
            r.log("save");
        };
        s_.restore = [](void *c) {
            auto &r = self(c);
            if (!r.stack_.empty()) {
                std::copy(r.stack_.back().begin(), r.stack_.back().end(), r.clip_.begin());
                r.stack_.pop_back();
            }
            r.log("restore");
        };
        s_.setPen = [](void *c, int16_t style, int16_t width, uint32_t color) {
            self(c).log("pen %d %d %06x", style, width, color);
        };
        s_.setBrush = [](void *c, uint32_t color) { self(c).log("brush %06x", color); };
        s_.setPatternBrush = [](void *c, const uint8_t rows[8]) {
            self(c).log("pattern %02x %02x %02x %02x %02x %02x %02x %02x", rows[0], rows[1],
                        rows[2], rows[3], rows[4], rows[5], rows[6], rows[7]);
        };
        s_.setTextColor = [](void *c, uint32_t color) { self(c).log("textcolor %06x", color); };
        s_.setTextBackground = [](void *c, uint32_t color) { self(c).log("textback %06x", color); };
        s_.setFont = [](void *c, int16_t h) { self(c).log("font %d", h); };
        // Every character measures charWidth by charHeight, so label sizes depend only on text
        // length; for example, "October" is 49 pixels wide.
        s_.textExtent = [](void *c, const char *, int16_t length, int16_t *w, int16_t *h) {
            *w = static_cast<int16_t>(self(c).charWidth * length);
            *h = self(c).charHeight;
        };
        s_.textOut = [](void *c, int16_t x, int16_t y, const char *text, int16_t length) {
            self(c).log("text %d %d '%s'", x, y, std::string(text, static_cast<size_t>(length)).c_str());
        };
        s_.moveTo = [](void *c, int16_t x, int16_t y) { self(c).log("move %d %d", x, y); };
        s_.lineTo = [](void *c, int16_t x, int16_t y) { self(c).log("line %d %d", x, y); };
        s_.rectangle = [](void *c, int16_t l, int16_t t, int16_t r, int16_t b) {
            self(c).log("rect %d %d %d %d", l, t, r, b);
        };
        s_.polygon4 = [](void *c, const int16_t p[8]) {
            self(c).log("poly %d %d %d %d %d %d %d %d", p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
        };
        // getClip reports the current clip box, which is the largest int16_t box until a setClip
        // or restore changes it.
        s_.getClip = [](void *c, int16_t box[4]) { std::copy(self(c).clip_.begin(), self(c).clip_.end(), box); };
        s_.setClip = [](void *c, const int16_t box[4]) {
            auto &r = self(c);
            std::copy(box, box + 4, r.clip_.begin());
            r.log("clip %d %d %d %d", box[0], box[1], box[2], box[3]);
        };
        s_.setOrigin = [](void *c, int16_t x, int16_t y) { self(c).log("origin %d %d", x, y); };
    }
    RecordingSurface(const RecordingSurface &) = delete;
    RecordingSurface &operator=(const RecordingSurface &) = delete;

    // The pointer stays valid only as long as this object, and it logs into this object's calls.
    TqSurface *surface() { return &s_; }

    // The calls that start with `prefix` (e.g. "text", "pen").
    std::vector<std::string> only(const std::string &prefix) const {
        std::vector<std::string> out;
        for (const auto &c : calls)
            if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
        return out;
    }
    bool has(const std::string &call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // The drawing calls between the clip and the restore of each tqChart.
    std::vector<std::string> drawing() const {
        std::vector<std::string> out;
        // inside turns on at an origin call, which comes after the save and clip, and turns off at
        // restore. Neither marker is kept, so the result lists only the series' own calls.
        bool inside = false;
        for (const auto &c : calls) {
            if (c.rfind("origin", 0) == 0) inside = true;
            else if (c == "restore") inside = false;
            else if (inside) out.push_back(c);
        }
        return out;
    }
    void clear() { calls.clear(); }

private:
    static RecordingSurface &self(void *c) { return *static_cast<RecordingSurface *>(c); }
    // Formats with snprintf into 256 bytes, so any longer line is cut short.
    template <typename... A>
    void log(const char *format, A... args) {
        char line[256];
        std::snprintf(line, sizeof line, format, args...);
        calls.emplace_back(line);
    }
    // Calls with no arguments match this overload rather than the template, so their text is
    // stored without being read as a format.
    void log(const char *text) { calls.emplace_back(text); }

    TqSurface s_{};
    // The starting clip box, 0, 0, 32767, 32767, is the largest an int16_t allows.
    std::vector<int16_t> clip_{0, 0, 32767, 32767};
    std::vector<std::vector<int16_t>> stack_;
};

// A bar set and an array owned by a test, freed at the end of it.
struct OwnedBars {
    TqBars b{};
    // n is cast to uint16_t, so it must fit in that range.
    explicit OwnedBars(int n) { tqAllocBars(&b, static_cast<uint16_t>(n)); }
    ~OwnedBars() { tqFreeBars(&b); }
    OwnedBars(const OwnedBars &) = delete;
    OwnedBars &operator=(const OwnedBars &) = delete;
    // Sets every array except openint, and volume defaults to 0.
    void set(int i, uint16_t day, float o, float h, float l, float c, float v = 0) {
        const auto at = static_cast<uint16_t>(i);
        tqSetArrayItem(&b.date, at, day);
        tqSetArrayItem(&b.open, at, o);
        tqSetArrayItem(&b.high, at, h);
        tqSetArrayItem(&b.low, at, l);
        tqSetArrayItem(&b.close, at, c);
        tqSetArrayItem(&b.volume, at, v);
    }
};

struct OwnedArray {
    TqArray a{};
    explicit OwnedArray(std::vector<float> values) {
        tqAllocArray(&a, static_cast<uint16_t>(values.size()));
        for (size_t i = 0; i < values.size(); ++i) tqSetArrayItem(&a, static_cast<uint16_t>(i), values[i]);
    }
    ~OwnedArray() { tqFreeArray(&a); }
    OwnedArray(const OwnedArray &) = delete;
    OwnedArray &operator=(const OwnedArray &) = delete;
};

// An initialised chart screen, closed at the end of the test.
struct Screen {
    TqChartScreen s{};
    TqChartLayout l{};
    explicit Screen(int16_t lines = 10, int16_t grids = 10) { tqChartScreenInit(&s, lines, grids); }
    ~Screen() { tqChartScreenClose(&s); }
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;
    // Sets only the outer bounds; the layout in l comes from a later tqChartSetup call.
    void place(int16_t left, int16_t top, int16_t right, int16_t bottom) {
        s.left = left;
        s.top = top;
        s.right = right;
        s.bottom = bottom;
    }
};

}  // namespace charttest
