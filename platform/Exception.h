#pragma once
// The class library's exception hierarchy, as far as the program raises it.
#include <stdexcept>
#include <string>

namespace platform {

// Message in Windows-1251 bytes.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace platform
