// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/DownloadListModel.h"

#include <QCoreApplication>

#include "archive/DownloadShortfall.h"
#include "archive/Protocol.h"
#include "archive/VerdictText.h"
#include "text/Cp1251.h"

namespace archive {

namespace {

// The count, and what went amiss when the tester announced another or the
// download was cut short: "1 (объявлено прибором: 10, получено: 1)".
QString ResultsCell(const DownloadSummary& summary) {
    // The tester's own count bytes go along with the stored count and the ending, so a download
    // with nothing amiss shows the bare number and no brackets.
    const QString count = QString::number(summary.resultCount);
    const auto shortfall = ShortfallText(summary.countBytes, summary.resultCount, summary.end);
    return shortfall ? QStringLiteral("%1 (%2)").arg(count, *shortfall) : count;
}

}  // namespace

DownloadListModel::DownloadListModel(ArchiveStore& store, QObject* parent)
    : QAbstractTableModel(parent), store_(&store) {}

// Both pointers change before reload(), so the next fetch already reads the new archive. The
// filter is kept, and leaving out the worker turns the model back to reading pages within
// fetchMore.
void DownloadListModel::setStore(ArchiveStore& store, ArchiveWorker* worker) {
    store_ = &store;
    worker_ = worker;
    reload();
}

void DownloadListModel::setUploadShown(bool shown) {
    uploadShown_ = shown;
    // With no rows the range would end at row -1, which is no valid index. The uploaded flags are
    // kept while the column is blank, so showing it needs no new fetch.
    if (!rows_.empty()) emit dataChanged(index(0, Upload), index(rowCount() - 1, Upload));
}

void DownloadListModel::markUploaded(const QList<qint64>& ids) {
    for (size_t row = 0; row < rows_.size(); ++row) {
        // Ids whose rows are not loaded yet are passed over: their page brings the flag in its
        // summary. Rows already marked send no second signal.
        if (rows_[row].uploaded || !ids.contains(rows_[row].id)) continue;
        rows_[row].uploaded = true;
        const QModelIndex cell = index(static_cast<int>(row), Upload);
        emit dataChanged(cell, cell);
    }
}

void DownloadListModel::setFilter(const ListFilter& filter) {
    filter_ = filter;
    reload();
}

void DownloadListModel::reload() {
    beginResetModel();
    // A page still on its way carries the old number, so its answer is dropped in fetchMore.
    // Clearing exhausted_ below lets fetching start again after a failure or after the last page.
    ++generation_;
    rows_.clear();
    exhausted_ = false;
    lastError_.reset();
    endResetModel();
    setBusy(false);
}

void DownloadListModel::setBusy(bool busy) {
    if (busy_ == busy) return;
    busy_ = busy;
    emit busyChanged(busy);
}

std::optional<DownloadId> DownloadListModel::idAt(int row) const {
    if (row < 0 || row >= rowCount()) return std::nullopt;
    return rows_[static_cast<size_t>(row)].id;
}

bool DownloadListModel::deletedAt(int row) const {
    // idAt doubles as the range check here and in the two getters below: rows_ is indexed only
    // once it has returned an id.
    return idAt(row) && rows_[static_cast<size_t>(row)].deleted;
}

QString DownloadListModel::uuidAt(int row) const {
    return idAt(row) ? rows_[static_cast<size_t>(row)].uuid : QString();
}

QString DownloadListModel::stationAt(int row) const {
    return idAt(row) ? rows_[static_cast<size_t>(row)].cells[Station] : QString();
}

int DownloadListModel::rowCount(const QModelIndex& parent) const {
    // A table is flat, so a valid parent, being a cell, has no rows under it.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int DownloadListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DownloadListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount) return {};
    const Row& row = rows_[static_cast<size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            // The upload cell is worded from the row's flag at each call, so markUploaded only has
            // to flip the flag and announce the cell.
            if (index.column() != Upload) return row.cells[index.column()];
            if (!uploadShown_) return QString();
            return row.uploaded ? QCoreApplication::translate("DownloadListModel", "на сервере")
                                : QCoreApplication::translate("DownloadListModel", "ожидает");
        case Qt::UserRole:
            return QVariant::fromValue(row.id);
        case Qt::TextAlignmentRole:
            if (index.column() == ResultCount)
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        case DeletedRole:
            return row.deleted;
        default:
            return {};
    }
}

QVariant DownloadListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case Time:
            return QCoreApplication::translate("DownloadListModel", "Дата и время");
        case Description:
            return QCoreApplication::translate("DownloadListModel", "Описание");
        case Object:
            return QCoreApplication::translate("DownloadListModel", "Объект контроля");
        case Operator:
            return QCoreApplication::translate("DownloadListModel", "Оператор");
        case InspectionDate:
            return QCoreApplication::translate("DownloadListModel", "Дата контроля");
        case ResultCount:
            return QCoreApplication::translate("DownloadListModel", "Результатов");
        case Scales:
            return QCoreApplication::translate("DownloadListModel", "Шкалы");
        case Verdict:
            return QCoreApplication::translate("DownloadListModel", "Заключение");
        case Station:
            return QCoreApplication::translate("DownloadListModel", "Станция");
        case Upload:
            return QCoreApplication::translate("DownloadListModel", "Отправка");
        case Protocol:
            return QCoreApplication::translate("DownloadListModel", "Протокол");
        default:
            return {};
    }
}

bool DownloadListModel::canFetchMore(const QModelIndex& parent) const {
    // Refusing while busy_ keeps a single read under way. A second one would start from the same
    // last row and append the same page twice.
    return !parent.isValid() && !exhausted_ && !busy_;
}

void DownloadListModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    std::optional<ListPosition> after;
    // The next page goes on from the last loaded row's position, not from a row count; with no
    // rows loaded, after stays empty and the first page is asked for.
    if (!rows_.empty()) after = rows_.back().position;
    // Without a worker the page is in the model before this call returns, and neither busyChanged
    // nor firstPageArrived is emitted for it.
    if (!worker_) {
        auto page = store_->list(filter_, after, PageSize);
        return page.ok() ? addPage(page.value()) : failPage(page.error());
    }
    struct Answer {
        Outcome<std::vector<DownloadSummary>> page;
        std::optional<SetAside> setAside;
    };
    setBusy(true);
    const unsigned asked = generation_;
    // The reading lambda holds its own copies of the filter and position and uses the store handed
    // to it, so it touches no member of the model from the worker's thread.
    worker_->post<Answer>(
        this, ArchiveWorker::Kind::Read,
        [filter = filter_, after](ArchiveStore& store) {
            // The list is read in a statement of its own, before takeSetAside, so that a setting
            // aside caused by this very read travels back with its page.
            auto page = store.list(filter, after, PageSize);
            return Answer{std::move(page), store.takeSetAside()};
        },
        [this, asked, first = !after](Answer answer) {
            // Told before the check for a stale page: the archive was set aside even if nobody
            // wants the page any more.
            if (answer.setAside) emit archiveSetAside(answer.setAside->Message());
            // Asked at generation 3 and answered after a filter change made it 4, the page is
            // dropped. busy_ must stay untouched here, since reload already cleared it and a newer
            // read may have set it again.
            if (asked != generation_) return;
            setBusy(false);
            if (!answer.page.ok()) return failPage(answer.page.error());
            addPage(answer.page.value());
            // Comes after the rows are in, and also when the first page is empty, but not when
            // reading it failed.
            if (first) emit firstPageArrived();
        });
}

void DownloadListModel::failPage(const ArchiveError& error) {
    // A view asks again at every scroll; one failure is reported once.
    exhausted_ = true;
    // Stored before the signal, so a slot that asks lastError() finds this failure.
    lastError_ = error;
    emit loadFailed(error);
}

void DownloadListModel::addPage(const std::vector<DownloadSummary>& summaries) {
    // A page of fewer than 200 is the last. With exactly 400 downloads the second page is full, so
    // a third, empty one is fetched to find the end; it returns before beginInsertRows, which
    // cannot describe an empty range.
    exhausted_ = summaries.size() < static_cast<size_t>(PageSize);
    if (summaries.empty()) return;
    const int first = rowCount();
    // The last row is inclusive: 50 summaries after 200 rows are announced as 200 to 249.
    beginInsertRows({}, first, first + static_cast<int>(summaries.size()) - 1);
    for (const DownloadSummary& summary : summaries) {
        // The cells are filled by position and must follow the Column enum. A column moved there
        // but not here would compile and show its texts under another header.
        rows_.push_back(
            {summary.id,
             summary.position(),
             summary.uploaded,
             summary.deleted,
             summary.uuid,
             {summary.localTime.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
              text::FromCp1251(summary.description), text::FromCp1251(summary.operatorName),
              text::FromCp1251(summary.inspectionDate), ResultsCell(summary),
              text::FromCp1251(summary.scales), summary.station, QString(),
              summary.protocol ? ProtocolStateText(*summary.protocol) : QString(),
              text::FromCp1251(summary.object),
              VerdictText(summary.verdict, summary.unjudgedScales)}});
    }
    endInsertRows();
}

}  // namespace archive
