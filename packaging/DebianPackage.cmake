# The Debian package of the Linux program, built by `cpack --preset deb`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tikomer)
set(CPACK_PACKAGE_VENDOR "Tikomer developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The maintainer also signs the changelog (packaging/linux).
set(TIKOMER_MAINTAINER "Tikomer developers <developers@tikomer.cz>")
set(CPACK_PACKAGE_CONTACT "${TIKOMER_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "system uptime clock with an icon in the notification area (tray)")
# Wrapped for the package managers; an empty line starts a paragraph.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Tikomer shows the time since the system started as days, hours, minutes"
  "and seconds, live, in a small window with a Czech user interface. It hides"
  "to an icon in the notification area and comes back from it, and it can"
  "notify with a box whenever the seconds, minutes, hours or days of the"
  "display reach a multiple of a chosen number."
  ""
  "It needs a desktop with a notification area (system tray): KDE Plasma,"
  "Xfce, Cinnamon, MATE and LXQt have one, GNOME only with the AppIndicator"
  "extension, which the package suggests. Without one it reports an error and"
  "does not start. The recommended fonts-wine package provides the Tahoma"
  "face its windows are laid out for; without it the desktop's sans-serif"
  "font is used.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-wine)
# Debian's default desktop, GNOME, has no notification area without it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS gnome-shell-extension-appindicator)

include(CPack)
