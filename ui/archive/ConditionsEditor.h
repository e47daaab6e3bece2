// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Условия контроля": how a batch was tested, or how an object's batches
// are tested by default. Material, impact device and standard are offered
// from lists and may be typed; the direction is chosen; surface and
// temperature are typed; the instrument, where the editor offers one, is
// chosen from those registered; the rule the readings are accepted by and
// the fewest readings a scale takes are chosen, or left to the defaults.
#include <QWidget>
#include <optional>
#include <vector>

#include "archive/TestConditions.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace archive::ui {

class ConditionsEditor : public QWidget {
    Q_OBJECT

public:
    enum class Instruments { Offered, Left };
    explicit ConditionsEditor(Instruments instruments, QWidget* parent = nullptr);

    // Shows the conditions; an instrument not registered is offered too.
    void show(const TestConditions& conditions);
    void offerInstruments(const std::vector<Instrument>& instruments);
    // None while the temperature is not a number.
    std::optional<TestConditions> conditions() const;

    QComboBox* materialBox() const { return material_; }
    QComboBox* deviceBox() const { return device_; }
    QComboBox* directionBox() const { return direction_; }
    QComboBox* standardBox() const { return standard_; }
    QLineEdit* surfaceEdit() const { return surface_; }
    QLineEdit* temperatureEdit() const { return temperature_; }
    QComboBox* instrumentBox() const { return instrument_; }
    QComboBox* acceptanceBox() const { return acceptance_; }
    QSpinBox* minimumBox() const { return minimum_; }

signals:
    void edited();

private:
    void addInstrument(const Instrument& instrument);
    void showInstrument(const Instrument& used);
    // The one chosen, kept whatever else the editor holds.
    Instrument chosenInstrument() const;

    QComboBox* material_;
    QComboBox* device_;
    QComboBox* direction_;
    QComboBox* standard_;
    QLineEdit* surface_;
    QLineEdit* temperature_;
    QComboBox* acceptance_;
    QSpinBox* minimum_;  // 0: not stated
    QComboBox* instrument_ = nullptr;
    std::vector<Instrument> offered_;
};

}  // namespace archive::ui
