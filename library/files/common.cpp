// The read procedure every price file reader follows: how many records a
// read asks for, the allocation, the header and storing bars.
#include "files/internal.h"

#include <algorithm>
#include <cstring>

namespace tq::files {

int32_t wantedCount(int32_t start, int16_t count, int32_t reccnt) {
    if (count >= 0) return count;
    // The cap counts from the start of the file, not from start.
    const int32_t capped = std::min(std::max(reccnt, 0), kMaxRecords);
    if (start <= 0) return capped;
    return std::max(capped - start, 0);
}

int16_t allocateFor(TqBars *bars, int32_t count, int16_t allocate) {
    if (allocate == 0) return TQ_OK;
    // Allocated into a copy, so that a failure leaves the caller's record as it was.
    TqBars allocated = *bars;
    const int16_t status = tqAllocBars(&allocated, static_cast<uint16_t>(std::clamp(count, 0, 32767)));
    if (status == TQ_OK) *bars = allocated;
    return status;
}

void fillHeader(TqBars *bars, int16_t type, int32_t reccnt, const char *folder, const char *name) {
    bars->type = type;
    bars->reccnt = reccnt;
    copyField(bars->path, sizeof bars->path, folder);
    copyField(bars->name, sizeof bars->name, name);
    bars->description[0] = '\0';
    bars->symbol[0] = '\0';
    bars->cusip[0] = '\0';
    bars->begindate = 0;
    bars->enddate = 0;
    bars->frequency = 0;
    bars->datatype = 0;
    bars->optiontype = 0;
    bars->deliverydate = 0;
    bars->strikeprice = 0.0f;
}

int32_t storableCount(const TqBars *bars, int32_t count) {
    // A record without storage holds nothing, whatever its datasize says.
    if (bars->date.base == nullptr || bars->close.base == nullptr) return 0;
    return std::max(0, std::min<int32_t>(count, bars->datasize));
}

void storeBar(TqBars *bars, uint16_t index, const Bar &bar) {
    tqSetArrayItem(&bars->date, index, bar.date);
    tqSetArrayItem(&bars->time, index, bar.time);
    tqSetArrayItem(&bars->open, index, bar.open);
    tqSetArrayItem(&bars->high, index, bar.high);
    tqSetArrayItem(&bars->low, index, bar.low);
    tqSetArrayItem(&bars->close, index, bar.close);
    tqSetArrayItem(&bars->volume, index, bar.volume);
    tqSetArrayItem(&bars->openint, index, bar.openint);
}

int16_t planRead(TqBars *bars, int32_t start, int16_t count, int16_t allocate, int32_t reccnt,
                 int32_t countFrom, int32_t present, ReadSpan &span) {
    span = ReadSpan{};
    span.wanted = count >= 0 ? count : wantedCount(start, count, std::min(countFrom, std::max(present, 0)));
    if (const int16_t status = allocateFor(bars, span.wanted, allocate); status != TQ_OK) return status;
    if (span.wanted == 0) return TQ_OK;
    span.n = storableCount(bars, span.wanted);
    span.first = start >= 0 ? start : std::max(0, reccnt - span.n);
    return TQ_OK;
}

BarSink::BarSink(TqBars *bars, int32_t n) : bars_(bars), n_(n) {
    // Items beyond the bar count are not written, so the count covers n first.
    tqReSizeBars(bars_, static_cast<uint16_t>(n_));
}

void BarSink::add(const Bar &bar) {
    if (full()) return;
    storeBar(bars_, static_cast<uint16_t>(stored_++), bar);
}

int16_t BarSink::finish() {
    tqReSizeBars(bars_, static_cast<uint16_t>(stored_));
    return TQ_OK;
}

}  // namespace tq::files
