/*
 * Draws one share's chart into an image the way the chart window does, and saves it without a
 * window. runChartCommand first checks the file name and sends messages to the error stream. It
 * then loads the technical settings, sets the current symbol and company, allocates the chart,
 * loads the prices into an ImagePicture, zooms in three times and lays the pivot lines over the
 * result. Two small guard objects close the chart and put the previous message handler back on
 * every return. parseChartSize and chartImageFormat are also used by the command-line parser to
 * check --size and --out early.
 */
#include "cli/chart_batch.h"

#include "chart/chart_image.h"
#include "chart/chart_module.h"
#include "chart/chart_navigation.h"
#include "chart/pivots.h"
#include "chart/tech_settings.h"
#include "core/program_folder.h"
#include "core/share_lists.h"
#include "files/file_routines.h"
#include "files/ini_settings.h"
#include "gui/chart_window/chart_window.h"
#include "platform/message.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>

namespace tarvex {

namespace {

// The company name of the symbol in the default symbol file, as the grid would
// give it; empty when the symbol is not listed there.
QString companyOf(const QString &symbol) {
    const QString settings = appSettingsPath();
    const QString file = INIGetSettingString(QStringLiteral("default"), QStringLiteral("symbolfile"), settings);
    if (file.isEmpty())
        return QString();
    QStringList lines;
    // Only the first line whose symbol matches counts; later duplicates are ignored.
    ReadLines(inFolderUnlessPath(file), lines);
    for (const QString &line : lines) {
        const SymbolLine parsed = parseSymbolLine(line);
        if (parsed.symbol == symbol)
            return parsed.company;
    }
    return QString();
}

// The pivot lines as the window lays them over its picture.
void drawPivotLines(QImage &image) {
    // With no pivot levels the image is left as is. Each line whose height is missing is skipped
    // on its own.
    const auto levels = pivotLevels(ChartBars, PivotDays);
    if (!levels)
        return;
    QPainter painter(&image);
    const int left = pivotLineLeft(image.width());
    const auto draw = [&](const std::optional<int> &y, const QColor &color) {
        if (!y)
            return;
        painter.setPen(QPen(color, 1));
        painter.drawLine(left, *y, image.width(), *y);
    };
    const PivotLineHeights lines = pivotLineHeights(*levels, ChartLayout);
    draw(lines.support1, kSupportLineColor);
    draw(lines.resistance1, kResistanceLineColor);
}

}  // namespace

bool parseChartSize(const QString &text, QSize &size) {
    // Each side is one to five digits with x or X between and nothing else. So "1600x900" matches,
    // while " 1600x900", "1600*900" and "-5x10" do not. The range check below then rejects a size
    // such as 99x900.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,5})[xX]([0-9]{1,5})$"));
    const auto match = form.match(text);
    if (!match.hasMatch())
        return false;
    const int w = match.captured(1).toInt();
    const int h = match.captured(2).toInt();
    if (w < kMinChartSize || h < kMinChartSize || w > kMaxChartSize || h > kMaxChartSize)
        return false;
    size = QSize(w, h);
    return true;
}

bool chartImageFormat(const QString &out, const char *&format) {
    if (out.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        format = "PNG";
    else if (out.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
        format = "BMP";
    else
        return false;
    return true;
}

int runChartCommand(const ChartCommand &command, QTextStream &err) {
    const char *format = nullptr;
    if (!chartImageFormat(command.out, format)) {
        err << "tarvex: the picture is written as .png or .bmp: " << command.out << Qt::endl;
        return 1;
    }
    // Blank-line breaks in the message text become a space, so each message stays on one line of
    // the error stream, with any detail on a line of its own.
    const MessageHandler previous = setMessageHandler([&err](const Message &message) {
        err << "tarvex: " << QString(message.text).replace(QStringLiteral("\n\n"), QStringLiteral(" "))
            << Qt::endl;
        if (!message.detail.isEmpty())
            err << "tarvex: " << message.detail << Qt::endl;
        return MessageAnswer::Ok;
    });
    // The Restore and Free destructors run on every return below, in reverse order: the chart is
    // closed first, then the previous handler comes back.
    struct Restore {
        MessageHandler handler;
        ~Restore() { setMessageHandler(std::move(handler)); }
    } restore{previous};

    // Defaults come first, so any key the file lacks or rejects takes its default value.
    SetDefaultTechSettings();
    ReadTechSettings();
    CurrentSymbol = command.symbol;
    CurrentCompany = companyOf(command.symbol);
    if (!AllocateChart())
        return 1;
    struct Free {
        ~Free() { CloseChart(); }
    } free;

    ImagePicture picture(command.size.isEmpty() ? defaultChartPictureSize() : command.size);
    const int16_t status = LoadChartData(command.symbol, picture);
    if (status != TQ_OK || !ChartLoaded)
        return 1;
    if (ChartBars.reccnt == 0) {
        err << "tarvex: the price file of " << command.symbol << " holds no prices" << Qt::endl;
        return 1;
    }
    // Three zoom steps match the view the window shows after opening.
    for (int i = 0; i < 3; ++i)
        picture.paint([](TqSurface *dc) { ChartKey(dc, kKeyZoomIn); });
    drawPivotLines(picture.image());

    QSaveFile file(command.out);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves any existing picture as it was.
    if (!file.open(QIODevice::WriteOnly) || !picture.image().save(&file, format) || !file.commit()) {
        err << "tarvex: cannot write " << command.out << ": " << file.errorString() << Qt::endl;
        return 1;
    }
    return 0;
}

}  // namespace tarvex
