// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Errors whose message the operator reads as it stands.
#include <stdexcept>
#include <string>

namespace text {

// A refusal worded for the operator; the message is Windows-1251 bytes.
class UserError : public std::runtime_error {
public:
    explicit UserError(const std::string& message) : std::runtime_error(message) {}
};

// A text that is not an integer: "'%s' is not a valid integer value".
class EConvertError : public UserError {
public:
    using UserError::UserError;
};

}  // namespace text
