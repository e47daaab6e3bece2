// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/ChecksWindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>
#include <utility>

#include "archive/CheckText.h"
#include "archive/ConditionsText.h"
#include "text/Cp1251.h"
#include "text/VisibleText.h"
#include "ui/archive/ChartPane.h"
#include "ui/archive/CheckCharts.h"

namespace archive::ui {

namespace {

// Reads all checks once on the worker, keeps them in checks_, and does all filtering in memory. A
// finished reload() refills the two filter boxes from checks_ and then redraws; a change of either
// box only redraws. showChecks() takes its rows from shown(), fills the table, and passes the same
// rows to the chart once both filters are set. The order of checks_, newest first, carries through
// to the table and is reversed just for the chart.
const QColor FailedText(170, 0, 0);

// The serial number or block id a filter's item stands for; the first item
// ("все") stands for none.
std::optional<std::string> Wanted(const QComboBox& box) {
    // Covers index -1, an empty box, as well as item 0.
    if (box.currentIndex() <= 0) return std::nullopt;
    return box.currentData().toByteArray().toStdString();
}

// Rebuilds a filter box with the "all" item at index 0 and selects the item whose key equals keep.
// If keep is empty or no longer listed, the box stays on "all", because Qt makes the first item
// added to an empty box current.
void Refill(QComboBox& box, const QString& all,
            const std::vector<std::pair<std::string, QString>>& items,
            const std::optional<std::string>& keep) {
    // Clearing and adding items moves the current index; without the blocker each move would run
    // showChecks() on a half-filled box.
    const QSignalBlocker quiet(&box);
    box.clear();
    box.addItem(all);
    for (const auto& [key, text] : items) {
        // The key is kept as item data in its original bytes, so Wanted() can compare it with the
        // checks whatever the shown text looks like.
        box.addItem(text::WithoutDirectionControls(text), QByteArray::fromStdString(key));
        if (keep == key) box.setCurrentIndex(box.count() - 1);
    }
}

}  // namespace

ChecksWindow::ChecksWindow(const QString& path, const QString& station, const std::string& serial,
                           QWidget* parent)
    : QWidget(parent),
      worker_(std::make_unique<ArchiveWorker>([path, station] {
          // path and station are captured by value, so the factory doesn't depend on the
          // constructor's arguments outliving the call.
          return std::make_unique<ArchiveStore>(path, StoreOptions{.station = station});
      })),
      wantedSerial_(serial.empty() ? std::nullopt : std::optional(serial)),
      instrument_(new QComboBox(this)),
      block_(new QComboBox(this)),
      table_(new QTableWidget(0, ColumnCount, this)),
      chart_(new ChartPane(this)) {
    setWindowTitle(tr("Проверки прибора"));
    resize(1000, 640);
    table_->setHorizontalHeaderLabels({tr("Время"), tr("Мера"), tr("Шкала"), tr("Прибор"),
                                       tr("Показаний"), tr("Среднее"), tr("Смещение"), tr("Размах"),
                                       tr("Итог")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setAlternatingRowColors(true);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(tr("Прибор"), this));
    filters->addWidget(instrument_, 1);
    filters->addWidget(new QLabel(tr("Мера"), this));
    filters->addWidget(block_, 1);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(table_);
    split->addWidget(chart_);
    split->setSizes({300, 340});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(split, 1);
    // Gives both boxes their "all" item before the first read is back. It comes before the
    // connections, so it triggers no redraw.
    fillFilters();
    for (QComboBox* box : {instrument_, block_})
        connect(box, &QComboBox::currentIndexChanged, this, &ChecksWindow::showChecks);
    reload();
}

ChecksWindow::~ChecksWindow() = default;

// Returns at once; the result arrives in the second callback. A failed read emits failed() and
// leaves the earlier checks and table as they were.
void ChecksWindow::reload() {
    // A count rather than a flag, so that with overlapping reloads settled() turns true only after
    // the last one is back.
    ++awaited_;
    worker_->post<Outcome<std::vector<StoredCheck>>>(
        this, ArchiveWorker::Kind::Read, [](ArchiveStore& store) { return ReadChecks(store, {}); },
        [this](Outcome<std::vector<StoredCheck>> read) {
            --awaited_;
            if (!read.ok()) return emit failed(read.error().Message());
            checks_ = std::move(read.value());
            fillFilters();
            showChecks();
        });
}

// Lists each instrument and block found in checks_ once. Instruments stay in the order of their
// newest check, while blocks are sorted by id.
void ChecksWindow::fillFilters() {
    std::vector<std::pair<std::string, QString>> instruments;
    std::vector<std::pair<std::string, QString>> blocks;
    std::set<std::string> seenInstruments;
    std::set<std::string> seenBlocks;
    for (const StoredCheck& check : checks_) {
        // With several checks under one serial number, the first one met, the newest, supplies the
        // item's text.
        if (seenInstruments.insert(check.instrument.serial).second)
            instruments.emplace_back(check.instrument.serial, InstrumentText(check.instrument));
        if (seenBlocks.insert(check.blockId).second)
            blocks.emplace_back(check.blockId, check.block ? BlockText(*check.block)
                                                           : text::FromCp1251(check.blockId));
    }
    std::sort(blocks.begin(), blocks.end());
    // The instrument asked for is chosen once its checks are listed; then
    // whatever the operator chose stays.
    std::optional<std::string> keptInstrument = Wanted(*instrument_);
    if (!checks_.empty() && wantedSerial_) keptInstrument = std::exchange(wantedSerial_, {});
    Refill(*instrument_, tr("Все приборы"), instruments, keptInstrument);
    Refill(*block_, tr("Все меры"), blocks, Wanted(*block_));
    // One block checked: it is the one to chart.
    if (blocks.size() == 1) block_->setCurrentIndex(1);
}

// Returns copies, and an unset filter lets every check through.
std::vector<StoredCheck> ChecksWindow::shown() const {
    const auto serial = Wanted(*instrument_);
    const auto block = Wanted(*block_);
    std::vector<StoredCheck> shown;
    for (const StoredCheck& check : checks_)
        if ((!serial || check.instrument.serial == *serial) && (!block || check.blockId == *block))
            shown.push_back(check);
    return shown;
}

void ChecksWindow::showChecks() {
    const std::vector<StoredCheck> checks = shown();
    table_->setRowCount(static_cast<int>(checks.size()));
    const QString dash = QStringLiteral("—");
    for (int row = 0; row < table_->rowCount(); ++row) {
        const StoredCheck& c = checks[static_cast<size_t>(row)];
        // Formats one figure of the outcome with a decimal point, or gives a dash when the check
        // has no outcome.
        const auto figure = [&](std::string (*of)(const CheckOutcome&, char)) {
            return c.outcome ? QString::fromStdString(of(*c.outcome, '.')) : dash;
        };
        const QString cells[ColumnCount] = {
            c.localTime.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
            text::FromCp1251(c.blockId),
            c.block ? text::FromCp1251(c.block->scaleName) : dash,
            InstrumentText(c.instrument),
            QString::number(c.outcome ? c.outcome->count : 0),
            figure(CheckMeanText),
            figure(CheckBiasText),
            figure(CheckRangeText),
            c.block ? CheckVerdictText(c.passed()) : tr("мера неизвестна")};
        for (int column = 0; column < ColumnCount; ++column) {
            auto* item = new QTableWidgetItem(text::WithoutDirectionControls(cells[column]));
            // Colours the whole row, not just the verdict cell.
            if (!c.passed()) item->setForeground(FailedText);
            table_->setItem(row, column, item);
        }
    }
    table_->resizeColumnsToContents();

    const auto block = Wanted(*block_);
    // The block filter leaves checks of a single block id, so the first one with block data, the
    // newest, supplies the band for the chart. A block id without any such check gets the prompt
    // instead.
    const auto known = std::find_if(checks.begin(), checks.end(),
                                    [](const StoredCheck& c) { return c.block.has_value(); });
    if (!Wanted(*instrument_) || !block || known == checks.end())
        return chart_->showChart(
            ChartAsking(tr("Выберите прибор и меру: график покажет смещение по времени.")));
    // BiasChart() plots in the order given, so the newest-first rows are reversed.
    std::vector<StoredCheck> oldestFirst(checks.rbegin(), checks.rend());
    chart_->showChart(BiasChart(*known->block, instrument_->currentText(), oldestFirst));
}

}  // namespace archive::ui
