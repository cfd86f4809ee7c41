// The program's tests run inside one QApplication on the offscreen platform;
// any message box a test did not expect is turned into a failure instead of a
// dialog waiting for a click.
#include "platform/message.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tarvex::setMessageHandler([](const tarvex::Message &message) {
        ADD_FAILURE() << "unexpected message \"" << message.title.toStdString() << "\": "
                      << message.text.toStdString();
        return tarvex::MessageAnswer::Ok;
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
