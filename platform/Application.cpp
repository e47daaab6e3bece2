#include "platform/Application.h"

#include <stdexcept>

namespace platform {

TApplication& Application() {
    static TApplication application;
    return application;
}

MessageBoxes& TApplication::Boxes() {
    if (!boxes_) throw std::logic_error("no message boxes installed");
    return *boxes_;
}

void TApplication::ShowException(const std::exception& error) {
    std::string message = error.what();
    if (!message.empty() && message.back() != '.') message += '.';
    // Caption left to the platform's default: the application's name.
    try {
        Boxes().ApplicationBox(message, std::nullopt, MB_OK | MB_ICONSTOP);
    } catch (...) {
        // No box to show it in: nothing more can be done.
    }
}

}  // namespace platform
