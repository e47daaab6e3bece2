// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What was inspected: a designation the lab chooses (a part or drawing
// number, a heat, a lot), one per object, and a name. Both are
// Windows-1251 bytes, as typed.
#include <string>

namespace archive {

struct TestObject {
    std::string designation;
    std::string name;

    bool operator==(const TestObject&) const = default;
};

}  // namespace archive
