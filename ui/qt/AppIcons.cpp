#include "AppIcons.h"

#include <QImageReader>
#include <QPixmap>
#include <QString>

namespace tikomer {

namespace {

// Read by Qt's own PNG reader, told the format: a reader left to detect it loads every
// image-format plugin to ask each whether it can read the file, even when given the format.
QIcon IconFromSizes(const char* name, std::initializer_list<int> sizes) {
    QIcon icon;
    for (const int size : sizes) {
        QImageReader reader(
            QStringLiteral(":/icons/%1-%2.png").arg(QString::fromUtf8(name)).arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

} // namespace

QIcon TrayIconImage() {
    return IconFromSizes("clock", {13, 16, 20, 22, 24, 32, 48, 64, 256});
}

QIcon ApplicationIcon() {
    return IconFromSizes("tikomer", {16, 20, 22, 24, 32, 48, 64, 128, 256});
}

} // namespace tikomer
