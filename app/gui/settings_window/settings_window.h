// The settings window: proxy use, proxy server and port on the "Internet
// settings" page, the history-saving wish on the "Historical data" page. Ok
// writes the settings file and hands a complete proxy to both HTTP clients at
// once; the settings in memory keep their start-up values.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace tarvex {

class HttpClient;

class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    SettingsWindow(HttpClient &quoteClient, HttpClient &downloadClient, QWidget *parent = nullptr);

    // The controls, for the tests and for the window's own handlers.
    QTabWidget *TabStrip1 = nullptr;
    QCheckBox *chkUseProxy = nullptr;
    QLineEdit *txtProxyServer = nullptr;
    QLineEdit *txtPort = nullptr;
    QComboBox *cboProtocol = nullptr;  // how history and quotes are fetched
    QCheckBox *chkSaveHistory = nullptr;
    QLineEdit *txtFolder = nullptr;
    QLineEdit *txtTime = nullptr;

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

private:
    QWidget *internetPage();
    QWidget *historyPage();

    HttpClient &quoteClient_;
    HttpClient &downloadClient_;
};

}  // namespace tarvex
