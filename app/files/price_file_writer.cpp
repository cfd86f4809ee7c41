/*
 * Turns daily prices into the CR LF text price file and writes it to disk. Days reach
 * PriceFileBuilder directly or through convertClassicHistory, which cuts a downloaded answer into
 * lines and finds its columns from the heading. serviceDay, isFileDay and isPriceNumber check each
 * day before it becomes one byte line, kept in a map by Julian day, so text() gives one line per
 * day, oldest first. writePriceFile then stores the text so the old file is replaced only by a
 * complete new one.
 */
#include "files/price_file_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace tarvex {

namespace {
// text() always starts with this heading, even when no day was added.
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

// Only the last two decimal digits are written: 4 and 2004 both give "04".
QString twoDigits(int value) {
    return QString(QLatin1Char(static_cast<char>('0' + value / 10 % 10))) +
           QLatin1Char(static_cast<char>('0' + value % 10));
}

// Splits at ',' into at most `count` views; returns how many fields there are
// (counting past `count`).
int splitFields(QStringView line, QStringView *fields, int count) {
    // An empty line still gives one empty field, and a trailing comma adds one more: "a,b," gives
    // 3.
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
    // Fields reaching this function have passed isPriceNumber or are "0", so each character is an
    // ASCII digit, sign, point or exponent letter.
    for (const QChar c : field)
        out += c.toLatin1();
}

// The column of each field in a classic answer's lines.
struct Columns {
    // needed() is one past the highest column in use. A volume of -1 never raises it, and a
    // heading ending in "Adj Close,Volume" at column 6 gives 7.
    int date = 0, open = 1, high = 2, low = 3, close = 4, volume = 5;
    int needed() const {
        return std::max({date, open, high, low, close, volume}) + 1;
    }
};

// The columns a heading names; the fixed order when it does not name date,
// open, high, low and close.
Columns columnsOf(QStringView heading) {
    QStringView fields[32];
    // splitFields counts fields past 32 but stores only 32, so the search is capped there. Every
    // column index therefore stays below 32.
    const int count = std::min(splitFields(heading, fields, 32), 32);
    const auto find = [&](const char *name) {
        for (int i = 0; i < count; ++i)
            if (fields[i].trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    // find takes the first match, so a repeated name uses its first column. A missing volume stays
    // -1, and the caller then writes 0.
    Columns named{find("date"), find("open"), find("high"), find("low"), find("close"), find("volume")};
    if (named.date < 0 || named.open < 0 || named.high < 0 || named.low < 0 || named.close < 0)
        return Columns{};
    return named;
}

// The system's words for a failed file operation: the device's own text, or
// the error number's when the device has none to give.
QString failureText(const QFileDevice &file, int number) {
    // Qt's generic text gives way to strerror of the recorded number. With neither, EIO's text is
    // used, so the error is never empty.
    const QString text = file.errorString();
    if (number != 0 && (text.isEmpty() || text == QLatin1String("Unknown error")))
        return QString::fromLocal8Bit(std::strerror(number));
    return text.isEmpty() ? QString::fromLocal8Bit(std::strerror(EIO)) : text;
}

// Writes beside the link and renames over it: the link itself is replaced.
bool replaceLink(const QString &path, const QByteArray &text, QString &error) {
    const QFileInfo info(path);
    // The temporary file is made in the link's own folder so rename stays on one file system. It
    // then replaces the link entry itself, not the file it points to.
    QTemporaryFile file(info.absoluteDir().filePath(info.fileName() + QStringLiteral(".XXXXXX")));
    errno = 0;
    if (!file.open()) {
        error = failureText(file, errno);
        return false;
    }
    errno = 0;
    if (file.write(text) != text.size() || !file.flush()) {
        error = failureText(file, errno);
        return false;
    }
    // Closed so all data is on disk and the handle is released before the rename.
    file.close();
    errno = 0;
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(info.absoluteFilePath()).constData()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Auto-removal is turned off only after a successful rename. On every earlier return the
    // QTemporaryFile destructor deletes the partial file.
    file.setAutoRemove(false);
    return true;
}
}  // namespace

bool isPriceNumber(QStringView field) {
    field = field.trimmed();
    if (field.size() > kMaxNumberLength)
        return false;
    qsizetype i = 0;
    const qsizetype n = field.size();
    if (i < n && (field[i] == QLatin1Char('+') || field[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    while (i < n && isDigit(field[i]))
        ++i, ++digits;
    // Digits before and after the point count together, so "5." and ".5" pass but "." alone fails.
    if (i < n && field[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(field[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    // An exponent needs at least one digit, so "1e" and "1e+" are refused.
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
    // Trailing text such as "12abc" fails here. Blanks around the number were trimmed first, so
    // they do not.
    if (i != n)
        return false;
    // The C locale always reads "." as the decimal point. 1e39 parses but fails the float range
    // check.
    const double value = QLocale::c().toDouble(field, nullptr);
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

bool isFileDay(const QDate &day) {
    // Outside these years the two-digit year would read back in another century: 1960, written as
    // 60, would return as 2060.
    return day.isValid() && day.year() >= 1961 && day.year() <= 2060;
}

QString fileDateText(const QDate &day) {
    return twoDigits(day.year() % 100) + QLatin1Char('/') + twoDigits(day.month()) +
           QLatin1Char('/') + twoDigits(day.day());
}

QDate serviceDay(QStringView serviceDate) {
    const QStringView date = serviceDate.trimmed();
    QStringView parts[3];
    qsizetype start = 0;
    int n = 0;
    // n ends at 2 only with exactly two dashes. "5-Jan" stops at 1, and a third dash takes n to 3.
    for (; n < 3; ++n) {
        const qsizetype dash = date.indexOf(QLatin1Char('-'), start);
        parts[n] = dash < 0 ? date.mid(start) : date.mid(start, dash - start);
        if (dash < 0)
            break;
        start = dash + 1;
    }
    if (n != 2)
        return QDate();  // not exactly three parts
    QDate day;
    // The classic form: day, English month name, two-digit year.
    const int month = monthNumber(parts[1]);
    if (allDigits(parts[0]) && parts[0].size() <= 2 && month > 0 && allDigits(parts[2]) &&
        parts[2].size() == 2) {
        const int yy = parts[2].toInt();
        // Years above 60 go to the 1900s: "5-Jan-04" gives 2004-01-05 and "1-Oct-61" gives 1961.
        // An impossible day such as "31-Feb-04" gives an invalid QDate.
        day = QDate(yy > 60 ? 1900 + yy : 2000 + yy, month, parts[0].toInt());
        // No price lies in the future: a year that would put the day there
        // names the last century (a 1928 bar written "1-Oct-28"), which the
        // file cannot hold.
        if (day.isValid() && day > QDate::currentDate().addDays(1))
            day = day.addYears(-100);
    } else if (allDigits(parts[0]) && parts[0].size() == 4 && allDigits(parts[1]) &&
               parts[1].size() == 2 && allDigits(parts[2]) && parts[2].size() == 2) {
        // The later form: four-digit year, month and day numbers.
        day = QDate(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
    }
    // A day moved back a century lands before 1961 and is refused here. So is a four-digit year
    // outside the file's range.
    return isFileDay(day) ? day : QDate();
}

QString fileDateOf(QStringView serviceDate) {
    const QDate day = serviceDay(serviceDate);
    return day.isValid() ? fileDateText(day) : QString();
}

void PriceFileBuilder::addDay(QStringView date, QStringView open, QStringView high,
                              QStringView low, QStringView close, QStringView volume) {
    const QDate day = serviceDay(date);
    if (!day.isValid()) {
        ++skipped_;
        return;
    }
    addDay(day, open, high, low, close, volume);
}

void PriceFileBuilder::addDay(const QDate &day, QStringView open, QStringView high, QStringView low,
                              QStringView close, QStringView volume) {
    // The range is checked again because callers may pass any QDate to this overload directly.
    if (!isFileDay(day) || !isPriceNumber(open) || !isPriceNumber(high) || !isPriceNumber(low) ||
        !isPriceNumber(close)) {
        ++skipped_;
        return;
    }
    QByteArray line;
    line.reserve(64);
    line += fileDateText(day).toLatin1();
    appendField(line, open.trimmed());
    appendField(line, high.trimmed());
    appendField(line, low.trimmed());
    appendField(line, close.trimmed());
    appendField(line, isPriceNumber(volume) ? volume.trimmed() : QStringView(u"0"));
    line += "\r\n";
    // QMap::insert replaces the line of a day already held. Iteration follows ascending Julian
    // day, which gives the oldest-first order of text().
    lines_.insert(day.toJulianDay(), line);
}

QByteArray PriceFileBuilder::text() const {
    QByteArray out(kHeading);
    // The sizes are summed first so the buffer is allocated once.
    qsizetype size = out.size();
    for (const QByteArray &line : lines_)
        size += line.size();
    out.reserve(size);
    for (const QByteArray &line : lines_)
        out += line;
    return out;
}

PriceFileText convertClassicHistory(const QString &body) {
    QStringView text(body);
    // A markup page or trailer never reaches the day parser. An answer that starts with markup
    // gives no days.
    const qsizetype markup = text.indexOf(QLatin1Char('<'));
    if (markup >= 0)
        text = text.left(markup);

    PriceFileBuilder builder;
    qsizetype start = 0;
    bool heading = true;
    Columns columns;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        QStringView line = text.mid(start, end - start);
        // start moves past the newline before the line is used. A last line without a newline ends
        // at text.size(), so the loop always ends.
        start = end + 1;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (heading) {
            heading = false;  // the answer's own heading line
            columns = columnsOf(line);
            continue;
        }
        if (line.trimmed().isEmpty())
            continue;
        QStringView fields[32];
        const int count = splitFields(line, fields, 32);
        // A line too short for the columns in use counts as skipped instead of disappearing
        // silently.
        if (count < columns.needed()) {
            builder.countSkipped();
            continue;
        }
        builder.addDay(fields[columns.date], fields[columns.open], fields[columns.high],
                       fields[columns.low], fields[columns.close],
                       columns.volume < 0 ? QStringView(u"0") : fields[columns.volume]);
    }
    return {builder.text(), builder.days(), builder.skipped()};
}

bool writePriceFile(const QString &path, const QByteArray &text, QString &error) {
    // A link goes through replaceLink, which swaps the link entry itself for the new file.
    if (QFileInfo(path).isSymLink())
        return replaceLink(path, text, error);
    QSaveFile file(path);
    // errno is cleared before each step so failureText sees only a number set by that step.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        error = failureText(file, errno);
        return false;
    }
    errno = 0;
    if (file.write(text) != text.size()) {
        error = failureText(file, errno);
        // cancelWriting makes the save discard its temporary data, so the existing file stays
        // untouched.
        file.cancelWriting();
        return false;
    }
    errno = 0;
    // commit puts the temporary file in place of the target. A failure found at this last step
    // also leaves the old file.
    if (!file.commit()) {
        error = failureText(file, errno);
        return false;
    }
    return true;
}

}  // namespace tarvex
