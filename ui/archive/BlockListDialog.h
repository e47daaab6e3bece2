// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A dialog over the lab's reference blocks as registered in the archive,
// read on the archive's worker, never on the window thread.
#include <QDialog>
#include <vector>

#include "archive/ArchiveWorker.h"
#include "archive/ReferenceBlock.h"

namespace archive::ui {

class BlockListDialog : public QDialog {
    Q_OBJECT

public:
    // Reads the registered blocks again.
    void reload();
    // Nothing asked of the archive is still unanswered.
    bool settled() const { return awaited_ == 0; }
    // The blocks as last read, by id.
    const std::vector<ReferenceBlock>& blocks() const { return blocks_; }

signals:
    void failed(const QString& message);

protected:
    BlockListDialog(ArchiveWorker& worker, QWidget* parent);
    // The blocks have been read: shows them.
    virtual void listed() = 0;

    ArchiveWorker& worker_;
    int awaited_ = 0;

private:
    std::vector<ReferenceBlock> blocks_;
};

}  // namespace archive::ui
