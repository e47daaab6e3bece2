// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a chart's value axis must show at least: the decimals of the values
// drawn against it (a limit of 52.5 is never labelled 53).
#include <QString>

namespace archive::ui {

// The decimals a number typed as a limit has: 52.5 has one, 52 none.
int DecimalsOf(double value);

}  // namespace archive::ui
