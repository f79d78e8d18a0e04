#include "WindowsFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace tikomer {

namespace {

QString& Family() {
    static QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return family;
}

} // namespace

QString RegisterWindowsFont(const QString& path) {
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families =
        id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    Family() = families.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()
                                  : families.front();
    return Family();
}

QFont WindowsFont(int pixelSize) {
    QFont font(Family());
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

} // namespace tikomer
