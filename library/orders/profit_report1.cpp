// One line of statistics chosen by a template of three-character codes.
//
// The header and the template are caller texts: they are read here character
// by character and never used as a format.
#include "orders/internal.h"

#include <string_view>

namespace {

// Chooses the formatting of a statistic. Count goes through long and SmallCount through int, and
// both get ".00" appended so that their width matches the Money columns. Money uses money().
enum class Kind { Money, Count, SmallCount };

// A two-character statistic code and a reader that returns its field as a double.
struct Code {
    const char *code;
    Kind kind;
    double (*value)(const TqTradeStats &);
};

// The lambda captures nothing, so it converts to the plain function pointer that Code stores.
#define TQ_STAT(code, kind, field) {code, Kind::kind, [](const TqTradeStats &s) { return double(s.field); }}
const Code kCodes[] = {
    TQ_STAT("NP", Money, netprofit),        TQ_STAT("GP", Money, grossprofit),
    TQ_STAT("GL", Money, grossloss),        TQ_STAT("NT", Count, totaltrades),
    TQ_STAT("PP", Money, pctprofitable),    TQ_STAT("NW", SmallCount, nwin),
    TQ_STAT("NL", SmallCount, nloss),       TQ_STAT("LW", Money, largestwin),
    TQ_STAT("LL", Money, largestloss),      TQ_STAT("AW", Money, avgwin),
    TQ_STAT("AL", Money, avgloss),          TQ_STAT("WL", Money, winlossratio),
    TQ_STAT("AT", Money, avgtrade),         TQ_STAT("MW", SmallCount, maxconsecwin),
    TQ_STAT("ML", SmallCount, maxconsecloss), TQ_STAT("WS", Money, avgbarswin),
    TQ_STAT("LS", Money, avgbarsloss),      TQ_STAT("MD", Money, maxdrawdown),
    TQ_STAT("PF", Money, profitfactor),     TQ_STAT("MC", Money, maxcontracts),
    TQ_STAT("AS", Money, accountsize),      TQ_STAT("RA", Money, returnonaccount),
    TQ_STAT("PR", Money, prr),
};
#undef TQ_STAT

// ASCII letters and digits only. Every other character of the template is copied to the line
// unchanged.
bool letterOrDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The header as the formatter writes a text without arguments: "%%" is one
// percent sign, everything else stands as it is.
std::string headerText(const char *header) {
    std::string out;
    // A "%" followed by "%" is written once and the second one is skipped. So "50%% done" becomes
    // "50% done", while a lone "%" stays as it is.
    for (const char *p = header; *p; ++p) {
        out += *p;
        if (p[0] == '%' && p[1] == '%') ++p;
    }
    return out;
}

// One collected run: a block letter and a two-character statistic code.
void appendStatistic(std::string &out, const TqOrderSystem &s, std::string_view run) {
    // Runs are at most three characters, so the padded echo of an unknown run needs only 12
    // characters.
    char text[64];
    const Code *found = nullptr;
    // Only a complete three-character run is looked up. Its last two characters are compared with
    // the codes without regard to case, and a shorter leftover run is never a statistic.
    if (run.size() == 3)
        for (const Code &c : kCodes)
            if (tq::sameIgnoringCase(run.substr(1), c.code)) found = &c;
    if (found == nullptr) {
        // An unknown run is echoed, right-aligned in 11 columns after a space. For example, "XQ"
        // becomes 9 spaces plus "XQ", following the leading space.
        tq::sformat(text, sizeof text, " %11.*s", static_cast<int>(run.size()), run.data());
        out += text;
        return;
    }
    // "L" or "l" picks the long block and "S" or "s" the short block. Any other first character,
    // such as "N", picks NET.
    const TqTradeStats &block = (run[0] == 'L' || run[0] == 'l')   ? s.longstats
                                : (run[0] == 'S' || run[0] == 's') ? s.shortstats
                                                                   : s.netstats;
    const double value = found->value(block);
    switch (found->kind) {
        // For example, 42 trades print as four spaces, then "   42", then ".00".
        case Kind::Count: tq::sformat(text, sizeof text, "    %5li.00", tq::orders::wholeNumber(value)); break;
        case Kind::SmallCount:
            tq::sformat(text, sizeof text, "    %5i.00", static_cast<int>(tq::orders::wholeNumber(value)));
            break;
        case Kind::Money: tq::sformat(text, sizeof text, " %s", tq::orders::money(value).c_str()); break;
    }
    out += text;
}

}  // namespace

extern "C" int16_t tqProfitRpt1(const TqOrderSystem *system, const char *outfile, int16_t append,
                                const char *header, const char *templ) {
    // The header and template may be null; each then counts as empty text.
    if (system == nullptr || outfile == nullptr) return TQ_ERR_PARM;
    std::string text = header ? headerText(header) : std::string();
    std::string run;
    for (const char *p = templ ? templ : ""; *p; ++p) {
        // A separator does not reset a partial run. With "NN P", the space is written first and
        // the run "NNP" completes after it.
        if (!letterOrDigit(*p)) {
            text += *p;
            continue;
        }
        run += *p;
        if (run.size() == 3) {
            appendStatistic(text, *system, run);
            run.clear();
        }
    }
    // A trailing run of one or two characters is echoed as padded text.
    if (!run.empty()) appendStatistic(text, *system, run);
    text += '\n';

    // The file is opened only after the whole line is built, and it receives a single write.
    std::FILE *out = tq::orders::openReport(outfile, append);
    if (out == nullptr) return TQ_ERR_FILE_OPEN;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fclose(out) == 0 && written ? TQ_OK : TQ_ERR_FILE_WRITE;
}
