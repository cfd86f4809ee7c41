// Line reading in large blocks.
#include "files/internal.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace tq::files {

std::FILE *openForReading(const std::string &path) {
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return nullptr;
    // A folder opens like a file here but cannot be read as one.
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

bool LineReader::fill() {
    if (begin_ > 0) {
        std::memmove(buffer_, buffer_ + begin_, end_ - begin_);
        bufferStart_ += static_cast<int64_t>(begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (eof_ || end_ == kBufferSize) return end_ > 0;
    const std::size_t wanted = kBufferSize - end_;
    const std::size_t got = std::fread(buffer_ + end_, 1, wanted, file_);
    end_ += got;
    // A short read is the end of the file (or a read error, which ends it too).
    if (got < wanted) eof_ = true;
    return end_ > 0;
}

bool LineReader::next(std::string_view &line) {
    // A whole line with its CR LF end fits in this window.
    const std::size_t window = maxLine_ + 2;
    if (end_ - begin_ < window && !eof_) fill();
    const std::size_t available = end_ - begin_;
    if (available == 0) return false;

    const char *p = buffer_ + begin_;
    const std::size_t look = std::min(available, window);
    if (const void *lf = std::memchr(p, '\n', look)) {
        const std::size_t end = static_cast<std::size_t>(static_cast<const char *>(lf) - p);
        std::size_t length = end;
        if (length > 0 && p[length - 1] == '\r') --length;
        if (length <= maxLine_) {
            line = std::string_view(p, length);
            begin_ += end + 1;
            return true;
        }
    } else if (available < window) {
        // The last line, without a line end.
        std::size_t length = available;
        if (p[length - 1] == '\r') --length;
        if (length <= maxLine_) {
            line = std::string_view(p, length);
            begin_ = end_;
            return true;
        }
    }
    // Too long: hand out the first part; the rest follows as another line.
    line = std::string_view(p, maxLine_);
    begin_ += maxLine_;
    return true;
}

bool LineReader::seek(int64_t position) {
    if (position >= bufferStart_ && position <= bufferStart_ + static_cast<int64_t>(end_)) {
        begin_ = static_cast<std::size_t>(position - bufferStart_);
        return true;
    }
    if (fseeko(file_, static_cast<off_t>(position), SEEK_SET) != 0) return false;
    begin_ = end_ = 0;
    bufferStart_ = position;
    eof_ = false;
    return true;
}

}  // namespace tq::files
