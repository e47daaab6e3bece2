// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/InstrumentChooser.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <utility>

#include "archive/ConditionsText.h"
#include "text/Cp1251.h"
#include "ui/Cp1251Validator.h"
#include "ui/PlainText.h"

namespace archive::ui {

namespace {

// Reads the registered instruments when the list is first opened, not
// while the window starts.
class ListOnOpening : public QComboBox {
public:
    // opening is run at most once, just ahead of the first popup; an empty function is allowed and
    // skipped.
    ListOnOpening(std::function<void()> opening, QWidget* parent)
        : QComboBox(parent), opening_(std::move(opening)) {}
    void showPopup() override {
        // std::exchange empties the member before the call is made, so a later or nested opening
        // starts no second read. The read goes to the worker, so this popup opens with the rows
        // already there and the answer refills the box afterwards.
        if (opening_) std::exchange(opening_, nullptr)();
        QComboBox::showPopup();
    }

private:
    std::function<void()> opening_;
};

}  // namespace

// The serial number alone decides whether Ok is enabled. The check runs on each change of that
// field and once at the end, because the field starts empty without any signal: three spaces trim
// to nothing and keep Ok disabled.
InstrumentDialog::InstrumentDialog(QWidget* parent)
    : QDialog(parent),
      model_(new QLineEdit(QCoreApplication::translate("InstrumentChooser", "ВИРАН-3К"), this)),
      serial_(new QLineEdit(this)),
      deviceType_(new QComboBox(this)),
      deviceSerial_(new QLineEdit(this)) {
    setWindowTitle(QCoreApplication::translate("InstrumentChooser", "Новый прибор"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    // Has to come before lineEdit() is taken below: a combo box that is not editable has no line
    // edit and returns null.
    deviceType_->setEditable(true);
    deviceType_->addItems(ImpactDeviceTypes());
    ::ui::RefuseNonCp1251Input({model_, serial_, deviceType_->lineEdit(), deviceSerial_});
    auto* layout = new QFormLayout(this);
    layout->addRow(QCoreApplication::translate("InstrumentChooser", "Модель"), model_);
    layout->addRow(QCoreApplication::translate("InstrumentChooser", "Заводской номер"), serial_);
    layout->addRow(QCoreApplication::translate("InstrumentChooser", "Тип ударного устройства"),
                   deviceType_);
    layout->addRow(QCoreApplication::translate("InstrumentChooser", "Номер ударного устройства"),
                   deviceSerial_);
    layout->addRow(buttons);
    const auto check = [this] { ok_->setEnabled(!serial_->text().trimmed().isEmpty()); };
    connect(serial_, &QLineEdit::textChanged, this, check);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    check();
}

// Model, device type and device serial may come out empty; only the serial number is guarded by
// the Ok button.
Instrument InstrumentDialog::instrument() const {
    return {text::ToCp1251(model_->text().trimmed()), text::ToCp1251(serial_->text().trimmed()),
            text::ToCp1251(deviceType_->currentText().trimmed()),
            text::ToCp1251(deviceSerial_->text().trimmed())};
}

InstrumentChooser::InstrumentChooser(ArchiveWorker& worker, QWidget* parent)
    : QWidget(parent),
      worker_(worker),
      box_(new ListOnOpening([this] { reload(); }, this)),
      add_(new QToolButton(this)) {
    box_->setMinimumContentsLength(14);
    box_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box_->setToolTip(
        QCoreApplication::translate("InstrumentChooser", "Прибор, которым выполнены измерения"));
    add_->setText(QStringLiteral("+"));
    add_->setToolTip(QCoreApplication::translate("InstrumentChooser", "Новый прибор…"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(box_, 1);
    layout->addWidget(add_);
    // Puts the "no instrument" row in place, so the box has a valid choice before the archive is
    // read.
    fill({});
    // activated comes only from the user's own picks. choose() and fill() therefore move the
    // selection silently, and addNew() has to emit chosenChanged itself.
    connect(box_, &QComboBox::activated, this, &InstrumentChooser::chosenChanged);
    connect(add_, &QToolButton::clicked, this, &InstrumentChooser::addNew);
}

// Row 0 is "no instrument", so row n stands for listed_[n - 1]: row 3 gives listed_[2]. An empty
// box has index -1 and also gives an empty instrument, which the first fill() relies on.
Instrument InstrumentChooser::chosen() const {
    const int index = box_->currentIndex();
    if (index <= 0) return {};
    return listed_.at(static_cast<size_t>(index - 1));
}

// Rows and listed_ grow together here, which keeps the row equal to the position in listed_ plus
// one. An instrument already listed is only selected, so a repeated one adds no second row.
void InstrumentChooser::choose(const Instrument& instrument) {
    if (instrument == Instrument{}) return box_->setCurrentIndex(0);
    auto known = std::find(listed_.begin(), listed_.end(), instrument);
    if (known == listed_.end()) {
        listed_.push_back(instrument);
        box_->addItem(InstrumentText(instrument));
        // push_back may have moved the storage and made the old iterator invalid, so it is taken
        // anew.
        known = listed_.end() - 1;
    }
    box_->setCurrentIndex(static_cast<int>(known - listed_.begin()) + 1);
}

// awaited_ goes up before the request and down first thing in the answer, on failure too, so
// settled() becomes true again either way.
void InstrumentChooser::reload() {
    ++awaited_;
    worker_.post<Outcome<std::vector<Instrument>>>(
        this, ArchiveWorker::Kind::Read, [](ArchiveStore& store) { return store.instruments(); },
        [this](const Outcome<std::vector<Instrument>>& found) {
            --awaited_;
            // The instrument chosen stays; the list can be read again later.
            if (!found.ok()) return box_->setToolTip(::ui::PlainToolTip(found.error().Message()));
            fill(found.value());
        });
}

// The choice is copied before the clear and chosen again last, since each choose() in the loop
// moves the selection. If B was chosen and the archive returns only A, the rows become none, A, B,
// with B selected.
void InstrumentChooser::fill(const std::vector<Instrument>& instruments) {
    const Instrument kept = chosen();
    box_->clear();
    listed_.clear();
    box_->addItem(QCoreApplication::translate("InstrumentChooser", "Без прибора"));
    for (const Instrument& each : instruments) choose(each);
    choose(kept);
}

// Nothing is chosen until the store confirms the save; after a failure the earlier choice stands
// and failed() carries the message.
void InstrumentChooser::addNew() {
    InstrumentDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    const Instrument instrument = dialog.instrument();
    ++awaited_;
    worker_.post<Outcome<Done>>(
        this, ArchiveWorker::Kind::Write,
        [instrument](ArchiveStore& store) { return store.saveInstrument(instrument); },
        [this, instrument](const Outcome<Done>& saved) {
            --awaited_;
            if (!saved.ok()) return emit failed(saved.error().Message());
            // Chosen before the signal, so that listeners calling chosen() get the new instrument.
            // The reading that follows keeps it selected through fill().
            choose(instrument);
            emit chosenChanged();
            reload();
        });
}

}  // namespace archive::ui
