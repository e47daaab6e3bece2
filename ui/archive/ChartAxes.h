// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A value axis that reads well: round tick values, with as many decimals as
// the step between them needs and no more.
#include <QString>
#include <QValueAxis>

namespace archive::ui {

// At least atLeastDecimals decimals: those of the values drawn against the
// axis (a limit of 52.5 is never labelled 53).
QValueAxis* ValueAxis(const QString& title, double low, double high, int atLeastDecimals = 0);

// The decimals a number typed as a limit has: 52.5 has one, 52 none.
int DecimalsOf(double value);

}  // namespace archive::ui
