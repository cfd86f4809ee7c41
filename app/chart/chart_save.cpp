#include "chart/chart_save.h"

#include "core/program_folder.h"
#include "core/text_routines.h"

#include <QSaveFile>

namespace tarvex {

QString chartBitmapName(const QString &symbol) {
    QString name = GetPieces(symbol, QStringLiteral("."), 1, 1);
    // Only letters, digits and a few harmless marks reach the file name, so a
    // symbol can never name a file outside the program folder.
    for (QChar &c : name) {
        const bool safe = (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('-') ||
                          c == QLatin1Char('_') || c == QLatin1Char('^') || c == QLatin1Char('&');
        if (!safe)
            c = QLatin1Char('_');
    }
    if (name.isEmpty())
        name = QStringLiteral("_");
    return name + QStringLiteral(".BMP");
}

QString saveChartBitmap(const QImage &image, const QString &symbol) {
    const QString path = inProgramFolder(chartBitmapName(symbol));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "BMP") || !file.commit())
        return QString();
    return path;
}

}  // namespace tarvex
