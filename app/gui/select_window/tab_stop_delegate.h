// Draws list entries whose fields are separated by TAB in columns, at tab
// stops given in dialog units (a quarter of the font's average character
// width each).
#pragma once

#include <QList>
#include <QStyledItemDelegate>

namespace tarvex {

class TabStopDelegate : public QStyledItemDelegate {
public:
    TabStopDelegate(QList<int> stopsInDialogUnits, QObject *parent);

    // The stops in pixels for the font.
    QList<qreal> stopsInPixels(const QFont &font) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    QList<int> stops_;
};

}  // namespace tarvex
