/*
 * Turns a BoxRequest into a modal Qt box and its button into a Win32 result code, unless an
 * installed UiAnswerer replies instead.
 */
#include "platform/ui/QtMessageBoxes.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

#include "platform/Cp1251.h"
#include "platform/ui/UiAnswerer.h"

namespace platform {

namespace {

// The application's boxes belong to its main window, whichever window is
// active.
QWidget* MainWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(window)) return window;
    // Without a main window the active window is used, which may be null; the box then has no
    // owner.
    return QApplication::activeWindow();
}

}  // namespace

int QtMessageBoxes::Show(const BoxRequest& request) {
    if (UiAnswerer* answerer = InstalledUiAnswerer()) return answerer->AnswerBox(request);

    QWidget* owner = request.owner == BoxOwner::Application ? MainWindow() : nullptr;
    QMessageBox box(owner);
    box.setIcon((request.flags & MB_ICONSTOP) ? QMessageBox::Critical : QMessageBox::NoIcon);
    box.setText(FromCp1251(request.text));
    box.setWindowTitle(request.caption ? FromCp1251(*request.caption)
                                       : QApplication::applicationName());
    box.setWindowModality(Qt::ApplicationModal);

    if (request.flags & MB_YESNO) {
        QPushButton* yes = box.addButton(QMessageBox::Yes);
        QPushButton* no = box.addButton(QMessageBox::No);
        box.setDefaultButton((request.flags & MB_DEFBUTTON2) ? no : yes);
        // Escape or closing the window counts as No, even when Yes is the default button.
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? IDYES : IDNO;
    }
    box.setDefaultButton(box.addButton(QMessageBox::Ok));
    box.exec();
    // With a single button there is nothing to tell apart, so closing the box also returns IDOK.
    return IDOK;
}

}  // namespace platform
