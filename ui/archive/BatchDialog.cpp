// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/BatchDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "archive/StatisticsText.h"
#include "text/Cp1251.h"
#include "ui/PlainText.h"
#include "ui/archive/ConditionsEditor.h"
#include "ui/archive/ObjectChooser.h"

namespace archive::ui {

namespace {

// The download's scale names, in the order of first use.
std::vector<std::string> ScalesOf(const Download& download) {
    std::vector<std::string> names;
    // A linear search through the names already kept, rather than a set, preserves their order:
    // results in HLD, HB, HLD give the two names HLD, HB.
    for (const StoredResult& result : download.results)
        if (std::find(names.begin(), names.end(), result.scaleName) == names.end())
            names.push_back(result.scaleName);
    return names;
}

QLineEdit* LimitEdit(const std::optional<double>& limit, QWidget* parent) {
    // What LimitText writes here is read back by ParseLimitText in limits(), so the two must agree
    // on the format, or an untouched row would come back changed or be refused.
    auto* edit = new QLineEdit(QString::fromStdString(LimitText(limit)), parent);
    edit->setPlaceholderText(QCoreApplication::translate("BatchDialog", "—"));
    edit->setMaximumWidth(110);
    return edit;
}

}  // namespace

// Every field is filled before its change signal is connected, so building the form does not run
// check(); it first runs on a later change. The dialog stores nothing itself: after OK the caller
// reads object(), limits() and conditions(), which take their values from the widgets and so need
// the dialog to be still alive.
BatchDialog::BatchDialog(const Download& download, ArchiveWorker& worker, QWidget* parent)
    : QDialog(parent),
      object_(new ObjectChooser(worker, ObjectChooser::Use::Naming, this)),
      conditions_(new ConditionsEditor(ConditionsEditor::Instruments::Offered, this)),
      problem_(new QLabel(this)) {
    setWindowTitle(QCoreApplication::translate("BatchDialog", "Объект и допуски измерения"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    object_->choose(download.object);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QCoreApplication::translate("BatchDialog", "Объект контроля"), this),
                    0, 0);
    grid->addWidget(object_, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QCoreApplication::translate("BatchDialog", "Шкала"), this), 1, 0);
    grid->addWidget(new QLabel(QCoreApplication::translate("BatchDialog", "Нижняя граница"), this),
                    1, 1);
    grid->addWidget(new QLabel(QCoreApplication::translate("BatchDialog", "Верхняя граница"), this),
                    1, 2);
    for (const std::string& scale : ScalesOf(download)) {
        const Tolerance kept = ToleranceOf(download.limits, scale);
        // The row keeps the scale name in its stored Windows-1251 bytes, and only the label gets
        // the converted text. limits() uses those same bytes as the table key, so a lookup by the
        // stored name, as ToleranceOf does above, still matches.
        const Row row{scale, LimitEdit(kept.lower, this), LimitEdit(kept.upper, this)};
        // Row 0 holds the object and row 1 the column headings, so the first scale lands on row 2,
        // the second on row 3. The count has to be taken before the row's own widgets are added,
        // since adding them raises it.
        const int at = grid->rowCount();
        auto* name = new QLabel(this);
        ::ui::ShowPlain(*name, text::FromCp1251(scale));
        grid->addWidget(name, at, 0);
        grid->addWidget(row.lower, at, 1);
        grid->addWidget(row.upper, at, 2);
        rows_.push_back(row);
        for (QLineEdit* edit : {row.lower, row.upper})
            connect(edit, &QLineEdit::textChanged, this, &BatchDialog::check);
    }
    // Shown before edited is connected, and before the instruments are asked for, so the batch's
    // own conditions are already in place when the list arrives.
    conditions_->show(download.conditions);
    connect(conditions_, &ConditionsEditor::edited, this, &BatchDialog::check);
    worker.post<Outcome<std::vector<Instrument>>>(
        this, ArchiveWorker::Kind::Read, [](ArchiveStore& store) { return store.instruments(); },
        [this](const Outcome<std::vector<Instrument>>& found) {
            // Without the list the batch's own instrument is still offered.
            if (found.ok()) conditions_->offerInstruments(found.value());
        });
    auto* tested =
        new QGroupBox(QCoreApplication::translate("BatchDialog", "Условия контроля"), this);
    auto* testedLayout = new QVBoxLayout(tested);
    testedLayout->addWidget(conditions_);
    auto* note = new QLabel(
        QCoreApplication::translate(
            "BatchDialog",
            "Измерение будет оценено заново по своим допускам; изменения записываются в журнал."),
        this);
    note->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #b00020"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(tested);
    layout->addWidget(note);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(460, sizeHint().height());
}

void BatchDialog::check() {
    QString problem;
    // Tests whether there is a table at all, not whether it has entries: with all limits blank,
    // limits() returns an empty table, which passes. Limits are tested before the temperature, so
    // when both are wrong only the limit message shows until that is put right.
    if (!limits())
        problem = QCoreApplication::translate("BatchDialog", "Граница должна быть числом.");
    else if (!conditions())
        problem = QCoreApplication::translate("BatchDialog", "Температура должна быть числом.");
    ok_->setEnabled(problem.isEmpty());
    problem_->setText(problem);
}

std::optional<TestConditions> BatchDialog::conditions() const {
    return conditions_->conditions();
}

// check() does not look at the object, so OK can be pressed whatever this returns, and a caller
// must be ready for an empty result.
std::optional<TestObject> BatchDialog::object() const {
    return object_->chosen();
}

std::optional<ToleranceTable> BatchDialog::limits() const {
    ToleranceTable table;
    for (const Row& row : rows_) {
        // The result has two levels: the outer optional is empty when the text is no number, the
        // inner one when the field is blank.
        const auto lower = ParseLimitText(row.lower->text());
        const auto upper = ParseLimitText(row.upper->text());
        // One bad field rejects the whole table, so a caller never gets the limits of some scales
        // without the others.
        if (!lower || !upper) return std::nullopt;
        // A blank lower limit with 760 as the upper is kept as {none, 760}. A scale with both
        // fields blank gets no entry at all.
        if (*lower || *upper) table[row.scale] = {*lower, *upper};
    }
    return table;
}

}  // namespace archive::ui
