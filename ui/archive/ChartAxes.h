// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A value axis that reads well: round tick values, with as many decimals as
// the step between them needs and no more.
#include <QString>
#include <QValueAxis>

namespace archive::ui {

QValueAxis* ValueAxis(const QString& title, double low, double high);

}  // namespace archive::ui
