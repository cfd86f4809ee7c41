#include "price_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tarvex::demo {

namespace {

using namespace std::chrono;

// SplitMix64: tiny, fast and fully specified here, so the demo data does not
// depend on how a standard library implements its distributions.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in the open interval (0, 1).
    double uniform() { return (static_cast<double>(next() >> 11) + 0.5) * 0x1.0p-53; }

    bool chance(double p) { return uniform() < p; }

    // Standard normal by the Box-Muller transform, keeping the second value.
    double normal() {
        if (haveSpare_) {
            haveSpare_ = false;
            return spare_;
        }
        const double radius = std::sqrt(-2.0 * std::log(uniform()));
        const double angle = 2.0 * 3.14159265358979323846 * uniform();
        spare_ = radius * std::sin(angle);
        haveSpare_ = true;
        return radius * std::cos(angle);
    }

private:
    std::uint64_t state_;
    double spare_ = 0.0;
    bool haveSpare_ = false;
};

// Shape of the model, as multiples of the share's own daily volatility where
// that makes sense. Chosen by eye so that the charts look like real shares.
constexpr double kTrendSpread = 0.10;       // spread of a trend's daily drift
constexpr int kTrendMinDays = 15;           // a trend lasts 15 ...
constexpr int kTrendExtraDays = 150;        // ... to 165 trading days
constexpr double kMaxLogDistance = 1.3;     // trends turn back beyond e^1.3 from the start
constexpr double kQuietFactor = 0.7;        // volatility in a quiet stretch
constexpr double kTurbulentFactor = 2.1;    // volatility in a turbulent stretch
constexpr double kToTurbulent = 1.0 / 180;  // daily chance that a quiet stretch ends
constexpr double kToQuiet = 1.0 / 40;       // daily chance that a turbulent stretch ends
constexpr double kVolAdjust = 0.15;         // how fast volatility moves to its new level
constexpr double kGapChanceQuiet = 0.008;
constexpr double kGapChanceTurbulent = 0.03;
constexpr double kOvernightNoise = 0.2;     // ordinary open against previous close
constexpr double kShadowSize = 0.5;         // shadows beyond the body

std::int64_t toCents(double price) { return std::max<std::int64_t>(1, std::llround(price * 100.0)); }

}  // namespace

std::vector<year_month_day> weekdaysEndingAt(year_month_day last, int count) {
    std::vector<year_month_day> days;
    days.reserve(static_cast<size_t>(std::max(count, 0)));
    sys_days day{last};
    while (static_cast<int>(days.size()) < count) {
        const weekday wd{day};
        if (wd != Saturday && wd != Sunday) days.emplace_back(day);
        day -= std::chrono::days{1};
    }
    std::reverse(days.begin(), days.end());
    return days;
}

std::vector<Bar> simulateBars(const ShareModel &model, const std::vector<year_month_day> &days) {
    Random rng(model.seed);
    std::vector<Bar> bars;
    bars.reserve(days.size());

    double close = model.startPrice;
    double drift = 0.0;
    int trendDaysLeft = 0;
    bool turbulent = false;
    double sigma = model.dailyVol * kQuietFactor;

    for (const year_month_day &day : days) {
        // A new trend now and then; far from the starting price it points back,
        // so that no series drifts off to pennies or to absurd heights.
        if (--trendDaysLeft <= 0) {
            drift = rng.normal() * kTrendSpread * model.dailyVol;
            trendDaysLeft = kTrendMinDays + static_cast<int>(rng.uniform() * kTrendExtraDays);
        }
        const double distance = std::log(close / model.startPrice);
        if (distance > kMaxLogDistance) drift = -std::fabs(drift);
        if (distance < -kMaxLogDistance) drift = std::fabs(drift);

        // Volatility regimes: long quiet stretches, shorter turbulent ones.
        if (turbulent ? rng.chance(kToQuiet) : rng.chance(kToTurbulent)) turbulent = !turbulent;
        const double target = model.dailyVol * (turbulent ? kTurbulentFactor : kQuietFactor);
        sigma += (target - sigma) * kVolAdjust;

        // Overnight: usually a small move, sometimes a gap of a few sigmas.
        double overnight = kOvernightNoise * sigma * rng.normal();
        if (rng.chance(turbulent ? kGapChanceTurbulent : kGapChanceQuiet)) {
            const double size = (2.5 + 2.0 * rng.uniform()) * sigma;
            overnight = rng.chance(0.5) ? size : -size;
        }

        const double open = close * std::exp(overnight);
        const double last = open * std::exp(drift + sigma * rng.normal());
        const double high = std::max(open, last) * std::exp(std::fabs(rng.normal()) * kShadowSize * sigma);
        const double low = std::min(open, last) * std::exp(-std::fabs(rng.normal()) * kShadowSize * sigma);

        Bar bar{day, toCents(open), toCents(high), toCents(low), toCents(last), 0};
        // Rounding to cents must not push open or close outside the day's range.
        bar.high = std::max({bar.high, bar.open, bar.close});
        bar.low = std::min({bar.low, bar.open, bar.close});

        // Volume follows volatility and the size of the day's move.
        const double previous = close;
        close = static_cast<double>(bar.close) / 100.0;
        const double move = std::fabs(std::log(close / previous));
        const double volume = model.baseVolume * std::pow(sigma / model.dailyVol, 0.8) *
                              (0.6 + 0.35 * move / model.dailyVol) * std::exp(0.4 * rng.normal());
        bar.volume = std::max<std::int64_t>(100, std::llround(volume / 100.0) * 100);

        bars.push_back(bar);
    }
    return bars;
}

std::string priceFileText(const std::vector<Bar> &bars) {
    std::string text = "DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n";
    text.reserve(text.size() + bars.size() * 48);
    char line[160];
    const auto price = [](std::int64_t cents) {
        return std::pair<long long, long long>(cents / 100, cents % 100);
    };
    for (const Bar &bar : bars) {
        const auto [oi, of] = price(bar.open);
        const auto [hi, hf] = price(bar.high);
        const auto [li, lf] = price(bar.low);
        const auto [ci, cf] = price(bar.close);
        const int n = std::snprintf(line, sizeof line,
                                    "%02d/%02u/%02u,%lld.%02lld,%lld.%02lld,%lld.%02lld,%lld.%02lld,%lld\r\n",
                                    static_cast<int>(bar.date.year()) % 100,
                                    static_cast<unsigned>(bar.date.month()),
                                    static_cast<unsigned>(bar.date.day()), oi, of, hi, hf, li, lf, ci, cf,
                                    static_cast<long long>(bar.volume));
        text.append(line, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(sizeof line) - 1)));
    }
    return text;
}

}  // namespace tarvex::demo
