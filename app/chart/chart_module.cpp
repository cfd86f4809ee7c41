#include "chart/chart_module.h"

#include "chart/bar_views.h"
#include "chart/chart_colors.h"
#include "chart/chart_legend.h"
#include "chart/chart_navigation.h"
#include "chart/chart_picture.h"
#include "chart/date_row.h"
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
VisibleRange ChartView;

namespace {

const char kTitle[] = "Tarvex";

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

// The one message of a price file that cannot be read.
void reportReadFailure(int16_t status, const QString &symbol, const QString &folder,
                       const QString &file) {
    const QString company = symbol == CurrentSymbol ? CurrentCompany : QString();
    showMessage(missingPricesText(symbol, company), QLatin1String(kTitle), MessageKind::Warning,
                readFailureDetail(status, folder, file));
}

// A bar set of two bars holding a copy of one bar and an empty one: the chart
// engine draws nothing where the first and last visible bar are the same, so
// a single visible bar is drawn as the first of two slots.
TqBars g_oneBar{};

const TqBars *oneBarCopy(int bar) {
    if (g_oneBar.date.base == nullptr && tqAllocBars(&g_oneBar, 2) != TQ_OK)
        return nullptr;
    const auto from = static_cast<uint16_t>(bar);
    for (TqArray TqBars::*member : {&TqBars::date, &TqBars::time, &TqBars::open, &TqBars::high,
                                    &TqBars::low, &TqBars::close, &TqBars::volume, &TqBars::openint}) {
        tqSetArrayItem(&(g_oneBar.*member), 0, tqGetArrayItem(&(ChartBars.*member), from));
        tqSetArrayItem(&(g_oneBar.*member), 1, 0.0f);
    }
    return &g_oneBar;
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

// Defines the lines and reference lines of the visible bars on the screen;
// the first failing status, or 0. The price pane takes its range from the
// visible bars, and the volume histogram fills its bottom quarter with the
// highest visible volume.
int16_t defineLines(TqChartScreen &screen, const VisibleRange &view) {
    const int count = view.last - view.first + 1;
    const TqBars *shownBars = nullptr;
    TqBars visible{};
    if (count == 1) {
        shownBars = oneBarCopy(view.first);
        if (shownBars == nullptr)
            return TQ_ERR_MALLOC;
    } else {
        visible = barsView(ChartBars, view.first, count);
        shownBars = &visible;
    }
    const TqArray top1 = arrayView(TopLine1, view.first, count);
    const TqArray top2 = arrayView(TopLine2, view.first, count);
    const TqArray middle = arrayView(BandMiddle, view.first, count);
    const TqArray bottom1 = arrayView(BottomLine1, view.first, count);
    const TqArray bottom2 = arrayView(BottomLine2, view.first, count);

    float low = 0, high = 0, average = 0, sum = 0;
    tqArrayStats(&shownBars->volume, &low, &high, &average, &sum, 0,
                 static_cast<uint16_t>(shownBars->barsize - 1), 0);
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
        {kPricePane, &shownBars->volume, &EmptyBars, 0.0f, volumeScale, kHistogram, kGreen, kGreen, 600},
        {kPricePane, &EmptyArray, shownBars, 0.0f, 0.0f, priceType, kBlack,
         ChartType == kCandleChart ? kWhite : kBlack, 0},
        {kPricePane, &top1, &EmptyBars, 1.0f, 1.0f, kLine, kBlue, 0, 0},
        {kPricePane, &top2, &EmptyBars, 1.0f, 1.0f, kLine, kRed, 0, 0},
        {kPricePane, &middle, &EmptyBars, 1.0f, 1.0f, kLine, kBlack, 0, 2},
        {kIndicatorPane, &bottom1, &EmptyBars, 0.0f, ultimate ? 1.0f : 100.0f, kLine, kBlue, 0, 0},
        {kIndicatorPane, &bottom2, &EmptyBars, 0.0f, 100.0f, kLine, kRed, 0, 0},
    };
    for (const Line &line : lines) {
        if (line.data == &EmptyArray && line.type == 0)
            continue;  // a drawing of the prices the chart does not know
        if (line.data == &middle && TIndicator1 != kBollingerBands)
            continue;
        const int16_t status = tqChartLineDef(&screen, line.pane, line.data, line.bars, line.min,
                                              line.max, line.type, line.color, line.color2, line.color3);
        if (status != TQ_OK)
            return status;
    }

    float levels[3];
    int nlevels = 0;
    if (ultimate)
        levels[nlevels++] = 50.0f;
    const bool stochastic = TIndicator3 >= kFastStochastic || TIndicator4 >= kFastStochastic;
    levels[nlevels++] = stochastic ? 20.0f : 30.0f;
    levels[nlevels++] = stochastic ? 80.0f : 70.0f;
    for (int i = 0; i < nlevels; ++i) {
        const int16_t status =
            tqChartGridDef(&screen, kIndicatorPane, levels[i], 0.0f, 100.0f, kBlack, kDottedPen);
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

QString missingPricesText(const QString &symbol, const QString &company) {
    const QString share = company.isEmpty() ? symbol : QStringLiteral("%1 (%2)").arg(symbol, company);
    return QStringLiteral("There is no price data for %1.\n\nLoad its price history with "
                          "\"Load Historical Data\" in the main window, then open the chart again.")
        .arg(share);
}

QString readFailureDetail(int16_t status, const QString &folder, const QString &file) {
    return QStringLiteral("%1 (status %2) reading the price file %3 through %4 in %5")
        .arg(statusMessage(status).trimmed())
        .arg(status)
        .arg(file, QLatin1String(kTxtInfoFile), QDir::toNativeSeparators(folder));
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
    ChartView = VisibleRange{};
    tqFreeBars(&ChartBars);
    tqFreeBars(&g_oneBar);
    g_oneBar = TqBars{};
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
        reportReadFailure(status, symbol, folder, file);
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
        reportReadFailure(status, symbol, programFolder(), priceFileName(symbol));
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
    // The footer's row carries the years under the date strip.
    copyField(ChartScreen.footer, sizeof ChartScreen.footer, QLatin1String(kDateRowFooter));
    ChartScreen.left = 0;
    ChartScreen.top = 0;
    ChartScreen.right = static_cast<int16_t>(width - 1);
    ChartScreen.bottom = static_cast<int16_t>(height - 1);
    ChartScreen.vgridstyle = 0;
    ChartScreen.hgridstyle = 0;
    ChartScreen.backcolor = kChartBack;
    ChartScreen.gridcolor = kChartGrid;
    // The newest bars, in as many slots as before.
    const int total = ChartBars.barsize;
    ChartView.last = total - 1;
    ChartView.first = ChartView.perscreen > 0 ? std::max(0, total - ChartView.perscreen) : 0;
    return PaintVisibleBars(dc);
}

VisibleRange rangeEndingAt(int last, int total, int plotWidth, int spacing) {
    VisibleRange range;
    range.perscreen = slotsFor(plotWidth, spacing);
    if (total < range.perscreen)
        range.perscreen = std::max(total, std::min(range.perscreen, kMinSlots));
    range.last = std::clamp(last, 0, std::max(0, total - 1));
    range.first = std::max(0, range.last - range.perscreen + 1);
    return range;
}

bool paintBars(TqSurface *dc, TqChartScreen &screen, TqChartLayout &layout, VisibleRange &view) {
    const int total = ChartBars.barsize;
    if (total <= 0 || screen.magic != TQ_CHART_MAGIC)
        return false;
    // Until the first layout has chosen the slots, every bar is laid out and
    // the newest that fit are shown.
    bool choose = view.perscreen <= 0;
    if (choose)
        view = VisibleRange{0, total - 1, 0};
    view.last = std::clamp(view.last, 0, total - 1);
    view.first = std::clamp(view.first, 0, view.last);
    if (view.perscreen > 0 && view.last - view.first + 1 > view.perscreen)
        view.first = view.last - view.perscreen + 1;
    for (;;) {
        screen.nlines = 0;
        screen.ngrids = 0;
        if (defineLines(screen, view) != TQ_OK)
            return false;
        screen.perscreen = static_cast<int16_t>(std::clamp(view.perscreen, 0, 32767));
        if (tqChartSetup(dc, &screen, &layout) != TQ_OK)
            return false;
        if (!choose)
            break;
        choose = false;
        view.perscreen = std::max<int>(1, screen.perscreen);
        view.first = std::max(0, total - view.perscreen);
    }
    if (tqChartPaint(dc, &screen, &layout) != TQ_OK)
        return false;
    paintLegend(dc, screen, layout);
    paintDateRow(dc, screen, layout, ChartBars, view);
    return true;
}

bool PaintVisibleBars(TqSurface *dc) { return paintBars(dc, ChartScreen, ChartLayout, ChartView); }

bool BuildChartInto(ChartPicture &picture) {
    bool built = false;
    picture.paint([&](TqSurface *dc) {
        built = BuildChart(dc, static_cast<int16_t>(picture.innerWidth()),
                           static_cast<int16_t>(picture.innerHeight()));
    });
    return built;
}

}  // namespace tarvex
