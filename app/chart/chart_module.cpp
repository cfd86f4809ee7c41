#include "chart/chart_module.h"

#include "chart/chart_picture.h"
#include "chart/tech_settings.h"
#include "core/program_folder.h"
#include "core/share_lists.h"
#include "files/price_file_name.h"
#include "files/text_file.h"
#include "platform/busy_pointer.h"
#include "platform/message.h"

#include <QDir>
#include <cstring>
#include <limits>
#include <optional>

namespace tarvex {

TqBars ChartBars{};
TqArray TopLine1{};
TqArray TopLine2{};
TqArray BottomLine1{};
TqArray BottomLine2{};
TqArray BandMiddle{};
TqArray WorkArrays[kWorkArrayCount]{};
const TqArray EmptyArray{};
const TqBars EmptyBars{};
TqChartScreen ChartScreen{};
TqChartLayout ChartLayout{};
bool ChartLoaded = false;

namespace {

const char kTitle[] = "Tarvex";

// Chart colours are 0x00BBGGRR.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kGreen = 0x008000;
constexpr uint32_t kChartBack = 0xE0E0E0;
constexpr uint32_t kChartGrid = 0xC0C0C0;

constexpr int16_t kPricePane = 1;
constexpr int16_t kIndicatorPane = 2;
constexpr int16_t kHistogram = 4;
constexpr int16_t kLine = 5;
constexpr int16_t kDottedPen = 2;

// The arrays of the chart, in the order they are allocated.
TqArray *const kAllocated[] = {
    &WorkArrays[0], &WorkArrays[1], &WorkArrays[2], &WorkArrays[3], &WorkArrays[4],
    &WorkArrays[5], &WorkArrays[6], &WorkArrays[7], &TopLine1,      &TopLine2,
    &BottomLine1,   &BottomLine2,   &BandMiddle,
};

// The lines the indicators are computed into; cleared before each
// computation so that a line that cannot be computed shows nothing rather
// than what it held before.
TqArray *const kComputed[] = {&TopLine1, &TopLine2, &BandMiddle, &BottomLine1, &BottomLine2};

void clearArray(TqArray &array) {
    for (uint16_t i = 0; i < array.length; ++i)
        tqSetArrayItem(&array, i, 0.0f);
}

// Copies text into a fixed text field of a library record, cut to fit.
void copyField(char *field, size_t size, const QString &text) {
    const QByteArray bytes = text.toUtf8();
    size_t n = std::min(size - 1, static_cast<size_t>(bytes.size()));
    // Never cut a character in two.
    while (n > 0 && n < static_cast<size_t>(bytes.size()) && (bytes[n] & 0xC0) == 0x80)
        --n;
    std::memcpy(field, bytes.constData(), n);
    field[n] = '\0';
}

void say(const QString &text) { showMessage(text, QLatin1String(kTitle)); }

// The four messages of a failed price file read; `first` ends the first one.
void reportReadFailure(int16_t status, const char *first, const QString &folder,
                       const QString &file) {
    char buffer[41];
    std::memset(buffer, ' ', 40);
    buffer[40] = '\0';
    const int16_t length = tqErrDesc(status, buffer);
    const QString message = QString::fromLatin1(buffer, std::max<int16_t>(0, length));
    // The buffer as it stands after the call: the message padded with spaces.
    if (length >= 0 && length < 40)
        buffer[length] = ' ';
    say(message + QLatin1String(first));
    say(QLatin1String(kTxtInfoFile) + QLatin1Char(' ') + folder + QLatin1Char(' ') + file +
        QLatin1Char(' '));
    say(QStringLiteral(" buffer:") + QString::fromLatin1(buffer, 40));
    say(QStringLiteral(" i1:%1 r1 %2").arg(length).arg(status));
}

// A setting as a 16-bit library argument; nothing when it does not fit.
std::optional<int16_t> arg16(int value) {
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(value);
}

void computeTopLine(int kind, int16_t period, TqArray &line) {
    switch (kind) {
    case kSimpleAverage: tqSimpleMA(&ChartBars.close, &line, period, 0); break;
    case kExponentialAverage: tqExpMA(&ChartBars.close, &line, period, 0); break;
    case kWeightedAverage: tqWeightedMA(&ChartBars.close, &line, period, 0); break;
    case kLeastSquares: tqLstSqrMA(&ChartBars.close, &line, period, 0); break;
    default: break;
    }
}

// The ultimate oscillator takes its three fixed periods in the given order.
void computeBottomLine(int kind, int16_t period, TqArray &line, int16_t ult1, int16_t ult3) {
    switch (kind) {
    case kRsi: tqRSI(&ChartBars.close, &line, period, 0); break;
    case kWilliamsR: tqWilliamsR(&ChartBars, &line, period, 0); break;
    case kUltimateOsc: tqUltimateOsc(&ChartBars, &line, ult1, 14, ult3, 0); break;
    case kCci: tqCCI(&ChartBars, &line, period, 0); break;
    case kAdx: tqADX(&ChartBars, &line, period, 3, 0); break;
    case kVhf: tqVHF(&ChartBars.close, &line, period, 0); break;
    case kFastStochastic: tqFastD(&ChartBars, &line, 9, 3, 0); break;
    case kSlowStochastic: tqSlowD(&ChartBars, &line, 9, 9, 3, 0); break;
    default: break;
    }
}

int16_t priceLineType(int chartType) {
    switch (chartType) {
    case kBarChart: return 2;
    case kCandleChart: return 3;
    case kLineChart: return 5;
    default: return 0;
    }
}

// Defines the lines and reference lines; the first failing status, or 0.
int16_t defineLines() {
    float low = 0, high = 0, average = 0, sum = 0;
    tqArrayStats(&ChartBars.volume, &low, &high, &average, &sum, 0,
                 static_cast<uint16_t>(ChartBars.barsize - 1), 0);
    const float volumeScale = high * 4.0f;
    const bool ultimate = TIndicator3 == kUltimateOsc || TIndicator4 == kUltimateOsc;

    struct Line {
        int16_t pane;
        const TqArray *data;
        const TqBars *bars;
        float min, max;
        int16_t type;
        uint32_t color, color2, color3;
    };
    const int16_t priceType = priceLineType(ChartType);
    const Line lines[] = {
        {kPricePane, &ChartBars.volume, &EmptyBars, 0.0f, volumeScale, kHistogram, kGreen, kGreen, 600},
        {kPricePane, &EmptyArray, &ChartBars, 0.0f, 0.0f, priceType, kBlack,
         ChartType == kCandleChart ? kWhite : kBlack, 0},
        {kPricePane, &TopLine1, &EmptyBars, 1.0f, 1.0f, kLine, kBlue, 0, 0},
        {kPricePane, &TopLine2, &EmptyBars, 1.0f, 1.0f, kLine, kRed, 0, 0},
        {kPricePane, &BandMiddle, &EmptyBars, 1.0f, 1.0f, kLine, kBlack, 0, 2},
        {kIndicatorPane, &BottomLine1, &EmptyBars, 0.0f, ultimate ? 1.0f : 100.0f, kLine, kBlue, 0, 0},
        {kIndicatorPane, &BottomLine2, &EmptyBars, 0.0f, 100.0f, kLine, kRed, 0, 0},
    };
    for (const Line &line : lines) {
        if (line.data == &EmptyArray && line.type == 0)
            continue;  // a drawing of the prices the chart does not know
        if (line.data == &BandMiddle && TIndicator1 != kBollingerBands)
            continue;
        const int16_t status = tqChartLineDef(&ChartScreen, line.pane, line.data, line.bars, line.min,
                                              line.max, line.type, line.color, line.color2, line.color3);
        if (status != TQ_OK)
            return status;
    }

    float levels[3];
    int count = 0;
    if (ultimate)
        levels[count++] = 50.0f;
    const bool stochastic = TIndicator3 >= kFastStochastic || TIndicator4 >= kFastStochastic;
    levels[count++] = stochastic ? 20.0f : 30.0f;
    levels[count++] = stochastic ? 80.0f : 70.0f;
    for (int i = 0; i < count; ++i) {
        const int16_t status =
            tqChartGridDef(&ChartScreen, kIndicatorPane, levels[i], 0.0f, 100.0f, kBlack, kDottedPen);
        if (status != TQ_OK)
            return status;
    }
    return TQ_OK;
}

}  // namespace

int16_t readPriceFile(TqBars &bars, const QString &folder, const QString &file, bool allocate) {
    // The library opens what it is given and reads to the end: a pipe or a
    // device in place of a file would hold the program forever.
    const QDir dir(folder);
    if (file.isEmpty() || !isPlainFile(dir.filePath(QLatin1String(kTxtInfoFile))) ||
        !isPlainFile(dir.filePath(file)))
        return TQ_ERR_FILE_OPEN;
    // A negative start counts from the end of the file: a bar set smaller than
    // the file gets its newest records, so that the last bar is the newest day.
    return tqFILEread(kTxtInfoFile, &bars, QDir::toNativeSeparators(folder).toLocal8Bit().constData(),
                      file.toLocal8Bit().constData(), allocate ? 0 : -1, -1, allocate ? 1 : 0);
}

QString statusMessage(int16_t status) {
    char buffer[41] = {};
    const int16_t length = tqErrDesc(status, buffer);
    return QString::fromLatin1(buffer, std::clamp<int16_t>(length, 0, 40));
}

bool AllocateChart() {
    QDir::setCurrent(programFolder());
    int16_t status = tqAllocBars(&ChartBars, kChartCapacity);
    for (size_t i = 0; status == TQ_OK && i < std::size(kAllocated); ++i)
        status = tqAllocArray(kAllocated[i], static_cast<uint16_t>(ChartBars.barsize));
    if (status != TQ_OK) {
        say(statusMessage(status) + QStringLiteral(" Error allocating memory"));
        CloseChart();
        return false;
    }
    status = tqChartScreenInit(&ChartScreen, 10, 10);
    if (status != TQ_OK) {
        say(statusMessage(status) + QStringLiteral(" Error initializing charts"));
        CloseChart();
        return false;
    }
    ChartScreen.titlecolor = kBlack;
    ChartScreen.backcolor = kWhite;
    ChartScreen.labelcolor = kBlack;
    ChartScreen.framecolor = kBlack;
    ChartScreen.gridcolor = kBlack;
    copyField(ChartScreen.title, sizeof ChartScreen.title, CurrentCompany);
    return true;
}

void CloseChart() {
    if (ChartScreen.magic == TQ_CHART_MAGIC)
        tqChartScreenClose(&ChartScreen);
    ChartScreen = TqChartScreen{};
    ChartLayout = TqChartLayout{};
    tqFreeBars(&ChartBars);
    // The library frees an array's block but leaves its record as it was: the
    // record is cleared here so that closing twice frees nothing twice.
    for (TqArray *array : kAllocated) {
        tqFreeArray(array);
        *array = TqArray{};
    }
}

int16_t LoadChartData(const QString &symbol, ChartPicture &picture) {
    ChartLoaded = true;
    const QString file = priceFileName(symbol);
    const QString folder = programFolder();
    const int16_t status = readPriceFile(ChartBars, folder, file, false);
    if (status != TQ_OK) {
        reportReadFailure(status, "Error reading stock data. LOAD Historical Data", folder, file);
        return status;
    }
    if (ChartBars.reccnt != 0 && !BuildChartInto(picture)) {
        ChartLoaded = false;
        say(QStringLiteral("Maybe not enough data, or corrupted data for ") + symbol);
    }
    return status;
}

int16_t LoadScanData(const QString &symbol) {
    const int16_t status = ReadScanData(symbol, ChartBars);
    if (status != TQ_OK)
        reportReadFailure(status, " Error reading price information", programFolder(), priceFileName(symbol));
    return status;
}

int16_t ReadScanData(const QString &symbol, TqBars &bars) {
    return readPriceFile(bars, programFolder(), priceFileName(symbol), false);
}

bool BuildChart(TqSurface *dc, int16_t width, int16_t height) {
    BusyPointer busy;
    const auto p1 = arg16(Tmadays1), p2 = arg16(Tmadays2);
    const auto q1 = arg16(TIndicator1Days), q2 = arg16(TIndicator2Days);
    if (!p1 || !p2 || !q1 || !q2)
        return false;

    for (TqArray *line : kComputed)
        clearArray(*line);
    // With the Bollinger bands the second line is always their lower band,
    // whatever the second choice says.
    if (TIndicator1 == kBollingerBands) {
        tqBollinger(&ChartBars, &TopLine1, &BandMiddle, &TopLine2, 2.0f, *p1, 0);
    } else {
        computeTopLine(TIndicator1, *p1, TopLine1);
        computeTopLine(TIndicator2, *p2, TopLine2);
    }
    computeBottomLine(TIndicator3, *q1, BottomLine1, 28, 7);
    computeBottomLine(TIndicator4, *q2, BottomLine2, 7, 28);

    if (ChartBars.barsize == 0)
        return true;
    copyField(ChartScreen.title, sizeof ChartScreen.title, QStringLiteral("^ ") + CurrentCompany);
    std::memcpy(ChartScreen.footer, ChartBars.description, sizeof ChartBars.description);
    ChartScreen.footer[sizeof ChartBars.description] = '\0';
    ChartScreen.left = 0;
    ChartScreen.top = 0;
    ChartScreen.right = static_cast<int16_t>(width - 1);
    ChartScreen.bottom = static_cast<int16_t>(height - 1);
    ChartScreen.nlines = 0;
    ChartScreen.ngrids = 0;
    ChartScreen.vgridstyle = 0;
    ChartScreen.hgridstyle = 0;
    ChartScreen.backcolor = kChartBack;
    ChartScreen.gridcolor = kChartGrid;
    if (defineLines() != TQ_OK)
        return false;
    if (tqChartSetup(dc, &ChartScreen, &ChartLayout) != TQ_OK)
        return false;
    return tqChartPaint(dc, &ChartScreen, &ChartLayout) == TQ_OK;
}

bool BuildChartInto(ChartPicture &picture) {
    bool built = false;
    picture.paint([&](TqSurface *dc) {
        built = BuildChart(dc, static_cast<int16_t>(picture.innerWidth()),
                           static_cast<int16_t>(picture.innerHeight()));
    });
    return built;
}

}  // namespace tarvex
