#pragma once

#include <QFont>
#include <QString>

namespace tikomer {

// Where the Tahoma that Debian's fonts-wine ships lies; fontconfig does not search that folder.
inline constexpr const char* TahomaPath = "/usr/share/wine/fonts/tahoma.ttf";

// Registers the windows' font with the application. Returns its family, or the desktop's
// sans-serif family when the file is missing or unreadable: that fallback is then made no wider
// than Tahoma, at a smaller pixel size if need be.
QString RegisterWindowsFont(const QString& path = QString::fromUtf8(TahomaPath));

// The windows' font at a character height in pixels, as the layout gives it for Tahoma.
QFont WindowsFont(int pixelSize);

} // namespace tikomer
