// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tolerance limits of a scale, in the scale's own units (45.5, not 455):
// the inspector types them that way, and a value of raw/10^decimals compares
// exactly with a limit typed with no more decimals than the scale shows.
#include <map>
#include <optional>
#include <string>

namespace archive {

struct Tolerance {
    std::optional<double> lower;  // a reading below it is outside
    std::optional<double> upper;  // a reading above it is outside

    bool operator==(const Tolerance&) const = default;
    bool Admits(double value) const {
        return (!lower || value >= *lower) && (!upper || value <= *upper);
    }
};

// By scale name, Windows-1251 bytes.
using ToleranceTable = std::map<std::string, Tolerance>;

// The limits in force for a scale name; none when the table has no entry.
inline Tolerance ToleranceOf(const ToleranceTable& tolerances, const std::string& name) {
    const auto found = tolerances.find(name);
    return found == tolerances.end() ? Tolerance{} : found->second;
}

}  // namespace archive
