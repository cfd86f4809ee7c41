/*
 * Builds the settings dialog from two tab pages and, on Ok, stores what they show. The constructor
 * builds the pages, which create the controls the public pointers refer to. It then fills only the
 * proxy and protocol controls from the settings read at start-up; the history controls start from
 * the program folder and a fixed time. cmdOk_Click writes all seven keys to the settings file,
 * hands a complete proxy to both HTTP clients and updates the protocol held in memory, then closes
 * the dialog as accepted.
 */
#include "gui/settings_window/settings_window.h"

#include "core/program_folder.h"
#include "files/app_settings.h"
#include "files/ini_settings.h"
#include "platform/http_client.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tarvex {

namespace {
// Turns a check box into the settings file's flag text: "1" when ticked, "0" otherwise.
QString tick(const QCheckBox *box) {
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}
}  // namespace

SettingsWindow::SettingsWindow(HttpClient &quoteClient, HttpClient &downloadClient, QWidget *parent)
    : QDialog(parent), quoteClient_(quoteClient), downloadClient_(downloadClient) {
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Settings"));

    // The pages must be built before the lines below fill their controls, since internetPage and
    // historyPage create those controls.
    TabStrip1 = new QTabWidget(this);
    const int internet = TabStrip1->addTab(internetPage(), QStringLiteral("Internet settings"));
    TabStrip1->setTabToolTip(internet, QStringLiteral("Setting network and proxy"));
    const int history = TabStrip1->addTab(historyPage(), QStringLiteral("Historical data"));
    TabStrip1->setTabToolTip(history, QStringLiteral("Saving historical data"));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("cmdOk"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, &SettingsWindow::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &SettingsWindow::cmdCancel_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1);
    layout->addWidget(buttons);

    // The proxy controls show the settings read at start-up.
    const AppSettings &settings = appSettings();
    // Any stored value other than 1 leaves the box unticked.
    chkUseProxy->setChecked(settings.proxyOn == 1);
    txtProxyServer->setText(settings.proxyServer);
    txtPort->setText(settings.proxyPort);
    // The entry is found by its data text, the same text cmdOk_Click writes, not by its caption.
    cboProtocol->setCurrentIndex(cboProtocol->findData(protocolText(settings.protocol)));
}

QWidget *SettingsWindow::internetPage() {
    auto *page = new QWidget;
    chkUseProxy = new QCheckBox(QStringLiteral("Use proxy server"), page);
    txtProxyServer = new QLineEdit(page);
    txtProxyServer->setToolTip(QStringLiteral("Your proxy name or ip address"));
    txtPort = new QLineEdit(page);
    txtPort->setToolTip(QStringLiteral("Port number"));
    auto *form = new QFormLayout(page);
    form->addRow(chkUseProxy);
    form->addRow(QStringLiteral("Proxy server"), txtProxyServer);
    form->addRow(QStringLiteral("Port"), txtPort);
    cboProtocol = new QComboBox(page);
    // The second argument of each entry is the text saved under service/protocol and turned back
    // into a protocol with protocolFromText.
    cboProtocol->addItem(QStringLiteral("Chart API (current service)"), QStringLiteral("chart"));
    cboProtocol->addItem(QStringLiteral("Classic table and quote files"), QStringLiteral("classic"));
    cboProtocol->setToolTip(QStringLiteral("How price history and quotes are fetched"));
    form->addRow(QStringLiteral("Quote service"), cboProtocol);
    return page;
}

QWidget *SettingsWindow::historyPage() {
    auto *page = new QWidget;
    chkSaveHistory = new QCheckBox(QStringLiteral("Saving price after market close"), page);
    // The folder box starts at the program folder in native separators; nothing here reads a saved
    // folder or time.
    txtFolder = new QLineEdit(QDir::toNativeSeparators(programFolder()), page);
    txtFolder->setToolTip(QStringLiteral("Talletetaan hakemistoon"));
    txtTime = new QLineEdit(QStringLiteral("18:30"), page);
    txtTime->setToolTip(QStringLiteral("Anna kello esim 18:30"));
    auto *form = new QFormLayout(page);
    form->addRow(chkSaveHistory);
    form->addRow(QStringLiteral("Folder"), txtFolder);
    form->addRow(QStringLiteral("Time"), txtTime);
    return page;
}

void SettingsWindow::cmdOk_Click() {
    // The path comes from the settings read at start-up, so Ok writes back to the file they came
    // from.
    const QString path = appSettings().path;
    const QString proxy = QStringLiteral("proxy");
    const QString history = QStringLiteral("historysave");
    const QString protocol = cboProtocol->currentData().toString();
    // One write for all keys: a folder that cannot be written is said once.
    INIWriteSettings({{proxy, QStringLiteral("useproxy"), tick(chkUseProxy)},
                      {proxy, QStringLiteral("server"), txtProxyServer->text()},
                      {proxy, QStringLiteral("port"), txtPort->text()},
                      {QStringLiteral("service"), QStringLiteral("protocol"), protocol},
                      {history, QStringLiteral("save"), tick(chkSaveHistory)},
                      {history, QStringLiteral("directory"), txtFolder->text()},
                      {history, QStringLiteral("time"), txtTime->text()}},
                     path);

    // Both clients get the proxy at once, and only a complete one.
    const QString server = txtProxyServer->text().trimmed();
    const QString port = txtPort->text().trimmed();
    // The file gets the boxes' text as typed, while the clients get it trimmed. Example: ticked,
    // with a server but an empty port, leaves both clients as they were, and the file still gets
    // the empty port. An unticked box hands nothing to the clients here.
    if (chkUseProxy->isChecked() && !server.isEmpty() && !port.isEmpty()) {
        applyProxy(quoteClient_, server, port);
        applyProxy(downloadClient_, server, port);
    }
    // The protocol counts at once: the next download or refresh uses it.
    appSettings().protocol = protocolFromText(protocol);
    // accept comes last, after the file, the clients and the protocol are updated.
    accept();
}

void SettingsWindow::cmdCancel_Click() {
    reject();
}

}  // namespace tarvex
