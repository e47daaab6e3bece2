// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instrument the operator chose for the downloads, kept in the user's
// settings so it is still chosen when the program starts again.
#include <QSettings>

#include "archive/TestConditions.h"

namespace ui {

// An empty instrument when none was chosen.
archive::Instrument LoadChosenInstrument(QSettings& settings);
void SaveChosenInstrument(QSettings& settings, const archive::Instrument& instrument);

}  // namespace ui
