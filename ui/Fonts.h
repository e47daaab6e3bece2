// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows' fonts are the ones the report is typeset in; the windows use
// them under their own names.
#include "typeset/Fonts.h"

namespace ui {

using typeset::InstallFontSubstitutes;
using typeset::SansSerif;

}  // namespace ui
