// SPDX-License-Identifier: GPL-3.0-or-later
// The conditions editor: what it shows reads back as the same conditions,
// what Windows-1251 cannot hold is never typed in, a temperature must be a
// finite number, and the batch's instrument survives the list arriving.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QTest>

#include "text/Cp1251.h"
#include "ui/archive/ConditionsEditor.h"

namespace archive::ui {
namespace {

void Type(QWidget& widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

const Instrument Tester{text::Cp1251("ВИРАН-3К"), "1234", "D", "567"};

TEST(ConditionsEditorTest, WhatItShowsReadsBackAsTheSameConditions) {
    QLocale::setDefault(QLocale(QLocale::Russian));
    ConditionsEditor editor(ConditionsEditor::Instruments::Offered);
    editor.offerInstruments({Tester});
    const TestConditions shown{.material = text::Cp1251("сталь 40Х"),
                               .impactDevice = "DC",
                               .direction = ImpactDirection::UpSlant,
                               .standard = "ASTM A956",
                               .surface = text::Cp1251("шлифована"),
                               .temperature = 1234.56789,
                               .instrument = Tester,
                               .acceptance = AcceptanceRule::Mean,
                               .minimumImpacts = 7};
    editor.show(shown);
    // Every digit, the locale's mark, no group separator to trip over.
    EXPECT_EQ(editor.temperatureEdit()->text(), QStringLiteral("1234,56789"));
    EXPECT_EQ(editor.conditions(), shown);
    editor.show({});
    EXPECT_EQ(editor.conditions(), TestConditions{});
    QLocale::setDefault(QLocale::c());
}

TEST(ConditionsEditorTest, TextsWindows1251CannotHoldAreNotTypedIn) {
    ConditionsEditor editor(ConditionsEditor::Instruments::Left);
    for (QLineEdit* edit : {editor.surfaceEdit(), editor.materialBox()->lineEdit(),
                            editor.standardBox()->lineEdit(), editor.deviceBox()->lineEdit()}) {
        Type(*edit, QStringLiteral("Ra ≤ 1,6 мкм"));
        EXPECT_EQ(edit->text(), QStringLiteral("Ra  1,6 мкм"));
    }
    // The spin box keeps its own check: a letter does not go in.
    Type(*editor.minimumBox(), QStringLiteral("x"));
    EXPECT_FALSE(editor.minimumBox()->text().contains(QLatin1Char('x')));
}

TEST(ConditionsEditorTest, ATemperatureIsAFiniteNumberOrNone) {
    ConditionsEditor editor(ConditionsEditor::Instruments::Left);
    const struct {
        const char* typed;
        bool accepted;
    } table[] = {{"", true}, {"-5,5", true}, {"20.5", true}, {"тепло", false},
                 {"inf", false}, {"nan", false}, {"-", false}};
    for (const auto& row : table) {
        editor.temperatureEdit()->setText(QString::fromUtf8(row.typed));
        EXPECT_EQ(editor.conditions().has_value(), row.accepted) << row.typed;
    }
}

// The registered instruments may arrive while the temperature is half
// typed: the batch's own instrument stays chosen.
TEST(ConditionsEditorTest, TheInstrumentStaysChosenWhenTheListArrives) {
    ConditionsEditor editor(ConditionsEditor::Instruments::Offered);
    editor.show({.instrument = Tester});
    editor.temperatureEdit()->setText(QStringLiteral("-"));
    const Instrument other{"", "0007", "G", ""};
    editor.offerInstruments({other, Tester});
    editor.temperatureEdit()->setText(QStringLiteral("-3"));
    ASSERT_TRUE(editor.conditions());
    EXPECT_EQ(editor.conditions()->instrument, Tester);
}

}  // namespace
}  // namespace archive::ui
