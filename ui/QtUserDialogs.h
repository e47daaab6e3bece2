// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ui/UserDialogs.h"

namespace ui {

// Real QMessageBox, QFileDialog and QPrintDialog, with the exact texts and
// captions and no icon on a box unless asked for.
class QtUserDialogs : public UserDialogs {
public:
    Answer ShowBox(const Box& box) override;
    std::optional<QString> ChooseFile(const FileDialog& dialog) override;
    bool ChoosePrinter(modules::Printer& printer) override;
    std::optional<ProtocolOutput> AskProtocol(documents::ProtocolDetails& details) override;
};

// "A|*.a|B|*.*" -> "A (*.a);;B (*.*)"
QString QtFilterOf(const QString& filter);

}  // namespace ui
