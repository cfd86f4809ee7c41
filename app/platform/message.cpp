/*
 * Shows a titled message through an installed handler or a QMessageBox parented to the active
 * window, and returns the answer as Yes, No or Ok.
 */
#include "platform/message.h"

#include <QApplication>
#include <QMessageBox>

namespace tarvex {

namespace {

QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Question: return QMessageBox::Question;
    case MessageKind::Critical: return QMessageBox::Critical;
    case MessageKind::Warning: return QMessageBox::Warning;
    // Information breaks out to the default return below.
    case MessageKind::Information: break;
    }
    return QMessageBox::Information;
}

MessageAnswer showInBox(const Message &message) {
    QWidget *parent = QApplication::activeWindow();
    // A non-question message with detail uses a full box so the detail appears as informative
    // text. A question ignores detail and always goes to the Yes/No helper.
    if (!message.detail.isEmpty() && message.kind != MessageKind::Question) {
        QMessageBox box(iconOf(message.kind), message.title, message.text, QMessageBox::Ok, parent);
        box.setInformativeText(message.detail);
        box.exec();
        return MessageAnswer::Ok;
    }
    switch (message.kind) {
    case MessageKind::Question:
        // Any answer other than Yes counts as No.
        return QMessageBox::question(parent, message.title, message.text) == QMessageBox::Yes
                   ? MessageAnswer::Yes
                   : MessageAnswer::No;
    case MessageKind::Critical:
        QMessageBox::critical(parent, message.title, message.text);
        break;
    case MessageKind::Warning:
        QMessageBox::warning(parent, message.title, message.text);
        break;
    case MessageKind::Information:
        QMessageBox::information(parent, message.title, message.text);
        break;
    }
    return MessageAnswer::Ok;
}

MessageHandler &currentHandler() {
    static MessageHandler handler;
    return handler;
}

}  // namespace

MessageAnswer showMessage(const QString &text, const QString &title, MessageKind kind,
                          const QString &detail) {
    const Message message{title, text, kind, detail};
    // An installed handler gets every message and supplies the answer, so no box is shown.
    if (currentHandler())
        return currentHandler()(message);
    return showInBox(message);
}

MessageHandler setMessageHandler(MessageHandler handler) {
    MessageHandler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

// The routine's name becomes the title. Number 5 with "Disk full" gives "Error: 5. Disk full". The
// answer is discarded.
void reportRoutineError(const QString &routine, int number, const QString &description) {
    showMessage(QStringLiteral("Error: %1. %2").arg(number).arg(description), routine,
                MessageKind::Critical);
}

}  // namespace tarvex
