// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/BlockListDialog.h"

namespace archive::ui {

BlockListDialog::BlockListDialog(ArchiveWorker& worker, QWidget* parent)
    : QDialog(parent), worker_(worker) {}

void BlockListDialog::reload() {
    // A count rather than a flag, since requests may overlap: with two reads pending, settled()
    // stays false until both are answered.
    ++awaited_;
    worker_.post<Outcome<std::vector<ReferenceBlock>>>(
        this, ArchiveWorker::Kind::Read, [](ArchiveStore& store) { return store.blocks(); },
        [this](Outcome<std::vector<ReferenceBlock>> found) {
            // Lowered before listed() runs, so that settled() can already be true there. A failed
            // read keeps the earlier blocks and does not call listed().
            --awaited_;
            if (!found.ok()) return emit failed(found.error().Message());
            blocks_ = std::move(found.value());
            listed();
        });
}

}  // namespace archive::ui
