#pragma once
// The two kinds of message box the program shows. Domain code talks to this
// interface; the widgets layer shows real boxes, tests answer them.
#include <optional>
#include <string>

namespace platform {

enum : unsigned {
    MB_OK = 0x0,
    MB_YESNO = 0x4,
    MB_ICONSTOP = 0x10,
    MB_DEFBUTTON2 = 0x100,
    MB_TASKMODAL = 0x2000,
};

enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

enum class BoxOwner {
    Application,  // owned by the main window; the program's windows are disabled meanwhile
    None,         // MessageBoxA with no owner window
};

struct BoxRequest {
    BoxOwner owner = BoxOwner::Application;
    std::string text;                    // Windows-1251
    std::optional<std::string> caption;  // none: the platform's default caption
    unsigned flags = MB_OK;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows the box modally and returns the button pressed (IDOK, IDYES, IDNO).
    virtual int Show(const BoxRequest& request) = 0;

    // TApplication::MessageBox.
    int ApplicationBox(const std::string& text, std::optional<std::string> caption,
                       unsigned flags = MB_OK) {
        return Show({BoxOwner::Application, text, std::move(caption), flags});
    }
    // MessageBoxA(NULL, ...).
    int MessageBoxA(const std::string& text, const std::string& caption, unsigned flags) {
        return Show({BoxOwner::None, text, caption, flags});
    }
};

}  // namespace platform
