#include "AppIcons.h"

#include <QString>

namespace tikomer {

namespace {

QIcon IconFromSizes(const char* name, std::initializer_list<int> sizes) {
    QIcon icon;
    for (const int size : sizes) {
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(QString::fromUtf8(name)).arg(size),
                     QSize(size, size));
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
