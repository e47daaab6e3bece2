// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test object the operator chose for the downloads, kept in the user's
// settings so it is still chosen when the program starts again, and the day
// the operator last confirmed it, so each new day's first download asks again.
#include <QDate>
#include <QSettings>
#include <optional>

#include "archive/TestObject.h"

namespace ui {

std::optional<archive::TestObject> LoadChosenObject(QSettings& settings);
void SaveChosenObject(QSettings& settings, const std::optional<archive::TestObject>& object);

// The local calendar day of the last confirmation; a null date before the first.
QDate LoadObjectConfirmedDay(QSettings& settings);
void SaveObjectConfirmedDay(QSettings& settings, const QDate& day);

}  // namespace ui
