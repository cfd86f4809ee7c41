// Every row of the indicator table: bad arguments are refused without a
// write, nothing is written outside the result arrays or before the first
// item the row names, and that first item is written.
#include "indicator_fixtures.h"
#include "indicators/indicator_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tqfix;
using tq::indicators::Args;
using tq::indicators::Indicator;
using tq::indicators::Input;
using tq::indicators::kMaxOutputs;
using tq::indicators::Start;

constexpr int kGuard = 16;       // sentinel items on each side of a result
constexpr float kGuardValue = -777.0f;

// A result array of n items in the middle of a larger block whose guard
// items must survive every call.
struct GuardedArray {
    std::vector<float> block;
    TqArray a{};
    explicit GuardedArray(int n) : block(size_t(n + 2 * kGuard), kGuardValue) {
        for (int i = 0; i < n; ++i) block[size_t(kGuard + i)] = kUntouched;
        a = TqArray{block.data() + kGuard, uint16_t(n), 1, 0, 0};
    }
    bool guardsIntact() const {
        for (int k = 0; k < kGuard; ++k)
            if (block[size_t(k)] != kGuardValue || block[block.size() - 1 - size_t(k)] != kGuardValue) return false;
        return true;
    }
    float item(int i) const { return block[size_t(kGuard + i)]; }
    int size() const { return a.length; }
};

// Inputs for every row: a real bar set (or a small synthetic one) and the
// arrays of its closes and opens.
struct Inputs {
    explicit Inputs(const tqtest::Series &s) : bars(s), barsB(s) {}
    Bars bars, barsB;
    Args args(std::vector<std::unique_ptr<GuardedArray>> &outs, const Indicator &row, int outLength) {
        Args x;
        x.a = &bars.b.close;
        x.b = &bars.b.open;
        x.bars = &bars.b;
        x.barsB = &barsB.b;
        outs.clear();
        for (int k = 0; k < row.outputs; ++k) {
            outs.push_back(std::make_unique<GuardedArray>(outLength));
            x.out[k] = &outs.back()->a;
        }
        for (int k = 0; k < row.paramCount(); ++k) x.param[k] = row.params[k].usual;
        return x;
    }
};

tqtest::Series syntheticSeries(int n) {
    tqtest::Series s;
    float price = 40.0f;
    for (int i = 0; i < n; ++i) {
        price += float((i * 7919) % 13) / 4.0f - 1.0f;  // rising half a point a bar on average
        s.open.push_back(price - 0.25f);
        s.high.push_back(price + 1.0f);
        s.low.push_back(price - 1.0f);
        s.close.push_back(price);
        s.volume.push_back(1000.0f + float(i % 17) * 10.0f);
    }
    return s;
}

std::string describe(const Indicator &row, const Args &x) {
    std::string s = row.name;
    for (int k = 0; k < row.paramCount(); ++k) s += " " + std::to_string(x.param[k]);
    return s + " start " + std::to_string(x.start);
}

TEST(IndicatorTable, NamesAreUniqueAndEveryRowIsComplete) {
    const auto rows = tq::indicators::table();
    ASSERT_GT(rows.size(), 40u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Indicator &row = rows[i];
        EXPECT_EQ(tq::indicators::find(row.name), &row) << row.name;
        EXPECT_TRUE(row.outputs >= 1 && row.outputs <= kMaxOutputs) << row.name;
        EXPECT_NE(row.call, nullptr) << row.name;
        EXPECT_NE(row.firstWritten, nullptr) << row.name;
        for (int k = 0; k < row.paramCount(); ++k) {
            const auto &p = row.params[k];
            EXPECT_TRUE(p.usual >= p.lowest && p.usual <= p.highest) << row.name << " " << p.name;
        }
    }
    EXPECT_EQ(tq::indicators::find("tqNoSuchIndicator"), nullptr);
}

// A value below a parameter's lowest (or above its highest) and a negative
// start are refused with TQ_ERR_PARM, and no result item changes.
TEST(IndicatorTable, BadParametersAndStartsWriteNothing) {
    Inputs in(syntheticSeries(120));
    std::vector<std::unique_ptr<GuardedArray>> outs;
    for (const Indicator &row : tq::indicators::table()) {
        std::vector<Args> bad;
        for (int k = 0; k < row.paramCount(); ++k) {
            const auto &p = row.params[k];
            for (int value : {int(p.lowest) - 1, int(p.lowest) - 7, int(p.highest) + 1}) {
                if (value < INT16_MIN || value > INT16_MAX) continue;
                Args x = in.args(outs, row, 120);
                x.param[k] = int16_t(value);
                bad.push_back(x);
            }
        }
        if (row.start == Start::Position) {
            Args x = in.args(outs, row, 120);
            x.start = -1;
            bad.push_back(x);
        }
        for (Args x : bad) {
            in.args(outs, row, 120);  // fresh results
            for (int k = 0; k < row.outputs; ++k) x.out[k] = &outs[size_t(k)]->a;
            EXPECT_EQ(row.call(x), TQ_ERR_PARM) << describe(row, x);
            for (auto &o : outs) {
                ASSERT_TRUE(o->guardsIntact()) << describe(row, x);
                for (int i = 0; i < o->size(); ++i) ASSERT_EQ(o->item(i), kUntouched) << describe(row, x) << " item " << i;
            }
        }
    }
}

// With good arguments of every kind (periods of 1, usual and longer than the
// data, starts inside and beyond the data, results shorter and longer than
// the inputs): no write outside a result or before the row's first item, and
// where the run reaches it, that first item is written.
TEST(IndicatorTable, WritesStayInsideTheResultFromTheFirstItemOn) {
    const int n = 150;
    Inputs in(syntheticSeries(n));
    std::vector<std::unique_ptr<GuardedArray>> outs;
    for (const Indicator &row : tq::indicators::table()) {
        for (int variant = 0; variant < 4; ++variant)
            for (int start : {0, 5, 149, 200})
                for (int outLength : {n, 60, n + 40}) {
                    if (row.start == Start::Date && start >= n) continue;  // no bar that late: refused
                    Args x = in.args(outs, row, outLength);
                    for (int k = 0; k < row.paramCount(); ++k) {
                        const auto &p = row.params[k];
                        if (p.lowest < 0) continue;  // a scale, flag or last position keeps its usual value
                        const int16_t values[] = {p.usual, std::max<int16_t>(p.lowest, 1),
                                                  int16_t(std::min<int>(p.highest, p.usual + 3)),
                                                  int16_t(std::min<int>(p.highest, 170))};
                        x.param[k] = std::max(p.lowest, std::min(p.highest, values[variant]));
                    }
                    x.start = row.start == Start::Date ? int16_t(start + 1) : int16_t(start);
                    const int16_t status = row.call(x);
                    const std::string what = describe(row, x) + " length " + std::to_string(outLength);
                    ASSERT_EQ(status, TQ_OK) << what;
                    const int first = row.firstWritten(x.param, x.start);
                    bool written = false;
                    for (auto &o : outs) {
                        ASSERT_TRUE(o->guardsIntact()) << what;
                        for (int i = 0; i < std::min(first, o->size()); ++i)
                            ASSERT_EQ(o->item(i), kUntouched) << what << " item " << i;
                        if (first >= 0 && first < o->size() && o->item(first) != kUntouched) written = true;
                    }
                    // Where the first item and the one after it lie inside the data
                    // and every result, the call writes the first item (so the
                    // table's warm-up is exact, not just a bound).
                    const int data = std::min(n, outLength);
                    if (row.start == Start::Position && first + 1 < data && x.start + 1 < data && first >= 0) {
                        EXPECT_TRUE(written) << what << " first item " << first;
                    }
                }
    }
}

}  // namespace
