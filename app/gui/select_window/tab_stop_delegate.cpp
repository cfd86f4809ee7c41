/*
 * Paints list entries whose fields are split by TAB as aligned columns. The constructor keeps the
 * stops in dialog units. paint lets the style draw the item with its text removed, then draws the
 * text itself through a QTextOption. That option's tab array comes from stopsInPixels for the
 * item's font, so the columns follow the font size.
 */
#include "gui/select_window/tab_stop_delegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

namespace tarvex {

TabStopDelegate::TabStopDelegate(QList<int> stopsInDialogUnits, QObject *parent)
    : QStyledItemDelegate(parent), stops_(std::move(stopsInDialogUnits)) {}

QList<qreal> TabStopDelegate::stopsInPixels(const QFont &font) const {
    // One dialog unit is a quarter of the average character width: with an 8-pixel average width a
    // unit is 2 pixels, so a stop of 40 falls at 80 pixels.
    const qreal unit = QFontMetricsF(font).averageCharWidth() / 4.0;
    QList<qreal> pixels;
    for (const int stop : stops_)
        pixels.append(stop * unit);
    return pixels;
}

void TabStopDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    // The text is taken out so the style draws only the background, the selection and the focus;
    // the columns are drawn after it.
    item.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // The background, the selection and the focus frame as the style draws them.
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
    layout.setWrapMode(QTextOption::NoWrap);
    layout.setTabArray(stopsInPixels(item.font));
    // Disabled entries use the disabled colours and selected ones the highlighted-text colour, so
    // the text stays readable on the selection.
    const QPalette::ColorGroup group =
        item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const QPalette::ColorRole role =
        item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setClipRect(area);
    painter->setFont(item.font);
    painter->setPen(item.palette.color(group, role));
    painter->drawText(QRectF(area), text, layout);
    painter->restore();
}

}  // namespace tarvex
