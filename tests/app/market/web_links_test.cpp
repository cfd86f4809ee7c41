// The pop-up list's web addresses: every item on the main site and the India
// site, the India and London rules, percent-encoding of symbols, hosts from
// the settings file.
#include "files/app_settings.h"
#include "market/web_links.h"
#include "market_test_support.h"
#include "platform/http_client.h"

using namespace tarvex;

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }

// Two short test hosts: web for the main site and webIn for the India site.
ServiceHosts testHosts() {
    ServiceHosts hosts;
    hosts.web = q("web.test");
    hosts.webIn = q("in.test");
    return hosts;
}

// FullyEncoded keeps every percent-escape, so the expected strings spell out each escaped
// character.
QString address(WebLink item, const char *symbol, const ServiceHosts &hosts = testHosts()) {
    return webLinkUrl(item, q(symbol), hosts).toString(QUrl::FullyEncoded);
}

// The India rule as these cases show it: .BO and .NS go to the India site, both written .bo in
// page names, with the lowered symbol's first character as a folder. News goes to /local/, while
// Industry and Options stay on the main site.
TEST(WebLinks, EveryItemOfTheMainAndTheIndiaSite) {
    struct Case {
        WebLink item;
        const char *symbol;
        const char *expected;
    } cases[] = {
        {WebLink::News, "AAPL", "http://web.test/q/h?s=AAPL"},
        {WebLink::Profile, "AAPL", "http://web.test/q/pr?s=AAPL"},
        {WebLink::Fundamentals, "NOKIA.HE", "http://web.test/q/ks?s=NOKIA.HE"},
        {WebLink::Industry, "NOKIA.HE", "http://web.test/q/in?s=NOKIA.HE"},
        {WebLink::Options, "AAPL", "http://web.test/q/op?s=AAPL"},
        // London news: the whole address in lower case; the other pages keep the symbol.
        {WebLink::News, "HSBA.L", "http://web.test/q/h?s=hsba.l"},
        {WebLink::Profile, "HSBA.L", "http://web.test/q/pr?s=HSBA.L"},
        {WebLink::Options, "HSBA.L", "http://web.test/q/op?s=HSBA.L"},
        // Bombay, and the National Stock Exchange of India counted as Bombay.
        {WebLink::News, "RELIANCE.BO", "http://in.test/local/"},
        {WebLink::News, "INFY.NS", "http://in.test/local/"},
        {WebLink::Profile, "RELIANCE.BO", "http://in.test/p/r/reliance.bo.html"},
        {WebLink::Profile, "INFY.NS", "http://in.test/p/i/infy.bo.html"},
        {WebLink::Fundamentals, "TCS.NS", "http://in.test/z/a/t/tcs.bo.html"},
        {WebLink::Fundamentals, "RELIANCE.BO", "http://in.test/z/a/r/reliance.bo.html"},
        {WebLink::Industry, "TCS.NS", "http://web.test/q/in?s=TCS.NS"},
        {WebLink::Options, "RELIANCE.BO", "http://web.test/q/op?s=RELIANCE.BO"},
        // Only the text between the first and the second point is the market.
        {WebLink::Profile, "X.BO.Y", "http://in.test/p/x/x.bo.html"},
        {WebLink::Profile, "X.Y.BO", "http://web.test/q/pr?s=X.Y.BO"},
        // Characters that cannot stand in an address, and ones that would
        // start another query key, are percent-encoded.
        {WebLink::News, "^GSPC", "http://web.test/q/h?s=%5EGSPC"},
        {WebLink::Profile, "A&B=C D", "http://web.test/q/pr?s=A%26B%3DC%20D"},
        {WebLink::Options, "X#Y?", "http://web.test/q/op?s=X%23Y%3F"},
        {WebLink::Profile, "M&M.BO", "http://in.test/p/m/m%26m.bo.html"},
        {WebLink::Profile, "/ETC.NS", "http://in.test/p/%2F/%2Fetc.bo.html"},
    };
    // On failure, the symbol and the item's number name the case.
    for (const Case &c : cases)
        EXPECT_EQ(address(c.item, c.symbol), q(c.expected)) << c.symbol << " item " << int(c.item);
}

// A host with a scheme and a port is used as written, and a bare host with a port gets http.
TEST(WebLinks, HostsWithSchemeAndPortAndWhatGivesNoAddress) {
    ServiceHosts hosts;
    hosts.web = q("https://web.test:8443/");
    hosts.webIn = q("127.0.0.1:8080");
    EXPECT_EQ(address(WebLink::Industry, "AAPL", hosts), q("https://web.test:8443/q/in?s=AAPL"));
    EXPECT_EQ(address(WebLink::Profile, "SBIN.NS", hosts), q("http://127.0.0.1:8080/p/s/sbin.bo.html"));

    EXPECT_EQ(webLinkItems(), QStringList({q("News"), q("Profile"), q("Fundamentals"), q("Industry"),
                                           q("Options")}));
    // An int picks the item by its place in webLinkItems, so 0 is News, while 5 and -1 fall
    // outside the five items and give no address.
    EXPECT_EQ(webLinkUrl(0, q("AAPL"), hosts), webLinkUrl(WebLink::News, q("AAPL"), hosts));
    // An empty symbol gives no address.
    EXPECT_FALSE(webLinkUrl(WebLink::News, QString(), hosts).isValid());
    EXPECT_FALSE(webLinkUrl(5, q("AAPL"), hosts).isValid());
    EXPECT_FALSE(webLinkUrl(-1, q("AAPL"), hosts).isValid());
}

using WebHostSettings = tqtest::MarketTest;

TEST_F(WebHostSettings, ReadFromTheHostsSectionWithDefaultsForMissingKeys) {
    // web_in has only spaces after its equals sign, which reads as missing and falls back to the
    // default.
    write("brenvik.ini", "[hosts]\nweb=web.example\nweb_in = \nimage_uk=https://uk.example:444\n"
                         "image_it=it.example\n");
    // Settings start fresh, so only the file and the defaults decide the hosts read.
    appSettings() = AppSettings{};
    appSettings().path = inHome(q("brenvik.ini"));
    HttpClient quoteClient, downloadClient;
    ReadAppSettings(quoteClient, downloadClient);
    const ServiceHosts &hosts = appSettings().hosts;
    const ServiceHosts defaults;
    EXPECT_EQ(hosts.web, q("web.example"));
    EXPECT_EQ(hosts.webIn, defaults.webIn);
    EXPECT_EQ(hosts.image, defaults.image);
    EXPECT_EQ(hosts.imageUk, q("https://uk.example:444"));
    EXPECT_EQ(hosts.imageFr, defaults.imageFr);
    EXPECT_EQ(hosts.imageEs, defaults.imageEs);
    EXPECT_EQ(hosts.imageIt, q("it.example"));
    // The defaults are not empty, so the equalities above prove a fallback and not a blank read.
    EXPECT_FALSE(defaults.web.isEmpty() || defaults.webIn.isEmpty() || defaults.image.isEmpty());
}

}  // namespace
