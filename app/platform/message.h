// Every message the program shows goes through showMessage. The default handler
// opens a QMessageBox; tests install their own handler and read what was shown,
// so no code path can block a test on a dialog.
#pragma once

#include <QString>
#include <functional>

namespace tarvex {

enum class MessageKind { Information, Warning, Critical, Question };

// The answer to a message: Ok for plain messages, Yes or No for questions.
enum class MessageAnswer { Ok, Yes, No };

struct Message {
    QString title;
    QString text;
    MessageKind kind = MessageKind::Information;
    QString detail;  // technical detail shown under the text; may be empty
};

using MessageHandler = std::function<MessageAnswer(const Message &)>;

// `detail`, when given, is shown in smaller words under the text, in the same
// box.
MessageAnswer showMessage(const QString &text, const QString &title,
                          MessageKind kind = MessageKind::Information,
                          const QString &detail = QString());

// Replaces the handler and returns the previous one (an empty handler restores
// the QMessageBox).
MessageHandler setMessageHandler(MessageHandler handler);

// The form in which the utility and settings routines report a failure: a box
// titled with the routine's name saying "Error: <number>. <description>".
void reportRoutineError(const QString &routine, int number, const QString &description);

}  // namespace tarvex
