// The program's own settings: proxy use, proxy server and port, and the default
// symbol file. They are read from the settings file once at start-up and stay
// as read for the whole run; the settings window writes the file, and its
// changes count from the next start.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace tarvex {

class HttpClient;

// The quote service's hosts, section [hosts] of the settings file. A value is
// a bare host[:port] (asked over http) or a base address with its scheme.
struct ServiceHosts {
    QString chart = QStringLiteral("ichart.finance.yahoo.com");       // history, most markets
    QString tableFr = QStringLiteral("fr.table.finance.yahoo.com");   // history, Paris
    QString tableUk = QStringLiteral("uk.table.finance.yahoo.com");   // history, London, Amsterdam
    QString quote = QStringLiteral("download.finance.yahoo.com");     // quotes, most markets
    QString quoteFr = QStringLiteral("fr.finance.yahoo.com");         // quotes, Paris
    QString quoteDe = QStringLiteral("de.finance.yahoo.com");         // quotes, Germany
    QString update;                                                   // version notice; empty: no check
    QString downloadUrl;                                              // the new version's installer
    QString api = QStringLiteral("https://query1.finance.yahoo.com"); // the chart API
    QString web = QStringLiteral("finance.yahoo.com");                // web pages of a share
    QString webIn = QStringLiteral("in.biz.yahoo.com");               // web pages, India
    QString image = QStringLiteral("ichart.finance.yahoo.com");       // intraday chart images
    QString imageUk = QStringLiteral("uk.ichart.yahoo.com");
    QString imageFr = QStringLiteral("fr.ichart.yahoo.com");
    QString imageEs = QStringLiteral("es.ichart.yahoo.com");
    QString imageIt = QStringLiteral("it.ichart.yahoo.com");
};

// How history and quotes are fetched, section [service] key "protocol":
// "classic" (the table.csv and quotes.csv requests) or "chart" (the chart API).
enum class QuoteProtocol { Classic, Chart };
QuoteProtocol protocolFromText(const QString &text);  // anything but "classic" is Chart
QString protocolText(QuoteProtocol protocol);

struct AppSettings {
    QString path;               // the settings file
    int16_t proxyOn = 0;        // on only when stored as exactly 1
    QString proxyServer;
    QString proxyPort;          // as typed
    QString defaultSymbolFile;
    ServiceHosts hosts;
    QuoteProtocol protocol = QuoteProtocol::Chart;
};

// The settings in memory.
AppSettings &appSettings();

// Reads the settings file named by appSettings().path into memory and, when
// the proxy is on, gives it to the quote client and then the download client.
void ReadAppSettings(HttpClient &quoteClient, HttpClient &downloadClient);

// The main window as the user left it, section [window] of the settings file:
// its geometry (the toolkit's saved form, in base64), the quote grid's column
// widths in twips, and whether the "Short Cuts" help was shown once.
struct WindowMemory {
    QByteArray geometry;
    QList<int> columnWidths;  // empty when none were kept
    bool shortCutsShown = false;
};
WindowMemory readWindowMemory(const QString &path);
void writeWindowMemory(const WindowMemory &memory, const QString &path);

// Gives the client the proxy port and server. A port text that is not a port
// number leaves the client's proxy as it was; false then.
bool applyProxy(HttpClient &client, const QString &server, const QString &portText);

}  // namespace tarvex
