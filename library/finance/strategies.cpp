// Profit, loss and break-even figures of option spreads and combinations.
#include "finance/internal.h"

#include <cmath>
#include <cstring>

namespace {

// The figures a strategy works out from its legs.
struct Figures {
    double maxprofit;
    double maxloss;
    double ratio;
    double upper;  // the only break-even of a spread
    double lower;
};

// Risk against reward of a spread; no ratio without a profit to set against.
double spreadRatio(double maxloss, double maxprofit) { return maxprofit == 0.0 ? 0.0 : maxloss / maxprofit; }

Figures spread(double maxprofit, double maxloss, double breakeven) {
    return {maxprofit, maxloss, spreadRatio(maxloss, maxprofit), breakeven, breakeven};
}

// Stores the figures and, against a positive underlying price, the relative
// moves the price needs to reach each break-even.
int16_t fill(TqOption *o, const Figures &f) {
    o->maxprofit = f.maxprofit;
    o->ratio = f.ratio;
    o->maxloss = f.maxloss;
    o->breakeven1 = f.upper;
    o->breakeven2 = f.lower;
    if (!(o->price > 0.0)) return TQ_ERR_PARM;
    o->move1 = (o->breakeven1 - o->price) / o->price;
    o->move2 = (o->breakeven2 - o->price) / o->price;
    return TQ_OK;
}

// A strangle holds a call as its first leg and a put as its second.
bool isStrangle(const TqOptionLeg legs[2]) {
    return legs[0].kind == TQ_OPTION_CALL && legs[1].kind == TQ_OPTION_PUT;
}

}  // namespace

extern "C" {

int16_t tqOptionInit(TqOption *option) {
    if (option == nullptr) return TQ_ERR_PARM;
    std::memset(option, 0, sizeof *option);
    return TQ_OK;
}

int16_t tqBullCall(TqOption *option) {
    if (option == nullptr) return TQ_ERR_PARM;
    const TqOptionLeg &l0 = option->longlegs[0], &s0 = option->shortlegs[0];
    const double debit = l0.premium - s0.premium;
    return fill(option, spread(s0.strike - l0.strike - debit, debit, l0.strike + debit));
}

int16_t tqBearCall(TqOption *option) {
    if (option == nullptr) return TQ_ERR_PARM;
    const TqOptionLeg &l0 = option->longlegs[0], &s0 = option->shortlegs[0];
    const double credit = s0.premium - l0.premium;
    return fill(option, spread(credit, std::fabs(s0.strike - l0.strike) - credit, s0.strike + credit));
}

int16_t tqBullPut(TqOption *option) {
    if (option == nullptr) return TQ_ERR_PARM;
    const TqOptionLeg &l0 = option->longlegs[0], &s0 = option->shortlegs[0];
    const double credit = s0.premium - l0.premium;
    return fill(option, spread(credit, s0.strike - l0.strike - credit, s0.strike - credit));
}

int16_t tqBearPut(TqOption *option) {
    if (option == nullptr) return TQ_ERR_PARM;
    const TqOptionLeg &l0 = option->longlegs[0], &s0 = option->shortlegs[0];
    const double debit = l0.premium - s0.premium;
    return fill(option, spread(l0.strike - s0.strike - debit, debit, l0.strike - debit));
}

int16_t tqLongStraddle(TqOption *option) {
    if (option == nullptr) return TQ_ERR_PARM;
    const TqOptionLeg *l = option->longlegs;
    const double cost = l[0].premium + l[1].premium;
    return fill(option, {0.0, cost, 0.0, l[0].strike + cost, l[0].strike - cost});
}

int16_t tqShortStraddle(TqOption *option) {
    if (option == nullptr) return TQ_ERR_PARM;
    const TqOptionLeg *s = option->shortlegs;
    const double credit = s[0].premium + s[1].premium;
    return fill(option, {credit, 0.0, 0.0, s[0].strike + credit, s[0].strike - credit});
}

int16_t tqLongStrangle(TqOption *option) {
    if (option == nullptr || !isStrangle(option->longlegs)) return TQ_ERR_PARM;
    const TqOptionLeg *l = option->longlegs;
    const double cost = l[0].premium + l[1].premium;
    return fill(option, {0.0, cost, 0.0, l[0].strike + cost, l[1].strike - cost});
}

int16_t tqShortStrangle(TqOption *option) {
    if (option == nullptr || !isStrangle(option->shortlegs)) return TQ_ERR_PARM;
    const TqOptionLeg *s = option->shortlegs;
    const double credit = s[0].premium + s[1].premium;
    return fill(option, {credit, 0.0, 0.0, s[0].strike + credit, s[1].strike - credit});
}

}  // extern "C"
