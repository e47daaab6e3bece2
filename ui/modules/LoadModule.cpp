// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/modules/LoadModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPluginLoader>
#include <QStringList>

#include "ui/modules/ChartModule.h"
#include "ui/modules/PrintingModule.h"

namespace modules {

namespace {

// Finds a plugin file by module name, loads it with QPluginLoader and casts its root object to the
// interface asked for. The two public loaders go through LoadAs to Load, which walks the candidate
// folders and keeps what it loaded in a static hash, so a second request touches no disk. Failure
// travels back as null, with the reason in *failure if the caller passed a pointer.
QString ModuleFileName(const QString& name) {
    return QStringLiteral("viran3k-%1.so").arg(name);
}

// Both paths are canonical, so symbolic links do not matter, and both end in a slash, so /x/build2
// does not count as inside /x/build. A build folder that does not exist gives an empty path, which
// must be ruled out first: the bare slash left would match every absolute path.
bool InsideBuildTree(const QDir& folder) {
    const QString build = QFileInfo(QStringLiteral(VIRAN3K_BUILD_DIR)).canonicalFilePath();
    return !build.isEmpty() &&
           (folder.canonicalPath() + QLatin1Char('/')).startsWith(build + QLatin1Char('/'));
}

QStringList Folders() {
    const QString chosen = qEnvironmentVariable("VIRAN3K_MODULES");
    if (!chosen.isEmpty()) return {chosen};
    const QDir here(QCoreApplication::applicationDirPath());
    if (InsideBuildTree(here)) return {here.path(), QStringLiteral(VIRAN3K_BUILD_MODULES)};
    return {here.path(), QDir::cleanPath(here.filePath(QStringLiteral(VIRAN3K_INSTALLED_MODULES)))};
}

// On the window thread alone, where the windows and the printer are made.
QObject* Load(const QString& name, QString* failure) {
    static QHash<QString, QObject*> loaded;
    if (QObject* instance = loaded.value(name)) return instance;
    const QString file = ModuleFileName(name);
    const QStringList folders = Folders();
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(file);
        // Only a missing file moves the search on; one that exists but does not load ends it, so
        // its error is reported rather than hidden by a later folder.
        if (!QFileInfo::exists(path)) continue;
        // The loader may go out of scope: its destructor does not unload the library, so the
        // instance kept in the hash stays valid.
        QPluginLoader loader(path);
        if (QObject* instance = loader.instance()) {
            loaded.insert(name, instance);
            return instance;
        }
        if (failure) *failure = QStringLiteral("%1: %2").arg(path, loader.errorString());
        return nullptr;
    }
    if (failure)
        *failure = QCoreApplication::translate("modules", "%1 нет ни в одной из папок: %2")
                       .arg(file, folders.join(QStringLiteral(", ")));
    return nullptr;
}

template <class Module>
Module* LoadAs(const QString& name, QString* failure) {
    QObject* instance = Load(name, failure);
    // The cast of null is null, so the message Load wrote stays; only an object of another
    // interface gets the one below.
    auto* module = qobject_cast<Module*>(instance);
    if (instance && !module && failure)
        *failure = QCoreApplication::translate("modules", "%1 не того вида, что ждёт программа")
                       .arg(ModuleFileName(name));
    return module;
}

}  // namespace

ChartModule* LoadChartModule(QString* failure) {
    return LoadAs<ChartModule>(QStringLiteral("charts"), failure);
}

PrintingModule* LoadPrintingModule(QString* failure) {
    return LoadAs<PrintingModule>(QStringLiteral("printing"), failure);
}

}  // namespace modules
