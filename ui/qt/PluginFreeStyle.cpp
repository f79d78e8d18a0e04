/*
 * Wraps a Fusion style made by name and overrides only the group-box frame, painted from a pixmap
 * loaded once at construction; every other primitive, and the frame too when that pixmap is null,
 * goes to Fusion.
 */
#include "PluginFreeStyle.h"

#include <QGroupBox>
#include <QImageReader>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <qdrawutil.h>

namespace tikomer {

namespace {

// Fusion's own margins around the frame's image and above the frame.
constexpr QMargins FrameImageMargins{6, 6, 6, 6};
constexpr int GroupBoxTopMargin = 3;

QPixmap ReadPng(const QString& path) {
    QImageReader reader(path, "png");
    // Without format detection the reader uses only the PNG handler named above.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

TPluginFreeStyle::TPluginFreeStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))),
      GroupBoxFrame(ReadPng(QStringLiteral(":/qt-project.org/styles/commonstyle/images/"
                                           "fusion_groupbox.png"))) {}

void TPluginFreeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
    if (element != PE_FrameGroupBox || GroupBoxFrame.isNull()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const auto* groupBox = qobject_cast<const QGroupBox*>(widget);
    // An untitled, uncheckable box moves the frame's top down only 3 pixels; otherwise, with font
    // height 17 and indicator height 14, it moves 17 + 3 = 20. A widget that is no QGroupBox takes
    // the second branch.
    const int topMargin =
        groupBox != nullptr && !groupBox->isCheckable() && groupBox->title().isEmpty()
            ? GroupBoxTopMargin
            : std::max(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height()) +
                  GroupBoxTopMargin;
    qDrawBorderPixmap(painter, option->rect.adjusted(0, topMargin, 0, 0), FrameImageMargins,
                      GroupBoxFrame);
}

} // namespace tikomer
