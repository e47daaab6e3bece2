// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/CsvExportCommand.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <thread>

#include "archive/CsvExport.h"
#include "archive/WorkbookExport.h"

namespace archive::ui {

namespace {

// How often the dialog takes the count of results written.
constexpr int ProgressRefreshMs = 100;

// Writes the downloads to the chosen file, asking carryOn as it goes, as
// WriteCsv and WriteWorkbook do.
using FileWriting = std::function<std::optional<ArchiveError>(
    const std::vector<Download>&, const std::function<bool(std::size_t written)>& carryOn)>;

// One export under way: its progress dialog and the thread writing the
// file. It goes once the export ended and its thread is done.
class ExportRun : public QObject {
public:
    ExportRun(FileWriting writing, QString writingLabel, ArchiveUiSeam seam, QWidget* parent,
              std::function<void(bool)> done)
        : QObject(parent),
          writing_(std::move(writing)),
          writingLabel_(std::move(writingLabel)),
          seam_(std::move(seam)),
          done_(std::move(done)),
          dialog_(new QProgressDialog(parent)),
          refresh_(new QTimer(this)) {
        dialog_->setWindowTitle(QCoreApplication::translate("ArchiveWindow", "Экспорт CSV"));
        dialog_->setLabelText(
            QCoreApplication::translate("ArchiveWindow", "Чтение измерений из архива…"));
        dialog_->setCancelButtonText(QCoreApplication::translate("ArchiveWindow", "Отмена"));
        dialog_->setWindowModality(Qt::WindowModal);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->setMinimumDuration(500);
        dialog_->setRange(0, 0);
        dialog_->setValue(0);  // starts the half second before it shows
        connect(dialog_, &QProgressDialog::canceled, this, [this] { finish(false); });
        connect(refresh_, &QTimer::timeout, this, [this] {
            const std::size_t written = written_.load();
            // Every result written: what is left (a workbook's zip, which
            // takes a while) is shown as work under way, not as done.
            if (written > 0 && written == total_)
                dialog_->setRange(0, 0);
            else
                dialog_->setValue(static_cast<int>(written));
        });
    }

    ~ExportRun() override {
        stop_ = true;
        if (writer_.joinable()) writer_.join();
        delete dialog_.data();
    }

    void start(ArchiveWorker& worker, const std::vector<DownloadId>& ids) {
        worker.post<Outcome<std::vector<Download>>>(
            this, ArchiveWorker::Kind::Read,
            [ids](ArchiveStore& store) { return LoadDownloads(store, ids); },
            [this](Outcome<std::vector<Download>> loaded) { write(std::move(loaded)); });
    }

private:
    void write(Outcome<std::vector<Download>> loaded) {
        if (finished_) return;
        if (!loaded.ok()) {
            seam_.showError(loaded.error().Message());
            return finish(false);
        }
        for (const Download& download : loaded.value()) total_ += download.results.size();
        dialog_->setLabelText(writingLabel_);
        dialog_->setRange(0, static_cast<int>(total_));
        refresh_->start(ProgressRefreshMs);
        writer_ = std::thread([this, downloads = std::move(loaded.value())]() mutable {
            auto error = writing_(downloads, [this](std::size_t written) {
                written_ = written;
                return !stop_;
            });
            // Freed here: a million results take a while to free.
            downloads = {};
            QMetaObject::invokeMethod(
                this, [this, error = std::move(error)] { written(error); }, Qt::QueuedConnection);
        });
    }

    void written(const std::optional<ArchiveError>& error) {
        writer_.join();
        if (!finished_) {
            if (error) seam_.showError(error->Message());
            finish(!error);
        }
        deleteLater();
    }

    // The export ended for the operator: written, failed or cancelled. The
    // writing thread, if any, is stopped and ends the run when it is done.
    void finish(bool written) {
        if (finished_) return;
        finished_ = true;
        stop_ = true;
        refresh_->stop();
        dialog_->hide();
        if (done_) done_(written);
        if (!writer_.joinable()) deleteLater();
    }

    FileWriting writing_;
    QString writingLabel_;
    ArchiveUiSeam seam_;
    std::function<void(bool)> done_;
    QPointer<QProgressDialog> dialog_;
    QTimer* refresh_;
    bool finished_ = false;
    std::atomic<bool> stop_ = false;
    std::size_t total_ = 0;
    std::atomic<std::size_t> written_ = 0;
    std::thread writer_;
};

}  // namespace

void ExportDownloadsCsv(ArchiveWorker& worker, const std::vector<DownloadId>& ids,
                        const ArchiveUiSeam& seam, const QLocale& locale, QWidget* parent,
                        std::function<void(bool written)> done) {
    const auto path =
        ids.empty() ? std::nullopt
                    : seam.chooseSaveFile(
                          QCoreApplication::translate("ArchiveWindow", "Экспорт CSV"),
                          QCoreApplication::translate("ArchiveWindow", "измерения.csv"),
                          QStringLiteral("CSV (*.csv);;") +
                              QCoreApplication::translate("ArchiveWindow", "Книга Excel (*.xlsx)"));
    if (!path) {
        if (done) done(false);
        return;
    }
    // The name chooses: a workbook for ".xlsx", CSV for any other.
    const bool workbook = NamesWorkbook(*path);
    FileWriting writing =
        workbook ? FileWriting(
                       [path = *path](const std::vector<Download>& downloads, const auto& carryOn) {
                           return WriteWorkbook(path, downloads, carryOn);
                       })
                 : FileWriting([path = *path, format = CsvFormatFor(locale)](
                                   const std::vector<Download>& downloads, const auto& carryOn) {
                       return WriteCsv(path, downloads, format, carryOn);
                   });
    auto* run =
        new ExportRun(std::move(writing),
                      workbook ? QCoreApplication::translate("ArchiveWindow", "Запись книги Excel…")
                               : QCoreApplication::translate("ArchiveWindow", "Запись файла CSV…"),
                      seam, parent, std::move(done));
    run->start(worker, ids);
}

}  // namespace archive::ui
