#include "platform/message.h"

#include <QApplication>
#include <QMessageBox>

namespace tarvex {

namespace {

MessageAnswer showInBox(const Message &message) {
    QWidget *parent = QApplication::activeWindow();
    switch (message.kind) {
    case MessageKind::Question:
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

MessageAnswer showMessage(const QString &text, const QString &title, MessageKind kind) {
    const Message message{title, text, kind};
    if (currentHandler())
        return currentHandler()(message);
    return showInBox(message);
}

MessageHandler setMessageHandler(MessageHandler handler) {
    MessageHandler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

void reportRoutineError(const QString &routine, int number, const QString &description) {
    showMessage(QStringLiteral("Error: %1. %2").arg(number).arg(description), routine,
                MessageKind::Critical);
}

}  // namespace tarvex
