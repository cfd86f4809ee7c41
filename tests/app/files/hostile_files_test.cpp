// Settings writes that must keep what they do not touch, files that are no
// plain files, and a program folder two instances seed at once.
#include "core/program_folder.h"
#include "files/file_routines.h"
#include "files/ini_file.h"
#include "files/ini_settings.h"
#include "files/program_folder_setup.h"
#include "files/text_file.h"
#include "message_capture.h"
#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tarvex;

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }
QString qs(const std::string &text) { return QString::fromStdString(text); }

// A file that cannot be opened reads as an empty array, the same as an empty file.
QByteArray bytesOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncates before writing; a failed ASSERT ends only this helper, and the calling test goes on.
void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(IniWrite, UntouchedLinesStayByteForByte) {
    tqtest::TempDir dir;
    const QString path = qs(dir.path().string()) + q("/brenvik.ini");
    // A comment line of 6002 bytes, so that long lines must survive the rewrite unchanged.
    const QByteArray longLine = "; " + QByteArray(6000, 'c');
    struct Case {
        const char *what;
        QByteArray before, after;
    };
    // Each case writes before, sets proxy/server to new and expects after byte for byte.
    const Case cases[] = {
        {"CR LF line ends, a long comment and Latin-1 text",
         "[proxy]\r\nserver=old\r\n" + longLine + "\r\n[default]\r\nsymbolfile=Soci\xE9t\xE9.sym\r\n",
         "[proxy]\r\nserver=new\r\n" + longLine + "\r\n[default]\r\nsymbolfile=Soci\xE9t\xE9.sym\r\n"},
        {"a new key and section take the file's line end, the last line gets one",
         "[default]\r\nsymbolfile=a.sym",
         "[default]\r\nsymbolfile=a.sym\r\n\r\n[proxy]\r\nserver=new\r\n"},
        {"UTF-8 text and a NUL byte in another line",
         QByteArrayLiteral("[x]\nname=\xC3\xA9t\xC3\xA9\nodd=a\0b\n[proxy]\nserver=old\n"),
         QByteArrayLiteral("[x]\nname=\xC3\xA9t\xC3\xA9\nodd=a\0b\n[proxy]\nserver=new\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path, c.before);
        // INIWriteSetting returns nonzero on success and 0 on failure.
        ASSERT_NE(INIWriteSetting(q("proxy"), q("server"), q("new"), path), 0);
        EXPECT_EQ(bytesOf(path), c.after);
    }

    // A Latin-1 file keeps Latin-1 for a new value, and a value it cannot hold
    // is refused rather than written in another form.
    writeBytes(path, "[default]\nname=Soci\xE9t\xE9\n");
    ASSERT_NE(INIWriteSetting(q("default"), q("city"), q("Z\u00FCrich"), path), 0);
    // The new key goes to the end of its section, and ü is stored as the single byte 0xFC, the
    // file's own encoding.
    EXPECT_EQ(bytesOf(path), QByteArray("[default]\nname=Soci\xE9t\xE9\ncity=Z\xFCrich\n"));
    // Reading decodes the Latin-1 bytes back into the full text.
    EXPECT_EQ(INIGetSettingString(q("default"), q("name"), path), q("Société"));
    tqtest::MessageCapture messages;
    // Characters Latin-1 cannot hold are refused with one message, and the file keeps its earlier
    // bytes.
    EXPECT_EQ(INIWriteSetting(q("default"), q("city"), q("\u6771\u4eac"), path), 0);
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(bytesOf(path), QByteArray("[default]\nname=Soci\xE9t\xE9\ncity=Z\xFCrich\n"));
}

TEST(IniWrite, ALongFileKeepsItsTailAndATooLargeOneIsRefused) {
    tqtest::TempDir dir;
    const QString path = qs(dir.path().string()) + q("/many.ini");
    QByteArray lines = "[a]\n";
    // 120000 keys in one section, with a last section after them that must come through the
    // rewrite.
    for (int i = 0; i < 120000; ++i)
        lines += "k" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
    lines += "[tail]\nlast=kept\n";
    writeBytes(path, lines);
    ASSERT_NE(INIWriteSetting(q("new"), q("key"), q("v"), path), 0);
    // A new section is appended after one blank line, and everything before it stays as it was.
    EXPECT_EQ(bytesOf(path), lines + "\n[new]\nkey=v\n");
    EXPECT_EQ(INIGetSettingString(q("tail"), q("last"), path), q("kept"));

    // Larger than the writer holds: an error, and the file as it was.
    const QByteArray huge = "[a]\n" + QByteArray(kMaxIniFileBytes, ';') + "\n";
    writeBytes(path, huge);
    tqtest::MessageCapture messages;
    EXPECT_EQ(INIWriteSetting(q("a"), q("k"), q("v"), path), 0);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].title, q("INIWriteSetting"));
    // The message opens with the EFBIG error number.
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Error: %1. ").arg(EFBIG)))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(QFileInfo(path).size(), huge.size());
}

TEST(IniWrite, ManyKeysAreOneWriteAndOneMessage) {
    tqtest::TempDir dir;
    // The path runs through a plain file, so the settings file cannot be created there.
    const QString blocker = qs(dir.write("notafolder", "x"));
    tqtest::MessageCapture messages;
    EXPECT_EQ(INIWriteSettings({{q("proxy"), q("useproxy"), q("1")},
                                {q("proxy"), q("server"), q("host")},
                                {q("historysave"), q("time"), q("18:30")}},
                               blocker + q("/brenvik.ini")),
              0);
    // Three keys fail together with a single message, not one per key.
    EXPECT_EQ(messages.shown.size(), 1);

    const QString path = qs(dir.path().string()) + q("/ok.ini");
    ASSERT_NE(INIWriteSettings({{q("proxy"), q("useproxy"), q("1")}, {q("proxy"), q("server"), q("host")}}, path),
              0);
    // Keys of one section are written in the order given, under one header.
    EXPECT_EQ(bytesOf(path), QByteArray("[proxy]\nuseproxy=1\nserver=host\n"));
}

TEST(PlainFilesOnly, PipesAndDevicesAreRefusedWithoutWaiting) {
    tqtest::TempDir dir;
    const std::string fifo = dir.path().string() + "/pipe.sym";
    // A named pipe, which a plain open would block on.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const QString zero = qs(dir.path().string()) + q("/zero.sym");
    // A link to /dev/zero, which never ends when read.
    ASSERT_TRUE(QFile::link(q("/dev/zero"), zero));
    for (const QString &path : {qs(fifo), zero}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(isPlainFile(path));
        tqtest::MessageCapture messages;
        // Each of these would wait for ever on a pipe, or read /dev/zero to the end.
        EXPECT_EQ(ReadSymbolList(path), QString());
        QStringList lines;
        EXPECT_EQ(ReadLines(path, lines), 0);
        EXPECT_EQ(INIGetSettingString(q("a"), q("b"), path), QString());
        // Each of the three readers refuses with one message of its own, three in all.
        EXPECT_EQ(messages.shown.size(), 3);
    }
    const QString plain = qs(dir.write("plain.sym", "A,a\n"));
    const QString link = qs(dir.path().string()) + q("/link.sym");
    ASSERT_TRUE(QFile::link(plain, link));
    EXPECT_TRUE(isPlainFile(plain));
    // A symbolic link counts as plain when it leads to a plain file.
    EXPECT_TRUE(isPlainFile(link));
    // The line A,a reads as A, tab, a, followed by a | after the line.
    EXPECT_EQ(ReadSymbolList(link), q("A\ta|"));
}

TEST(ProgramFolder, AFileAnotherInstanceSeededCountsAsDone) {
    tqtest::TempDir resources;
    tqtest::TempDir home;
    resources.write("candle.txt", "explanations\n");
    resources.write("TXTINFO.TXT", "delimit = ,\n");
    // The other instance was quicker with one file.
    home.write("candle.txt", "explanations\n");
    const QString source = qs(resources.path().string()) + q("/candle.txt");
    const QString target = qs(home.path().string()) + q("/candle.txt");
    // An existing target counts as seeded, and its contents stay as they were.
    EXPECT_TRUE(seedFile(source, target));
    EXPECT_EQ(bytesOf(target), QByteArray("explanations\n"));
    // Fails when the target's folder is a plain file.
    EXPECT_FALSE(seedFile(source, qs(home.write("blocker", "x")) + q("/candle.txt")));

    // Program folder and current folder are saved here and set back right after the call, so the
    // test leaves them as it found them.
    const QString previousFolder = programFolder();
    const QString previousCurrent = QDir::currentPath();
    const PreparedFolder prepared = prepareProgramFolder(qs(home.path().string()), qs(resources.path().string()));
    setProgramFolder(previousFolder);
    QDir::setCurrent(previousCurrent);
    EXPECT_TRUE(prepared.ok) << prepared.error.toStdString();
    // The remaining file is still seeded, even though candle.txt was already there.
    EXPECT_EQ(bytesOf(qs(home.path().string()) + q("/TXTINFO.TXT")), QByteArray("delimit = ,\n"));
}

}  // namespace
