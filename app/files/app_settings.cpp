/*
 * Keeps the program's settings in one function-local instance and fills it from the file named by
 * its path, which has to be set before ReadAppSettings runs. The service hosts are read through a
 * table of member pointers, so each key falls back to its built-in default. The proxy, when on, is
 * handed to both HTTP clients. The main window's geometry, column widths and help flag are read
 * from one [window] section and written back in a single INIWriteSettings call.
 */
#include "files/app_settings.h"

#include "files/ini_settings.h"
#include "platform/http_client.h"

namespace tarvex {

AppSettings &appSettings() {
    // Created on the first call and kept for the run; every caller shares this one instance.
    static AppSettings settings;
    return settings;
}

QuoteProtocol protocolFromText(const QString &text) {
    // Compared after trimming and without regard to case, so " Classic " selects Classic; an empty
    // or missing value selects Chart.
    return text.trimmed().compare(QLatin1String("classic"), Qt::CaseInsensitive) == 0
               ? QuoteProtocol::Classic
               : QuoteProtocol::Chart;
}

QString protocolText(QuoteProtocol protocol) {
    return protocol == QuoteProtocol::Classic ? QStringLiteral("classic") : QStringLiteral("chart");
}

namespace {
// The [hosts] and [service] keys; a missing or empty key keeps its default
// (except "update" and "download_url", whose default is empty anyway).
void readServiceSettings(AppSettings &settings) {
    const QString section = QStringLiteral("hosts");
    const ServiceHosts defaults;
    struct Key {
        const char *name;
        QString ServiceHosts::*field;
    };
    const Key keys[] = {{"chart", &ServiceHosts::chart},       {"table_fr", &ServiceHosts::tableFr},
                        {"table_uk", &ServiceHosts::tableUk},  {"quote", &ServiceHosts::quote},
                        {"quote_fr", &ServiceHosts::quoteFr},  {"quote_de", &ServiceHosts::quoteDe},
                        {"update", &ServiceHosts::update},     {"download_url", &ServiceHosts::downloadUrl},
                        {"api", &ServiceHosts::api},
                        {"web", &ServiceHosts::web},           {"web_in", &ServiceHosts::webIn},
                        {"image", &ServiceHosts::image},       {"image_uk", &ServiceHosts::imageUk},
                        {"image_fr", &ServiceHosts::imageFr},  {"image_es", &ServiceHosts::imageEs},
                        {"image_it", &ServiceHosts::imageIt}};
    for (const Key &key : keys) {
        const QString value =
            INIGetSettingString(section, QLatin1String(key.name), settings.path).trimmed();
        // A value that is missing or only blanks takes the field from the default-constructed
        // ServiceHosts; for update and download_url that default is itself empty.
        settings.hosts.*key.field = value.isEmpty() ? defaults.*key.field : value;
    }
    settings.protocol = protocolFromText(
        INIGetSettingString(QStringLiteral("service"), QStringLiteral("protocol"), settings.path));
}
}  // namespace

namespace {
const char *const kWindowSection = "window";
constexpr int kMaxColumns = 32;
constexpr int kMaxColumnTwips = 30000;
}  // namespace

WindowMemory readWindowMemory(const QString &path) {
    const QString section = QLatin1String(kWindowSection);
    WindowMemory memory;
    memory.geometry = QByteArray::fromBase64(
        INIGetSettingString(section, QStringLiteral("geometry"), path).toLatin1());
    const QStringList widths =
        INIGetSettingString(section, QStringLiteral("columns"), path).split(QLatin1Char(','));
    // A missing key reads as an empty text, which splits into one empty item that fails toInt, so
    // the list ends up empty; only the first 32 items are looked at.
    for (const QString &width : widths.mid(0, kMaxColumns)) {
        bool ok = false;
        const int twips = width.trimmed().toInt(&ok);
        if (!ok || twips < 0 || twips > kMaxColumnTwips) {
            memory.columnWidths.clear();  // a damaged list is no list
            break;
        }
        memory.columnWidths.append(twips);
    }
    memory.shortCutsShown = INIGetSettingInteger(section, QStringLiteral("shortcuts"), path) == 1;
    return memory;
}

void writeWindowMemory(const WindowMemory &memory, const QString &path) {
    const QString section = QLatin1String(kWindowSection);
    QStringList widths;
    for (const int twips : memory.columnWidths)
        widths.append(QString::number(twips));
    // One call, so the file is read and written once, and a failing key leaves all three stored
    // values as they were.
    INIWriteSettings({{section, QStringLiteral("geometry"), QString::fromLatin1(memory.geometry.toBase64())},
                      {section, QStringLiteral("columns"), widths.join(QLatin1Char(','))},
                      {section, QStringLiteral("shortcuts"), memory.shortCutsShown ? QStringLiteral("1")
                                                                                    : QStringLiteral("0")}},
                     path);
}

bool applyProxy(HttpClient &client, const QString &server, const QString &portText) {
    bool ok = false;
    const int port = portText.trimmed().toInt(&ok);
    // "8080 " passes after trimming; "0", "abc" or "70000" leave the client untouched.
    if (!ok || port <= 0 || port > 65535)
        return false;
    client.setProxyPort(port);
    client.setProxyServer(server);
    return true;
}

void ReadAppSettings(HttpClient &quoteClient, HttpClient &downloadClient) {
    AppSettings &settings = appSettings();
    const QString proxy = QStringLiteral("proxy");
    settings.proxyOn = INIGetSettingInteger(proxy, QStringLiteral("useproxy"), settings.path) == 1;
    settings.proxyServer = INIGetSettingString(proxy, QStringLiteral("server"), settings.path);
    settings.proxyPort = INIGetSettingString(proxy, QStringLiteral("port"), settings.path);
    settings.defaultSymbolFile =
        INIGetSettingString(QStringLiteral("default"), QStringLiteral("symbolfile"), settings.path);
    readServiceSettings(settings);
    // The quote client gets the proxy before the download client; with the proxy off, neither
    // client's proxy is touched here.
    if (settings.proxyOn == 1) {
        applyProxy(quoteClient, settings.proxyServer, settings.proxyPort);
        applyProxy(downloadClient, settings.proxyServer, settings.proxyPort);
    }
}

}  // namespace tarvex
