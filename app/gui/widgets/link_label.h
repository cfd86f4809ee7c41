// A label that acts on a click, with the hand pointer over it: the main
// window's text links that open other windows.
#pragma once

#include <QLabel>

namespace tarvex {

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString &text, QWidget *parent = nullptr);

signals:
    // A left-button press and release over the label.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool pressed_ = false;
};

}  // namespace tarvex
