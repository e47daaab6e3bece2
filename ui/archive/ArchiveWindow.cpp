// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/ArchiveWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "archive/VerdictText.h"
#include "text/Cp1251.h"
#include "ui/PlainText.h"
#include "ui/archive/BatchDialog.h"
#include "ui/archive/DeletedRowDelegate.h"
#include "ui/archive/JournalWindow.h"
#include "ui/archive/ObjectChooser.h"

namespace archive::ui {

namespace {

QDateEdit* DateEdit(QWidget* parent) {
    auto* edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return edit;
}

// The search follows the typing this long after the last key.
constexpr int SearchDelayMs = 250;

// The first entry carries no data and means no restriction. The others carry their Verdict as an
// int, which applyFilter casts back only when the index is above 0.
QComboBox* VerdictBox(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->addItem(QCoreApplication::translate("ArchiveWindow", "Любое заключение"));
    for (const Verdict verdict : {Verdict::Within, Verdict::Outside, Verdict::NotJudged})
        box->addItem(VerdictText(verdict), static_cast<int>(verdict));
    return box;
}

// Editable, so that a scale not yet met in the list can be typed; NoInsert keeps what was typed
// from becoming an entry. Entry 0 must stay "Все шкалы", since applyFilter compares the text with
// it; noteScales appends the names after it.
QComboBox* ScaleBox(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItem(QCoreApplication::translate("ArchiveWindow", "Все шкалы"));
    box->setToolTip(QCoreApplication::translate("ArchiveWindow",
                                                "Шкала: выберите из списка или введите её имя"));
    return box;
}

// Calling start() on such a timer while it runs begins the interval anew, which turns a burst of
// key presses into a single timeout after the last one.
QTimer* SingleShot(QWidget* parent, int ms) {
    auto* timer = new QTimer(parent);
    timer->setSingleShot(true);
    timer->setInterval(ms);
    return timer;
}

}  // namespace

// Builds the window over this station's archive alone; the server's store, its worker and the
// station filter come with shareThrough. The signals are connected before the closing reload()
// asks for the first page, so the window hears of that page too. The object chooser dereferences
// localWorker_, so that member has to be constructed before object_.
ArchiveWindow::ArchiveWindow(ArchiveStore& store, ArchiveActions actions, ArchiveUiSeam seam,
                             std::chrono::milliseconds serverPatience, QWidget* parent)
    : QWidget(parent),
      local_(store),
      localWorker_(
          std::make_unique<ArchiveWorker>([path = store.path(), station = store.station()] {
              // Gives the worker a store of its own on the same archive, made from copies of the
              // path and the station, so the window's store is not handed over to it.
              return std::make_unique<ArchiveStore>(path, StoreOptions{.station = station});
          })),
      searchDelay_(SingleShot(this, SearchDelayMs)),
      serverPatience_(SingleShot(this, static_cast<int>(serverPatience.count()))),
      model_(store),
      actions_(std::move(actions)),
      seam_(std::move(seam)),
      table_(new QTableView(this)),
      search_(new QLineEdit(this)),
      period_(new QCheckBox(QCoreApplication::translate("ArchiveWindow", "За период с"), this)),
      from_(DateEdit(this)),
      to_(DateEdit(this)),
      station_(new QComboBox(this)),
      object_(new ObjectChooser(*localWorker_, ObjectChooser::Use::Filtering, this)),
      scale_(ScaleBox(this)),
      verdict_(VerdictBox(this)),
      deleted_(
          new QCheckBox(QCoreApplication::translate("ArchiveWindow", "Показать удалённые"), this)),
      source_(new QLabel(this)),
      save_(
          new QPushButton(QCoreApplication::translate("ArchiveWindow", "Сохранить в файле"), this)),
      print_(new QPushButton(QCoreApplication::translate("ArchiveWindow", "Печать"), this)),
      protocol_(new QPushButton(QCoreApplication::translate("ArchiveWindow", "Протокол…"), this)),
      export_(new QPushButton(QCoreApplication::translate("ArchiveWindow", "Экспорт CSV"), this)),
      statistics_(
          new QPushButton(QCoreApplication::translate("ArchiveWindow", "Статистика"), this)),
      batch_(
          new QPushButton(QCoreApplication::translate("ArchiveWindow", "Объект и допуски…"), this)),
      journal_(new QPushButton(QCoreApplication::translate("ArchiveWindow", "Журнал"), this)),
      restore_(new QPushButton(QCoreApplication::translate("ArchiveWindow", "Восстановить"), this)),
      delete_(new QPushButton(QCoreApplication::translate("ArchiveWindow", "Удалить…"), this)) {
    setWindowTitle(QCoreApplication::translate("ArchiveWindow", "Архив измерений"));
    resize(900, 520);

    search_->setPlaceholderText(
        QCoreApplication::translate("ArchiveWindow", "Поиск по описанию и оператору"));
    search_->setClearButtonEnabled(true);
    auto* filters = new QHBoxLayout;
    filters->addWidget(search_, 1);
    filters->addWidget(period_);
    filters->addWidget(from_);
    filters->addWidget(new QLabel(QCoreApplication::translate("ArchiveWindow", "по"), this));
    filters->addWidget(to_);
    filters->addWidget(station_);
    station_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Hidden until shareThrough: one station leaves nothing to choose, and the empty box puts no
    // station into the filter.
    station_->hide();
    source_->setWordWrap(true);
    source_->hide();
    auto* narrowing = new QHBoxLayout;
    narrowing->addWidget(new QLabel(QCoreApplication::translate("ArchiveWindow", "Объект"), this));
    narrowing->addWidget(object_, 1);
    narrowing->addWidget(new QLabel(QCoreApplication::translate("ArchiveWindow", "Шкала"), this));
    narrowing->addWidget(scale_);
    narrowing->addWidget(
        new QLabel(QCoreApplication::translate("ArchiveWindow", "Заключение"), this));
    narrowing->addWidget(verdict_);
    narrowing->addWidget(deleted_);

    table_->setModel(&model_);
    // A view does not own its delegate, so the table is made its parent and destroys it.
    table_->setItemDelegate(new DeletedRowDelegate(table_));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setColumnWidth(DownloadListModel::Time, 150);
    table_->setColumnWidth(DownloadListModel::Description, 240);
    table_->setColumnWidth(DownloadListModel::Object, 120);
    table_->setColumnWidth(DownloadListModel::Verdict, 100);
    // The object beside the description, the verdict beside the scales.
    QHeaderView* header = table_->horizontalHeader();
    // moveSection takes visual positions while the column constants are logical ones, hence the
    // translation. Only the order on the screen changes: the model is still asked by the
    // constants.
    header->moveSection(header->visualIndex(DownloadListModel::Object),
                        header->visualIndex(DownloadListModel::Description) + 1);
    // The positions are asked afresh, since the move above may have shifted them.
    header->moveSection(header->visualIndex(DownloadListModel::Verdict),
                        header->visualIndex(DownloadListModel::Scales) + 1);
    table_->setColumnWidth(DownloadListModel::Operator, 150);
    table_->setColumnWidth(DownloadListModel::InspectionDate, 110);
    table_->setColumnWidth(DownloadListModel::ResultCount, 90);
    // Without a server these say nothing.
    table_->setColumnHidden(DownloadListModel::Station, true);
    table_->setColumnHidden(DownloadListModel::Upload, true);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {save_, print_, protocol_, export_, statistics_})
        buttons->addWidget(button);
    buttons->addStretch(1);
    for (QPushButton* button : {batch_, journal_, restore_, delete_}) buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(source_);
    layout->addLayout(filters);
    layout->addLayout(narrowing);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);

    // Typing only restarts the delay: the list is asked for once, 250 ms after the last change of
    // the text.
    connect(search_, &QLineEdit::textChanged, searchDelay_, qOverload<>(&QTimer::start));
    connect(searchDelay_, &QTimer::timeout, this, &ArchiveWindow::applyFilter);
    connect(serverPatience_, &QTimer::timeout, this, [this] {
        // The time may run out just as the page arrives or the window turns to the local archive;
        // then there is nothing left to give up on.
        if (!showsServer() || !model_.busy()) return;
        // The interval is in milliseconds and told in seconds: 15000 reads as 15, 2500 as 2.5.
        // After this call showsServer() is false, which the answer below relies on.
        listLocal(QCoreApplication::translate("ArchiveWindow", "Сервер архива не ответил за %1 с.")
                      .arg(serverPatience_->interval() / 1000.0));
        // Behind the page it is stuck on: once the server answers this, the
        // whole lab's list is worth showing again.
        serverWorker_->post<bool>(
            this, ArchiveWorker::Kind::Read,
            [](ArchiveStore& store) { return store.list({}, std::nullopt, 1).ok(); },
            [this](bool answered) {
                // Without a good answer the local list simply stays. If the window has returned to
                // the server by another way meanwhile, a second reload would only read the same
                // list again.
                if (!answered || showsServer()) return;
                serverCameBack_ = true;
                reload();
            });
    });
    connect(&model_, &DownloadListModel::busyChanged, this, &ArchiveWindow::onListBusy);
    connect(&model_, &DownloadListModel::firstPageArrived, this, &ArchiveWindow::onFirstPage);
    connect(&model_, &DownloadListModel::archiveSetAside, this, [this](const QString& message) {
        if (seam_.showError) seam_.showError(message);
    });
    connect(period_, &QCheckBox::toggled, this, &ArchiveWindow::applyFilter);
    connect(station_, &QComboBox::currentIndexChanged, this, &ArchiveWindow::applyFilter);
    connect(from_, &QDateEdit::dateChanged, this, &ArchiveWindow::applyFilter);
    connect(to_, &QDateEdit::dateChanged, this, &ArchiveWindow::applyFilter);
    connect(object_, &ObjectChooser::chosenChanged, this, &ArchiveWindow::applyFilter);
    connect(object_, &ObjectChooser::failed, this, [this](const QString& message) {
        if (seam_.showError) seam_.showError(message);
    });
    // The edit text changes both when a name is typed and when one is picked from the list, so
    // this one connection serves both, with the same delay as the search.
    connect(scale_, &QComboBox::editTextChanged, searchDelay_, qOverload<>(&QTimer::start));
    connect(verdict_, &QComboBox::currentIndexChanged, this, &ArchiveWindow::applyFilter);
    connect(deleted_, &QCheckBox::toggled, this, &ArchiveWindow::applyFilter);
    connect(&model_, &QAbstractItemModel::rowsInserted, this, &ArchiveWindow::noteScales);
    connect(table_, &QTableView::activated, this,
            [this](const QModelIndex& index) { openRow(index.row()); });
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ArchiveWindow::updateButtons);
    // A model reset drops the selection without a selectionChanged signal, so the buttons need
    // this second connection to be turned off with it.
    connect(&model_, &QAbstractItemModel::modelReset, this, &ArchiveWindow::updateButtons);
    connect(&model_, &DownloadListModel::loadFailed, this, [this](const ArchiveError& error) {
        // The server going away is told once, by the uploader; the window
        // turns to this station's archive instead.
        if (showsServer()) {
            // The switch waits for the event loop, so that the model is not given another store
            // from within its own signal.
            if (!reloading_)
                QTimer::singleShot(0, this, [this] {
                    // Checked again, because between the signal and this call the window may have
                    // turned to the local archive or the list may have been read after all.
                    if (showsServer() && model_.lastError())
                        listLocal(model_.lastError()->Message());
                });
            return;
        }
        if (seam_.showError) seam_.showError(error.Message());
    });

    // A button does nothing unless its selection fits: one download to save
    // or print, any number for the others.
    auto single = [this](std::function<void(ArchiveWorker&, DownloadId)> ArchiveActions::*action) {
        // The action is looked up through the member pointer at the click, and one that was not
        // set does nothing. The worker is chosen at the click as well, so the id goes to the
        // archive it was listed from.
        return [this, action] {
            const auto ids = selectedIds();
            if (ids.size() == 1 && actions_.*action) (actions_.*action)(shownWorker(), ids.front());
        };
    };
    auto several = [this](std::function<void(ArchiveWorker&, const std::vector<DownloadId>&)>
                              ArchiveActions::*action) {
        // As above, but the whole selection goes to the action, in the order of the rows on the
        // screen.
        return [this, action] {
            const auto ids = selectedIds();
            if (!ids.empty() && actions_.*action) (actions_.*action)(shownWorker(), ids);
        };
    };
    connect(save_, &QPushButton::clicked, this, single(&ArchiveActions::saveToFile));
    connect(print_, &QPushButton::clicked, this, single(&ArchiveActions::print));
    connect(protocol_, &QPushButton::clicked, this, &ArchiveWindow::issueProtocolOfSelected);
    connect(export_, &QPushButton::clicked, this, several(&ArchiveActions::exportCsv));
    connect(statistics_, &QPushButton::clicked, this, several(&ArchiveActions::statistics));
    connect(delete_, &QPushButton::clicked, this, &ArchiveWindow::deleteSelected);
    connect(restore_, &QPushButton::clicked, this, &ArchiveWindow::restoreSelected);
    connect(batch_, &QPushButton::clicked, this, &ArchiveWindow::editSelected);
    connect(journal_, &QPushButton::clicked, this, &ArchiveWindow::openJournal);

    // The period starts unticked, so its dates start disabled; from then on applyFilter keeps them
    // in step with the box.
    from_->setEnabled(false);
    to_->setEnabled(false);
    reload();
}

ArchiveWindow::~ArchiveWindow() {
    // The workers end first: no answer comes to a model being destroyed.
    serverWorker_.reset();
    localWorker_.reset();
}

// Turns the window of one station into the lab's: a second store and worker for the server, the
// station filter, two more columns and the uploader's signals. The uploader is kept by address and
// asked for its status later, so it must outlive its use here. The server's store and worker must
// exist before the closing reload(), which may hand both to the model.
void ArchiveWindow::shareThrough(Uploader& uploader) {
    uploader_ = &uploader;
    // Made as this station: a protocol issued there is journaled as its own.
    const StoreOptions options{.station = local_.station()};
    server_ = std::make_unique<ArchiveStore>(uploader.server(), options);
    serverWorker_ = std::make_unique<ArchiveWorker>([server = uploader.server(), options] {
        return std::make_unique<ArchiveStore>(server, options);
    });
    // The starting point for onUploadStatus. Without it a server reachable from the beginning
    // would count as one that came back at the first status signal.
    serverWasReachable_ = uploader.status().reachable;
    table_->setColumnHidden(DownloadListModel::Station, false);
    table_->setColumnHidden(DownloadListModel::Upload, false);
    model_.setUploadShown(true);
    station_->show();
    source_->show();
    table_->setColumnWidth(DownloadListModel::Station, 110);
    // Makes room for the added columns without ever narrowing the window: a width of 900 becomes
    // 1080, one of 1200 stays.
    resize(std::max(width(), 1080), height());
    connect(&uploader, &Uploader::uploaded, this, [this](const QList<qint64>& ids) {
        // On the server's list an upload can mean new rows, so the list is read again. The local
        // list has these rows already, and marking them keeps the operator's place in it.
        if (showsServer())
            reload();
        else
            model_.markUploaded(ids);
    });
    connect(&uploader, &Uploader::statusChanged, this, &ArchiveWindow::onUploadStatus);
    reload();
}

// The ids in the table are those of the archive shown, so whatever is done with them has to go to
// that archive's worker. Crossing to the other archive takes the uuid, as issueProtocolOfSelected
// does.
ArchiveWorker& ArchiveWindow::shownWorker() const {
    return showsServer() ? *serverWorker_ : *localWorker_;
}

// Derived from the store the model holds, not from a flag of its own, so it changes at the very
// moment of setStore. False as long as shareThrough has not made the server's store.
bool ArchiveWindow::showsServer() const {
    return server_ && &model_.store() == server_.get();
}

// Decides afresh which archive to list and asks for its first page. While it runs, reloading_
// keeps the loadFailed handler from scheduling a switch to the local archive.
void ArchiveWindow::reload() {
    reloading_ = true;
    // Objects added since (with a download, say) join the filter's list.
    if (object_->settled()) object_->reload();
    // Without an uploader an empty status stands in. There is no server_ then either, so the
    // branch below goes to listLocal, which returns before it would show a reason.
    const UploadStatus status = uploader_ ? uploader_->status() : UploadStatus{};
    // Until the uploader has failed to reach the server, the server is worth a try.
    if (server_ && (status.reachable || status.lastError.isEmpty())) {
        model_.setStore(*server_, serverWorker_.get());
        // The waiting text set next stays until onFirstPage names the archive or listLocal tells
        // that the server is unavailable.
        model_.fetchMore({});
        ::ui::ShowPlain(
            *source_, QCoreApplication::translate("ArchiveWindow",
                                                  "Ожидание ответа общего архива лаборатории (%1)…")
                          .arg(uploader_->server().display));
        source_->setToolTip({});
    } else {
        listLocal(status.lastError);
    }
    reloading_ = false;
}

void ArchiveWindow::onListBusy(bool busy) {
    // The list says it is being read; the window stays usable meanwhile.
    if (busy)
        table_->viewport()->setCursor(Qt::BusyCursor);
    else
        table_->viewport()->unsetCursor();
    // Every page asked of the server, the first or one of a search, has
    // the same time to come.
    if (busy && showsServer()) serverPatience_->start();
    // Stopped with each page that ends, so the patience is measured for a single request and not
    // for scrolling through the whole list.
    if (!busy) serverPatience_->stop();
}

void ArchiveWindow::onFirstPage() {
    // The local list needs nothing here: listLocal has set the label and asked for the stations
    // itself.
    if (!showsServer()) return;
    const QString display = uploader_->server().display;
    ::ui::ShowPlain(
        *source_,
        serverCameBack_
            ? QCoreApplication::translate(
                  "ArchiveWindow",
                  "Сервер архива снова доступен. Общий архив лаборатории (%1): измерения всех "
                  "станций")
                  .arg(display)
            : QCoreApplication::translate("ArchiveWindow",
                                          "Общий архив лаборатории (%1): измерения всех станций")
                  .arg(display));
    // The return of the server is told once; the next first page gets the ordinary text.
    serverCameBack_ = false;
    source_->setToolTip({});
    // Asked only now that a page has come, so a server that does not answer is not given this
    // request as well.
    fillStations();
}

// Turns the list to this station's archive; why becomes the tooltip of the notice. The patience
// timer is stopped first, since it measures a page of the server's that the window no longer waits
// for.
void ArchiveWindow::listLocal(const QString& why) {
    serverPatience_->stop();
    model_.setStore(local_, localWorker_.get());
    // The first page now; the view fetches the rest as it scrolls.
    model_.fetchMore({});
    // Without a server this is the ordinary list: no notice to show and no station filter to fill.
    if (!server_) return;
    source_->setText(QCoreApplication::translate(
        "ArchiveWindow", "Сервер архива недоступен, показаны только измерения этой станции"));
    source_->setToolTip(::ui::PlainToolTip(why));
    fillStations();
}

void ArchiveWindow::onUploadStatus() {
    // The server came back: the whole lab's list is worth showing again.
    const bool reachable = uploader_->status().reachable;
    // Only the step from unreachable to reachable counts. Of the reports false, true, true the
    // second one reloads the list and the third does nothing.
    const bool cameBack = reachable && !serverWasReachable_;
    serverWasReachable_ = reachable;
    if (cameBack && !showsServer()) {
        serverCameBack_ = true;
        reload();
    }
}

void ArchiveWindow::fillStations() {
    ArchiveWorker* worker = showsServer() ? serverWorker_.get() : localWorker_.get();
    // A count and not a flag: a switch of archives can ask again before the first answer has come,
    // and settled() must wait for both.
    ++stationsAwaited_;
    worker->post<Outcome<std::vector<QString>>>(
        this, ArchiveWorker::Kind::Read, [](ArchiveStore& store) { return store.stations(); },
        [this](const Outcome<std::vector<QString>>& names) {
            --stationsAwaited_;
            showStations(names);
        });
}

void ArchiveWindow::showStations(const Outcome<std::vector<QString>>& names) {
    // The choice is remembered by name, since its place in the box may differ between the two
    // archives.
    const QString chosen = station_->currentData().toString();
    // Clearing and refilling moves the current index. Unblocked, each move would run applyFilter
    // and query the archive with a choice the operator never made.
    const QSignalBlocker quiet(station_);
    station_->clear();
    station_->addItem(QCoreApplication::translate("ArchiveWindow", "Все станции"), QString());
    // When the names could not be read, the entry for all stations is still there and the filter
    // stays usable.
    if (names.ok()) {
        for (const QString& name : names.value()) station_->addItem(name, name);
    }
    const int found = station_->findData(chosen);
    // findData gives -1 for a station that is not in the new list, and max turns that into entry
    // 0, all stations. The blocker hides this change from applyFilter, which is why it is called
    // separately below, once the blocker is gone.
    station_->setCurrentIndex(std::max(0, found));
    // The station chosen has nothing in the archive shown now.
    if (found < 0 && !chosen.isEmpty()) QTimer::singleShot(0, this, &ArchiveWindow::applyFilter);
}

// The protocol action always gets the local worker and a local id. From the local list the
// selected id goes straight to it; from the server's list the download is first looked up in the
// station's archive by its uuid, because an id counts only in the archive that gave it.
void ArchiveWindow::issueProtocolOfSelected() {
    const auto ids = selectedIds();
    if (ids.size() != 1 || !actions_.protocol) return;
    if (!showsServer()) return actions_.protocol(*localWorker_, ids.front());
    // One id means at least one selected row, so front() is valid. The uuid is read now and copied
    // into the request, as the list may be another by the time the worker answers.
    const QString uuid = model_.uuidAt(table_->selectionModel()->selectedRows().front().row());
    localWorker_->post<Outcome<std::optional<DownloadId>>>(
        this, ArchiveWorker::Kind::Read, [uuid](ArchiveStore& store) { return store.idOf(uuid); },
        [this](const Outcome<std::optional<DownloadId>>& local) {
            if (!local.ok()) return seam_.showError(local.error().Message());
            if (!local.value())
                return seam_.showError(QCoreApplication::translate(
                    "ArchiveWindow",
                    "Этого измерения нет в архиве станции, поэтому протокол для него выпустить "
                    "нельзя."));
            actions_.protocol(*localWorker_, *local.value());
        });
}

std::vector<DownloadId> ArchiveWindow::selectedIds() const {
    std::vector<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // The selection model promises no order. Sorted, rows selected as 7, 2, 5 give the ids of 2,
    // 5, 7, so that what is made from them follows the table.
    std::sort(rows.begin(), rows.end());
    std::vector<DownloadId> ids;
    for (const int row : rows) {
        // A row the model has no id for is left out, so there can be fewer ids than selected rows.
        if (const auto id = model_.idAt(row)) ids.push_back(*id);
    }
    return ids;
}

// Reads all the filter controls afresh, whichever of them changed, and hands the model one
// complete filter. A search still waiting for its delay is cancelled first, since its text is
// taken along here.
void ArchiveWindow::applyFilter() {
    searchDelay_->stop();
    from_->setEnabled(period_->isChecked());
    to_->setEnabled(period_->isChecked());
    ListFilter filter{search_->text().trimmed(), {}, {}, station_->currentData().toString()};
    filter.object = object_->filterDesignation();
    const QString scale = scale_->currentText().trimmed();
    // The text of entry 0 means no restriction, so the filter's scale is left unset for it. Any
    // other text, picked or typed, is passed on in Windows-1251.
    if (scale != scale_->itemText(0)) filter.scale = text::ToCp1251(scale);
    // Entry 0 has no data, and toInt would make a 0 of it that could pass for a verdict.
    if (verdict_->currentIndex() > 0)
        filter.verdict = static_cast<Verdict>(verdict_->currentData().toInt());
    filter.withDeleted = deleted_->isChecked();
    if (period_->isChecked()) {
        // Whole local days, the last one included.
        filter.from = from_->date().startOfDay();
        // The end is the start of the day after: a period from 01.03 to 03.03 ends at 04.03 00:00,
        // so an evening measurement of 03.03 is in it. The day is added to the date and not as 24
        // hours, which keeps the bound at the day's start when the clocks change.
        filter.to = to_->date().addDays(1).startOfDay();
    }
    model_.setFilter(filter);
    model_.fetchMore({});
}

// True when nothing asked for is still on its way: no delayed search, no page, no list of
// stations, no change and no request of the object chooser. A request added to this window has to
// be counted here too.
bool ArchiveWindow::settled() const {
    return !searchDelay_->isActive() && !model_.busy() && stationsAwaited_ == 0 &&
           changesAwaited_ == 0 && object_->settled();
}

void ArchiveWindow::updateButtons() {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    const size_t selected = rows.size();
    // The buttons go by two counts, the selected rows and the deleted ones among them. A mixed
    // selection, say 2 deleted of 5, enables neither deleting nor restoring.
    const auto deleted = std::count_if(rows.begin(), rows.end(), [this](const QModelIndex& row) {
        return model_.deletedAt(row.row());
    });
    for (QPushButton* button : {save_, print_}) button->setEnabled(selected == 1);
    for (QPushButton* button : {export_, statistics_}) button->setEnabled(selected > 0);
    // A protocol is numbered by the station's own archive, so on the
    // server's list only this station's downloads get one; a deleted
    // download gets none.
    protocol_->setEnabled(
        selected == 1 && deleted == 0 &&
        (!showsServer() || model_.stationAt(rows.front().row()) == local_.station()));
    // The server's list changes nothing: each station changes its own.
    const bool own = !showsServer();
    delete_->setEnabled(own && selected > 0 && deleted == 0);
    restore_->setEnabled(own && selected > 0 && static_cast<size_t>(deleted) == selected);
    batch_->setEnabled(own && selected == 1 && deleted == 0);
}

// Called for each run of rows the model inserts, so the box grows as pages arrive. Names are only
// added, and one stays on offer after its rows have left the list.
void ArchiveWindow::noteScales(const QModelIndex&, int first, int last) {
    // The scales met in the list so far are offered in the scale filter.
    for (int row = first; row <= last; ++row) {
        // The cell holds the names joined by ", ", so "A, B" offers A and B separately. The
        // comparison heeds case, so names that differ only in case both get an entry.
        const QString scales = model_.index(row, DownloadListModel::Scales).data().toString();
        for (const QString& name : scales.split(QStringLiteral(", "), Qt::SkipEmptyParts))
            if (scale_->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
                scale_->addItem(name);
    }
}

// The way the window's edits reach the archive: the function runs on the local worker as a write,
// and its answer comes back here. The list is read again after a failure too, so that it shows
// what the archive holds now. As the write is always local, callers must not pass ids from the
// server's list.
void ArchiveWindow::change(std::function<Outcome<Done>(ArchiveStore&)> change) {
    ++changesAwaited_;
    localWorker_->post<Outcome<Done>>(this, ArchiveWorker::Kind::Write, std::move(change),
                                      [this](const Outcome<Done>& done) {
                                          --changesAwaited_;
                                          if (!done.ok() && seam_.showError)
                                              seam_.showError(done.error().Message());
                                          reload();
                                      });
}

QString ArchiveWindow::selectedNames() const {
    // As many as a dialog shows at a glance; the count says the rest.
    constexpr int Named = 10;
    std::vector<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    QStringList names;
    for (const int row : rows) {
        // Reached only when there is an eleventh row: 12 selected give ten names and "…и ещё 2",
        // while exactly 10 end the loop without this line.
        if (names.size() == Named) {
            names << QCoreApplication::translate("ArchiveWindow", "…и ещё %1")
                         .arg(rows.size() - Named);
            break;
        }
        // Takes the cell's displayed text, so the question names a download in the same words as
        // the table.
        const auto cell = [&](int column) { return model_.index(row, column).data().toString(); };
        QString name =
            QCoreApplication::translate("ArchiveWindow", "%1 — «%2»")
                .arg(cell(DownloadListModel::Time), cell(DownloadListModel::Description));
        if (!cell(DownloadListModel::Object).isEmpty())
            name += QCoreApplication::translate("ArchiveWindow", ", объект %1")
                        .arg(cell(DownloadListModel::Object));
        if (!cell(DownloadListModel::Protocol).isEmpty())
            name += QCoreApplication::translate("ArchiveWindow", ", протокол № %1")
                        .arg(cell(DownloadListModel::Protocol));
        names << name;
    }
    return names.join(QLatin1Char('\n'));
}

bool ArchiveWindow::selectedHaveProtocol() const {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    // One protocol among the selected downloads is enough for the question to speak of it.
    return std::any_of(rows.begin(), rows.end(), [this](const QModelIndex& row) {
        return !model_.index(row.row(), DownloadListModel::Protocol).data().toString().isEmpty();
    });
}

void ArchiveWindow::deleteSelected() {
    deleteOrRestoreSelected(true);
}

void ArchiveWindow::restoreSelected() {
    deleteOrRestoreSelected(false);
}

// Deleting and restoring differ only in their texts and in the store's call, so they share the
// question, the reason and the loop over the ids.
void ArchiveWindow::deleteOrRestoreSelected(bool deleting) {
    const std::vector<DownloadId> ids = selectedIds();
    // The buttons are disabled on the server's list, but the check matters here as well: change()
    // writes to the local archive, where the server's ids could name other downloads.
    if (ids.empty() || showsServer() || !seam_.askReason) return;
    QString question;
    if (deleting)
        question =
            ids.size() == 1
                ? QCoreApplication::translate("ArchiveWindow", "Удалить измерение из архива?")
                : QCoreApplication::translate("ArchiveWindow", "Удалить из архива измерений: %1?")
                      .arg(ids.size());
    else
        question =
            ids.size() == 1
                ? QCoreApplication::translate("ArchiveWindow", "Вернуть измерение в список?")
                : QCoreApplication::translate("ArchiveWindow", "Вернуть в список измерений: %1?")
                      .arg(ids.size());
    question += QLatin1Char('\n') + selectedNames();
    if (selectedHaveProtocol())
        question += QLatin1Char('\n') +
                    (deleting ? QCoreApplication::translate(
                                    "ArchiveWindow",
                                    "Выпущенные протоколы будут аннулированы: удалённое измерение "
                                    "протокола не получает.")
                              : QCoreApplication::translate(
                                    "ArchiveWindow",
                                    "Аннулированный протокол будет выпущен новой редакцией при "
                                    "следующем выпуске."));
    const std::optional<QString> reason =
        seam_.askReason(deleting ? ReasonFor::Deleting : ReasonFor::Restoring, question);
    // A cancelled question and a reason of nothing but spaces both leave the archive untouched.
    if (!reason || reason->trimmed().isEmpty()) return;
    // Runs after this method has returned, so it holds copies of the ids and the reason. The first
    // failure ends the loop and is the error shown; the ids after it are not tried.
    change([ids, deleting, reason = reason->trimmed()](ArchiveStore& store) -> Outcome<Done> {
        for (const DownloadId id : ids) {
            const auto done = deleting ? store.markDeleted(id, reason) : store.restore(id, reason);
            if (!done.ok()) return done;
        }
        return Done{};
    });
}

// Goes to the worker twice: first to load the download, whose answer opens the dialog, then
// through change() with what the operator accepted. Only the local list can be edited, as in
// deleteOrRestoreSelected.
void ArchiveWindow::editSelected() {
    const std::vector<DownloadId> ids = selectedIds();
    if (ids.size() != 1 || showsServer()) return;
    const DownloadId id = ids.front();
    // The load counts as an awaited change, so settled() stays false until the dialog's data has
    // come.
    ++changesAwaited_;
    localWorker_->post<Outcome<Download>>(
        this, ArchiveWorker::Kind::Read, [id](ArchiveStore& store) { return store.load(id); },
        [this, id](const Outcome<Download>& download) {
            // Given back before the dialog opens, since exec() stays here until the operator is
            // done. change() counts the write by itself.
            --changesAwaited_;
            if (!download.ok()) {
                if (seam_.showError) seam_.showError(download.error().Message());
                return;
            }
            BatchDialog dialog(download.value(), *localWorker_, this);
            if (dialog.exec() != QDialog::Accepted) return;
            const auto object = dialog.object();
            const auto limits = dialog.limits();
            const auto conditions = dialog.conditions();
            // Both are dereferenced below, so without either of them nothing is written.
            if (!limits || !conditions) return;
            const Download& before = download.value();
            const bool objectChanged = object != before.object;
            // Compares what LimitsFor makes of the entry for this download's results, not the
            // entry itself, so an entry that comes to the same limits is no change.
            const bool limitsChanged = LimitsFor(before.results, *limits) != before.limits;
            const bool conditionsChanged = *conditions != before.conditions;
            QString reason;
            // A reason is asked only when a protocol was issued and something really differs.
            // Otherwise it stays empty, and the accepted values are written without one.
            if (before.protocolNumber && (objectChanged || limitsChanged || conditionsChanged)) {
                if (!seam_.askReason) return;
                const auto given = seam_.askReason(
                    ReasonFor::Changing,
                    QCoreApplication::translate(
                        "ArchiveWindow",
                        "Для этого измерения выпущен протокол № %1. Изменение будет записано в "
                        "журнал, а следующий выпуск протокола станет его новой редакцией.")
                        .arg(DesignationOf(*before.protocolNumber)));
                if (!given || given->trimmed().isEmpty()) return;
                reason = given->trimmed();
            }
            change([id, object, limits = *limits, conditions = *conditions, objectChanged,
                    reason](ArchiveStore& store) {
                // The object is set only when it differs, the conditions and the limits each time.
                // A step that fails returns its error at once, so the limits are reached only
                // after the steps before them succeeded.
                if (objectChanged) {
                    // Stays empty when no object was chosen in the dialog, and setObject is then
                    // called without a designation.
                    std::optional<std::string> designation;
                    if (object) designation = object->designation;
                    if (auto done = store.setObject(id, designation, reason); !done.ok())
                        return done;
                }
                if (auto done = store.setConditions(id, conditions, reason); !done.ok())
                    return done;
                return store.setLimits(id, limits, reason);
            });
        });
}

// With exactly one download selected the journal window gets its uuid and a label of time and
// description; otherwise both stay empty. It is opened on this station's archive even while the
// server's list is shown, so the download is named by its uuid and not by its id.
void ArchiveWindow::openJournal() {
    const std::vector<DownloadId> ids = selectedIds();
    QString uuid;
    QString label;
    if (ids.size() == 1) {
        const int row = table_->selectionModel()->selectedRows().front().row();
        uuid = model_.uuidAt(row);
        label = QStringLiteral("%1 %2").arg(
            model_.index(row, DownloadListModel::Time).data().toString(),
            model_.index(row, DownloadListModel::Description).data().toString());
    }
    auto* window = new JournalWindow(local_.path(), local_.station(), uuid, label, this);
    // A widget with a parent would be drawn inside this window; the flag makes it a window of its
    // own. It is freed when closed, or together with this window if that goes first.
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &JournalWindow::failed, this, [this](const QString& message) {
        if (seam_.showError) seam_.showError(message);
    });
    window->show();
}

// Opens a row on activation by the same rule as the buttons: the id goes with the worker of the
// archive shown. A row without an id, or an open action that was not set, does nothing.
void ArchiveWindow::openRow(int row) {
    if (const auto id = model_.idAt(row); id && actions_.open) actions_.open(shownWorker(), *id);
}

}  // namespace archive::ui
