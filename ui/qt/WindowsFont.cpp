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

// Texts in Wine's Tahoma, with their widths per pixel of character height as Qt lays them out: the
// display's digits, and a caption of letters, which some fonts draw much wider than digits. The
// layout's places and sizes are made for them.
struct TTahomaSample {
    const char* Text;
    double WidthPerPixel;
};
constexpr TTahomaSample TahomaSamples[] = {
    {"00:00:00:00", 173.0 / 32.0},
    {"Upozorňovat", 176.8 / 32.0},
};

bool NoWiderThanTahoma(const QFont& font, int pixelSize) {
    const QFontMetricsF metrics(font);
    for (const TTahomaSample& sample : TahomaSamples) {
        if (metrics.horizontalAdvance(QString::fromUtf8(sample.Text)) >
            sample.WidthPerPixel * pixelSize) {
            return false;
        }
    }
    return true;
}

// The fallback at the largest pixel size, up to the one asked for, that is no wider than Tahoma,
// so that every text keeps to the place the layout gives it.
int FallbackPixelSize(const QString& family, int pixelSize) {
    QFont font(family);
    for (int size = pixelSize; size > 1; --size) {
        font.setPixelSize(size);
        if (NoWiderThanTahoma(font, pixelSize)) {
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
