// What the MetaStock/CompuTrac reader's files share: the two catalogues, the
// security lookup and the column map of the data records.
#pragma once

#include "files/internal.h"

#include <functional>
#include <string>

namespace tq::files {

// Positions (from 1) of each value's 4-byte field in a data record; 0 when
// the records do not carry the value.
struct TqColumnMap {
    int16_t date = 0, time = 0, open = 0, high = 0, low = 0, close = 0, volume = 0, openint = 0;
};

// A catalogue entry of either catalogue, as the reader needs it.
struct CtEntry {
    bool extended = false;        // from "xmaster": data file F%i.MWD
    int32_t fileNumber = 0;
    std::string dataFile;         // F%i.DAT or F%i.MWD
    std::string description;      // the name as stored
    std::string symbol;
    char frequencyLetter = 0;
    uint16_t begindate = 0, enddate = 0;
    uint8_t fieldCount = 0;       // master: fields of a record as catalogued
    uint8_t flags = 0;            // xmaster: which fields the records carry
    TqColumnMap map;
    int fields = 0;               // 4-byte fields in a data record
};

// Calls visit(entry) for every security of "master" (entries marked
// "<DIR>" left out) or "xmaster" in file order, until visit returns false or
// the catalogue ends; false when the catalogue cannot be opened or its
// header read. The column map is not filled here.
using EntryVisitor = std::function<bool(const CtEntry &)>;
bool forEachMasterEntry(const Folder &folder, const EntryVisitor &visit);
bool forEachXmasterEntry(const Folder &folder, const EntryVisitor &visit);

// The security a name selects, with its column map: 0, -8 when no
// catalogue names it, -4 when its records have no known layout.
int16_t findCtEntry(const Folder &folder, const char *name, CtEntry &entry);

// Frequency code of a catalogue letter.
int16_t frequencyOfLetter(char letter);

}  // namespace tq::files
