// The check the history fuzz targets share: price-file text the download
// would write holds the heading, then one line per day, days strictly rising
// and all within the years the file's reader takes (1961 to 2060), every
// number a checked number.
#pragma once

#include "files/price_file_writer.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <cstdlib>

namespace fuzzapp {

inline void checkPriceLines(const QByteArray &text, int days) {
    if (days < 0)
        std::abort();
    if (days == 0)
        return;
    const QList<QByteArray> lines = text.split('\n');
    // Heading, the days, and the empty piece after the last line end.
    if (lines.size() != days + 2 || !lines.last().isEmpty())
        std::abort();
    QDate previous;
    for (qsizetype i = 1; i <= days; ++i) {
        const QByteArray &line = lines.at(i);
        if (!line.endsWith('\r'))
            std::abort();
        const QList<QByteArray> fields = line.chopped(1).split(',');
        if (fields.size() != 6 || fields.at(0).size() != 8)
            std::abort();
        const int yy = fields.at(0).left(2).toInt();
        const QDate day(yy > 60 ? 1900 + yy : 2000 + yy, fields.at(0).mid(3, 2).toInt(),
                        fields.at(0).mid(6, 2).toInt());
        if (!tarvex::isFileDay(day) || tarvex::fileDateText(day).toLatin1() != fields.at(0))
            std::abort();
        if (previous.isValid() && day <= previous)
            std::abort();
        previous = day;
        for (qsizetype f = 1; f < 6; ++f)
            if (!tarvex::isPriceNumber(QString::fromLatin1(fields.at(f))))
                std::abort();
    }
}

}  // namespace fuzzapp
