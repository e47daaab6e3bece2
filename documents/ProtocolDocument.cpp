// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/ProtocolDocument.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>

#include "archive/FrozenProtocol.h"
#include "documents/PaintPages.h"
#include "documents/ProtocolPainter.h"
#include "files/SaveTarget.h"
#include "text/Cp1251.h"

namespace documents {

namespace {

// The organisation is the author when the lab has filled it in; otherwise the operator's name,
// decoded from the download's CP1251 bytes.
QString Author(const archive::ProtocolInputs& inputs) {
    return inputs.lab.organisation.isEmpty() ? text::FromCp1251(inputs.download.operatorName)
                                             : inputs.lab.organisation;
}

// Qt's PDF info has no author entry; the document's XMP metadata carries it.
QByteArray Metadata(const QString& title, const QString& author, const QString& creator) {
    // The title, the author and the program's name go into XML, so "&" and "<" must be escaped or
    // a lab called "A & B" would break the whole packet.
    auto escaped = [](const QString& text) { return text.toHtmlEscaped().toUtf8(); };
    return QByteArray(
               "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
               "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
               "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
               "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'"
               " xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
               "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>") +
           escaped(title) + "</rdf:li></rdf:Alt></dc:title>\n<dc:creator><rdf:Seq><rdf:li>" +
           escaped(author) + "</rdf:li></rdf:Seq></dc:creator>\n<xmp:CreatorTool>" +
           escaped(creator) +
           "</xmp:CreatorTool>\n</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n"
           "<?xpacket end='w'?>";
}

}  // namespace

bool RenderProtocol(QPagedPaintDevice& device, const archive::ProtocolInputs& inputs) {
    // The painter is already active on the device when this runs. An exception from the layout
    // ends in PaintPages, which turns it into false.
    return PaintPages(device, [&](QPainter& painter) {
        ProtocolPainter canvas(painter, device);
        archive::LayOutProtocol(canvas, inputs);
    });
}

QString ProgramText() {
    return QStringLiteral("viran3k %1").arg(QStringLiteral(VIRAN3K_VERSION));
}

std::optional<QString> WriteProtocolPdf(const QString& path,
                                        const archive::ProtocolInputs& inputs) {
    // A FIFO or a device is refused as the downloads' saves refuse it: a
    // replace would put a file in its place.
    if (const files::TargetState target = files::CheckSaveTarget(path); !target.Usable())
        return QString::fromLocal8Bit(target.reason);
    // QSaveFile writes to a temporary file beside the target and puts it in place only at
    // commit(), so a failure before that leaves an earlier PDF untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    {
        // The inner block destroys the writer before commit(), so nothing still holds the file
        // when it replaces the target.
        QPdfWriter pdf(&file);
        // The resolution sets the units ProtocolPainter works in: at 600 dots an inch, the 170 mm
        // between A4's side margins are about 4016 units. It is set before the layout, which
        // measures by it.
        pdf.setResolution(600);
        pdf.setPageLayout(QPageLayout(
            QPageSize(QPageSize::A4), QPageLayout::Portrait,
            QMarginsF(ProtocolMarginMm, ProtocolMarginMm, ProtocolMarginMm, ProtocolMarginMm),
            QPageLayout::Millimeter));
        const QString title = archive::ProtocolTitle(inputs.issue);
        pdf.setTitle(title);
        pdf.setCreator(ProgramText());
        // The title is given both to the PDF's info and to this metadata, the author to the
        // metadata alone.
        pdf.setDocumentXmpMetadata(Metadata(title, Author(inputs), ProgramText()));
        if (!RenderProtocol(pdf, inputs)) {
            // Cancelling discards what was written so far; the half-made protocol does not reach
            // the path.
            file.cancelWriting();
            return QStringLiteral("the protocol could not be laid out");
        }
    }
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

std::optional<QString> WriteIssuedProtocolPdf(const QString& path,
                                              const archive::Download& download,
                                              const archive::ProtocolIssue& issue) {
    // None means the revision frozen for this issue could not be had, and no file is touched.
    const auto revision = archive::RevisionOf(download, issue);
    if (!revision)
        return QCoreApplication::translate("ProtocolDocument",
                                           "архив хранит эту редакцию протокола повреждённой");
    // The inputs come from the revision, not from the current settings, so a lab's details changed
    // since the issue do not alter the reprinted protocol.
    return WriteProtocolPdf(path, revision->Inputs());
}

}  // namespace documents
