// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PlausibleRangesDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <limits>

#include "archive/StatisticsText.h"

namespace ui {

// Edits a table of scale prefixes with lower and upper limits and allows OK only while the whole
// table passes archive::CheckPlausibleRanges. The cells are the only store of the edits: typed()
// reads them into ranges, check() turns the first problem reported into a message and the state of
// OK, and ranges() hands the result to the caller. An edited cell, an added or removed row and a
// refill with the defaults all end in check(), so the message and the button follow the table.
PlausibleRangesDialog::PlausibleRangesDialog(const archive::PlausibleRanges& ranges,
                                             QWidget* parent)
    : QDialog(parent),
      table_(new QTableWidget(0, ColumnCount, this)),
      add_(new QPushButton(tr("Добавить"), this)),
      remove_(new QPushButton(tr("Удалить"), this)),
      defaults_(new QPushButton(tr("По умолчанию"), this)),
      problem_(new QLabel(this)) {
    setWindowTitle(tr("Правдоподобные диапазоны"));
    auto* note = new QLabel(
        tr("Показание вне диапазона своей шкалы отмечается в протоколе и в статистике как "
           "сомнительное и остаётся в расчётах. Диапазон относится ко всем шкалам, название "
           "которых так начинается, без учёта регистра: HL — это HLD, HLC, HLG."),
        this);
    note->setWordWrap(true);
    table_->setHorizontalHeaderLabels(
        {tr("Шкала (начало названия)"), tr("Не менее"), tr("Не более")});
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setSectionResizeMode(Prefix, QHeaderView::Stretch);
    problem_->setWordWrap(true);
    problem_->setTextFormat(Qt::PlainText);  // it quotes what was typed
    auto* rowButtons = new QHBoxLayout;
    for (QPushButton* button : {add_, remove_, defaults_}) rowButtons->addWidget(button);
    rowButtons->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Must be set before fill() below, whose check() enables or disables this button; until here
    // it is null.
    ok_ = buttons->button(QDialogButtonBox::Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(table_, 1);
    layout->addLayout(rowButtons);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
    resize(460, 360);
    fill(ranges);

    // Connected after the first fill(), which runs check() itself. From here a finished cell edit
    // runs it.
    connect(table_, &QTableWidget::cellChanged, this, &PlausibleRangesDialog::check);
    connect(add_, &QPushButton::clicked, this, [this] {
        table_->insertRow(table_->rowCount());
        // Inserting a row creates no items and emits no cellChanged, so the check is run by hand;
        // typed() reads the missing cells as empty text.
        check();
        table_->setCurrentCell(table_->rowCount() - 1, Prefix);
        table_->editItem(table_->item(table_->rowCount() - 1, Prefix));
    });
    connect(remove_, &QPushButton::clicked, this, [this] {
        // currentRow() is -1 when no cell is current, as in an empty table.
        if (table_->currentRow() < 0) return;
        table_->removeRow(table_->currentRow());
        check();
    });
    connect(defaults_, &QPushButton::clicked, this,
            [this] { fill(archive::DefaultPlausibleRanges()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Replaces the whole table, so the defaults button drops rows the user added; the caller's ranges
// stay as they were, since the dialog works only on its cells.
void PlausibleRangesDialog::fill(const archive::PlausibleRanges& ranges) {
    // Each setItem would emit cellChanged and check a half-filled table, with the rows below still
    // empty or old. The blocker silences the table widget but not its model, so the view still
    // repaints.
    const QSignalBlocker quiet(table_);
    table_->setRowCount(static_cast<int>(ranges.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const archive::PlausibleRange& range = ranges[static_cast<size_t>(row)];
        table_->setItem(row, Prefix, new QTableWidgetItem(range.prefix));
        table_->setItem(
            row, Lower,
            new QTableWidgetItem(QString::fromStdString(archive::LimitText(range.lower))));
        table_->setItem(
            row, Upper,
            new QTableWidgetItem(QString::fromStdString(archive::LimitText(range.upper))));
    }
    check();
}

// A bound that is not a number is NaN, which the table's check refuses.
archive::PlausibleRanges PlausibleRangesDialog::typed() const {
    // A cell without an item counts as empty, and spaces around the text are dropped: " HRC "
    // gives "HRC".
    const auto text = [this](int row, int column) {
        const QTableWidgetItem* item = table_->item(row, column);
        return item ? item->text().trimmed() : QString();
    };
    const auto bound = [&](int row, int column) {
        const auto limit = archive::ParseLimitText(text(row, column));
        // The parse result is an optional within an optional, and both levels must hold a value
        // before the number is taken; otherwise the bound becomes NaN.
        return limit && *limit ? **limit : std::numeric_limits<double>::quiet_NaN();
    };
    archive::PlausibleRanges ranges;
    for (int row = 0; row < table_->rowCount(); ++row)
        ranges.push_back({text(row, Prefix), bound(row, Lower), bound(row, Upper)});
    return ranges;
}

// Checks the cells anew instead of relying on the state of OK, so a caller may ask at any time and
// gets either a table that passed or nothing.
std::optional<archive::PlausibleRanges> PlausibleRangesDialog::ranges() const {
    archive::PlausibleRanges ranges = typed();
    if (archive::CheckPlausibleRanges(ranges)) return std::nullopt;
    return ranges;
}

void PlausibleRangesDialog::check() {
    const archive::PlausibleRanges ranges = typed();
    const auto problem = archive::CheckPlausibleRanges(ranges);
    QString text;
    if (problem) {
        // The problem's row counts from 0 and the message from 1: row 2 is told as "Строка 3".
        const int row = static_cast<int>(problem->row) + 1;
        switch (problem->fault) {
            case archive::RangeFault::NoPrefix:
                text = tr("Строка %1: укажите начало названия шкалы, например HRC.").arg(row);
                break;
            case archive::RangeFault::NotANumber:
                text = tr("Строка %1: границы должны быть числами, например 20 и 70.").arg(row);
                break;
            case archive::RangeFault::LowerAboveUpper:
                text = tr("Строка %1: нижняя граница больше верхней.").arg(row);
                break;
            case archive::RangeFault::SamePrefix:
                text = tr("Строка %1: шкала %2 уже есть в таблице выше.")
                           .arg(row)
                           .arg(ranges[problem->row].prefix);
                break;
        }
    }
    problem_->setText(text);
    // With no problem the text is empty and the label is hidden, which gives its space back to the
    // table.
    problem_->setVisible(!text.isEmpty());
    ok_->setEnabled(!problem);
}

}  // namespace ui
