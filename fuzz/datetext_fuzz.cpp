// Every date and time parser and validator with every code, on any text.
#include "tqcore32.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The copy adds a terminator after size bytes; an embedded NUL ends the text early for the
    // parsers.
    const std::string text(reinterpret_cast<const char *>(data), size);  // NUL-terminated copy
    for (int16_t code = -1; code <= 14; ++code) {
        const uint16_t n = tqDateTxtToJulian(text.c_str(), code);
        const int16_t valid = tqDateTxtVal(text.c_str(), code);
        // The validator may answer only 0 or -1, whatever the code.
        if (valid != 0 && valid != -1) std::abort();
        // A valid date writes back to text that reads as the same day.
        if (valid == 0 && n != 0) {
            // Exactly 11 heap bytes, so an overlong write lands outside the block where the
            // sanitizer sees it.
            char *out = static_cast<char *>(std::malloc(11));
            tqJulianToDateTxt(n, code, "/", out);
            // Text to day, back to text and back to day must give the same day number with the
            // same code.
            if (tqDateTxtToJulian(out, code) != n) std::abort();
            std::free(out);
        }
        tqTimeTxtToJulian(text.c_str(), code);
        tqDateTxtDif(text.c_str(), "12/31/99", code, 3);
        tqTimeTxtDif(text.c_str(), "09:30", code, 2);
    }
    // Numbers from the input through the writers, into buffers of exactly
    // the documented size.
    if (size >= 4) {
        // Little-endian: bytes 0x34 and 0x12 give day 0x1234, which is 4660.
        const uint16_t day = static_cast<uint16_t>(data[0] | (data[1] << 8));
        const uint16_t time = static_cast<uint16_t>(data[2] | (data[3] << 8));
        // A zero byte, or input of exactly 4 bytes, gives an empty separator.
        const char separator[2] = {static_cast<char>(size > 4 ? data[4] : 0), 0};
        for (int16_t code = -1; code <= 14; ++code) {
            char *dateOut = static_cast<char *>(std::malloc(11));
            char *timeOut = static_cast<char *>(std::malloc(9));
            const int16_t dateLength = tqJulianToDateTxt(day, code, separator, dateOut);
            const int16_t timeLength = tqJulianToTimeTxt(time, code, separator, timeOut);
            // The date writer must return a length from 0 to 10 equal to strlen, so it must
            // terminate within 11 bytes. The time result is only range-checked.
            if (dateLength < 0 || dateLength > 10 || static_cast<size_t>(dateLength) != std::strlen(dateOut)) std::abort();
            if (timeLength < 0 || timeLength > 8) std::abort();
            std::free(dateOut);
            std::free(timeOut);
        }
        int16_t y, m, d;
        tqJulianToYMD(day, &y, &m, &d);
        // Day 0 is exempt from the round trip; every other day must survive splitting into year,
        // month and day.
        if (day != 0 && tqYMDToJulian(y, m, d) != day) std::abort();
        // Arbitrary year, month and day values; the result is ignored.
        tqYMDToJulian(static_cast<int16_t>(day), static_cast<int16_t>(time), static_cast<int16_t>(day ^ time));
        tqHMSToJulian(static_cast<int16_t>(day), static_cast<int16_t>(time), static_cast<int16_t>(day ^ time));
    }
    return 0;
}
