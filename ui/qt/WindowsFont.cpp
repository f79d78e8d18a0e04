#include "WindowsFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

namespace tikomer {

namespace {

struct TWindowsFontFamily {
    QString Name = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    bool IsFallback = true;
};

TWindowsFontFamily& Family() {
    static TWindowsFontFamily family;
    return family;
}

// Width of "00:00:00:00" in Wine's Tahoma per pixel of character height, as Qt lays it out. The
// layout's places and sizes are made for it.
constexpr double TahomaDisplayWidthPerPixel = 173.0 / 32.0;

// The fallback at the largest pixel size, up to the one asked for, that is no wider than Tahoma,
// so that every text keeps to the place the layout gives it.
int FallbackPixelSize(const QString& family, int pixelSize) {
    QFont font(family);
    for (int size = pixelSize; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetricsF(font).horizontalAdvance(QStringLiteral("00:00:00:00")) <=
            TahomaDisplayWidthPerPixel * pixelSize) {
            return size;
        }
    }
    return 1;
}

} // namespace

QString RegisterWindowsFont(const QString& path) {
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families =
        id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    Family() =
        families.isEmpty() ? TWindowsFontFamily{} : TWindowsFontFamily{families.front(), false};
    return Family().Name;
}

QFont WindowsFont(int pixelSize) {
    const TWindowsFontFamily& family = Family();
    QFont font(family.Name);
    font.setPixelSize(family.IsFallback ? FallbackPixelSize(family.Name, pixelSize) : pixelSize);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

} // namespace tikomer
