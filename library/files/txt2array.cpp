// Any delimited numeric text file into a float matrix, one row per line.
#include "files/internal.h"

#include <string>

extern "C" {

int16_t tqTXT2Array(const char *path, TqArray *matrix, const char *delimit, int16_t skip,
                    int16_t firstcol, int16_t lastcol) {
    using namespace tq::files;
    // Equal first and last columns are allowed and give a one-column matrix.
    if (path == nullptr || matrix == nullptr || lastcol < firstcol) return TQ_ERR_PARM;
    std::FILE *file = openForReading(path);
    if (file == nullptr) return TQ_ERR_FILE_OPEN;
    LineReader lines(file, kPriceLineMax);
    const Splitter splitter(delimit);

    // Rows: the non-blank lines from line number skip on.
    int64_t rows = 0;
    std::string_view line;
    for (int64_t number = 0; lines.next(line); ++number)
        if (number >= skip && !line.empty()) ++rows;

    // The matrix has one column per column from firstcol to lastcol; columns 2 to 4 give 3.
    const int32_t columns = int32_t{lastcol} - firstcol + 1;
    // A file with more rows, or a range with more columns, than the matrix sizes allow is reported
    // as an allocation failure.
    if (rows > UINT16_MAX || columns > INT16_MAX ||
        tqAllocArrayM(matrix, static_cast<int16_t>(columns), static_cast<uint16_t>(rows)) != TQ_OK) {
        std::fclose(file);
        return TQ_ERR_MALLOC;
    }

    int32_t row = 0;
    // If the rewind fails, the matrix keeps its allocated size unfilled and TQ_OK is still
    // returned.
    if (lines.rewind()) {
        // The row < rows test keeps the second pass within the matrix, even if it finds more lines
        // than the first pass counted.
        for (int64_t number = 0; row < rows && lines.next(line); ++number) {
            if (number < skip || line.empty()) continue;
            // Splitting stops at lastcol. Columns before firstcol are dropped, and the rest are
            // shifted so that firstcol lands in matrix column 0.
            splitter.columns(line, lastcol, [&](int column, std::string_view text) {
                if (column >= firstcol)
                    tqSetArrayItemM(matrix, static_cast<int16_t>(column - firstcol),
                                    static_cast<uint16_t>(row), readNumber(text));
            });
            // The row advances for every non-blank line, even one with fewer columns than lastcol.
            ++row;
        }
    }
    std::fclose(file);
    return TQ_OK;
}

}  // extern "C"
