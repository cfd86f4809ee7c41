/*
 * Checks the bond calculators against hand-worked cash flows. Each TqBond comes from bond(), with
 * its maturity a number of days after kToday, and is priced, timed or yielded at kToday. The
 * result is then compared with a closed form or an explicit sum. Pricing rounds the years to
 * maturity and duration truncates them. Pricing, duration and the yield functions all give -1 for
 * a null bond and for inputs they cannot discount with.
 */
#include "tqcore32.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Day number used as the valuation date; maturities are placed relative to it, so every case is
// set by a day difference.
constexpr uint16_t kToday = 10000;

// Field order is face, price, coupon, payments per year, maturity day; a negative days puts
// maturity before kToday.
TqBond bond(double face, double price, double coupon, int16_t payments, int days) {
    return TqBond{face, price, coupon, payments, static_cast<uint16_t>(kToday + days)};
}

// Coupons of coupon / m at k / m years for k = 1 ... m years and the face at
// the end, discounted annually: geometric series in q = (1 + y)^(-1/m).
double closedFormPrice(double face, double coupon, int m, int years, double yield) {
    // q is the discount factor for one coupon period; with yield 5 and m = 2, q = 1.05^-0.5 ≈
    // 0.9759.
    const double q = std::pow(1 + yield / 100, -1.0 / m);
    const int n = m * years;
    // The coupons sum coupon/m · q^k for k = 1..n to coupon/m · q(1 - q^n)/(1 - q); a zero coupon
    // leaves only face · q^n.
    return coupon / m * q * (1 - std::pow(q, n)) / (1 - q) + face * std::pow(q, n);
}

// With m = 1 and the yield equal to the coupon rate, q/(1 - q) = 1/0.05 = 20, so the coupons sum
// to 100(1 - q^n) and the face adds 100 q^n: exactly par for any number of years.
TEST(BondPricing, AtItsCouponRateABondIsAtPar) {
    for (int years : {1, 2, 10, 30}) {
        const TqBond b = bond(100, 0, 5, 1, 365 * years);
        EXPECT_NEAR(tqBondPricing(&b, 5, kToday), 100, 1e-9) << years;
    }
    // Coupon 80 on face 1000 is 8%, the same equality on another scale.
    const TqBond b = bond(1000, 0, 80, 1, 3650);
    EXPECT_NEAR(tqBondPricing(&b, 8, kToday), 1000, 1e-9);
}

TEST(BondPricing, AgreesWithTheClosedFormForEveryPaymentCount) {
    struct { double face, coupon; int16_t m; int years; double yield; } cases[] = {
        {100, 6, 2, 5, 5}, {100, 6, 4, 10, 7.5}, {1000, 45, 12, 3, 3}, {100, 0, 2, 20, 4}, {100, 5, 1, 7, 9},
    };
    for (const auto &c : cases) {
        // Maturity lies a whole number of years away, so the closed form's integer n matches the
        // years the library takes from the dates.
        const TqBond b = bond(c.face, 0, c.coupon, c.m, 365 * c.years);
        EXPECT_NEAR(tqBondPricing(&b, c.yield, kToday), closedFormPrice(c.face, c.coupon, c.m, c.years, c.yield), 1e-9)
            << c.m << " payments, " << c.years << " years";
    }
}

// Years to maturity are rounded to whole years, and the date may lie on
// either side of maturity.
TEST(BondPricing, WholeYearsRounded) {
    const auto price = [](int days) {
        const TqBond b = bond(100, 0, 6, 2, days);
        return tqBondPricing(&b, 5, kToday);
    };
    // 547/365 ≈ 1.499 rounds down to one year and 548/365 ≈ 1.501 up to two; -730 places maturity
    // two years in the past.
    EXPECT_EQ(price(547), price(365));
    EXPECT_EQ(price(548), price(730));
    EXPECT_EQ(price(-730), price(730));
}

TEST(BondPricing, DegenerateBonds) {
    // Maturity within half a year: the face, repaid now.
    TqBond b = bond(100, 0, 6, 2, 100);
    // 100 days is about 0.27 years, which rounds to zero, so the face comes back undiscounted.
    EXPECT_EQ(tqBondPricing(&b, 5, kToday), 100);
    // No coupon payments: the face discounted over the whole years.
    b = bond(100, 0, 6, 0, 730);
    // Two whole years at 5%: 100 / 1.05² = 100 / 1.1025.
    EXPECT_NEAR(tqBondPricing(&b, 5, kToday), 100 / 1.1025, 1e-12);
    b.payments = -3;
    EXPECT_NEAR(tqBondPricing(&b, 5, kToday), 100 / 1.1025, 1e-12);
    // Nothing to discount with.
    b = bond(100, 0, 6, 2, 730);
    // At -100% the growth 1 + y/100 is zero, and at -250% it is negative, so both are refused;
    // -99.5% leaves a small positive growth and a finite price.
    EXPECT_EQ(tqBondPricing(&b, -100, kToday), -1);
    EXPECT_EQ(tqBondPricing(&b, -250, kToday), -1);
    EXPECT_TRUE(std::isfinite(tqBondPricing(&b, -99.5, kToday)));
    EXPECT_EQ(tqBondPricing(nullptr, 5, kToday), -1);
}

TEST(BondDuration, TwoYearBondFromItsCashFlows) {
    const double y = 1.06;
    // The exact two-year value at 6%: coupon 5 after one year, coupon plus face after two.
    const double price = 5 / y + 105 / (y * y);
    const TqBond b = bond(100, price, 5, 1, 730);
    EXPECT_NEAR(tqBondPricing(&b, 6, kToday), price, 1e-12);
    // Each cash flow's discounted value is weighted by its time in years and divided by the bond's
    // stated price, not a computed one.
    EXPECT_NEAR(tqBondDuration(&b, 6, kToday), (1 * 5 / y + 2 * 105 / (y * y)) / price, 1e-12);
    // Whole years are truncated: 1094 days still count as two.
    const TqBond later = bond(100, price, 5, 1, 1094);
    EXPECT_EQ(tqBondDuration(&later, 6, kToday), tqBondDuration(&b, 6, kToday));
}

// A bond at par has the duration (1 + y) / y (1 - (1 + y)^-N).
TEST(BondDuration, ParBondClosedForm) {
    for (int years : {1, 2, 5, 10, 30}) {
        const TqBond b = bond(100, 100, 5, 1, 365 * years);
        EXPECT_NEAR(tqBondDuration(&b, 5, kToday), 1.05 / 0.05 * (1 - std::pow(1.05, -years)), 1e-12) << years;
    }
}

TEST(BondDuration, DegenerateBonds) {
    TqBond b = bond(100, 100, 5, 1, 364);
    // 364 days truncate to zero years, giving a duration of zero rather than -1.
    EXPECT_EQ(tqBondDuration(&b, 5, kToday), 0);
    b = bond(100, 0, 5, 1, 730);
    // A stored price of zero is refused, since the duration divides by it.
    EXPECT_EQ(tqBondDuration(&b, 5, kToday), -1);
    b.bondprice = 100;
    EXPECT_EQ(tqBondDuration(&b, -100, kToday), -1);
    EXPECT_EQ(tqBondDuration(nullptr, 5, kToday), -1);
}

TEST(BondDuration, PriceChange) {
    // The change is -duration · price · (new yield - yield)/100 / (1 + new yield/100): 5 · 100 ·
    // 0.01 / 1.06 here.
    EXPECT_NEAR(tqBondDurationPriceChg(5, 5, 100, 6), -5 * 100 * 0.01 / 1.06, 1e-12);
    EXPECT_EQ(tqBondDurationPriceChg(5, 5, 100, 0.5), -1);
    // A fall in yield gives a positive change of the same form, divided by 1.01.
    EXPECT_NEAR(tqBondDurationPriceChg(5, 2, 100, 1), 5 * 100 * 0.01 / 1.01, 1e-12);
    // For a small move the change matches repricing the bond.
    const TqBond b = bond(100, 100, 5, 1, 3650);
    const double duration = tqBondDuration(&b, 5, kToday);
    const double repriced = tqBondPricing(&b, 5.01, kToday) - 100;
    // The duration estimate and the full repricing differ only by second-order terms, which a
    // 0.01-point move keeps under the 0.1% relative tolerance.
    EXPECT_NEAR(tqBondDurationPriceChg(duration, 5, 100, 5.01), repriced, 1e-3 * std::fabs(repriced));
}

TEST(BondAccruedInterest, HalfYearCouponByDays) {
    // Half the yearly coupon times the days elapsed over half the basis: 3 · 90 / 180 = 1.5 on a
    // 360-day basis.
    EXPECT_NEAR(tqBondAccrInt(6, kToday, kToday + 90, 360), 1.5, 1e-12);
    // Swapped dates give the same figure, so the days count either way; a 365 basis divides by
    // 182.5.
    EXPECT_NEAR(tqBondAccrInt(6, kToday + 90, kToday, 365), 3 * 90 / 182.5, 1e-12);
    EXPECT_NEAR(tqBondAccrInt(6, kToday, kToday + 180, 360), 3, 1e-12);
    // A basis of zero or below is refused.
    EXPECT_EQ(tqBondAccrInt(6, kToday, kToday + 90, 0), -1);
    EXPECT_EQ(tqBondAccrInt(6, kToday, kToday + 90, -360), -1);
}

TEST(YieldToMaturity, CurrentYieldPlusSpreadGain) {
    TqBond b = bond(100, 95, 5, 2, 730);
    // Current yield coupon/price plus the gap to face spread over the years: 5/95 + (100 -
    // 95)/95/2, returned as a fraction, not a percentage.
    EXPECT_NEAR(tqYieldtoMaturity(&b, kToday), 5.0 / 95 + 5.0 / 95 / 2, 1e-12);
    b = bond(100, 100, 5, 2, 730);
    // At par only the current yield remains: 5/100.
    EXPECT_NEAR(tqYieldtoMaturity(&b, kToday), 0.05, 1e-15);
    b = bond(100, 95, 5, 2, 0);
    // No time to maturity, or a zero price, is refused.
    EXPECT_EQ(tqYieldtoMaturity(&b, kToday), -1);
    b = bond(100, 0, 5, 2, 730);
    EXPECT_EQ(tqYieldtoMaturity(&b, kToday), -1);
    EXPECT_EQ(tqYieldtoMaturity(nullptr, kToday), -1);
}

TEST(TreasuryBill, Yields) {
    TqBond bill = bond(100, 98, 0, 0, 180);
    // Discount yield: (face - price)/face · 360/days = 2/100 · 360/180 = 0.04.
    EXPECT_NEAR(tqTBillDiscYield(&bill, kToday), 0.04, 1e-15);
    // Bond-equivalent yield: (face - price)/price · 365/days, dividing by the price rather than
    // the face.
    EXPECT_NEAR(tqTBillBondEqYield(&bill, kToday), 2.0 / 180 * 365 / 98, 1e-15);
    bill = bond(100, 98, 0, 0, 0);
    EXPECT_EQ(tqTBillDiscYield(&bill, kToday), -1);
    EXPECT_EQ(tqTBillBondEqYield(&bill, kToday), -1);
    bill = bond(0, 98, 0, 0, 180);
    // A zero face breaks the discount yield's division but not the bond-equivalent one.
    EXPECT_EQ(tqTBillDiscYield(&bill, kToday), -1);
    EXPECT_TRUE(std::isfinite(tqTBillBondEqYield(&bill, kToday)));
    bill = bond(100, 0, 0, 0, 180);
    EXPECT_EQ(tqTBillBondEqYield(&bill, kToday), -1);
    // A zero price gives the reverse: the discount yield is 100/100 · 360/180 = 2.
    EXPECT_NEAR(tqTBillDiscYield(&bill, kToday), 2, 1e-15);
    EXPECT_EQ(tqTBillDiscYield(nullptr, kToday), -1);
    EXPECT_EQ(tqTBillBondEqYield(nullptr, kToday), -1);
}

}  // namespace
