// The application settings: reading them at start-up and the settings window.
#include "core/program_folder.h"
#include "files/app_settings.h"
#include "files/ini_settings.h"
#include "gui/settings_window/settings_window.h"
#include "message_capture.h"
#include "platform/http_client.h"
#include "test_support.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QDir>
#include <gtest/gtest.h>

using namespace tarvex;

namespace {

// Converts a UTF-8 literal to QString, so every expectation in this file compares QString with
// QString.
QString q(const char *text) { return QString::fromUtf8(text); }
// Converts a std::string, such as the temporary folder's path, to QString.
QString qs(const std::string &text) { return QString::fromStdString(text); }

// Each test starts with a reset global settings object whose file path points into this test's own
// temporary folder, so no run touches real settings and no value leaks from one test into the
// next.
class AppSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // appSettings() is one object shared by every test, so a value left behind would change
        // what ReadAppSettings and the window see; for instance, a proxyServer set by an earlier
        // test would break the empty-server checks.
        appSettings() = AppSettings{};
        // Only the path is set and no file is created; the missing-file test depends on it staying
        // absent until writeSettings is called.
        appSettings().path = qs(dir_.str() + "/brenvik.ini");
    }
    // Replaces the whole file under the same name that path uses, so each loop case reads only its
    // own text.
    void writeSettings(const std::string &contents) { dir_.write("brenvik.ini", contents); }
    // Reads one key from the file on disk rather than from memory, which is how the Ok tests tell
    // what was written apart from what was applied.
    QString read(const char *section, const char *key) {
        return INIGetSettingString(q(section), q(key), appSettings().path);
    }

    tqtest::TempDir dir_;
    HttpClient quotes;
    HttpClient downloads;
};

// With no file, every proxy field comes out empty or zero and the quote client is given no proxy
// server.
TEST_F(AppSettingsTest, AMissingFileReadsAsNoProxyAndNoDefaultFile) {
    ReadAppSettings(quotes, downloads);
    EXPECT_EQ(appSettings().proxyOn, 0);
    EXPECT_EQ(appSettings().proxyServer, q(""));
    EXPECT_EQ(appSettings().proxyPort, q(""));
    EXPECT_EQ(appSettings().defaultSymbolFile, q(""));
    EXPECT_EQ(quotes.proxyServer(), q(""));
}

// Columns: the useproxy and port written to the file, then the expected proxyOn and the port the
// clients get. "2" leaves proxyOn at 0, so only "1" switches it on; "1" with "proxy" or "70000"
// keeps proxyOn at 1, yet both clients stay at port 0 with no server.
TEST_F(AppSettingsTest, TheProxyReachesBothClientsOnlyWhenOnIsExactlyOne) {
    struct Case {
        const char *useproxy, *port;
        int on;
        int clientPort;
    } cases[] = {
        {"1", "3128", 1, 3128},
        {"2", "3128", 0, 0},
        {"0", "3128", 0, 0},
        {"1", "proxy", 1, 0},  // not a number: the clients keep no proxy
        {"1", "70000", 1, 0},
    };
    for (const Case &c : cases) {
        // Every case rewrites the file whole, including a [default] section, which checks that the
        // symbol file is read in the same pass as the proxy.
        writeSettings(std::string("[proxy]\nuseproxy=") + c.useproxy +
                      "\nserver=proxy.lan\nport=" + c.port + "\n[default]\nsymbolfile=Finland.sym\n");
        // Fresh clients for each case, so a proxy applied in an earlier case cannot show through.
        HttpClient quoteClient;
        HttpClient downloadClient;
        ReadAppSettings(quoteClient, downloadClient);
        EXPECT_EQ(appSettings().proxyOn, c.on) << c.useproxy << " " << c.port;
        // The port text is kept exactly as written even when it is not applied; "proxy" stays
        // "proxy" in memory.
        EXPECT_EQ(appSettings().proxyPort, q(c.port));
        EXPECT_EQ(appSettings().defaultSymbolFile, q("Finland.sym"));
        EXPECT_EQ(quoteClient.proxyPort(), c.clientPort) << c.useproxy << " " << c.port;
        EXPECT_EQ(downloadClient.proxyPort(), c.clientPort) << c.useproxy << " " << c.port;
        EXPECT_EQ(quoteClient.proxyServer(), c.clientPort ? q("proxy.lan") : q(""));
    }
}

TEST_F(AppSettingsTest, TheWindowShowsTheStartUpValuesAndFixedHistoryTexts) {
    writeSettings("[proxy]\nuseproxy=1\nserver=proxy.lan\nport=8080\n"
                  "[historysave]\nsave=1\ndirectory=/data\ntime=20:00\n");
    // The window fills its fields from the settings in memory, so ReadAppSettings must run before
    // the window is built.
    ReadAppSettings(quotes, downloads);
    SettingsWindow window(quotes, downloads);
    EXPECT_EQ(window.windowTitle(), q("Settings"));
    ASSERT_EQ(window.TabStrip1->count(), 2);
    EXPECT_EQ(window.TabStrip1->tabText(0), q("Internet settings"));
    EXPECT_EQ(window.TabStrip1->tabToolTip(0), q("Setting network and proxy"));
    EXPECT_EQ(window.TabStrip1->tabText(1), q("Historical data"));
    EXPECT_EQ(window.TabStrip1->tabToolTip(1), q("Saving historical data"));
    EXPECT_TRUE(window.chkUseProxy->isChecked());
    EXPECT_EQ(window.txtProxyServer->text(), q("proxy.lan"));
    EXPECT_EQ(window.txtPort->text(), q("8080"));
    // The history tab ignores the file here: save=1, /data and 20:00 are written, yet the box is
    // unchecked and the time shown is 18:30.
    EXPECT_FALSE(window.chkSaveHistory->isChecked());
    // The history folder offered is the program folder.
    EXPECT_EQ(window.txtFolder->text(), QDir::toNativeSeparators(programFolder()));
    // Without this, the folder comparison above could pass with two empty strings.
    EXPECT_FALSE(programFolder().isEmpty());
    EXPECT_EQ(window.txtTime->text(), q("18:30"));
}

// A port reaches the clients only when the box is checked, both the server and the port are given,
// and the port is numeric; in this table that holds only for the first case.
TEST_F(AppSettingsTest, OkWritesTheKeysAndAppliesOnlyACompleteProxy) {
    struct Case {
        bool use;
        const char *server, *port;
        int applied;  // the port the clients get, 0 for unchanged
    } cases[] = {
        {true, "proxy.lan", "3128", 3128},
        {true, "proxy.lan", "", 0},
        {true, "", "3128", 0},
        {false, "proxy.lan", "3128", 0},
        {true, "proxy.lan", "31x8", 0},
    };
    for (const Case &c : cases) {
        HttpClient quoteClient;
        HttpClient downloadClient;
        // No file is written first, so the window starts from the settings in memory and the test
        // types every value it checks.
        SettingsWindow window(quoteClient, downloadClient);
        window.chkUseProxy->setChecked(c.use);
        window.txtProxyServer->setText(q(c.server));
        window.txtPort->setText(q(c.port));
        // The history fields are set the same way in every case, so their written values stay
        // constant while the proxy case varies.
        window.chkSaveHistory->setChecked(true);
        window.txtTime->setText(q("19:00"));
        // The Ok button is found by its object name, so renaming cmdOk makes this lookup return
        // null.
        window.findChild<QPushButton *>(q("cmdOk"))->click();

        const std::string label = std::string(c.server) + ":" + c.port;
        // The three proxy keys are written for every case, incomplete ones included, even though
        // only a complete proxy reaches the clients.
        EXPECT_EQ(read("proxy", "useproxy"), c.use ? q("1") : q("0")) << label;
        EXPECT_EQ(read("proxy", "server"), q(c.server)) << label;
        EXPECT_EQ(read("proxy", "port"), q(c.port)) << label;
        EXPECT_EQ(read("historysave", "save"), q("1"));
        // The folder is written as the field shows it, in native separators.
        EXPECT_EQ(read("historysave", "directory"), QDir::toNativeSeparators(programFolder()));
        EXPECT_EQ(read("historysave", "time"), q("19:00"));
        EXPECT_EQ(quoteClient.proxyPort(), c.applied) << label;
        EXPECT_EQ(downloadClient.proxyPort(), c.applied) << label;
        EXPECT_EQ(downloadClient.proxyServer(), c.applied ? q(c.server) : q("")) << label;
    }
    // The settings in memory keep their start-up values.
    EXPECT_EQ(appSettings().proxyServer, q(""));
}

TEST_F(AppSettingsTest, OkInAFolderThatCannotBeWrittenSaysSoOnce) {
    // The ini path is placed under an ordinary file, so every write of the settings file fails.
    appSettings().path = qs(dir_.write("notafolder", "x")) + q("/brenvik.ini");
    SettingsWindow window(quotes, downloads);
    window.txtProxyServer->setText(q("proxy.lan"));
    // The capture collects message boxes instead of showing them, so it must exist before the
    // click.
    tqtest::MessageCapture messages;
    window.findChild<QPushButton *>(q("cmdOk"))->click();
    // Ok writes several keys, yet only one message comes out, titled with the name of the writing
    // routine.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].title, q("INIWriteSetting"));
}

TEST_F(AppSettingsTest, CancelWritesNothing) {
    SettingsWindow window(quotes, downloads);
    window.chkUseProxy->setChecked(true);
    window.txtProxyServer->setText(q("proxy.lan"));
    window.findChild<QPushButton *>(q("cmdCancel"))->click();
    // Cancel never creates the file, even after the fields were changed.
    EXPECT_FALSE(QFile::exists(appSettings().path));
}

}  // namespace
