// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Breaking a printed text into lines that fit a width on the canvas, so that
// a long description, operator name or date stays on the paper.
#include <string>
#include <vector>

#include "results/PrintCanvas.h"

namespace results {

// The text's lines in the canvas's current font, each at most `width` wide
// and broken after the last blank that fits, or between characters where a
// word alone is wider. Every line has at least one character, however
// narrow the width; joined again, the lines are the text, blanks and all.
// An empty text is one empty line.
std::vector<std::string> WrapToWidth(PrintCanvas& canvas, const std::string& text, int width);

}  // namespace results
