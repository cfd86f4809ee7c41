// The header of a bar set as sixteen labelled lines.
#include "files/internal.h"

#include <cstring>
#include <string>

namespace {

// These are words indexed by the header's code fields. word() falls back to entry 0 for any code
// outside a table.
constexpr const char *kTypeWords[] = {"Unknown",      "CSI",       "CompuTrac", "Dow Jones",
                                      "FutureSource", "TeleChart", "TechTools", "Text"};
constexpr const char *kFrequencyWords[] = {"Unknown", "Intraday",  "Daily", "Weekly",
                                           "Monthly", "Quarterly", "Yearly"};
constexpr const char *kDatatypeWords[] = {"Unknown", "Bond",  "Commodity", "Mutual Fund",
                                          "Option",  "Stock", "Index"};
// An option type of 0 prints as a single blank.
constexpr const char *kOptionWords[] = {" ", "Call", "Put"};

// The word of a code; a code outside the table prints as the word of 0.
template <std::size_t N>
const char *word(const char *const (&words)[N], int16_t code) {
    return code >= 0 && static_cast<std::size_t>(code) < N ? words[code] : words[0];
}

// A fixed text field, which need not end in a NUL.
template <std::size_t N>
std::string field(const char (&text)[N]) {
    // strnlen stops at N, so a field that fills its array without a NUL prints all N characters
    // and never reads past them.
    return std::string(text, ::strnlen(text, N));
}

// The conversion writes into a 16-character buffer using format code 3 and "/" as the separator.
std::string dateText(uint16_t day) {
    char text[16];
    tqJulianToDateTxt(day, 3, "/", text);
    return text;
}

}  // namespace

extern "C" {

// Creates or truncates the file, or appends to it, and then writes one labelled line per header
// field, sixteen in all.
int16_t tqFILEprintinfo(const TqBars *bars, const char *outfile, int16_t append) {
    if (bars == nullptr || outfile == nullptr) return TQ_ERR_PARM;
    // Binary mode writes each "\n" as it is, without newline translation.
    std::FILE *out = std::fopen(outfile, append ? "ab" : "wb");
    if (out == nullptr) return TQ_ERR_FILE_OPEN;
    using tq::writef;
    writef(out, "barsize      %i\n", bars->barsize);
    writef(out, "datasize     %i\n", bars->datasize);
    // The cast matches the %li conversion.
    writef(out, "reccnt       %li\n", static_cast<long>(bars->reccnt));
    writef(out, "path         %s\n", field(bars->path).c_str());
    writef(out, "name         %s\n", field(bars->name).c_str());
    writef(out, "description  %s\n", field(bars->description).c_str());
    writef(out, "symbol       %s\n", field(bars->symbol).c_str());
    writef(out, "cusip        %s\n", field(bars->cusip).c_str());
    writef(out, "begindate    %s\n", dateText(bars->begindate).c_str());
    writef(out, "enddate      %s\n", dateText(bars->enddate).c_str());
    writef(out, "frequency    %s\n", word(kFrequencyWords, bars->frequency));
    writef(out, "datatype     %s\n", word(kDatatypeWords, bars->datatype));
    writef(out, "optiontype   %s\n", word(kOptionWords, bars->optiontype));
    writef(out, "deliverydate %s\n", dateText(bars->deliverydate).c_str());
    writef(out, "strikeprice  %s\n", tq::fixedText(bars->strikeprice, 8, 2).c_str());
    writef(out, "type         %s\n", word(kTypeWords, bars->type));
    // The stream's error state is taken before fclose, because the stream cannot be queried once
    // it is closed. A failed close also reports a write error.
    const bool written = std::ferror(out) == 0;
    if (std::fclose(out) != 0 || !written) return TQ_ERR_FILE_WRITE;
    return TQ_OK;
}

}  // extern "C"
