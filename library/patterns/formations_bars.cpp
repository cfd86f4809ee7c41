// The six classic bar formations, each comparing a bar with the one before
// it, and the filler that runs one of them over a range of bars.
#include "indicators/bar_view.h"


namespace {

// High, low and close of bar i and of the bar before it.
struct BarPair {
    float h, l, c;     // bar i
    float ph, pl, pc;  // bar i - 1
};

// Runs rule on bar i when both i and i - 1 are bars of the set, else 0.
template <class Rule>
int16_t formation(const TqBars *bars, int i, Rule rule) {
    const tq::BarView b = tq::barView(bars);
    if (i < 1 || i >= b.count) return 0;
    const BarPair p{b.high[i], b.low[i], b.close[i], b.high[i - 1], b.low[i - 1], b.close[i - 1]};
    return rule(p);
}

int16_t cpr(const BarPair &p) {
    if (!(p.h > p.ph && p.l < p.pl)) return 0;
    if (p.c > p.ph) return 1;
    if (p.c < p.pl) return -1;
    return 0;
}

int16_t gap(const BarPair &p) {
    if (p.l > p.ph) return 1;
    if (p.h < p.pl) return -1;
    return 0;
}

int16_t islandReversal(const BarPair &p) {
    const double range = p.h - p.l;
    if (p.h < p.pl && p.c > p.l + 0.7 * range) return 1;
    if (p.l > p.ph && p.c < p.h - 0.7 * range) return -1;
    return 0;
}

int16_t insideBar(const BarPair &p) { return p.h < p.ph && p.l > p.pl ? 1 : 0; }

int16_t keyReversal(const BarPair &p) {
    if (p.l < p.pl && p.c > p.pc) return 1;
    if (p.h > p.ph && p.c < p.pc) return -1;
    return 0;
}

int16_t outsideBar(const BarPair &p) { return p.h > p.ph && p.l < p.pl ? 1 : 0; }

struct Named {
    const char *name;
    int16_t (*rule)(const BarPair &);
};
constexpr Named kFormations[] = {
    {"tqCPR", cpr},
    {"tqGap", gap},
    {"tqIslandReversal", islandReversal},
    {"tqInsideBar", insideBar},
    {"tqKeyReversal", keyReversal},
    {"tqOutsideBar", outsideBar},
};

}  // namespace

extern "C" {

int16_t tqCPR(const TqBars *bars, int16_t i) { return formation(bars, i, cpr); }
int16_t tqGap(const TqBars *bars, int16_t i) { return formation(bars, i, gap); }
int16_t tqIslandReversal(const TqBars *bars, int16_t i) { return formation(bars, i, islandReversal); }
int16_t tqInsideBar(const TqBars *bars, int16_t i) { return formation(bars, i, insideBar); }
int16_t tqKeyReversal(const TqBars *bars, int16_t i) { return formation(bars, i, keyReversal); }
int16_t tqOutsideBar(const TqBars *bars, int16_t i) { return formation(bars, i, outsideBar); }

int16_t tqFormationFill(const TqBars *bars, TqArray *result, const char *name, int16_t first,
                        int16_t last) {
    if (name == nullptr || first < 0) return TQ_ERR_PARM;
    const Named *found = nullptr;
    for (const Named &f : kFormations)
        if (tq::sameIgnoringCase(name, f.name)) found = &f;
    if (found == nullptr) return TQ_ERR_PARM;

    const tq::FloatView out = tq::floats(result);
    const int end = std::min<int>(last, std::min(tq::barView(bars).count, tq::loopEnd(out)) - 1);
    int16_t count = 0;
    for (int i = first; i <= end; ++i) {
        const int16_t value = formation(bars, i, found->rule);
        out[i] = static_cast<float>(value);
        if (value != 0) ++count;
    }
    return count;
}

}  // extern "C"
