// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

namespace ui {

// The port the operator selected in the main window, if any: the one the
// scale editor's write command talks to.
class PortChoice {
public:
    virtual ~PortChoice() = default;
    virtual std::optional<std::string> SelectedPortName() const = 0;
};

}  // namespace ui
