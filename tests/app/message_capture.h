// Replaces the program's message handler for the life of a test and keeps
// every message shown, so nothing waits on a dialog.
#pragma once

#include "platform/message.h"

#include <QList>

namespace tqtest {

class MessageCapture {
public:
    explicit MessageCapture(tarvex::MessageAnswer answer = tarvex::MessageAnswer::Ok) {
        previous_ = tarvex::setMessageHandler([this, answer](const tarvex::Message &message) {
            shown.append(message);
            return answer;
        });
    }
    ~MessageCapture() { tarvex::setMessageHandler(std::move(previous_)); }
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    QList<tarvex::Message> shown;

private:
    tarvex::MessageHandler previous_;
};

}  // namespace tqtest
