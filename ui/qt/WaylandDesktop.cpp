/*
 * Checks, before Qt starts, whether a Wayland session can be used. It opens its own connection to
 * the compositor named by the environment and makes one round trip, so that the registry announces
 * every global. A listener flags the decoration manager among them. It then scans the folders that
 * Qt searches for platform plugins, looking for one whose metadata keys include "wayland". The
 * results go into a TWaylandDesktop value.
 */
#include "WaylandDesktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <cstring>
#include <wayland-client.h>

namespace tikomer {

namespace {

// Called once for each global during the round trip; `data` is the TWaylandDesktop that was
// registered with the listener.
void OnGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) {
        static_cast<TWaylandDesktop*>(data)->ServerSideDecorations = true;
    }
}

// The listener struct needs this slot; removals can be ignored because the connection lasts for
// one round trip only.
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener RegistryListener{OnGlobal, OnGlobalRemove};

// Qt picks a platform plugin by the keys in its metadata, which the loader reads without loading
// the library.
bool IsWaylandPlatformPlugin(const QString& file) {
    const QJsonArray keys = QPluginLoader(file)
                                .metaData()
                                .value(QLatin1String("MetaData"))
                                .toObject()
                                .value(QLatin1String("Keys"))
                                .toArray();
    for (const auto& key : keys) {
        if (key.toString().compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// The folder named by QT_QPA_PLATFORM_PLUGIN_PATH is searched first, then each library path's
// "platforms" subfolder; the first match found ends the search.
bool QtWaylandPlatformInstalled() {
    QStringList folders;
    const QString ownFolder = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!ownFolder.isEmpty()) {
        folders.append(ownFolder);
    }
    for (const QString& path : QCoreApplication::libraryPaths()) {
        folders.append(path + QLatin1String("/platforms"));
    }
    for (const QString& folder : folders) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
            // Only files whose names look like libraries are handed to QPluginLoader to read their
            // metadata.
            if (QLibrary::isLibrary(file.fileName()) &&
                IsWaylandPlatformPlugin(file.absoluteFilePath())) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

TWaylandDesktop ProbeWaylandDesktop() {
    TWaylandDesktop desktop;
    // A connection handed over in WAYLAND_SOCKET can be taken only once, and it is Qt's.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        qEnvironmentVariableIsSet("WAYLAND_SOCKET")) {
        return desktop;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        return desktop;
    }
    desktop.CompositorFound = true;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, &desktop);
    // Returns after the server has answered, so every global has reached OnGlobal before the
    // registry is destroyed and `desktop` is returned.
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    // Reached only when a compositor answered; otherwise this flag stays false.
    desktop.QtPlatformInstalled = QtWaylandPlatformInstalled();
    return desktop;
}

} // namespace tikomer
