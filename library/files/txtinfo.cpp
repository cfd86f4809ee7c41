// The column description file of text price files: "key = value" lines.
#include "files/internal.h"

#include <cstring>
#include <string>
#include <unistd.h>

namespace {

using tq::files::readWhole;

// A name's index is its dtformat code, and code 0 is "N/A".
constexpr const char *kDateFormatNames[13] = {
    "N/A",        "YY_MM_DD", "CCYY_MM_DD", "MM_DD_YY", "MM_DD_CCYY", "DD_MM_YY", "DD_MM_CCYY",
    "YYMMDD",     "CCYYMMDD", "MMDDYY",     "MMDDCCYY", "DDMMYY",     "DDMMCCYY",
};
// A name's index is its tiformat code, and code 0 is "N/A".
constexpr const char *kTimeFormatNames[5] = {"N/A", "HH_MM_SS", "HH_MM", "HHMMSS", "HHMM"};

// Only spaces are trimmed; tabs and other blanks stay in the text.
std::string_view trimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Code of a format name, or -1 when the name is unknown.
template <std::size_t N>
int16_t formatCode(const char *const (&names)[N], std::string_view name) {
    // Names match in any letter case, so "yymmdd" gives code 7.
    for (std::size_t i = 0; i < N; ++i)
        if (tq::sameIgnoringCase(names[i], name)) return static_cast<int16_t>(i);
    return -1;
}

template <std::size_t N>
const char *formatName(const char *const (&names)[N], int16_t code) {
    // A code outside the table is written as names[0], "N/A".
    return code >= 0 && static_cast<std::size_t>(code) < N ? names[code] : names[0];
}

void applyLine(TqTxtInfo &info, std::string_view line) {
    const std::size_t equals = line.find('=');
    // Lines without '=', blank lines among them, leave info unchanged.
    if (equals == std::string_view::npos) return;
    const std::string_view key = trimSpaces(line.substr(0, equals));
    // The value is everything after the first '=', so it can itself contain '='.
    const std::string_view value = trimSpaces(line.substr(equals + 1));

    if (tq::sameIgnoringCase(key, "delimit")) {
        // The buffer is cleared so that a shorter value leaves none of the old characters behind.
        // At most size - 1 characters are kept, so the text stays terminated.
        std::memset(info.delimit, 0, sizeof info.delimit);
        const std::size_t n = std::min(value.size(), sizeof info.delimit - 1);
        // Because spaces are trimmed from values, '_' stands for a space. "delimit = _" gives a
        // space delimiter, and tqTXTwriteinfo writes the reverse.
        for (std::size_t i = 0; i < n; ++i) info.delimit[i] = value[i] == '_' ? ' ' : value[i];
        return;
    }
    if (tq::sameIgnoringCase(key, "dtformat")) {
        // An unknown format name leaves the format as it was.
        if (const int16_t code = formatCode(kDateFormatNames, value); code >= 0) info.dtformat = code;
        return;
    }
    if (tq::sameIgnoringCase(key, "tiformat")) {
        if (const int16_t code = formatCode(kTimeFormatNames, value); code >= 0) info.tiformat = code;
        return;
    }
    // Keys that match no entry here or above are ignored.
    struct { const char *key; int16_t *field; } numbers[] = {
        {"skip", &info.skip}, {"dt", &info.dt}, {"ti", &info.ti}, {"op", &info.op}, {"hi", &info.hi},
        {"lo", &info.lo},     {"cl", &info.cl}, {"vol", &info.vol}, {"oi", &info.oi},
    };
    for (auto &n : numbers) {
        if (tq::sameIgnoringCase(key, n.key)) {
            *n.field = readWhole(value);
            return;
        }
    }
}

}  // namespace

extern "C" {

int16_t tqTXTreadinfo(const char *folder, const char *name, TqTxtInfo *info) {
    if (info == nullptr) return TQ_ERR_PARM;
    std::FILE *file = tq::files::openForReading(tq::joinPath(folder, name));
    if (file == nullptr) return TQ_ERR_FILE_OPEN;

    // Missing keys stay 0, and the delimiter defaults to a space.
    TqTxtInfo read{};
    read.delimit[0] = ' ';
    tq::files::LineReader lines(file, tq::files::kInfoLineMax);
    std::string_view line;
    while (lines.next(line)) applyLine(read, line);
    std::fclose(file);
    *info = read;
    return TQ_OK;
}

int16_t tqTXTwriteinfo(const char *folder, const char *name, const TqTxtInfo *info) {
    if (info == nullptr) return TQ_ERR_PARM;
    char delimit[sizeof info->delimit];
    // Bounding the length at size - 1 keeps delimit[n] inside the buffer even when info->delimit
    // has no terminator.
    const std::size_t n = ::strnlen(info->delimit, sizeof info->delimit - 1);
    // Spaces become '_' so that reading the file back, which trims spaces, recovers them.
    for (std::size_t i = 0; i < n; ++i) delimit[i] = info->delimit[i] == ' ' ? '_' : info->delimit[i];
    delimit[n] = '\0';

    // The new file replaces the old one only once it is complete.
    const std::string path = tq::joinPath(folder, name);
    // The process id in the name keeps processes that write the same file from sharing a temporary
    // file.
    const std::string temporary = path + ".tmp" + std::to_string(getpid());
    std::FILE *out = std::fopen(temporary.c_str(), "wb");
    if (out == nullptr) return TQ_ERR_FILE_OPEN;
    tq::writef(out, "delimit  = %s\n", delimit);
    tq::writef(out, "skip     = %i\n", info->skip);
    tq::writef(out, "dt       = %i\n", info->dt);
    tq::writef(out, "ti       = %i\n", info->ti);
    tq::writef(out, "op       = %i\n", info->op);
    tq::writef(out, "hi       = %i\n", info->hi);
    tq::writef(out, "lo       = %i\n", info->lo);
    tq::writef(out, "cl       = %i\n", info->cl);
    tq::writef(out, "vol      = %i\n", info->vol);
    tq::writef(out, "oi       = %i\n", info->oi);
    tq::writef(out, "dtformat = %s\n", formatName(kDateFormatNames, info->dtformat));
    tq::writef(out, "tiformat = %s\n", formatName(kTimeFormatNames, info->tiformat));
    // The error flag is checked before fclose, since the stream cannot be queried once closed.
    const bool written = std::ferror(out) == 0;
    if (std::fclose(out) != 0 || !written) {
        // After a failed write only the temporary file is removed, and the existing file stays as
        // it was.
        std::remove(temporary.c_str());
        return TQ_ERR_FILE_WRITE;
    }
    // A failed rename is reported as TQ_ERR_FILE_OPEN, and the temporary file is removed.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return TQ_ERR_FILE_OPEN;
    }
    return TQ_OK;
}

}  // extern "C"
