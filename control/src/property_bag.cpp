/*
 * Holds named QVariant values in one map. Reading a name that was never written gives the caller's
 * fallback. The stream operators write or read the whole map at once.
 */
#include "pictolist/property_bag.h"

#include <QDataStream>

namespace pictolist {

QVariant PropertyBag::ReadProperty(const QString &name, const QVariant &fallback) const {
    return values_.value(name, fallback);
}

void PropertyBag::WriteProperty(const QString &name, const QVariant &value) { values_.insert(name, value); }

QDataStream &operator<<(QDataStream &out, const PropertyBag &bag) { return out << bag.values_; }

QDataStream &operator>>(QDataStream &in, PropertyBag &bag) { return in >> bag.values_; }

}  // namespace pictolist
