// Whether the window system can be reached before Qt tries it: the platform plugins Qt would
// try, in its order, and a connection to each one's display.
#include "DisplayProbe.h"

#include "../session/LocalSocket.h"
#include "DisplayName.h"
#include "XcbLibrary.h"

#include <QByteArray>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

namespace {

QString Environment(const char* name) {
    return qEnvironmentVariable(name);
}

// The plugins Qt tries, in order, as QGuiApplication chooses them: -platform, then
// QT_QPA_PLATFORM, then Wayland where the session is a Wayland one, then X.
QStringList Candidates(const DisplayRequest& request) {
    QString platforms = request.platform;
    if (platforms.isEmpty()) {
        platforms = Environment("QT_QPA_PLATFORM");
    }
    if (platforms.isEmpty()) {
        const bool wayland = !Environment("WAYLAND_DISPLAY").isEmpty() ||
                             Environment("XDG_SESSION_TYPE") == QLatin1String("wayland");
        platforms = wayland && Environment("XDG_SESSION_TYPE") != QLatin1String("x11")
                        ? QStringLiteral("wayland;xcb")
                        : QStringLiteral("xcb");
    }
    QStringList names;
    for (const QString& each : platforms.split(u';', Qt::SkipEmptyParts)) {
        // A plugin's own arguments follow its name after a colon: "offscreen:fontengine=...".
        names << each.section(u':', 0, 0).trimmed().toLower();
    }
    return names;
}

// The folders Qt looks in for platform plugins, in its order.
QStringList PluginFolders(const DisplayRequest& request) {
    QStringList folders;
    if (!request.pluginPath.isEmpty()) {
        folders << request.pluginPath;
    }
    if (const QString path = Environment("QT_QPA_PLATFORM_PLUGIN_PATH"); !path.isEmpty()) {
        folders << path;
    }
    for (const QString& path : Environment("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts)) {
        folders << path + QStringLiteral("/platforms");
    }
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    return folders;
}

// Whether a plugin file of Qt's own naming for this key is there: libqxcb.so answers to xcb.
// Reading no plugin's metadata keeps the usual start-up from paying for the check.
bool HasPluginFileFor(const QStringList& folders, const QString& name) {
    const QString file = QStringLiteral("libq%1.so").arg(name);
    return std::any_of(folders.begin(), folders.end(),
                       [&](const QString& folder) { return QDir(folder).exists(file); });
}

// Every platform plugin that Qt would find, by the names it answers to.
QStringList InstalledPlugins(const QStringList& folders) {
    QStringList names;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            // The metadata is read from the file without loading the library.
            const QPluginLoader plugin(dir.filePath(file));
            const QJsonArray keys = plugin.metaData()
                                        .value(QLatin1String("MetaData"))
                                        .toObject()
                                        .value(QLatin1String("Keys"))
                                        .toArray();
            for (const auto& key : keys) {
                if (!names.contains(key.toString().toLower())) {
                    names << key.toString().toLower();
                }
            }
        }
    }
    names.sort();
    return names;
}

// A plugin none of whose files has Qt's name for it may still answer to that name in its
// metadata: the one case that reads every plugin's, and so kept apart from the usual start. The
// problem, or nothing where a plugin answers.
[[gnu::cold, gnu::noinline]] QString MissingPluginProblem(const QStringList& folders,
                                                          const QString& name,
                                                          std::optional<QStringList>& installed) {
    if (!installed) {
        installed = InstalledPlugins(folders);
    }
    if (installed->contains(name)) {
        return {};
    }
    return QStringLiteral("no Qt platform plugin '%1' (installed: %2)")
        .arg(name, installed->join(QStringLiteral(", ")));
}

using XConnection = std::unique_ptr<void, void (*)(void*)>;
XConnection probeConnection(nullptr, nullptr);

// Each platform's probe out of line: a start runs one of them, and the others stay out of it.
[[gnu::noinline]] QString XProblem(const DisplayRequest& request, const QString& programName) {
    const QString display = XDisplayName(request.display);
    if (display.isEmpty()) {
        // After a Wayland display that failed, that one is the news.
        if (!Environment("WAYLAND_DISPLAY").isEmpty()) {
            return QStringLiteral("DISPLAY is not set");
        }
        return QStringLiteral("no display (neither DISPLAY nor WAYLAND_DISPLAY is set); run it "
                              "on a desktop, or under Xvfb: xvfb-run -a %1")
            .arg(programName);
    }
    const XcbLibrary& xcb = Xcb();
    if (!xcb.Loaded()) {
        return QStringLiteral("cannot open X display '%1': libxcb is missing").arg(display);
    }
    // xcb_connect returns an object to free even when it failed.
    XConnection connection(xcb.connect(display.toLocal8Bit().constData(), nullptr), xcb.disconnect);
    if (xcb.connectionHasError(connection.get()) != 0) {
        return QStringLiteral("cannot open X display '%1': no X server answers there, or it "
                              "refused the connection")
            .arg(display);
    }
    // An X server resets when its last client leaves, and refuses connections while it does;
    // so this one stays open until Qt has connected.
    probeConnection = std::move(connection);
    return {};
}

[[gnu::noinline]] QString WaylandProblem() {
    // A compositor that starts the program may hand it a connected socket instead.
    if (!Environment("WAYLAND_SOCKET").isEmpty()) {
        return {};
    }
    const QString name = WaylandDisplayName();
    QString path = name;
    if (!name.startsWith(u'/')) {
        const QString folder = Environment("XDG_RUNTIME_DIR");
        if (folder.isEmpty()) {
            return QStringLiteral("cannot connect to Wayland display '%1': XDG_RUNTIME_DIR is "
                                  "not set")
                .arg(name);
        }
        path = folder + u'/' + name;
    }
    const QByteArray bytes = path.toLocal8Bit();
    const LocalConnection connection(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
        SocketName::Path, ConnectMode::Wait);
    if (connection.Error() == ENAMETOOLONG) {
        return QStringLiteral("cannot connect to Wayland display '%1': the path %2 is too long")
            .arg(name, path);
    }
    return connection.Error() == 0
               ? QString()
               : QStringLiteral("cannot connect to Wayland display '%1' (%2): %3")
                     .arg(name, path, QString::fromLocal8Bit(std::strerror(connection.Error())));
}

} // namespace

QString DisplayProblem(const DisplayRequest& request, const QString& programName) {
    QStringList problems;
    const QStringList folders = PluginFolders(request);
    std::optional<QStringList> installed;
    for (const QString& name : Candidates(request)) {
        QString problem;
        if (!HasPluginFileFor(folders, name)) {
            problem = MissingPluginProblem(folders, name, installed);
        }
        if (problem.isEmpty() && name == QLatin1String("xcb")) {
            problem = XProblem(request, programName);
        } else if (problem.isEmpty() && name.startsWith(QLatin1String("wayland"))) {
            problem = WaylandProblem();
        }
        if (problem.isEmpty()) {
            return {};
        }
        problems << problem;
    }
    return problems.join(QStringLiteral("; and "));
}

void ReleaseDisplayProbe() {
    probeConnection.reset();
}
