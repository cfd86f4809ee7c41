/*
 * Checks the option calculators in three groups. The cumulative normal approximation is compared
 * with the exact distribution from erfc. tqBlackScholes is compared with the textbook call on a
 * 360-day year. Each spread, straddle and strangle routine is compared with the profit at expiry
 * summed leg by leg. The strategy routines take a TqOption cleared by tqOptionInit, with the price
 * and legs set by the caller, and write their figures back into it; leg slots of kind 0 count as
 * empty.
 */
#include "tqcore32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <utility>

namespace {

// The exact cumulative normal distribution.
double normal(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

TEST(CumulativeNormal, KnownPoints) {
    // The approximation is held within 2e-7 of exact values, and infinities must map exactly onto
    // 1 and 0 rather than NaN.
    EXPECT_NEAR(tqApprxCumProbDist(0.0), 0.5, 2e-7);
    EXPECT_NEAR(tqApprxCumProbDist(1.96), 0.975, 1e-5);
    EXPECT_NEAR(tqApprxCumProbDist(-1.96), 0.025, 1e-5);
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(tqApprxCumProbDist(inf), 1.0);
    EXPECT_EQ(tqApprxCumProbDist(-inf), 0.0);
}

// The polynomial's own coefficients leave N(0) about 1.2e-7 below one half and
// N(0.5) 6e-8 above the textbook polynomial's value; a change of any
// coefficient shows here.
TEST(CumulativeNormal, ThePolynomialsOwnValues) {
    EXPECT_NEAR(tqApprxCumProbDist(0.0), 0.4999998795541495, 1e-12);
    EXPECT_NEAR(tqApprxCumProbDist(0.5), 0.6914625288664269, 1e-12);
    EXPECT_NEAR(tqApprxCumProbDist(1.0), 0.8413447656704833, 1e-12);
}

TEST(CumulativeNormal, FollowsTheExactDistributionAndItsSymmetry) {
    for (int step = -1000; step <= 1000; ++step) {
        // Steps of 0.01 from -10 to 10 cover both sides of zero and the far tails.
        const double x = step / 100.0;
        ASSERT_NEAR(tqApprxCumProbDist(x), normal(x), 2e-7) << x;
        // Zero itself takes the 1 - P branch on both sides.
        if (step != 0) {
            // Held to 1e-15, so each negative point must mirror the positive one exactly.
            ASSERT_NEAR(tqApprxCumProbDist(x) + tqApprxCumProbDist(-x), 1.0, 1e-15) << x;
        }
    }
}

TqOptionLeg leg(double premium, double strike, int16_t kind, uint16_t expiry = 0) {
    return TqOptionLeg{premium, strike, kind, expiry};
}

// The textbook call value with the exact distribution and e.
double blackScholesCall(double s, double k, double r, double sigma, double t) {
    // d1 with r as a fraction and t in years; the call is S·N(d1) - K·e^(-rt)·N(d1 - σ√t).
    const double d1 = (std::log(s / k) + (r + sigma * sigma / 2) * t) / (sigma * std::sqrt(t));
    return s * normal(d1) - k * std::exp(-r * t) * normal(d1 - sigma * std::sqrt(t));
}

TEST(BlackScholes, AtTheMoneyCallOverA360DayYear) {
    const TqOptionLeg call = leg(0, 100, TQ_OPTION_CALL, 1360);
    // 1360 - 1000 = 360 days is one year; variance 0.04 is σ = 0.2, and with no rate the value is
    // 100(2N(0.1) - 1) ≈ 7.9656.
    EXPECT_NEAR(tqBlackScholes(&call, 100, 0, 0.04, 1000), 7.9656, 1e-4);
    // The day count is the distance either way, and the kind is not looked at.
    EXPECT_DOUBLE_EQ(tqBlackScholes(&call, 100, 0, 0.04, 1720), tqBlackScholes(&call, 100, 0, 0.04, 1000));
    const TqOptionLeg put = leg(0, 100, TQ_OPTION_PUT, 1360);
    EXPECT_DOUBLE_EQ(tqBlackScholes(&put, 100, 0, 0.04, 1000), tqBlackScholes(&call, 100, 0, 0.04, 1000));
}

TEST(BlackScholes, AgreesWithTheTextbookFormula) {
    struct { double s, k, rate, variance; uint16_t days; } cases[] = {
        {100, 100, 5, 0.04, 360}, {100, 90, 5, 0.09, 90},  {100, 120, 3, 0.0625, 720},
        {42, 40, 10, 0.04, 180},  {50, 70, 8, 0.25, 30},   {250, 200, -1, 0.01, 1000},
    };
    for (const auto &c : cases) {
        // Expiry is placed the given days after day 5000, the date passed as today.
        const TqOptionLeg call = leg(0, c.k, TQ_OPTION_CALL, static_cast<uint16_t>(5000 + c.days));
        // The library takes the rate in percent and the variance, so the reference gets rate/100
        // and the square root, with days over 360 as years.
        const double expected = blackScholesCall(c.s, c.k, c.rate / 100, std::sqrt(c.variance), c.days / 360.0);
        // The tolerance scales with the price, allowing for the polynomial normal and the 2.71828
        // used for e.
        EXPECT_NEAR(tqBlackScholes(&call, c.s, c.rate, c.variance, 5000), expected, 2e-5 * c.s)
            << c.s << " " << c.k << " " << c.rate << " " << c.variance << " " << c.days;
    }
}

// Far out of the money the two tail probabilities are mostly rounding; the
// value still never drops below zero.
TEST(BlackScholes, FarOutOfTheMoneyIsNeverNegative) {
    const TqOptionLeg call = leg(0, 682327, TQ_OPTION_CALL, 2);
    const double value = tqBlackScholes(&call, 179648, 408.57, 4.84, 0);
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 1e-9);
}

// Without volatility, time or a positive price and strike the call is worth
// max(price - 2.71828^(-rT) strike, 0): the limit of the formula as the
// volatility vanishes, so a tiny variance lands next to it.
TEST(BlackScholes, DegenerateArgumentsGiveTheIntrinsicValue) {
    // With no volatility one year at 5% gives 110 - 2.71828^-0.05 · 100 ≈ 14.88. With no days
    // there is no discounting, so the value is 110 - 100 = 10. A negative strike adds its
    // discounted size, and a price of zero or below gives 0.
    struct { double s, k, rate, variance; uint16_t days; double value; } cases[] = {
        {110, 100, 5, 0, 360, 110 - std::pow(2.71828, -0.05) * 100},
        {90, 100, 5, 0, 360, 0},
        {110, 100, 5, -0.04, 360, 110 - std::pow(2.71828, -0.05) * 100},
        {110, 100, 5, 0.04, 0, 10},
        {90, 100, 5, 0.04, 0, 0},
        {110, 0, 5, 0.04, 360, 110},
        {110, -10, 5, 0.04, 360, 110 + std::pow(2.71828, -0.05) * 10},
        {0, 100, 5, 0.04, 360, 0},
        {-5, 100, 5, 0.04, 360, 0},
        {0, 0, 5, 0.04, 360, 0},
    };
    for (const auto &c : cases) {
        const TqOptionLeg call = leg(0, c.k, TQ_OPTION_CALL, static_cast<uint16_t>(2000 + c.days));
        const double value = tqBlackScholes(&call, c.s, c.rate, c.variance, 2000);
        EXPECT_TRUE(std::isfinite(value));
        EXPECT_NEAR(value, c.value, 1e-12) << c.s << " " << c.k << " " << c.variance << " " << c.days;
    }
    const TqOptionLeg call = leg(0, 100, TQ_OPTION_CALL, 2360);
    EXPECT_NEAR(tqBlackScholes(&call, 110, 5, 1e-14, 2000), tqBlackScholes(&call, 110, 5, 0, 2000), 1e-9);
    EXPECT_NEAR(tqBlackScholes(&call, 90, 5, 1e-14, 2000), tqBlackScholes(&call, 90, 5, 0, 2000), 1e-9);
    EXPECT_EQ(tqBlackScholes(nullptr, 100, 5, 0.04, 2000), -1.0);
}

// ---- strategies ---------------------------------------------------------------

using Strategy = int16_t (*)(TqOption *);

// One strategy's legs and the figures it must produce; the unlimited flags mark a side the price
// scan cannot bound, so its check is skipped.
struct StrategyCase {
    const char *name;
    Strategy run;
    TqOptionLeg longlegs[2];
    TqOptionLeg shortlegs[2];
    double maxprofit, ratio, maxloss, breakeven1, breakeven2;
    bool unlimitedProfit, unlimitedLoss;
};

// Profit at expiry with the underlying at `s`, leg by leg.
double payoff(const TqOption &o, double s) {
    // A call pays max(s - strike, 0), and every other kind is treated as a put.
    const auto intrinsic = [s](const TqOptionLeg &l) {
        return l.kind == TQ_OPTION_CALL ? std::max(s - l.strike, 0.0) : std::max(l.strike - s, 0.0);
    };
    double total = 0;
    for (const TqOptionLeg &l : o.longlegs)
        if (l.kind != 0) total += intrinsic(l) - l.premium;
    for (const TqOptionLeg &l : o.shortlegs)
        if (l.kind != 0) total += l.premium - intrinsic(l);
    return total;
}

constexpr int16_t C = TQ_OPTION_CALL, P = TQ_OPTION_PUT;

// Bull call: a long 95 call at 8 and a short 105 call at 3.5 cost a 4.5 debit, the maximum loss.
// The profit is the width 10 less 4.5 = 5.5, the ratio is loss over profit, and the break-even is
// 95 + 4.5 = 99.5. Credit spreads swap profit and loss. An unlimited side shows as 0, with ratio
// 0. The straddle break-evens are 100 ± 10 of premium.
const StrategyCase kStrategies[] = {
    {"bull call", tqBullCall, {leg(8, 95, C), {}}, {leg(3.5, 105, C), {}}, 5.5, 4.5 / 5.5, 4.5, 99.5, 99.5, false, false},
    {"bear call", tqBearCall, {leg(3.5, 105, C), {}}, {leg(8, 95, C), {}}, 4.5, 5.5 / 4.5, 5.5, 99.5, 99.5, false, false},
    {"bull put", tqBullPut, {leg(3.5, 95, P), {}}, {leg(8, 105, P), {}}, 4.5, 5.5 / 4.5, 5.5, 100.5, 100.5, false, false},
    {"bear put", tqBearPut, {leg(8, 105, P), {}}, {leg(3.5, 95, P), {}}, 5.5, 4.5 / 5.5, 4.5, 100.5, 100.5, false, false},
    {"long straddle", tqLongStraddle, {leg(6, 100, C), leg(4, 100, P)}, {}, 0, 0, 10, 110, 90, true, false},
    {"short straddle", tqShortStraddle, {}, {leg(6, 100, C), leg(4, 100, P)}, 10, 0, 0, 110, 90, false, true},
    {"long strangle", tqLongStrangle, {leg(3, 105, C), leg(2, 95, P)}, {}, 0, 0, 5, 110, 90, true, false},
    {"short strangle", tqShortStrangle, {}, {leg(3, 105, C), leg(2, 95, P)}, 5, 0, 0, 110, 90, false, true},
};

// Leg arrays are copied whole, so the case's empty slots arrive as zeroed legs.
TqOption strategy(const StrategyCase &c, double price) {
    TqOption o;
    tqOptionInit(&o);
    o.price = price;
    std::memcpy(o.longlegs, c.longlegs, sizeof o.longlegs);
    std::memcpy(o.shortlegs, c.shortlegs, sizeof o.shortlegs);
    return o;
}

TEST(Strategies, BullCallExample) {
    TqOption o;
    ASSERT_EQ(tqOptionInit(&o), 0);
    o.price = 50;
    o.longlegs[0] = leg(3, 50, C);
    o.shortlegs[0] = leg(1, 55, C);
    // The debit 3 - 1 = 2 is the loss, the width 5 less 2 is the profit, 2/3 is the ratio, 50 + 2
    // = 52 is the break-even, and (52 - 50)/50 = 0.04 is the move as a fraction of the price.
    ASSERT_EQ(tqBullCall(&o), 0);
    EXPECT_DOUBLE_EQ(o.maxloss, 2);
    EXPECT_DOUBLE_EQ(o.maxprofit, 3);
    EXPECT_NEAR(o.ratio, 0.6667, 1e-4);
    EXPECT_DOUBLE_EQ(o.breakeven1, 52);
    EXPECT_DOUBLE_EQ(o.breakeven2, 52);
    EXPECT_DOUBLE_EQ(o.move1, 0.04);
    EXPECT_DOUBLE_EQ(o.move2, 0.04);
}

// The figures, and the same figures read off the profit at expiry: zero at
// each break-even, the limited profit and loss as its extremes.
TEST(Strategies, FiguresMatchTheProfitAtExpiry) {
    for (const StrategyCase &c : kStrategies) {
        SCOPED_TRACE(c.name);
        TqOption o = strategy(c, 100);
        ASSERT_EQ(c.run(&o), 0);
        EXPECT_DOUBLE_EQ(o.maxprofit, c.maxprofit);
        EXPECT_DOUBLE_EQ(o.maxloss, c.maxloss);
        EXPECT_DOUBLE_EQ(o.ratio, c.ratio);
        EXPECT_DOUBLE_EQ(o.breakeven1, c.breakeven1);
        EXPECT_DOUBLE_EQ(o.breakeven2, c.breakeven2);
        // Each move is its break-even's distance from the price, as a fraction of that price.
        EXPECT_DOUBLE_EQ(o.move1, (c.breakeven1 - 100) / 100);
        EXPECT_DOUBLE_EQ(o.move2, (c.breakeven2 - 100) / 100);

        EXPECT_NEAR(payoff(o, o.breakeven1), 0, 1e-12);
        EXPECT_NEAR(payoff(o, o.breakeven2), 0, 1e-12);
        double best = -1e9, worst = 1e9;
        // The scan runs from 0 to 300 in cent steps and passes every strike, where the limited
        // extremes lie.
        for (int cents = 0; cents <= 30000; ++cents) {
            best = std::max(best, payoff(o, cents / 100.0));
            worst = std::min(worst, payoff(o, cents / 100.0));
        }
        // Unlimited sides keep growing past the scan, so only limited profits and losses are
        // compared.
        if (!c.unlimitedProfit) { EXPECT_NEAR(best, o.maxprofit, 1e-9); }
        if (!c.unlimitedLoss) { EXPECT_NEAR(worst, -o.maxloss, 1e-9); }
    }
}

TEST(Strategies, NoPositivePriceFillsAllButTheMoves) {
    for (const StrategyCase &c : kStrategies) {
        for (double price : {0.0, -10.0}) {
            SCOPED_TRACE(c.name);
            TqOption o = strategy(c, price);
            // Moves are preset to 7 and 8 to show they stay untouched, since each divides by the
            // price.
            o.move1 = 7;
            o.move2 = 8;
            EXPECT_EQ(c.run(&o), -1);
            EXPECT_DOUBLE_EQ(o.maxloss, c.maxloss);
            EXPECT_DOUBLE_EQ(o.breakeven2, c.breakeven2);
            EXPECT_EQ(o.move1, 7);
            EXPECT_EQ(o.move2, 8);
        }
        EXPECT_EQ(c.run(nullptr), -1);
    }
}

TEST(Strategies, StrangleNeedsACallThenAPut) {
    for (const StrategyCase &c : kStrategies) {
        if (c.run != tqLongStrangle && c.run != tqShortStrangle) continue;
        SCOPED_TRACE(c.name);
        // Put-put, call-call, put-then-call and an empty first slot are all refused.
        for (auto kinds : {std::pair<int16_t, int16_t>{P, P}, {C, C}, {P, C}, {0, P}}) {
            TqOption o = strategy(c, 100);
            TqOptionLeg *legs = c.run == tqLongStrangle ? o.longlegs : o.shortlegs;
            legs[0].kind = kinds.first;
            legs[1].kind = kinds.second;
            TqOption before;
            // A byte snapshot, padding included, so that any write at all shows in the comparison.
            std::memcpy(&before, &o, sizeof o);
            EXPECT_EQ(c.run(&o), -1);
            EXPECT_EQ(std::memcmp(&o, &before, sizeof o), 0) << "nothing filled";
        }
    }
}

// A spread whose premiums use up its whole width has no profit: the ratio is
// 0 instead of a division by zero.
TEST(Strategies, SpreadWithoutProfitHasRatioZero) {
    TqOption o;
    tqOptionInit(&o);
    o.price = 50;
    // The debit 6 - 1 = 5 equals the 5-point width, leaving no profit to divide the loss by.
    o.longlegs[0] = leg(6, 50, C);
    o.shortlegs[0] = leg(1, 55, C);
    ASSERT_EQ(tqBullCall(&o), 0);
    EXPECT_EQ(o.maxprofit, 0);
    EXPECT_EQ(o.maxloss, 5);
    EXPECT_EQ(o.ratio, 0);
    // Here the credit 1 - 1 = 0 is the bear call's whole profit.
    o.longlegs[0] = leg(1, 55, C);
    o.shortlegs[0] = leg(1, 50, C);
    ASSERT_EQ(tqBearCall(&o), 0);
    EXPECT_EQ(o.maxprofit, 0);
    EXPECT_EQ(o.ratio, 0);
}

TEST(Strategies, InitClearsEveryField) {
    TqOption o;
    // A nonzero pattern first, so only a full clear passes the byte comparison with a zeroed
    // struct.
    std::memset(&o, 0xA5, sizeof o);
    ASSERT_EQ(tqOptionInit(&o), 0);
    TqOption zero;
    std::memset(&zero, 0, sizeof zero);
    EXPECT_EQ(std::memcmp(&o, &zero, sizeof o), 0);
    EXPECT_EQ(tqOptionInit(nullptr), -1);
}

}  // namespace
