// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test object the operator chose for the downloads, kept in the user's
// settings so it is still chosen when the program starts again.
#include <QSettings>
#include <optional>

#include "archive/TestObject.h"

namespace ui {

std::optional<archive::TestObject> LoadChosenObject(QSettings& settings);
void SaveChosenObject(QSettings& settings, const std::optional<archive::TestObject>& object);

}  // namespace ui
