// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/JournalWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include "archive/JournalText.h"
#include "text/VisibleText.h"
#include "ui/PlainText.h"

namespace archive::ui {

namespace {

// Shows journal entries in a read-only table, narrowed by kind, by one download and by protocol
// number. A change of any filter, and the end of the constructor, calls reload(), which builds a
// JournalFilter from the widgets, posts the query to a worker owned by the window and passes the
// answer to showEntries(). Each request takes a number from asked_, and an answer that no longer
// carries the latest number is dropped. awaited_ counts the answers still due, including those
// that will be dropped. This array sets the order of the kinds in the filter box.
constexpr JournalKind Kinds[] = {JournalKind::ObjectSet,     JournalKind::LimitsSet,
                                 JournalKind::ConditionsSet, JournalKind::ProtocolIssued,
                                 JournalKind::Deleted,       JournalKind::Restored,
                                 JournalKind::ScaleWritten,  JournalKind::ScalesRead,
                                 JournalKind::BlockSaved,    JournalKind::CheckMade};

// The tooltip repeats the whole value, so text wider than its column can still be read. The table
// takes ownership of the item once it is set.
QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text::WithoutDirectionControls(text));
    item->setToolTip(::ui::PlainToolTip(text));
    return item;
}

}  // namespace

// The worker gets a function that makes the store, with its own copies of path and station, not a
// store already made. The filter signals are connected after the widgets have their first state,
// so setting them up starts no reads and the single reload() at the end does the first one.
JournalWindow::JournalWindow(const QString& path, const QString& station,
                             const QString& downloadUuid, const QString& downloadLabel,
                             QWidget* parent)
    : QWidget(parent),
      worker_(std::make_unique<ArchiveWorker>([path, station] {
          return std::make_unique<ArchiveStore>(path, StoreOptions{.station = station});
      })),
      downloadUuid_(downloadUuid),
      kind_(new QComboBox(this)),
      download_(new QCheckBox(this)),
      protocol_(new QLineEdit(this)),
      table_(new QTableWidget(0, ColumnCount, this)) {
    setWindowTitle(QCoreApplication::translate("JournalWindow", "Журнал"));
    resize(1000, 480);
    // This row carries no data and means "no filter by kind"; reload() recognises it by index 0.
    // The rows after it carry their kind as item data, so their order can change without touching
    // reload().
    kind_->addItem(QCoreApplication::translate("JournalWindow", "Все записи"));
    for (const JournalKind kind : Kinds)
        kind_->addItem(JournalKindText(kind), static_cast<int>(kind));
    download_->setText(
        QCoreApplication::translate("JournalWindow", "Только измерение: %1").arg(downloadLabel));
    // Without a download the box starts off and hidden, so the first reading is not narrowed to an
    // empty uuid.
    download_->setChecked(!downloadUuid.isEmpty());
    download_->setVisible(!downloadUuid.isEmpty());

    table_->setHorizontalHeaderLabels(
        {QCoreApplication::translate("JournalWindow", "Время"),
         QCoreApplication::translate("JournalWindow", "Кто"),
         QCoreApplication::translate("JournalWindow", "Станция"),
         QCoreApplication::translate("JournalWindow", "Событие"),
         QCoreApplication::translate("JournalWindow", "Измерение"),
         QCoreApplication::translate("JournalWindow", "Было → стало"),
         QCoreApplication::translate("JournalWindow", "Причина"),
         QCoreApplication::translate("JournalWindow", "Порт и итог")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setAlternatingRowColors(true);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    // The last width is not applied: the loop stops before Exchange, which stretches over the
    // space left.
    const int widths[ColumnCount] = {140, 80, 80, 170, 260, 240, 170, 0};
    for (int column = Time; column < Exchange; ++column)
        table_->setColumnWidth(column, widths[column]);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QCoreApplication::translate("JournalWindow", "Событие"), this));
    filters->addWidget(kind_);
    filters->addWidget(download_);
    filters->addWidget(
        new QLabel(QCoreApplication::translate("JournalWindow", "Протокол №"), this));
    // \p{L} accepts Cyrillic letters as well as Latin ones. A length of zero is allowed so the
    // field can be cleared, which lifts this filter.
    protocol_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\p{L}\\p{N}-]{0,32}"),
                           QRegularExpression::UseUnicodePropertiesOption),
        protocol_));
    protocol_->setMaximumWidth(protocol_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 14);
    filters->addWidget(protocol_);
    filters->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(table_, 1);

    connect(kind_, &QComboBox::currentIndexChanged, this, &JournalWindow::reload);
    connect(download_, &QCheckBox::toggled, this, &JournalWindow::reload);
    connect(protocol_, &QLineEdit::textChanged, this, &JournalWindow::reload);
    reload();
}

JournalWindow::~JournalWindow() {
    // worker_ is the first member declared, so by default it would be destroyed last, after the
    // members its answers use. Resetting it here ends it while the window is still whole.
    worker_.reset();
}

void JournalWindow::reload() {
    JournalFilter filter;
    if (download_->isChecked()) filter.downloadUuid = downloadUuid_;
    if (kind_->currentIndex() > 0)
        filter.kind = static_cast<JournalKind>(kind_->currentData().toInt());
    // A designation still being typed ("ЛНК2-") finds nothing yet.
    if (!protocol_->text().isEmpty())
        filter.protocol = ParseProtocolNumber(protocol_->text()).value_or(ProtocolNumber{});
    ++awaited_;
    // Typing two characters may post requests 7 and 8. The answer to 7 then finds asked_ at 8 and
    // is dropped, and the answer to 8 is shown.
    const unsigned asked = ++asked_;
    worker_->post<Outcome<std::vector<JournalEntry>>>(
        this, ArchiveWorker::Kind::Read,
        [filter](ArchiveStore& store) { return store.journal(filter, EntriesShown); },
        [this, asked](const Outcome<std::vector<JournalEntry>>& entries) {
            // Counted down before the check for a newer request; otherwise a dropped answer would
            // keep settled() false for good.
            --awaited_;
            // An answer to a filter since changed is not shown.
            if (asked != asked_) return;
            // The rows of the last successful reading stay in the table.
            if (!entries.ok()) return emit failed(entries.error().Message());
            showEntries(entries.value());
        });
}

void JournalWindow::showEntries(const std::vector<JournalEntry>& entries) {
    // Surplus rows go away with their items, and new rows start without items until the loop sets
    // them. An empty answer leaves an empty table.
    table_->setRowCount(static_cast<int>(entries.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const JournalEntry& entry = entries[static_cast<size_t>(row)];
        // The order must match the Column enum, because the array index is used as the column
        // number.
        const QString cells[ColumnCount] = {
            entry.utcTime.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
            entry.who,
            entry.station,
            JournalKindText(entry.kind),
            JournalDownloadText(entry),
            JournalChangeText(entry),
            entry.reason,
            JournalExchangeText(entry)};
        for (int column = 0; column < ColumnCount; ++column)
            table_->setItem(row, column, Cell(cells[column]));
        // Has to follow the loop: before it a new row has no item here, and Cell() would put its
        // own tooltip over this one. The cell shows the readable label, the tooltip the uuid.
        table_->item(row, Download)->setToolTip(::ui::PlainToolTip(entry.downloadUuid));
    }
}

}  // namespace archive::ui
