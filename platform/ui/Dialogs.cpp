/*
 * Shows the file and print dialogs, or passes the question to an installed UiAnswerer, in which
 * case no Qt dialog is created. The file dialog carries its choice in FileName, which is both the
 * suggestion for one showing and the result of the last confirmed one.
 */
#include "platform/ui/Dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

#include "platform/ui/UiAnswerer.h"

namespace platform {

QString QtFilterFromVcl(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList entries;
    // Parts are taken in pairs and an unpaired last one is dropped. "A|*.a;*.b|B|*.*" gives "A
    // (*.a *.b)" at i = 0 and "B (*.*)" at i = 2.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(';', ' '));
    return entries.join(QStringLiteral(";;"));
}

bool TFileDialog::Execute(QWidget* parent) {
    std::optional<QString> chosen;
    if (UiAnswerer* answerer = InstalledUiAnswerer()) {
        FileDialogRequest request;
        request.kind = kind_ == Open ? FileDialogRequest::Open : FileDialogRequest::Save;
        request.title = Title;
        // The answerer gets the filter in its original form with bars, not the Qt one.
        request.filter = Filter;
        request.fileName = FileName;
        chosen = answerer->AnswerFileDialog(request);
    } else {
        QFileDialog dialog(parent, Title, QString(), QtFilterFromVcl(Filter));
        dialog.setAcceptMode(kind_ == Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(kind_ == Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        // The program asks about existing files itself and adds no extension here.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!FileName.isEmpty()) dialog.selectFile(FileName);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    // A cancelled dialog leaves FileName unchanged, so the next showing suggests the same file.
    if (!chosen) return false;
    FileName = *chosen;
    return true;
}

bool TPrintDialog::Execute(QPrinter& printer, QWidget* parent) {
    if (UiAnswerer* answerer = InstalledUiAnswerer()) return answerer->AnswerPrintDialog(printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace platform
