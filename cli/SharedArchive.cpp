// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SharedArchive.h"

#include <QEventLoop>
#include <QTimer>

#include "archive/ArchiveStore.h"
#include "archive/ServerAddress.h"
#include "archive/Uploader.h"

namespace cli {

namespace {

// How long the command waits for the server before leaving the download to
// a later upload.
constexpr int UploadWaitMs = 15000;

void Upload(const Console& console, const QString& archivePath, const QString& setting) {
    const auto address = archive::ServerAddress::Parse(setting);
    if (!address.ok()) return Say(console, address.error().Message());
    archive::Uploader uploader(
        archivePath, address.value(),
        archive::UploaderOptions{.firstRetry = console.durations.firstServerRetry,
                                 .longestRetry = console.durations.longestServerRetry});
    QEventLoop loop;
    QObject::connect(
        &uploader, &archive::Uploader::firstFailure, &loop, [&](const QString& message) {
            Say(console,
                QCoreApplication::translate("viran3k-cli",
                                            "%1\nИзмерение сохранено на этой станции и будет "
                                            "отправлено позже.")
                    .arg(message));
            loop.quit();
        });
    // Refused for good: never sent later, whatever happens next.
    QObject::connect(&uploader, &archive::Uploader::firstRefusal, &loop,
                     [&](const QString& message) { Say(console, message); });
    QObject::connect(&uploader, &archive::Uploader::statusChanged, &loop, [&] {
        const archive::UploadStatus status = uploader.status();
        if (status.reachable && status.pending == 0 && status.lastSuccess) loop.quit();
    });
    QTimer::singleShot(UploadWaitMs, &loop, &QEventLoop::quit);
    uploader.start();
    loop.exec();
    uploader.stop();
}

// Writes into the station's archive; when it took it, uploads. False when
// it did not, with the sentence the failure is said in.
template <typename Write>
bool KeepAndUpload(const Console& console, const Write& write, const char* failureText) {
    archive::ArchiveStore store(archive::ArchivePathFromEnvironment());
    const auto kept = write(store);
    // A damaged archive met on the way is said whether or not the fresh one took it.
    if (const auto setAside = store.takeSetAside()) Say(console, setAside->Message());
    if (!kept.ok()) {
        Say(console,
            QCoreApplication::translate("viran3k-cli", failureText).arg(kept.error().Message()));
        return false;
    }
    if (const auto server = archive::ServerSettingFromEnvironment())
        Upload(console, store.path(), *server);
    return true;
}

}  // namespace

std::optional<archive::Download> StoreDownload(const Console& console,
                                               const archive::Download& download) {
    std::optional<archive::Download> stored;
    const bool kept = KeepAndUpload(
        console,
        [&](archive::ArchiveStore& store) -> archive::Outcome<archive::Download> {
            const auto id = store.store(download);
            if (!id.ok()) return id.error();
            auto loaded = store.load(id.value());
            if (loaded.ok()) stored = loaded.value();
            return loaded;
        },
        QT_TRANSLATE_NOOP("viran3k-cli", "Результаты не сохранены в архиве измерений: %1"));
    return kept ? stored : std::nullopt;
}

bool JournalExchange(const Console& console, const archive::ScaleExchange& exchange) {
    return KeepAndUpload(
        console,
        [&](archive::ArchiveStore& store) {
            return store.journalScaleExchange(exchange.kind, exchange.port, exchange.outcome,
                                              exchange.records);
        },
        QT_TRANSLATE_NOOP("viran3k-cli",
                          "Обмен шкалами с прибором не записан в журнал архива: %1"));
}

}  // namespace cli
