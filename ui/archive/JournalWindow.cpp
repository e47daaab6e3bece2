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
#include <QTableWidget>
#include <QVBoxLayout>

#include "archive/Protocol.h"
#include "archive/StatisticsText.h"
#include "text/VisibleText.h"
#include "ui/PlainText.h"

namespace archive::ui {

namespace {

constexpr JournalKind Kinds[] = {JournalKind::ObjectSet,      JournalKind::LimitsSet,
                                 JournalKind::ProtocolIssued, JournalKind::Deleted,
                                 JournalKind::Restored,       JournalKind::ScaleWritten,
                                 JournalKind::ScalesRead};

// Both texts in the pattern, or the one there is: "было → стало", a
// scale exchange's "порт: итог".
QString Both(const char* pattern, const QString& first, const QString& second) {
    if (first.isEmpty()) return second;
    if (second.isEmpty()) return first;
    return QCoreApplication::translate("JournalWindow", pattern).arg(first, second);
}

// A limit as the statistics window shows it; "—" for none.
QString LimitOrDash(const QJsonValue& limit) {
    return limit.isDouble() ? QString::fromStdString(archive::LimitText(limit.toDouble()))
                            : QStringLiteral("—");
}

// One side of a change, as the journal keeps it (JSON), in words: the
// object, the limits, the protocol's designation, in the list or deleted;
// as kept for anything else.
QString SideText(JournalKind kind, const QString& json) {
    const QJsonObject side = QJsonDocument::fromJson(json.toUtf8()).object();
    switch (kind) {
        case JournalKind::ObjectSet: {
            const QJsonObject object = side.value(QStringLiteral("object")).toObject();
            if (object.isEmpty())
                return QCoreApplication::translate("JournalWindow", "без объекта");
            const QString name = object.value(QStringLiteral("name")).toString();
            const QString designation = object.value(QStringLiteral("designation")).toString();
            if (name.isEmpty()) return designation;
            return QCoreApplication::translate("JournalWindow", "%1 (%2)").arg(designation, name);
        }
        case JournalKind::LimitsSet: {
            const QJsonObject scales = side.value(QStringLiteral("limits")).toObject();
            if (scales.isEmpty())
                return QCoreApplication::translate("JournalWindow", "без допусков");
            QStringList limits;
            for (auto scale = scales.begin(); scale != scales.end(); ++scale) {
                const QJsonObject limit = scale.value().toObject();
                limits << QCoreApplication::translate("JournalWindow", "%1: %2…%3")
                              .arg(scale.key(), LimitOrDash(limit.value(QStringLiteral("lower"))),
                                   LimitOrDash(limit.value(QStringLiteral("upper"))));
            }
            return limits.join(QStringLiteral("; "));
        }
        case JournalKind::ProtocolIssued: {
            const QString designation =
                ProtocolDesignation(side.value(QStringLiteral("protocol")).toInteger(),
                                    side.value(QStringLiteral("revision")).toInt(1));
            // Entries made before revisions were kept say "reissued".
            if (side.value(QStringLiteral("reprint")).toBool() ||
                side.value(QStringLiteral("reissued")).toBool())
                return QCoreApplication::translate("JournalWindow", "№ %1, напечатан повторно")
                    .arg(designation);
            return QCoreApplication::translate("JournalWindow", "№ %1").arg(designation);
        }
        case JournalKind::Deleted:
        case JournalKind::Restored:
            return side.value(QStringLiteral("deleted")).toBool()
                       ? QCoreApplication::translate("JournalWindow", "удалено")
                       : QCoreApplication::translate("JournalWindow", "в списке");
        default:
            return json;
    }
}

QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text::WithoutDirectionControls(text));
    item->setToolTip(::ui::PlainToolTip(text));
    return item;
}

}  // namespace

QString JournalKindText(JournalKind kind) {
    switch (kind) {
        case JournalKind::ObjectSet:
            return QCoreApplication::translate("JournalWindow", "объект контроля изменён");
        case JournalKind::LimitsSet:
            return QCoreApplication::translate("JournalWindow", "допуски изменены");
        case JournalKind::ProtocolIssued:
            return QCoreApplication::translate("JournalWindow", "протокол выдан");
        case JournalKind::Deleted:
            return QCoreApplication::translate("JournalWindow", "удалено");
        case JournalKind::Restored:
            return QCoreApplication::translate("JournalWindow", "восстановлено");
        case JournalKind::ScaleWritten:
            return QCoreApplication::translate("JournalWindow", "шкала записана в прибор");
        case JournalKind::ScalesRead:
            break;
        case JournalKind::Unknown:
            return QCoreApplication::translate("JournalWindow", "неизвестная запись");
    }
    return QCoreApplication::translate("JournalWindow", "шкалы считаны из прибора");
}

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
      table_(new QTableWidget(0, ColumnCount, this)) {
    setWindowTitle(QCoreApplication::translate("JournalWindow", "Журнал"));
    resize(1000, 480);
    kind_->addItem(QCoreApplication::translate("JournalWindow", "Все записи"));
    for (const JournalKind kind : Kinds)
        kind_->addItem(JournalKindText(kind), static_cast<int>(kind));
    download_->setText(
        QCoreApplication::translate("JournalWindow", "Только измерение: %1").arg(downloadLabel));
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
    const int widths[ColumnCount] = {140, 80, 80, 170, 80, 240, 170, 0};
    for (int column = Time; column < Exchange; ++column)
        table_->setColumnWidth(column, widths[column]);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QCoreApplication::translate("JournalWindow", "Событие"), this));
    filters->addWidget(kind_);
    filters->addWidget(download_);
    filters->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(table_, 1);

    connect(kind_, &QComboBox::currentIndexChanged, this, &JournalWindow::reload);
    connect(download_, &QCheckBox::toggled, this, &JournalWindow::reload);
    reload();
}

JournalWindow::~JournalWindow() {
    worker_.reset();
}

void JournalWindow::reload() {
    JournalFilter filter;
    if (download_->isChecked()) filter.downloadUuid = downloadUuid_;
    if (kind_->currentIndex() > 0)
        filter.kind = static_cast<JournalKind>(kind_->currentData().toInt());
    ++awaited_;
    const unsigned asked = ++asked_;
    worker_->post<Outcome<std::vector<JournalEntry>>>(
        this, ArchiveWorker::Kind::Read,
        [filter](ArchiveStore& store) { return store.journal(filter, EntriesShown); },
        [this, asked](const Outcome<std::vector<JournalEntry>>& entries) {
            --awaited_;
            // An answer to a filter since changed is not shown.
            if (asked != asked_) return;
            if (!entries.ok()) return emit failed(entries.error().Message());
            showEntries(entries.value());
        });
}

void JournalWindow::showEntries(const std::vector<JournalEntry>& entries) {
    table_->setRowCount(static_cast<int>(entries.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const JournalEntry& entry = entries[static_cast<size_t>(row)];
        const QString cells[ColumnCount] = {
            entry.utcTime.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
            entry.who,
            entry.station,
            JournalKindText(entry.kind),
            entry.downloadUuid.left(8),
            Both(QT_TRANSLATE_NOOP("JournalWindow", "%1 → %2"),
                 entry.before.isEmpty() ? QString() : SideText(entry.kind, entry.before),
                 entry.after.isEmpty() ? QString() : SideText(entry.kind, entry.after)),
            entry.reason,
            Both(QT_TRANSLATE_NOOP("JournalWindow", "%1: %2"), entry.port, entry.outcome)};
        for (int column = 0; column < ColumnCount; ++column)
            table_->setItem(row, column, Cell(cells[column]));
        table_->item(row, Download)->setToolTip(::ui::PlainToolTip(entry.downloadUuid));
    }
}

}  // namespace archive::ui
