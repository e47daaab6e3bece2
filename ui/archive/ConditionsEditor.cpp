// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/ConditionsEditor.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>

#include "archive/ConditionsText.h"
#include "archive/StatisticsText.h"
#include "text/Cp1251.h"
#include "ui/Cp1251Validator.h"

namespace archive::ui {

namespace {

// Builds a form over TestConditions and converts both ways: show() spreads the values over the
// widgets, conditions() collects them again. Typed text crosses as Windows-1251 bytes, while
// direction and acceptance travel as codes held in item data, apart from the translated labels.
// Instruments are matched by position: the box holds "not stated" at index 0 and offered_ holds
// the rest in the same order, so the two must change together. A change in any field is passed on
// as edited().
QComboBox* Offering(const QStringList& items, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->addItems(items);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCurrentIndex(-1);
    box->setMinimumWidth(260);
    return box;
}

// Clears the list selection first, so that a value not in the list can stand as free text.
void ShowTyped(QComboBox& box, const std::string& bytes) {
    box.setCurrentIndex(-1);
    box.setEditText(text::FromCp1251(bytes));
}

// Reads the edit text, not the selected item, so picked and typed values are treated alike.
std::string Typed(const QComboBox& box) {
    return text::ToCp1251(box.currentText().trimmed());
}

}  // namespace

ConditionsEditor::ConditionsEditor(Instruments instruments, QWidget* parent)
    : QWidget(parent),
      material_(Offering(MaterialGroups(), this)),
      device_(Offering(ImpactDeviceTypes(), this)),
      direction_(new QComboBox(this)),
      standard_(Offering(TestStandards(), this)),
      surface_(new QLineEdit(this)),
      temperature_(new QLineEdit(this)),
      acceptance_(new QComboBox(this)),
      minimum_(new QSpinBox(this)) {
    // The unstated entry comes first in this box, as in the acceptance box; show() falls back to
    // index 0.
    direction_->addItem(QCoreApplication::translate("ConditionsEditor", "не указано"), QString());
    for (const ImpactDirection direction : StatedDirections())
        direction_->addItem(DirectionText(direction),
                            QString::fromLatin1(DirectionCode(direction)));
    temperature_->setPlaceholderText(QCoreApplication::translate("ConditionsEditor", "не указана"));
    temperature_->setMaximumWidth(110);
    acceptance_->addItem(QCoreApplication::translate("ConditionsEditor", "не указано"), QString());
    for (const AcceptanceRule rule : {AcceptanceRule::EveryReading, AcceptanceRule::Mean})
        acceptance_->addItem(AcceptanceText(rule), QString::fromLatin1(AcceptanceCode(rule)));
    // 0 is the spin box's minimum, the value at which Qt shows the special text, so it reads as
    // "not stated".
    minimum_->setRange(0, LargestMinimumImpacts);
    minimum_->setSpecialValueText(QCoreApplication::translate("ConditionsEditor", "не указан"));
    minimum_->setMaximumWidth(110);
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QCoreApplication::translate("ConditionsEditor", "Материал"), material_);
    form->addRow(QCoreApplication::translate("ConditionsEditor", "Тип ударного устройства"),
                 device_);
    form->addRow(QCoreApplication::translate("ConditionsEditor", "Направление удара"), direction_);
    form->addRow(QCoreApplication::translate("ConditionsEditor", "Нормативный документ"),
                 standard_);
    form->addRow(QCoreApplication::translate("ConditionsEditor", "Состояние поверхности"),
                 surface_);
    form->addRow(QCoreApplication::translate("ConditionsEditor", "Температура, °C"), temperature_);
    form->addRow(QCoreApplication::translate("ConditionsEditor", "Правило приёмки"), acceptance_);
    form->addRow(QCoreApplication::translate("ConditionsEditor", "Минимум показаний на шкалу"),
                 minimum_);
    // With Instruments::Left the box is never made and instrument_ stays null, which the methods
    // using it have to check.
    if (instruments == Instruments::Offered) {
        instrument_ = new QComboBox(this);
        instrument_->addItem(QCoreApplication::translate("ConditionsEditor", "не указан"));
        form->addRow(QCoreApplication::translate("ConditionsEditor", "Прибор"), instrument_);
        connect(instrument_, &QComboBox::currentIndexChanged, this, &ConditionsEditor::edited);
    }
    for (QComboBox* box : {material_, device_, standard_})
        connect(box, &QComboBox::editTextChanged, this, &ConditionsEditor::edited);
    // What is typed is kept as Windows-1251 bytes.
    ::ui::RefuseNonCp1251Input(
        {material_->lineEdit(), device_->lineEdit(), standard_->lineEdit(), surface_});
    for (QComboBox* box : {direction_, acceptance_})
        connect(box, &QComboBox::currentIndexChanged, this, &ConditionsEditor::edited);
    connect(minimum_, &QSpinBox::valueChanged, this, &ConditionsEditor::edited);
    for (QLineEdit* edit : {surface_, temperature_})
        connect(edit, &QLineEdit::textChanged, this, &ConditionsEditor::edited);
}

// Signals aren't blocked here, so edited() is emitted for fields whose value changes while they
// are filled.
void ConditionsEditor::show(const TestConditions& conditions) {
    ShowTyped(*material_, conditions.material);
    ShowTyped(*device_, conditions.impactDevice);
    ShowTyped(*standard_, conditions.standard);
    // findData() gives -1 for a code that isn't listed; max turns that into 0, the unstated entry.
    direction_->setCurrentIndex(std::max(
        0, direction_->findData(QString::fromLatin1(DirectionCode(conditions.direction)))));
    surface_->setText(text::FromCp1251(conditions.surface));
    temperature_->setText(conditions.temperature ? TypedNumberText(*conditions.temperature)
                                                 : QString());
    acceptance_->setCurrentIndex(std::max(
        0, acceptance_->findData(QString::fromLatin1(AcceptanceCode(conditions.acceptance)))));
    minimum_->setValue(conditions.minimumImpacts.value_or(0));
    showInstrument(conditions.instrument);
}

void ConditionsEditor::showInstrument(const Instrument& used) {
    if (!instrument_) return;
    // A default-built Instrument means none was stated.
    if (used == Instrument{}) return instrument_->setCurrentIndex(0);
    auto known = std::find(offered_.begin(), offered_.end(), used);
    if (known == offered_.end()) {
        addInstrument(used);
        // Adding to offered_ may reallocate it and invalidate known, so the iterator is taken
        // afresh from the end.
        known = offered_.end() - 1;
    }
    // One is added for the leading "not stated" item: offered_[0] is box index 1.
    instrument_->setCurrentIndex(static_cast<int>(known - offered_.begin()) + 1);
}

// Replaces the list but keeps the current choice, even if the new list lacks it: showInstrument()
// then adds it back at the end.
void ConditionsEditor::offerInstruments(const std::vector<Instrument>& instruments) {
    if (!instrument_) return;
    // Must be read before the box and offered_ are emptied, as it is looked up through both.
    const Instrument kept = chosenInstrument();
    // Keeps the removals from emitting edited() while the box and offered_ are out of step.
    instrument_->blockSignals(true);
    while (instrument_->count() > 1) instrument_->removeItem(1);
    offered_.clear();
    for (const Instrument& each : instruments) addInstrument(each);
    instrument_->blockSignals(false);
    showInstrument(kept);
}

// Gives a blank Instrument when there is no box or nothing is chosen. Otherwise it undoes the
// shift by one: box index 3 is offered_[2].
Instrument ConditionsEditor::chosenInstrument() const {
    if (!instrument_ || instrument_->currentIndex() <= 0) return {};
    return offered_.at(static_cast<size_t>(instrument_->currentIndex() - 1));
}

// The one place that appends to both the list and the box, which keeps their positions aligned.
void ConditionsEditor::addInstrument(const Instrument& instrument) {
    offered_.push_back(instrument);
    instrument_->addItem(InstrumentText(instrument));
}

std::optional<TestConditions> ConditionsEditor::conditions() const {
    // A blank temperature is none; a comma or a point marks decimals.
    const auto temperature = ParseLimitText(temperature_->text());
    // Two levels of optional: an empty outer one means the text isn't a number and no conditions
    // are returned, while an empty inner one is a blank field and is stored as no temperature.
    if (!temperature) return std::nullopt;
    TestConditions conditions;
    conditions.material = Typed(*material_);
    conditions.impactDevice = Typed(*device_);
    conditions.standard = Typed(*standard_);
    conditions.direction = DirectionFromCode(direction_->currentData().toString());
    conditions.surface = text::ToCp1251(surface_->text().trimmed());
    conditions.temperature = *temperature;
    conditions.acceptance = AcceptanceFromCode(acceptance_->currentData().toString());
    // At 0 the field is left unset, the reverse of value_or(0) in show().
    if (minimum_->value() > 0) conditions.minimumImpacts = minimum_->value();
    conditions.instrument = chosenInstrument();
    return conditions;
}

}  // namespace archive::ui
