// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The inspection protocol as a PDF file, written directly. Qt Gui only (in
// viran_documents): a program without windows can make the protocol too,
// given a QGuiApplication for the fonts. The print job is
// PrintProtocol (ui/PrintJob.h).
#include <QPagedPaintDevice>
#include <QString>
#include <optional>

#include "archive/Protocol.h"

namespace documents {

// "viran3k 1.02": the program and version every page's footer names.
QString ProgramText();

// Writes the protocol as an A4 PDF with 20 mm margins, its fonts embedded,
// the protocol's title and the lab (or the operator) as its author. The
// file is written whole or not at all, never over what is not a regular
// file (a FIFO, a device); returns why it could not be, or nothing when it
// was written.
std::optional<QString> WriteProtocolPdf(const QString& path, const archive::ProtocolInputs& inputs);

// Writes the protocol as the archive issued it: what the issue's revision
// froze over the download's readings. Why it could not be, or nothing.
std::optional<QString> WriteIssuedProtocolPdf(const QString& path,
                                              const archive::Download& download,
                                              const archive::ProtocolIssue& issue);

// Lays the protocol out on a paged device already set up (A4, margins);
// false when it failed, a document that had begun having been ended.
bool RenderProtocol(QPagedPaintDevice& device, const archive::ProtocolInputs& inputs);

// The margins every protocol page keeps, in millimetres.
constexpr qreal ProtocolMarginMm = 20;

}  // namespace documents
