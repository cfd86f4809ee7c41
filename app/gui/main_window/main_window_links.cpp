// The main window's way out to the share selection window and to the web: the
// image button that opens the selection window, the web page of a pop-up list
// item and the "IntraDay Charts" label that writes and opens the intraday page.
#include "gui/main_window/main_window.h"

#include "core/cell_table.h"
#include "core/share_lists.h"
#include "files/app_settings.h"
#include "gui/select_window/select_window.h"
#include "market/intraday_page.h"
#include "market/web_links.h"
#include "platform/desktop.h"
#include "platform/message.h"
#include "platform/twips.h"

#include <QLabel>
#include <QUrl>

namespace tarvex {

void Heksi::buildLinkControls(QWidget *face) {
    connect(this, &Heksi::webPageRequested, this, &Heksi::List1_Click);

    // A link-like label: it shows the hand cursor and acts on a click.
    lblIntraday = new QLabel(QStringLiteral("<a href=\"intraday\">IntraDay Charts</a>"), face);
    lblIntraday->setObjectName(QStringLiteral("lblIntraday"));
    lblIntraday->setTextFormat(Qt::RichText);
    lblIntraday->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    lblIntraday->setCursor(Qt::PointingHandCursor);
    lblIntraday->setToolTip(QStringLiteral("Intraday charts of the grid's shares in the web browser"));
    lblIntraday->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(lblIntraday, &QLabel::linkActivated, this, &Heksi::lblIntraday_Click);
}

// Under the grid, level with the last-refresh label, left of the
// "SIMULAATTORI" label at the grid's right edge.
void Heksi::layOutLinkControls(int widthTwips, int heightTwips) {
    const int width = lblIntraday->sizeHint().width();
    const int right = twipsToPixels(widthTwips - 500 - 1800);
    lblIntraday->setGeometry(right - width, twipsToPixels(heightTwips - 700), width, twipsToPixels(270));
}

frmSelect *Heksi::selectWindow() const { return selectWindow_.data(); }

void Heksi::cmdSelect_Click() {
    // A fresh window each time: the selection starts empty.
    if (selectWindow_)
        selectWindow_->close();
    selectWindow_ = new frmSelect(*quotes_, this);
    selectWindow_->setAttribute(Qt::WA_DeleteOnClose);
    connect(selectWindow_, &frmSelect::quotesFilled, this, &Heksi::applyQuoteWidths);
    connect(this, &Heksi::closing, selectWindow_, &QWidget::close);
    selectWindow_->show();
    selectWindow_->raise();
}

void Heksi::List1_Click(int item) {
    const QString title = QStringLiteral("Tarvex Globe");
    if (CurrentSymbol.isEmpty()) {
        showMessage(QStringLiteral("Click a share in the grid first: the page is about that share."),
                    title);
        return;
    }
    const QUrl address = webLinkUrl(item, CurrentSymbol, appSettings().hosts);
    if (!address.isValid()) {
        showMessage(QStringLiteral("No web address can be made for %1; check the web hosts in the "
                                   "settings file.")
                        .arg(CurrentSymbol),
                    title, MessageKind::Warning);
        return;
    }
    if (!openInDesktop(address))
        showMessage(QStringLiteral("No web browser could be started for %1")
                        .arg(address.toString(QUrl::FullyEncoded)),
                    title, MessageKind::Warning);
}

void Heksi::lblIntraday_Click() {
    const QString title = QStringLiteral("IntraDay Charts");
    QString error;
    const QString page = writeIntradayPage(intradayShares(quotes_->rows()), appSettings().hosts, error);
    if (page.isEmpty()) {
        showMessage(QStringLiteral("The intraday page could not be written: ") + error, title,
                    MessageKind::Warning);
        return;
    }
    if (!openInDesktop(QUrl::fromLocalFile(page)))
        showMessage(QStringLiteral("No web browser could be started for the page %1").arg(page),
                    title, MessageKind::Warning);
}

}  // namespace tarvex
