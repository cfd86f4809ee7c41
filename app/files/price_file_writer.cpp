#include "files/price_file_writer.h"

#include <QSaveFile>
#include <algorithm>

namespace tarvex {

namespace {
constexpr char kHeading[] = "DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n";

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool allDigits(QStringView text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isDigit);
}

// 1 to 12 for "Jan" to "Dec" (exact case), 0 otherwise.
int monthNumber(QStringView name) {
    static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m < 12; ++m)
        if (name == QLatin1String(kMonths[m]))
            return m + 1;
    return 0;
}

QString twoDigits(int value) {
    return QString(QLatin1Char(static_cast<char>('0' + value / 10 % 10))) +
           QLatin1Char(static_cast<char>('0' + value % 10));
}

// Splits at ',' into at most `count` views; returns how many fields there are
// (counting past `count`).
int splitFields(QStringView line, QStringView *fields, int count) {
    int n = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype comma = line.indexOf(QLatin1Char(','), start);
        const QStringView field = comma < 0 ? line.mid(start) : line.mid(start, comma - start);
        if (n < count)
            fields[n] = field;
        ++n;
        if (comma < 0)
            return n;
        start = comma + 1;
    }
}

void appendField(QByteArray &out, QStringView field) {
    out += ',';
    for (const QChar c : field)
        out += c.toLatin1();
}
}  // namespace

bool isPriceNumber(QStringView field) {
    field = field.trimmed();
    qsizetype i = 0;
    const qsizetype n = field.size();
    if (i < n && (field[i] == QLatin1Char('+') || field[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    while (i < n && isDigit(field[i]))
        ++i, ++digits;
    if (i < n && field[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(field[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < n && (field[i] == QLatin1Char('e') || field[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (field[i] == QLatin1Char('+') || field[i] == QLatin1Char('-')))
            ++i;
        const qsizetype from = i;
        while (i < n && isDigit(field[i]))
            ++i;
        if (i == from)
            return false;
    }
    return i == n;
}

QString fileDateOf(QStringView serviceDate) {
    const QStringView date = serviceDate.trimmed();
    QStringView parts[3];
    qsizetype start = 0;
    int n = 0;
    for (; n < 3; ++n) {
        const qsizetype dash = date.indexOf(QLatin1Char('-'), start);
        parts[n] = dash < 0 ? date.mid(start) : date.mid(start, dash - start);
        if (dash < 0)
            break;
        start = dash + 1;
    }
    if (n != 2)
        return QString();  // not exactly three parts
    // The classic form: day, English month name, two-digit year.
    // The result is what ConvertQuoteDate gives for such a date, made here
    // without its field splitting: this runs for every line of a long answer.
    const int month = monthNumber(parts[1]);
    if (allDigits(parts[0]) && parts[0].size() <= 2 && month > 0 && allDigits(parts[2]) &&
        parts[2].size() == 2) {
        const int day = parts[0].toInt();
        if (day < 1 || day > 31)
            return QString();
        return parts[2].toString() + QLatin1Char('/') + twoDigits(month) + QLatin1Char('/') +
               twoDigits(day);
    }
    // The later form: four-digit year, month and day numbers.
    if (allDigits(parts[0]) && parts[0].size() == 4 && allDigits(parts[1]) &&
        parts[1].size() == 2 && allDigits(parts[2]) && parts[2].size() == 2) {
        const int month = parts[1].toInt();
        const int day = parts[2].toInt();
        if (month < 1 || month > 12 || day < 1 || day > 31)
            return QString();
        return parts[0].mid(2).toString() + QLatin1Char('/') + parts[1].toString() +
               QLatin1Char('/') + parts[2].toString();
    }
    return QString();
}

void PriceFileBuilder::addDay(QStringView date, QStringView open, QStringView high,
                              QStringView low, QStringView close, QStringView volume) {
    const QString fileDate = fileDateOf(date);
    if (fileDate.isEmpty()) {
        ++skipped_;
        return;
    }
    addFileDay(fileDate, open, high, low, close, volume);
}

void PriceFileBuilder::addFileDay(const QString &fileDate, QStringView open, QStringView high,
                                  QStringView low, QStringView close, QStringView volume) {
    if (!isPriceNumber(open) || !isPriceNumber(high) || !isPriceNumber(low) ||
        !isPriceNumber(close)) {
        ++skipped_;
        return;
    }
    QByteArray line;
    line.reserve(64);
    for (const QChar c : fileDate)
        line += c.toLatin1();
    appendField(line, open);
    appendField(line, high);
    appendField(line, low);
    appendField(line, close);
    appendField(line, volume);
    line += "\r\n";
    lines_.append(line);
}

QByteArray PriceFileBuilder::text() const {
    QByteArray out(kHeading);
    qsizetype size = out.size();
    for (const QByteArray &line : lines_)
        size += line.size();
    out.reserve(size);
    for (auto it = lines_.crbegin(); it != lines_.crend(); ++it)
        out += *it;
    return out;
}

PriceFileText convertClassicHistory(const QString &body) {
    QStringView text(body);
    const qsizetype markup = text.indexOf(QLatin1Char('<'));
    if (markup >= 0)
        text = text.left(markup);

    PriceFileBuilder builder;
    qsizetype start = 0;
    bool heading = true;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        QStringView line = text.mid(start, end - start);
        start = end + 1;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (heading) {
            heading = false;  // the answer's own heading line
            continue;
        }
        if (line.trimmed().isEmpty())
            continue;
        QStringView fields[6];
        if (splitFields(line, fields, 6) < 6) {
            builder.countSkipped();
            continue;
        }
        builder.addDay(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
    }
    return {builder.text(), builder.days(), builder.skipped()};
}

bool writePriceFile(const QString &path, const QByteArray &text, QString &error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    if (file.write(text) != text.size()) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace tarvex
