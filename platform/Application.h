#pragma once
// Stand-in for the class library's application object: the message boxes it
// owns, its title, and the error box its message loop shows for an escaped
// exception.
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/MessageBoxes.h"

namespace platform {

class TApplication {
public:
    MessageBoxes& Boxes();
    void SetBoxes(MessageBoxes* boxes) { boxes_ = boxes; }

    // TApplication::MessageBox: modal, owned by the main window, no icon.
    int MessageBox(const std::string& text, std::optional<std::string> caption,
                   unsigned flags = MB_OK) {
        return Boxes().ApplicationBox(text, std::move(caption), flags);
    }

    // The standard error box for an exception that escaped a handler.
    void ShowException(const std::exception& error);

private:
    MessageBoxes* boxes_ = nullptr;
};

TApplication& Application();

// Runs one event handler to its end; an exception that escapes it is shown
// in the standard error box, and the program goes on. Nothing crosses Qt's
// event loop.
template <class Handler>
void Guarded(Handler&& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        Application().ShowException(error);
    } catch (...) {
        Application().ShowException(std::runtime_error("Unknown exception"));
    }
}

}  // namespace platform
