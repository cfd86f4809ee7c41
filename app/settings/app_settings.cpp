/*
 * Keeps one AppSettings for the whole run, fills it from the settings file and passes a valid
 * proxy to both HTTP clients.
 */
#include "settings/app_settings.h"

#include "settings/http_client.h"
#include "settings/ini_settings.h"

namespace tarvex {

AppSettings &appSettings() {
    // Created on the first call and shared by every caller after that.
    static AppSettings settings;
    return settings;
}

bool applyProxy(HttpClient &client, const QString &server, const QString &portText) {
    bool ok = false;
    // Blanks around the port are ignored: " 8080 " gives 8080, while "0", "70000" or "80a" return
    // false before the client is touched.
    const int port = portText.trimmed().toInt(&ok);
    if (!ok || port <= 0 || port > 65535)
        return false;
    client.setProxyPort(port);
    client.setProxyServer(server);
    return true;
}

void ReadAppSettings(HttpClient &quoteClient, HttpClient &downloadClient) {
    AppSettings &settings = appSettings();
    const QString proxy = QStringLiteral("proxy");
    // Any stored value other than 1 leaves the proxy off.
    settings.proxyOn = INIGetSettingInteger(proxy, QStringLiteral("useproxy"), settings.path) == 1;
    settings.proxyServer = INIGetSettingString(proxy, QStringLiteral("server"), settings.path);
    settings.proxyPort = INIGetSettingString(proxy, QStringLiteral("port"), settings.path);
    settings.defaultSymbolFile =
        INIGetSettingString(QStringLiteral("default"), QStringLiteral("symbolfile"), settings.path);
    if (settings.proxyOn == 1) {
        applyProxy(quoteClient, settings.proxyServer, settings.proxyPort);
        applyProxy(downloadClient, settings.proxyServer, settings.proxyPort);
    }
}

}  // namespace tarvex
