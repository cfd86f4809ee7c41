// Creates the control by its identifier, adds sorted rows and prints them.
#include <pictolist/control_factory.h>
#include <pictolist/custom_list_box.h>

#include <QApplication>
#include <cstdio>
#include <memory>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> widget(pictolist::createControl(QStringLiteral("PictolistLib.CustomListBox")));
    // The cast gives null if the factory made no CustomListBox, and the program then exits with 1.
    auto *list = qobject_cast<pictolist::CustomListBox *>(widget.get());
    if (!list)
        return 1;
    list->setSorted(true);
    list->AddItem(QStringLiteral("beta"));
    list->AddItem(QStringLiteral("Alpha"));
    for (short i = 0; i < list->LCount(); ++i)
        std::printf("%s\n", list->List(i).value_or(QString()).toUtf8().constData());
    return 0;
}
