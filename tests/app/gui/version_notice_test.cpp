// The version notice: a newer revision with and without a caption, the same
// revision, text that is not a notice, and a host that cannot be reached.
#include "gui/main_window/main_window.h"
#include "market/version_notice.h"
#include "market_test_support.h"
#include "platform/desktop.h"
#include "platform/http_client.h"

#include <QLabel>

using namespace tarvex;

namespace {

TEST(VersionNotice, ShownOnlyForANewerRevision) {
    EXPECT_EQ(programRevision(), 63);
    struct Case {
        const char *text;
        bool show;
        const char *caption;
    };
    const Case cases[] = {
        {"64,Version 1.00.0064 is out\r\n", true, "Version 1.00.0064 is out"},
        {"64,\r\n", true, ""},
        {"70", true, ""},
        {"63,Same version", false, ""},
        {"12,Older", false, ""},
        {"", false, ""},
        {"<html><body>404</body></html>", false, ""},
    };
    for (const Case &c : cases) {
        const VersionNotice notice = readVersionNotice(QString::fromLatin1(c.text), 63);
        EXPECT_EQ(notice.show, c.show) << c.text;
        EXPECT_EQ(notice.caption, QString::fromLatin1(c.caption)) << c.text;
    }
}

class VersionNoticeTest : public tqtest::MarketTest {};

TEST_F(VersionNoticeTest, TheLabelShowsAtStartUpAndOpensTheDownloadAddress) {
    struct Case {
        QByteArray file;
        bool shown;
        const char *caption;
    };
    const Case cases[] = {
        {"64,Get the new Tarvex\n", true, "Get the new Tarvex"},
        {"64,\n", true, "New Version, Click and Load"},
        {"63,Nothing new\n", false, "New Version, Click and Load"},
    };
    for (const Case &c : cases) {
        server_.route("/brenvik/update.txt", tqtest::HttpAnswer::text(c.file));
        Heksi window;
        window.showVersionNotice();
        EXPECT_EQ(!window.lblNewVersion->isHidden(), c.shown) << c.file.constData();
        EXPECT_EQ(window.lblNewVersion->text(), QString::fromLatin1(c.caption));
    }
    EXPECT_EQ(server_.requests().at(0).path, QByteArray("/brenvik/update.txt"));

    QList<QUrl> opened;
    const UrlOpener previous = setUrlOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    Heksi window;
    appSettings().hosts.downloadUrl = QStringLiteral("https://example.invalid/tarvex-setup.exe");
    window.lblNewVersion_DblClick();
    appSettings().hosts.downloadUrl = QStringLiteral("file:///etc/passwd");
    window.lblNewVersion_DblClick();
    setUrlOpener(previous);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.invalid/tarvex-setup.exe"))});
}

TEST_F(VersionNoticeTest, AnUnreachableHostShowsNothing) {
    HttpClient client;
    client.setTimeout(2000);
    appSettings().hosts.update = QStringLiteral("127.0.0.1:%1").arg(tqtest::freePort());
    EXPECT_EQ(Isupdate(client, appSettings().hosts), QString());
    appSettings().hosts.update.clear();  // no host: no request at all
    EXPECT_EQ(Isupdate(client, appSettings().hosts), QString());
    Heksi window;
    window.showVersionNotice();
    EXPECT_TRUE(window.lblNewVersion->isHidden());
    EXPECT_TRUE(server_.requests().isEmpty());
}

}  // namespace
