/*
 * Holds the technical-analysis settings as globals with their starting values, and moves the nine
 * stored ones between memory and the settings file through one table, kStored, which gives each
 * key, the variable it fills and the range a read value must fall in. ReadTechSettings walks the
 * table and overwrites a variable only with a whole number inside that range. WriteTechSettings
 * walks it in the same order and hands every entry to a single write. SetDefaultTechSettings puts
 * the same nine back to the starting values, so calling it before a read gives the default for any
 * key the file lacks or rejects.
 */
#include "chart/tech_settings.h"

#include "core/program_folder.h"
#include "files/ini_settings.h"

namespace tarvex {

int Tmadays1 = 20;
int Tmadays2 = 50;
int TIndicator1Days = 9;
int TIndicator2Days = 14;
int TIndicator1 = kWeightedAverage;
int TIndicator2 = kSimpleAverage;
int TIndicator3 = kRsi;
int TIndicator4 = kAdx;
int ChartType = kCandleChart;
int PivotDays = 10;
bool ShowPivotLines = true;

namespace {

// One stored setting: its key in the section, the global it is read into and written from, and the
// inclusive range a read value must fall in.
struct StoredSetting {
    const char *key;
    int *value;
    int lowest;   // the values the dialog can give
    int highest;
};

// The keys in the order they are written.
const StoredSetting kStored[] = {
    {"Tmadays1", &Tmadays1, kMinPeriod, kMaxPeriod},
    {"Tmadays2", &Tmadays2, kMinPeriod, kMaxPeriod},
    {"TIndicator1Days", &TIndicator1Days, kMinPeriod, kMaxPeriod},
    {"TIndicator2Days", &TIndicator2Days, kMinPeriod, kMaxPeriod},
    {"TIndicator1", &TIndicator1, kSimpleAverage, kBollingerBands},
    {"TIndicator2", &TIndicator2, kSimpleAverage, kBollingerBands},
    {"TIndicator3", &TIndicator3, kRsi, kSlowStochastic},
    {"TIndicator4", &TIndicator4, kRsi, kSlowStochastic},
    {"ChartType", &ChartType, kBarChart, kLineChart},
};

QString techFile() { return inProgramFolder(QLatin1String(kTechSettingsFile)); }

}  // namespace

// These are the same values the globals start with; PivotDays and ShowPivotLines are left alone.
void SetDefaultTechSettings() {
    Tmadays1 = 20;
    Tmadays2 = 50;
    TIndicator1Days = 9;
    TIndicator2Days = 14;
    TIndicator1 = kWeightedAverage;
    TIndicator2 = kSimpleAverage;
    TIndicator3 = kRsi;
    TIndicator4 = kAdx;
    ChartType = kCandleChart;
}

void ReadTechSettings() {
    const QString path = techFile();
    for (const StoredSetting &setting : kStored) {
        const QString text =
            INIGetSettingString(QLatin1String(kTechSection), QLatin1String(setting.key), path)
                .trimmed();
        bool ok = false;
        const int value = text.toInt(&ok, 10);
        // Example: "  35 " trims to 35 and passes the 1 to 3500 period range. "abc", "3501" or an
        // empty text fail, so the variable keeps its value.
        if (ok && value >= setting.lowest && value <= setting.highest)
            *setting.value = value;
    }
}

void WriteTechSettings() {
    QList<IniEntry> entries;
    for (const StoredSetting &setting : kStored)
        entries.append({QLatin1String(kTechSection), QLatin1String(setting.key),
                        QString::number(*setting.value)});
    // One write: a folder that cannot be written is said once.
    INIWriteSettings(entries, techFile());
}

// Same check as the stored periods get; on false `period` is left untouched.
bool parsePeriod(const QString &text, int &period) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok || value < kMinPeriod || value > kMaxPeriod)
        return false;
    period = value;
    return true;
}

}  // namespace tarvex
