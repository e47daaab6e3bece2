// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/WrapText.h"

#include <algorithm>

namespace results {

namespace {

// The length of the longest start of `text` that fits the width, at least
// 1. Probes double, then halve, so that a long text is measured over a
// line's length only a few times, not once for every character.
size_t FittingLength(PrintCanvas& canvas, const std::string& text, int width) {
    auto fits = [&](size_t length) { return canvas.TextWidth(text.substr(0, length)) <= width; };
    size_t fitting = 1;
    size_t probe = 2;
    while (probe < text.size() && fits(probe)) {
        fitting = probe;
        probe *= 2;
    }
    // The whole text is known to be too wide.
    size_t tooLong = std::min(probe, text.size());
    while (tooLong - fitting > 1) {
        const size_t middle = fitting + (tooLong - fitting) / 2;
        (fits(middle) ? fitting : tooLong) = middle;
    }
    return fitting;
}

}  // namespace

std::vector<std::string> WrapToWidth(PrintCanvas& canvas, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string rest = text;
    while (canvas.TextWidth(rest) > width && rest.size() > 1) {
        size_t length = FittingLength(canvas, rest, width);
        // A word is not cut where a blank after some word fits: leading
        // blanks alone never make a line.
        const size_t blank = rest.rfind(' ', length - 1);
        if (blank != std::string::npos && rest.find_first_not_of(' ') < blank) length = blank + 1;
        lines.push_back(rest.substr(0, length));
        rest.erase(0, length);
    }
    lines.push_back(rest);
    return lines;
}

}  // namespace results
