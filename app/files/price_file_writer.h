// The text price files the history download writes: heading line
// "DATE,OPEN,HIGH,LOW,CLOSE,VOLUME", then one line per day, oldest first, of
// the date as yy/mm/dd and open, high, low, close and volume, lines ending in
// CR LF. The library reads them back through "TXTINFO.TXT".
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace tarvex {

// A price field is a number as the text price format reads one: an optional
// sign, digits with at most one decimal point (at least one digit), and an
// optional exponent. "NaN", "inf", an empty field or any other text is not.
bool isPriceNumber(QStringView field);

// The file date yy/mm/dd of a service date: "5-Jan-04" (through
// ConvertQuoteDate) or "2004-01-05". Empty when the text is neither.
QString fileDateOf(QStringView serviceDate);

// Collects day lines newest first, as the service delivers them, and gives
// the file text oldest first.
class PriceFileBuilder {
public:
    // Adds one day; a date that does not convert or an open, high, low or
    // close that is not a number leaves the day out and counts it as skipped.
    void addDay(QStringView date, QStringView open, QStringView high, QStringView low,
                QStringView close, QStringView volume);
    // Adds a day whose date is already in file form.
    void addFileDay(const QString &fileDate, QStringView open, QStringView high, QStringView low,
                    QStringView close, QStringView volume);
    void countSkipped() { ++skipped_; }

    int days() const { return static_cast<int>(lines_.size()); }
    int skipped() const { return skipped_; }
    // Heading and day lines, oldest day first.
    QByteArray text() const;

private:
    QList<QByteArray> lines_;  // newest first
    int skipped_ = 0;
};

// A classic history answer turned into file text: everything from the first
// "<" on is dropped, the first line is the answer's own heading, every other
// non-blank line is one day (date, open, high, low, close, volume, and maybe
// more fields, which are dropped).
struct PriceFileText {
    QByteArray text;
    int days = 0;
    int skipped = 0;
};
PriceFileText convertClassicHistory(const QString &body);

// Writes the file through a temporary file renamed over the old one only
// when complete; on failure the old file is left as it was.
bool writePriceFile(const QString &path, const QByteArray &text, QString &error);

}  // namespace tarvex
