// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QtUserDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include "text/VisibleText.h"
#include "ui/ProtocolDialog.h"
#include "ui/modules/PrintingModule.h"

namespace ui {

namespace {

// The application's boxes belong to its main window, whichever window is
// active.
QWidget* MainWindow() {
    // topLevelWidgets lists hidden windows too, so the main window is found even while it is not
    // showing. The active window, which may be null, stands in when there is no QMainWindow.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(window)) return window;
    return QApplication::activeWindow();
}

QMessageBox::Icon IconOf(Box::Icon icon) {
    switch (icon) {
        case Box::Icon::Stop:
            return QMessageBox::Critical;
        case Box::Icon::Information:
            return QMessageBox::Information;
        case Box::Icon::Warning:
            return QMessageBox::Warning;
        // None leaves the switch for NoIcon below. There is no default label, so a compiler can
        // warn of an icon added later and not handled here.
        case Box::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

QString QtFilterOf(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList entries;
    // Takes the parts in pairs, so a last description without a pattern is dropped. Qt separates
    // patterns by spaces: "Данные|*.a;*.b" becomes "Данные (*.a *.b)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(';', ' '));
    return entries.join(QStringLiteral(";;"));
}

Answer QtUserDialogs::ShowBox(const Box& request) {
    QWidget* owner = request.owner == Box::Owner::MainWindow ? MainWindow() : nullptr;
    QMessageBox box(owner);
    box.setIcon(IconOf(request.icon));
    // What a box says often carries a name, a path or a server's words.
    box.setTextFormat(Qt::PlainText);
    box.setText(text::WithoutDirectionControls(request.text));
    box.setWindowTitle(request.caption ? *request.caption : QApplication::applicationName());
    // Setting a detailed text makes QMessageBox add its button for showing it, so nothing is set
    // when there are no details.
    if (!request.details.isEmpty())
        box.setDetailedText(text::WithoutDirectionControls(request.details));
    box.setWindowModality(Qt::ApplicationModal);

    if (request.buttons == Box::Buttons::YesNo) {
        QPushButton* yes = box.addButton(QMessageBox::Yes);
        QPushButton* no = box.addButton(QMessageBox::No);
        box.setDefaultButton(request.noByDefault ? no : yes);
        // Escape and closing the box count as No whichever button is preselected, so agreement
        // takes a press of Yes.
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? Answer::Yes : Answer::No;
    }
    box.setDefaultButton(box.addButton(QMessageBox::Ok));
    box.exec();
    return Answer::Ok;
}

std::optional<QString> QtUserDialogs::ChooseFile(const FileDialog& request) {
    const bool open = request.kind == FileDialog::Kind::Open;
    QFileDialog dialog(QApplication::activeWindow(), request.title, QString(),
                       QtFilterOf(request.filter));
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // AnyFile lets the operator type the name of a file that does not exist yet; for opening the
    // file must be there.
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The program asks about existing files itself and adds no extension here.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<ProtocolOutput> QtUserDialogs::AskProtocol(documents::ProtocolDetails& details) {
    ProtocolDialog dialog(details, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The caller's details are overwritten only once the dialog is accepted; a cancelled one
    // leaves them as they were.
    details = dialog.details();
    return dialog.output();
}

bool QtUserDialogs::ChoosePrinter(modules::Printer& printer) {
    return printer.choose(QApplication::activeWindow());
}

}  // namespace ui
