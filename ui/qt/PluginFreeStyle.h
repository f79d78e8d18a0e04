#pragma once

#include <QPixmap>
#include <QProxyStyle>

namespace tikomer {

// Fusion, drawing the frame of a group box from Qt's own image as Fusion does, but read by Qt's
// own PNG reader told the format: Fusion reads it without one, which loads every image-format
// plugin to ask each whether it can read the image, at every paint while the pixmap cache is off.
class TPluginFreeStyle final : public QProxyStyle {
public:
    TPluginFreeStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

private:
    QPixmap GroupBoxFrame;
};

} // namespace tikomer
