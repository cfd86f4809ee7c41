// The text, file and date routines the windows share.
#include "core/date_routines.h"
#include "core/share_lists.h"
#include "core/text_routines.h"
#include "files/file_routines.h"
#include "message_capture.h"
#include "platform/pause.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tarvex;

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }

// GetPieces returns fields first to last, counted from 1 and joined by their delimiter. A last
// past the end stops at the final field, a first past the end gives empty text, text without the
// delimiter is field 1, and an empty delimiter gives empty text.
TEST(GetPieces, FieldsAndTheirDelimiters) {
    struct Case {
        const char *text, *delimiter;
        int first, last;
        const char *expected;
    } cases[] = {
        {"a,b,c", ",", 2, 2, "b"},
        {"a,b,c", ",", 2, 3, "b,c"},
        {"a,b,c", ",", 3, 9, "c"},
        {"a,b,c", ",", 4, 4, ""},
        {"a,b,c", ",", 1, 1, "a"},
        {"a,,c", ",", 2, 2, ""},
        {"abc", ",", 1, 1, "abc"},
        {"abc", ",", 2, 2, ""},
        {"", ",", 1, 1, ""},
        {"a,b", "", 1, 1, ""},
        // A delimiter of several characters splits only where it occurs whole.
        {"x&nbsp;y&nbsp;&nbsp;z", "&nbsp;&nbsp;", 2, 2, "z"},
        {"x&nbsp;y&nbsp;&nbsp;z", "&nbsp;&nbsp;", 1, 1, "x&nbsp;y"},
        {"<a href='javascript:focus_basic_data()'>Nokia</a>", "javascript:focus_basic_data()'>", 2, 2,
         "Nokia</a>"},
        // Case-sensitive search.
        {"aXbxc", "x", 2, 2, "c"},
    };
    // Each failure names its text, delimiter and range.
    for (const Case &c : cases)
        EXPECT_EQ(GetPieces(q(c.text), q(c.delimiter), c.first, c.last), q(c.expected))
            << c.text << " [" << c.delimiter << "] " << c.first << ".." << c.last;
}

// Counting and searching are case-sensitive, an empty needle is found in "x", and StripChars
// removes every occurrence; for example, "1,234,567" becomes "1234567".
TEST(CharacterRoutines, CountContainStrip) {
    EXPECT_EQ(CountChar(q("one\ntwo\nthree\n"), q("\n")), 3);
    EXPECT_EQ(CountChar(q(""), q("a")), 0);
    EXPECT_EQ(CountChar(q("banana"), q("a")), 3);
    EXPECT_EQ(CountChar(q("banana"), q("A")), 0);

    EXPECT_TRUE(ContainsText(q("Last Trade"), q("Trade")));
    EXPECT_FALSE(ContainsText(q("Last Trade"), q("trade")));
    EXPECT_TRUE(ContainsText(q("x"), q("")));

    EXPECT_EQ(StripChars(q("\"NOK1V.HE\",\"12.5\""), q("\"")), q("NOK1V.HE,12.5"));
    EXPECT_EQ(StripChars(q("1,234,567"), q(",")), q("1234567"));
    EXPECT_EQ(StripChars(q(""), q(",")), q(""));
    EXPECT_EQ(StripChars(q("abc"), q("x")), q("abc"));
}

// Day-month-year becomes year/month/day, with the year's digits kept as given and a one-digit day
// padded to two. An unknown month gives 0; for example, "17-Foo-03" becomes "03/0/17".
TEST(ConvertQuoteDate, YearMonthDay) {
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"5-Jan-04", "04/01/05"},
        {"17-Dec-03", "03/12/17"},
        {"17-Foo-03", "03/0/17"},
        {"1-jan-04", "04/0/01"},  // month names are matched with their case
        {"9-Sep-2003", "2003/09/09"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ConvertQuoteDate(q(c.in)), q(c.out)) << c.in;
}

// The short date form comes from the current locale, which a test can set.
class WithLocale {
public:
    // Keeps the locale in force before the change so the destructor can restore it and later tests
    // see the usual locale.
    explicit WithLocale(const QLocale &locale) : previous_(QLocale()) { QLocale::setDefault(locale); }
    ~WithLocale() { QLocale::setDefault(previous_); }

private:
    QLocale previous_;
};

// The order is 1 for the month-first US form and 2 for the other three, including the Swedish
// year-first form.
TEST(DateForm, SeparatorAndOrderFollowTheShortDateForm) {
    struct Case {
        QLocale locale;
        const char *separator;
        int order;
    } cases[] = {
        {QLocale(QLocale::Finnish, QLocale::Finland), ".", 2},    // 31.12.1998
        {QLocale(QLocale::English, QLocale::UnitedStates), "/", 1},  // 12/31/98
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "/", 2}, // 31/12/1998
        {QLocale(QLocale::Swedish, QLocale::Sweden), "-", 2},     // 1998-12-31
    };
    for (const Case &c : cases) {
        // Restored at the end of each pass, before the next locale is set.
        WithLocale locale(c.locale);
        EXPECT_EQ(DateSeparator(), q(c.separator)) << c.locale.name().toStdString();
        EXPECT_EQ(DateOrder(), c.order) << c.locale.name().toStdString();
    }
}

// ReadLines returns the line count and fills the list. CRLF and LF both end a line, and a last
// line without an ending still counts.
TEST(ReadLines, LineEndsAndTheLineLimit) {
    tqtest::TempDir dir;
    QStringList lines;
    EXPECT_EQ(ReadLines(QString::fromStdString(dir.write("a.txt", "one\r\ntwo\nthree")), lines), 3);
    EXPECT_EQ(lines, QStringList({q("one"), q("two"), q("three")}));

    // Blank lines are kept, but a final newline adds no empty line: three lines, not four.
    EXPECT_EQ(ReadLines(QString::fromStdString(dir.write("b.txt", "\n\nx\n")), lines), 3);
    EXPECT_EQ(lines, QStringList({q(""), q(""), q("x")}));

    EXPECT_EQ(ReadLines(QString::fromStdString(dir.write("empty.txt", "")), lines), 0);

    // Latin-1 bytes from older files keep their letters.
    EXPECT_EQ(ReadLines(QString::fromStdString(dir.write("l1.txt", "Nordea Pankki Suomi \xC4\n")), lines), 1);
    EXPECT_EQ(lines[0], q("Nordea Pankki Suomi Ä"));

    // An overlong line is cut at its limit and the next line still follows.
    EXPECT_EQ(ReadLines(QString::fromStdString(dir.write("long.txt", std::string(3 << 20, 'x') + "\nnext\n")),
                        lines),
              2);
    EXPECT_EQ(lines[0].size(), 1 << 20);
    EXPECT_EQ(lines[1], q("next"));

    // 10005 lines are written, but only the first 10000 are read.
    std::string many;
    for (int i = 1; i <= 10005; ++i)
        many += "line" + std::to_string(i) + "\n";
    EXPECT_EQ(ReadLines(QString::fromStdString(dir.write("many.txt", many)), lines), 10000);
    EXPECT_EQ(lines.last(), q("line10000"));
}

TEST(ReadLines, AMissingFileIsReportedAndGivesNothing) {
    tqtest::MessageCapture messages;
    // The list starts non-empty to show that a failed read clears it.
    QStringList lines{q("old")};
    EXPECT_EQ(ReadLines(q("/nonexistent/folder/x.txt"), lines), 0);
    EXPECT_TRUE(lines.isEmpty());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].title, q("ReadLines"));
    // The message starts with an error number and names the path.
    EXPECT_TRUE(messages.shown[0].text.startsWith(q("Error: 2. "))) << messages.shown[0].text.toStdString();
    EXPECT_TRUE(messages.shown[0].text.contains(q("/nonexistent/folder/x.txt")));
}

// A blank line is skipped, a third field is dropped, and a bare symbol is followed by an empty
// company.
TEST(ReadSymbolList, SymbolTabCompanyBar) {
    tqtest::TempDir dir;
    const QString path = QString::fromStdString(
        dir.write("x.sym", "NOKIA.HE,Nokia Oyj\r\n\r\nAAPL,Apple Inc.,extra field\nMSFT\n"));
    EXPECT_EQ(ReadSymbolList(path), q("NOKIA.HE\tNokia Oyj|AAPL\tApple Inc.|MSFT\t|"));
    EXPECT_EQ(ReadSymbolList(QString::fromStdString(dir.write("empty.sym", ""))), q(""));

    tqtest::MessageCapture messages;
    // A missing file gives empty text and one message titled with the routine's name.
    EXPECT_EQ(ReadSymbolList(dir.path().c_str() + QStringLiteral("/missing.sym")), q(""));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].title, q("ReadSymbolList"));
}

// Positions in the global SymbolList count from 1, matching is exact and case-sensitive, and 0
// means not found.
TEST(FindSymbolIndex, ExactMatchOrZero) {
    SymbolList = {q("AAPL"), q("MSFT"), q("NOKIA.HE")};
    EXPECT_EQ(FindSymbolIndex(q("AAPL")), 1);
    EXPECT_EQ(FindSymbolIndex(q("NOKIA.HE")), 3);
    EXPECT_EQ(FindSymbolIndex(q("nokia.he")), 0);
    EXPECT_EQ(FindSymbolIndex(q("IBM")), 0);
    // Emptied again so the global list does not carry into other tests, and an empty list finds
    // nothing.
    SymbolList.clear();
    EXPECT_EQ(FindSymbolIndex(q("AAPL")), 0);
}

// A 100 ms timer must fire during Pause(1), and the pause must last at least 1000 ms, so Pause
// both waits and handles events; 5000 ms is the upper bound allowed.
TEST(Pause, WaitsTheTimeWhileEventsAreHandled) {
    bool ticked = false;
    QTimer::singleShot(100, [&] { ticked = true; });
    QElapsedTimer clock;
    clock.start();
    Pause(1);
    const qint64 elapsed = clock.elapsed();
    EXPECT_TRUE(ticked) << "a timer due during the pause was not handled";
    EXPECT_GE(elapsed, 1000);
    EXPECT_LT(elapsed, 5000);
}

}  // namespace
