/*
 * Maps an identifier, matched without regard to case, to a new CustomListBox with initial
 * properties; any other yields nullptr.
 */
#include "pictolist/control_factory.h"

#include "pictolist/custom_list_box.h"

namespace pictolist {

QWidget *createControl(const QString &identifier, QWidget *parent) {
    if (identifier.compare(QLatin1String(kCustomListBoxId), Qt::CaseInsensitive) != 0)
        return nullptr;
    auto *control = new CustomListBox(parent);
    control->InitProperties();
    return control;
}

}  // namespace pictolist
