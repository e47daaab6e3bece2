// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the operator is told about a conversation with the instrument.
#include <cstddef>

#include "instrument/Instrument.h"
#include "ui/UserDialogs.h"

namespace ui {

// A command byte that did not go out, a port that did not open, an
// instrument that did not answer: each its box. True when the instrument
// answered and the data phase ran.
bool TellExchangeStart(UserDialogs& dialogs, const instrument::ExchangeStart& start);

// "INVALID_WriteFile!": a write on the line failed.
void TellWriteFailure(UserDialogs& dialogs);

// A results download stopped by the operator or by the cap: how many of how
// many arrived. Nothing for a download the instrument ended.
void TellResultsCut(UserDialogs& dialogs, instrument::DataEnd end, size_t received,
                    int64_t announced);
// The same for reading the scales.
void TellScalesCut(UserDialogs& dialogs, instrument::DataEnd end, size_t received);

}  // namespace ui
