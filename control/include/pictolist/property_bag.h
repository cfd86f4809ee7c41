// The property bag a host keeps a control's design settings in: named values
// the control writes when its host saves it and reads back when the host loads
// it. A bag streams to bytes (QDataStream) so that a host can store it in a
// file of its own.
#pragma once

#include "pictolist/export.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

class QDataStream;

namespace pictolist {

class PICTOLIST_API PropertyBag {
public:
    // The stored value, or `fallback` when the bag holds none under the name.
    QVariant ReadProperty(const QString &name, const QVariant &fallback = QVariant()) const;
    void WriteProperty(const QString &name, const QVariant &value);
    bool contains(const QString &name) const { return values_.contains(name); }
    QStringList names() const { return values_.keys(); }

    friend PICTOLIST_API QDataStream &operator<<(QDataStream &out, const PropertyBag &bag);
    friend PICTOLIST_API QDataStream &operator>>(QDataStream &in, PropertyBag &bag);

private:
    QVariantMap values_;
};

}  // namespace pictolist
