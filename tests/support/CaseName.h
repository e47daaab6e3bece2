// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GoogleTest names each case of a table after its label; a name takes only
// letters, digits and '_'.
#include <cctype>
#include <string>

// For INSTANTIATE_TEST_SUITE_P over cases that have a `label`.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string name = info.param.label;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    }
};
