/*
 * Keeps one process-wide answerer pointer, null at first; nothing here deletes it.
 */
#include "platform/ui/UiAnswerer.h"

namespace platform {

namespace {
UiAnswerer* installed = nullptr;
}

void InstallUiAnswerer(UiAnswerer* answerer) {
    installed = answerer;
}
UiAnswerer* InstalledUiAnswerer() {
    return installed;
}

}  // namespace platform
