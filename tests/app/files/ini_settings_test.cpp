// Reading and writing single keys of the settings files.
#include "files/ini_settings.h"
#include "message_capture.h"
#include "test_support.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace tarvex;

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }
QString qs(const std::string &text) { return QString::fromStdString(text); }

TEST(IniSettings, SectionsAndKeysIgnoreLetterCase) {
    tqtest::TempDir dir;
    // CR LF line ends, a comment line, mixed letter case, spaces around = and a quoted value, all
    // as a hand-written file could have.
    const QString path = qs(dir.write("brenvik.ini",
                                      "; written by hand\r\n"
                                      "[Proxy]\r\n"
                                      "UseProxy = 1\r\n"
                                      "Server=proxy.example\r\n"
                                      "port=\"8080\"\r\n"
                                      "[default]\r\n"
                                      "symbolfile=Finland.sym\r\n"));
    // The spaces around = are dropped, and the value 1 reads as the integer 1.
    EXPECT_EQ(INIGetSettingInteger(q("proxy"), q("useproxy"), path), 1);
    EXPECT_EQ(INIGetSettingString(q("PROXY"), q("SERVER"), path), q("proxy.example"));
    // Quotes around a hand-written value are stripped on reading.
    EXPECT_EQ(INIGetSettingString(q("proxy"), q("port"), path), q("8080"));
    EXPECT_EQ(INIGetSettingString(q("Default"), q("SymbolFile"), path), q("Finland.sym"));
    // A key is looked for in its own section only.
    EXPECT_EQ(INIGetSettingString(q("default"), q("server"), path), q(""));
}

TEST(IniSettings, MissingFileSectionOrKeyReadEmpty) {
    tqtest::TempDir dir;
    const QString missing = qs(dir.str() + "/none.ini");
    const QString path = qs(dir.write("a.ini", "[proxy]\nserver=x\n"));
    EXPECT_EQ(INIGetSettingString(q("proxy"), q("server"), missing), q(""));
    // A missing file reads 0 for an integer, just as it reads empty for a string.
    EXPECT_EQ(INIGetSettingInteger(q("proxy"), q("useproxy"), missing), 0);
    EXPECT_EQ(INIGetSettingString(q("other"), q("server"), path), q(""));
    EXPECT_EQ(INIGetSettingString(q("proxy"), q("port"), path), q(""));
}

TEST(IniSettings, IntegersReadTheirLeadingDigits) {
    tqtest::TempDir dir;
    const QString path = qs(dir.write("a.ini",
                                      "[n]\nplain=42\ntrailing=12abc\nneg=-7\nword=abc\nempty=\n"
                                      "max=32767\nmin=-32768\n"));
    // Leading digits with an optional minus are read and the rest is ignored; a word, an empty
    // value or a missing key read 0. 32767 and -32768 are the ends of the accepted range.
    struct Case {
        const char *key;
        int expected;
    } cases[] = {{"plain", 42}, {"trailing", 12}, {"neg", -7}, {"word", 0}, {"empty", 0},
                 {"max", 32767}, {"min", -32768}, {"absent", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(INIGetSettingInteger(q("n"), q(c.key), path), c.expected) << c.key;
}

TEST(IniSettings, AValueOutsideSixteenBitsIsReportedAndReadsZero) {
    tqtest::TempDir dir;
    // 32768 is one past the largest accepted value; the second number overflows any machine
    // integer.
    const QString path = qs(dir.write("a.ini", "[n]\nbig=32768\nhuge=99999999999999999999\n"));
    for (const char *key : {"big", "huge"}) {
        tqtest::MessageCapture messages;
        EXPECT_EQ(INIGetSettingInteger(q("n"), q(key), path), 0) << key;
        ASSERT_EQ(messages.shown.size(), 1) << key;
        EXPECT_EQ(messages.shown[0].title, q("INIGetSettingInteger"));
        // Each refusal gives one message with this title, opening with the error number shown.
        EXPECT_TRUE(messages.shown[0].text.startsWith(q("Error: 34. "))) << messages.shown[0].text.toStdString();
    }
}

TEST(IniSettings, WritingCreatesReplacesAndKeepsOtherLines) {
    tqtest::TempDir dir;
    // The file does not exist yet; the first write creates it.
    const QString path = qs(dir.str() + "/brenvik.ini");
    EXPECT_NE(INIWriteSetting(q("proxy"), q("server"), q("first"), path), 0);
    EXPECT_NE(INIWriteSetting(q("proxy"), q("port"), q("3128"), path), 0);
    EXPECT_NE(INIWriteSetting(q("default"), q("symbolfile"), q("Finland.sym"), path), 0);
    // A key written again in other letter case replaces the old value and keeps the name as first
    // written.
    EXPECT_NE(INIWriteSetting(q("PROXY"), q("Server"), q("second"), path), 0);
    EXPECT_EQ(tqtest::readFile(path.toStdString()),
              "[proxy]\nserver=second\nport=3128\n\n[default]\nsymbolfile=Finland.sym\n");

    const QString kept = qs(dir.write("kept.ini", "; comment\n[a]\nx=1\nunknown line\n\n[b]\ny=2\n"));
    // z goes after the last non-blank line of [a], below the unknown line and before the blank
    // line ahead of [b]; comments and unknown lines stay.
    EXPECT_NE(INIWriteSetting(q("a"), q("z"), q("3"), kept), 0);
    EXPECT_NE(INIWriteSetting(q("b"), q("y"), q("4"), kept), 0);
    EXPECT_EQ(tqtest::readFile(kept.toStdString()),
              "; comment\n[a]\nx=1\nunknown line\nz=3\n\n[b]\ny=4\n");
    // The file was replaced whole: no temporary file is left beside it.
    EXPECT_EQ(QDir(qs(dir.str())).entryList(QDir::Files).size(), 2);
}

TEST(IniSettings, ValuesReadBackAsWritten) {
    tqtest::TempDir dir;
    const QString path = qs(dir.str() + "/v.ini");
    const QString longValue(300, QLatin1Char('x'));
    // Each case is written to s/k and read back. Spaces, backslashes and = are kept, and quotes
    // written by the program read back as written, unlike the hand-written ones at 465.
    struct Case {
        QString written, read;
    } cases[] = {
        {q("c:\\tarvex"), q("c:\\tarvex")},
        {q("  padded  "), q("  padded  ")},
        {q("\"quoted\""), q("\"quoted\"")},
        {q("a=b"), q("a=b")},
        {q("Äänekoski"), q("Äänekoski")},
        {longValue, longValue.left(255)},
        // A line break cannot smuggle a key of its own into the file.
        {q("x\nuseproxy=1"), q("x useproxy=1")},
    };
    for (const Case &c : cases) {
        ASSERT_NE(INIWriteSetting(q("s"), q("k"), c.written, path), 0);
        EXPECT_EQ(INIGetSettingString(q("s"), q("k"), path), c.read) << c.written.toStdString();
    }
    // The line break became a space, so no useproxy key exists in the section.
    EXPECT_EQ(INIGetSettingString(q("s"), q("useproxy"), path), q(""));
}

TEST(IniSettings, AFailedWriteIsReportedAndLeavesTheFile) {
    tqtest::TempDir dir;
    // A folder that is a file cannot hold the settings file.
    const QString blocker = qs(dir.write("notafolder", "x"));
    tqtest::MessageCapture messages;
    // Creating a file under a plain file fails with 0 and one message titled INIWriteSetting.
    EXPECT_EQ(INIWriteSetting(q("s"), q("k"), q("v"), blocker + q("/a.ini")), 0);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].title, q("INIWriteSetting"));
    EXPECT_TRUE(messages.shown[0].text.startsWith(q("Error: "))) << messages.shown[0].text.toStdString();

    // Reading a folder in place of a file is a failure too.
    EXPECT_EQ(INIGetSettingString(q("s"), q("k"), qs(dir.str())), q(""));
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1].title, q("INIGetSettingString"));
    EXPECT_TRUE(messages.shown[1].text.startsWith(q("Error: 21. "))) << messages.shown[1].text.toStdString();

    // A key name that would not read back is refused; the file stays as it was.
    const QString path = qs(dir.write("b.ini", "[s]\nk=1\n"));
    // A key name containing = is refused with 0 before the file is touched.
    EXPECT_EQ(INIWriteSetting(q("s"), q("bad=key"), q("v"), path), 0);
    EXPECT_EQ(tqtest::readFile(path.toStdString()), "[s]\nk=1\n");
}

}  // namespace
