// The text price files the history download writes: heading line
// "DATE,OPEN,HIGH,LOW,CLOSE,VOLUME", then one line per day, oldest first, of
// the date as yy/mm/dd and open, high, low, close and volume, lines ending in
// CR LF. The library reads them back through "TXTINFO.TXT", taking a two-digit
// year 61 to 99 as 1961 to 1999 and 00 to 60 as 2000 to 2060: a day outside
// those years cannot be stored.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringView>

namespace tarvex {

// The longest number text a price or volume field may have.
inline constexpr int kMaxNumberLength = 32;

// A price field is a number as the text price format reads one: an optional
// sign, digits with at most one decimal point (at least one digit), and an
// optional exponent, at most kMaxNumberLength characters, whose value a single
// float can hold (not above 3.4e38 in size). "NaN", "inf", an empty field or
// any other text is not.
bool isPriceNumber(QStringView field);

// True for the days a price file can hold: 1 January 1961 to 31 December 2060.
bool isFileDay(const QDate &day);
// The day as the file writes it: yy/mm/dd.
QString fileDateText(const QDate &day);

// The day of a service date: "5-Jan-04" (the two-digit year read as the price
// file reads it) or "2004-01-05". Invalid when the text is neither, names no
// calendar day, or the day is one the file cannot hold.
QDate serviceDay(QStringView serviceDate);
// The same as file date text; empty when it gives no day.
QString fileDateOf(QStringView serviceDate);

// Collects day lines in any order and gives the file text oldest first, one
// line per day: a later line of a day already held replaces it.
class PriceFileBuilder {
public:
    // Adds one day; a date that gives no day, or an open, high, low or close
    // that is not a number, leaves the day out and counts it as skipped. A
    // volume that is not a number is written as 0.
    void addDay(QStringView date, QStringView open, QStringView high, QStringView low,
                QStringView close, QStringView volume);
    void addDay(const QDate &day, QStringView open, QStringView high, QStringView low,
                QStringView close, QStringView volume);
    void countSkipped() { ++skipped_; }

    int days() const { return static_cast<int>(lines_.size()); }
    int skipped() const { return skipped_; }
    // Heading and day lines, oldest day first.
    QByteArray text() const;

private:
    QMap<qint64, QByteArray> lines_;  // by Julian day
    int skipped_ = 0;
};

// A classic history answer turned into file text: everything from the first
// "<" on is dropped, the first line is the answer's own heading, every other
// non-blank line is one day. The heading's names (Date, Open, High, Low,
// Close, Volume, any letter case) say which field is which; a heading without
// them leaves the fixed order date, open, high, low, close, volume. Further
// fields (an adjusted close) are dropped.
struct PriceFileText {
    QByteArray text;
    int days = 0;
    int skipped = 0;
};
PriceFileText convertClassicHistory(const QString &body);

// Writes the file through a temporary file renamed over the old one only
// when complete; on failure the old file is left as it was. A symbolic link
// in the file's place is replaced by the file, never written through. The
// error names the cause in the system's words.
bool writePriceFile(const QString &path, const QByteArray &text, QString &error);

}  // namespace tarvex
