// The performance summary: one line per statistic with the NET, LONG and
// SHORT values side by side.
#include "orders/internal.h"

namespace {

using tq::orders::money;
using tq::orders::wholeNumber;

// References to the three statistic blocks, in the report's column order NET, LONG, SHORT. They
// point into the order system, so a Blocks value must not outlive it.
struct Blocks {
    const TqTradeStats &net, &lng, &sht;
};

// Writes the label, then the same double field read from each block through the member pointer.
// Each value goes through money(): 8 wide, 2 decimals, two spaces between columns. One helper
// therefore serves every money-style row, and the label's trailing spaces line the columns up
// under the header.
void moneyLine(std::FILE *out, const char *label, const Blocks &b, double TqTradeStats::*field) {
    tq::writef(out, "%s%s  %s  %s\n", label, money(b.net.*field).c_str(), money(b.lng.*field).c_str(),
               money(b.sht.*field).c_str());
}

// Accepts a field of any numeric type, converts it to double and lets wholeNumber truncate toward
// zero. For example, a pctprofitable of 66.7 prints as 66. A non-finite value prints 0.
template <typename T>
long whole(const TqTradeStats &s, T TqTradeStats::*field) {
    return wholeNumber(static_cast<double>(s.*field));
}

}  // namespace

extern "C" int16_t tqProfitRpt(const TqOrderSystem *system, const char *outfile, int16_t append) {
    // Only the pointers are checked. An empty bar set is still reported, with the dates of
    // out-of-range bars.
    if (system == nullptr || outfile == nullptr) return TQ_ERR_PARM;
    const TqOrderSystem &s = *system;
    std::FILE *out = tq::orders::openReport(outfile, append);
    if (out == nullptr) return TQ_ERR_FILE_READ;  // this report says -4 for a file it cannot open
    const Blocks b{s.netstats, s.longstats, s.shortstats};
    // This is -1 when there are no bars. barAt then returns a default Bar for both index 0 and
    // index -1 instead of reading past the array.
    const int last = tq::orders::barCount(s) - 1;
    // The name field need not end in a terminator. fieldLength stops at the field's capacity, so a
    // full field is still read only up to its end.
    const std::string name(s.name, tq::orders::fieldLength(s.name, sizeof s.name));

    tq::writef(out, "--------------------------------------------------------------\n");
    tq::writef(out, "%s  %s - ", name.c_str(), tq::orders::dateText(tq::orders::barAt(s, 0).date).c_str());
    tq::writef(out, "%s  %s\n\n", tq::orders::dateText(tq::orders::barAt(s, last).date).c_str(), "");
    tq::writef(out, "                                 NET         LONG        SHORT\n");
    moneyLine(out, "  Total net profit       ", b, &TqTradeStats::netprofit);
    moneyLine(out, "  Gross profit           ", b, &TqTradeStats::grossprofit);
    moneyLine(out, "  Gross loss             ", b, &TqTradeStats::grossloss);
    // totaltrades is widened to long so that it matches %ld.
    tq::writef(out, "  Total # of trades         %5ld        %5ld        %5ld \n", long(b.net.totaltrades),
               long(b.lng.totaltrades), long(b.sht.totaltrades));
    const auto pct = &TqTradeStats::pctprofitable;
    tq::writef(out, "  Percent Profitable          %3li          %3li          %3li\n", whole(b.net, pct),
               whole(b.lng, pct), whole(b.sht, pct));
    // The winner, loser and streak counters are 16-bit and promote to int for %d.
    tq::writef(out, "  Number winning trades     %5d        %5d        %5d \n", b.net.nwin, b.lng.nwin, b.sht.nwin);
    tq::writef(out, "  Number losing trades      %5d        %5d        %5d \n", b.net.nloss, b.lng.nloss,
               b.sht.nloss);
    moneyLine(out, "  Largest winning trade  ", b, &TqTradeStats::largestwin);
    moneyLine(out, "  Largest losing trade   ", b, &TqTradeStats::largestloss);
    moneyLine(out, "  Average winning trade  ", b, &TqTradeStats::avgwin);
    moneyLine(out, "  Average losing trade   ", b, &TqTradeStats::avgloss);
    moneyLine(out, "  Ratio avg win/avg loss ", b, &TqTradeStats::winlossratio);
    moneyLine(out, "  Avg trade(win & loss)  ", b, &TqTradeStats::avgtrade);
    tq::writef(out, "  Max consec. winners       %5d        %5d        %5d \n", b.net.maxconsecwin,
               b.lng.maxconsecwin, b.sht.maxconsecwin);
    tq::writef(out, "  Max consec. losers        %5d        %5d        %5d \n", b.net.maxconsecloss,
               b.lng.maxconsecloss, b.sht.maxconsecloss);
    const auto barsWin = &TqTradeStats::avgbarswin, barsLoss = &TqTradeStats::avgbarsloss;
    tq::writef(out, "  Avg # bars in winners     %5li        %5li        %5li\n", whole(b.net, barsWin),
               whole(b.lng, barsWin), whole(b.sht, barsWin));
    tq::writef(out, "  Avg # bars in losers      %5li        %5li        %5li\n", whole(b.net, barsLoss),
               whole(b.lng, barsLoss), whole(b.sht, barsLoss));
    moneyLine(out, "  Max intraday drawdown  ", b, &TqTradeStats::maxdrawdown);
    moneyLine(out, "  Profit factor          ", b, &TqTradeStats::profitfactor);
    const auto held = &TqTradeStats::maxcontracts;
    tq::writef(out, "  Max # contracts held  %9li    %9li     %9li\n", whole(b.net, held), whole(b.lng, held),
               whole(b.sht, held));
    moneyLine(out, "  Account size required  ", b, &TqTradeStats::accountsize);
    // Return on account is already a percentage. Each "%%" writes a literal percent sign after its
    // money column.
    tq::writef(out, "  Return on account      %s%%  %s%%  %s%%\n", money(b.net.returnonaccount).c_str(),
               money(b.lng.returnonaccount).c_str(), money(b.sht.returnonaccount).c_str());
    moneyLine(out, "  PRR                    ", b, &TqTradeStats::prr);
    moneyLine(out, "  Open Position P/L      ", b, &TqTradeStats::openprofit);
    // The error flag must be read before fclose, because the stream cannot be queried afterwards.
    // It is set by any earlier failed write, so a failure on any row, or in the final flush inside
    // fclose, yields TQ_ERR_FILE_WRITE.
    const bool written = std::ferror(out) == 0;
    return std::fclose(out) == 0 && written ? TQ_OK : TQ_ERR_FILE_WRITE;
}
