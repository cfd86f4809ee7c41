// Binary files of the vendor formats: opening by name in any letter case,
// whole-record reads, MBF numbers, packed dates and fixed text fields.
#include "files/internal.h"

#include "dates/internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace tq::files {

// The size is recorded once, at open; recordsFrom uses it. If the file is null or fstat fails,
// size_ keeps its initial value.
BinaryFile::BinaryFile(std::FILE *file) : file_(file) {
    struct stat info;
    if (file_ != nullptr && fstat(fileno(file_), &info) == 0) size_ = static_cast<int64_t>(info.st_size);
}

// The object owns the FILE and closes it once, here.
BinaryFile::~BinaryFile() {
    if (file_ != nullptr) std::fclose(file_);
}

// The source gives up its FILE, so only one destructor closes it.
BinaryFile::BinaryFile(BinaryFile &&other) noexcept : file_(other.file_), size_(other.size_) {
    other.file_ = nullptr;
}

// The guard stops a self-move from closing the file it is about to keep; the current file is
// closed before the other one is taken over.
BinaryFile &BinaryFile::operator=(BinaryFile &&other) noexcept {
    if (this != &other) {
        if (file_ != nullptr) std::fclose(file_);
        file_ = other.file_;
        size_ = other.size_;
        other.file_ = nullptr;
    }
    return *this;
}

// Negative offsets are refused before fseeko, which takes an off_t offset.
bool BinaryFile::seek(int64_t offset) {
    return file_ != nullptr && offset >= 0 && fseeko(file_, static_cast<off_t>(offset), SEEK_SET) == 0;
}

// A short read counts as a failure.
bool BinaryFile::read(void *buffer, std::size_t bytes) {
    return file_ != nullptr && std::fread(buffer, 1, bytes, file_) == bytes;
}

// The read is not tried when the seek fails.
bool BinaryFile::readAt(int64_t offset, void *buffer, std::size_t bytes) {
    return seek(offset) && read(buffer, bytes);
}

// Counts whole records between offset and the size taken at open; a partial record at the end is
// not counted. Size 1000, offset 100 and record size 64 give 900 / 64 = 14. The result is capped
// at INT32_MAX.
int32_t BinaryFile::recordsFrom(int64_t offset, int64_t recordSize) const {
    if (recordSize <= 0 || offset < 0 || size_ <= offset) return 0;
    return static_cast<int32_t>(std::min<int64_t>((size_ - offset) / recordSize, INT32_MAX));
}

// Tries, in order, the exact path, the last part in capitals, and a case-blind match from a folder
// listing. When all three fail it returns the exact path, so opening it then fails.
std::string Folder::resolve(std::string_view name) const {
    const std::string exact = joinPath(path_.c_str(), std::string(name).c_str());
    struct stat info;
    if (::stat(exact.c_str(), &info) == 0) return exact;

    // The last part of the name is looked up in its folder in any letter case.
    const std::size_t slash = name.rfind('/');
    const std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const std::string folder =
        slash == std::string_view::npos ? path_ : joinPath(path_.c_str(), std::string(name.substr(0, slash)).c_str());
    // Vendor files are most often named in capitals: tried before listing the folder.
    std::string capitals(base);
    for (char &c : capitals) c = upper(c);
    const std::string upperPath = joinPath(folder.c_str(), capitals.c_str());
    if (::stat(upperPath.c_str(), &info) == 0) return upperPath;
    std::vector<std::string> subfolderNames;
    // The listing of the top folder is kept in names_ and read only once; listings of subfolders
    // are made again on every call.
    std::vector<std::string> &names = slash == std::string_view::npos ? names_ : subfolderNames;
    if (slash != std::string_view::npos || !listed_) {
        // An empty folder path lists the current directory.
        if (DIR *dir = ::opendir(folder.empty() ? "." : folder.c_str())) {
            while (const dirent *entry = ::readdir(dir)) names.emplace_back(entry->d_name);
            ::closedir(dir);
        }
        // listed_ is set even when opendir fails, so a failed listing is not tried again.
        if (slash == std::string_view::npos) listed_ = true;
    }
    // Takes the first case-blind match, in the order the directory returned its entries.
    for (const std::string &candidate : names)
        if (sameIgnoringCase(candidate, base)) return joinPath(folder.c_str(), candidate.c_str());
    return exact;
}

BinaryFile Folder::open(std::string_view name) const { return BinaryFile(openForReading(resolve(name))); }

// Copies the four bytes into a float, converts them from MBF with tqMStoIEEE, and turns a result
// that is not finite into 0.
float mbf(const uint8_t *p) {
    float source, value;
    std::memcpy(&source, p, 4);
    tqMStoIEEE(&source, &value);
    return std::isfinite(value) ? value : 0.0f;
}

// NaN and values outside the int32 range give 0; any other value is truncated toward zero.
int32_t wholePart(float value) {
    if (!(std::fabs(value) < 2147483647.0f)) return 0;  // NaN included
    return static_cast<int32_t>(value);
}

uint16_t dayOfPacked(int32_t packed) {
    // YYYYMMDD and YYYMMDD name the same day; the shorter form is exact in a float.
    if (packed >= 19000000) packed -= 19000000;
    return packedDateToJulian(static_cast<float>(packed));
}

uint16_t dayOfPacked(float packed) { return packedDateToJulian(packed); }

uint16_t timeOfPacked(float packed) { return packedTimeToJulian(packed); }

// Reverses dayOfPacked: day 0 gives 0, and 15 April 2023 gives 123 * 10000 + 400 + 15 = 1230415.
int32_t packedOfDay(uint16_t day) {
    if (day == 0) return 0;
    int16_t year, month, dayOfMonth;
    tqJulianToYMD(day, &year, &month, &dayOfMonth);
    return (year - 1900) * 10000 + month * 100 + dayOfMonth;
}

// 14:30:04 gives 143004. Time numbers keep only even seconds, so the seconds are always even.
int32_t packedOfTime(uint16_t time) {
    int16_t hours, minutes, seconds;
    tqJulianToHMS(time, &hours, &minutes, &seconds);
    return hours * 10000 + minutes * 100 + seconds;
}

// A field may fill its width with no terminating NUL; strnlen stops at the width, and the text
// ends at the first NUL when there is one.
std::string_view fieldText(const uint8_t *p, std::size_t width) {
    const char *text = reinterpret_cast<const char *>(p);
    return std::string_view(text, ::strnlen(text, width));
}

// Only spaces are trimmed, not tabs.
std::string_view trimRight(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Text longer than capacity - 1 is cut short. The field is always terminated unless the capacity
// is 0, in which case nothing is written.
void copyText(char *field, std::size_t capacity, std::string_view text) {
    if (capacity == 0) return;
    const std::size_t n = std::min(text.size(), capacity - 1);
    if (n) std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

// Append mode keeps the existing content; otherwise the file is truncated. A null name gives a
// null FILE.
std::FILE *openListFile(const char *outfile, int16_t append) {
    if (outfile == nullptr) return nullptr;
    return std::fopen(outfile, append ? "ab" : "wb");
}

// The file is closed in every case. A write or close error replaces only an OK status, so an
// earlier error is kept.
int16_t closeListFile(std::FILE *out, int16_t status) {
    const bool written = std::ferror(out) == 0;
    if (std::fclose(out) != 0 || !written) return status == TQ_OK ? int16_t{TQ_ERR_FILE_WRITE} : status;
    return status;
}

}  // namespace tq::files
