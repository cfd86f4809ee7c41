// Status messages, decimal digits and the Microsoft Binary Format conversion.
#include "core/internal.h"

#include <cmath>
#include <cstring>

namespace {
// Messages are the library's own words, spelling included.
const char *const kMessages[] = {
    "Sucessfull",         "Invalid Parm",      "File Open",           "Malloc",
    "File Read",          "File Write",        "File Seek",           "File Exists",
    "File Not Found",     "Record Not Found",  "No Graphics Found",   "No Fonts Found",
    "Chart Uninitialized", "Max Lines Exceeded", "Max Grids Exceeded",
};
}  // namespace

extern "C" {

// Codes 0 to -14 index the table by negation, so -3 gives "Malloc". text must hold length + 1
// bytes, because the terminator is copied too. A null text just returns the length.
int16_t tqErrDesc(int16_t code, char *text) {
    const char *message = (code <= 0 && code >= -14) ? kMessages[-code] : "Unknown";
    const std::size_t length = std::strlen(message);
    if (text != nullptr) std::memcpy(text, message, length + 1);
    return static_cast<int16_t>(length);
}

// Returns the first n decimals of the fraction, sign dropped and truncated: 3.14159 with n 2 gives
// 14, and -0.25 with n 3 gives 250. Non-finite or oversized results give 0.
int32_t tqDecimals(double value, int16_t n) {
    double ip;
    const double fraction = std::modf(value, &ip);
    const double digits = std::fabs(fraction * std::pow(10.0, n));
    if (!std::isfinite(digits) || digits >= 2147483647.0) return 0;
    return static_cast<int32_t>(digits);
}

// Little-endian bytes are assumed. The IEEE sign moves from the top bit of byte 3 to the top of
// byte 2, and the 8-bit exponent, raised by 2 for the other bias, fills byte 3. Both signs of zero
// become four zero bytes.
int16_t tqIEEEtoMS(const float *source, float *destination) {
    unsigned char in[4], out[4] = {0, 0, 0, 0};
    std::memcpy(in, source, 4);
    if (*source != 0.0f) {
        const unsigned sign = in[3] & 0x80u;
        const unsigned exponent = ((in[3] & 0x7fu) << 1) | (in[2] >> 7);
        out[0] = in[0];
        out[1] = in[1];
        out[2] = static_cast<unsigned char>((in[2] & 0x7fu) | sign);
        out[3] = static_cast<unsigned char>(exponent + 2);  // 254 and 255 wrap
    }
    std::memcpy(destination, out, 4);
    return TQ_OK;
}

// An exponent byte of 0 means zero in this format. Otherwise it is lowered by 2, its low bit
// returns to the top of byte 2, and the rest joins the sign in byte 3.
int16_t tqMStoIEEE(const float *source, float *destination) {
    unsigned char in[4], out[4] = {0, 0, 0, 0};
    std::memcpy(in, source, 4);
    if (in[3] != 0) {
        const unsigned exponent = static_cast<unsigned char>(in[3] - 2);  // 1 and 2 wrap
        const unsigned sign = in[2] & 0x80u;
        out[0] = in[0];
        out[1] = in[1];
        out[2] = static_cast<unsigned char>((in[2] & 0x7fu) | ((exponent & 1u) << 7));
        out[3] = static_cast<unsigned char>((exponent >> 1) | sign);
    }
    std::memcpy(destination, out, 4);
    return TQ_OK;
}

}  // extern "C"
