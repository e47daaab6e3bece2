// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The inspection protocol as a document: a PDF file written directly, or a
// print job. Neither needs a window, so a program without one can make the
// protocol too (it needs a QGuiApplication for the fonts).
#include <QPrinter>
#include <QString>
#include <optional>

#include "archive/Protocol.h"

namespace ui {

// "viran3k 1.02": the program and version every page's footer names.
QString ProgramText();

// Writes the protocol as an A4 PDF with 20 mm margins, its fonts embedded,
// the protocol's title and the lab (or the operator) as its author. The
// file is written whole or not at all; returns why it could not be, or
// nothing when it was written.
std::optional<QString> WriteProtocolPdf(const QString& path, const archive::ProtocolInputs& inputs);

// Prints the protocol on the printer as its dialog left it; false when the
// job failed (a job that had begun has been ended).
bool PrintProtocol(QPrinter& printer, const archive::ProtocolInputs& inputs);

}  // namespace ui
