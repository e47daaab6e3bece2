#pragma once
#include "platform/MessageBoxes.h"

class QWidget;

namespace platform {

// Real QMessageBoxes with the exact texts and captions and no icon (the
// error box of an escaped exception excepted).
class QtMessageBoxes : public MessageBoxes {
public:
    int Show(const BoxRequest& request) override;
};

}  // namespace platform
