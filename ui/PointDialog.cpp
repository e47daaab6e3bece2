// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PointDialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "scales/PointInsert.h"
#include "text/Cp1251.h"
#include "ui/Cp1251Validator.h"
#include "ui/FormControls.h"
#include "ui/Guard.h"

namespace ui {
// Takes one point of a scale as two typed texts and hands them to scales::InsertPoint for the
// editor it was opened from. The window shows itself at the end of its construction. The buttons,
// or the keys that click them, lead to accept and cancel; a completed insertion and a cancel both
// end in close(), whose closeEvent brings the editor's window back to the front. The dialogs and
// the point editor are held by reference and must outlive the window.
QPoint PointDialogPlace(int screenWidth, int screenHeight) {
    return {screenWidth / 2 - screenWidth / 4, screenHeight / 2 - screenHeight / 5};
}

PointDialog::PointDialog(ui::UserDialogs& dialogs, scales::PointEditor& editor,
                         QWidget* editorWindow)
    : dialogs_(dialogs), editor_(editor), editorWindow_(editorWindow) {
    buildControls();
    initialize();
    show();
}

PointDialog::~PointDialog() = default;

void PointDialog::buildControls() {
    using namespace ui;
    SetUpToolWindow(this, "PointDialog",
                    QCoreApplication::translate("ui::PointDialog", "Точка аппроксимации"), 369,
                    164);

    pointFrame = AddFrame(this, "pointFrame", {0, 0, 361, 89});
    readingLabel =
        AddLabel(pointFrame, "readingLabel",
                 QCoreApplication::translate("ui::PointDialog", "Показание HL"), {56, 19, 106, 16});
    readingEdit = AddEdit(pointFrame, "readingEdit", QStringLiteral("0"), {176, 16, 145, 24});
    hardnessLabel =
        AddLabel(pointFrame, "hardnessLabel",
                 QCoreApplication::translate("ui::PointDialog", "Показание"), {80, 51, 83, 16});
    hardnessEdit = AddEdit(pointFrame, "hardnessEdit", QStringLiteral("0"), {176, 48, 145, 24});
    okButton = AddButton(this, "okButton", QStringLiteral("OK"), {40, 104, 121, 33});
    cancelButton =
        AddButton(this, "cancelButton", QCoreApplication::translate("ui::PointDialog", "Отмена"),
                  {200, 104, 121, 33});

    setTabOrder(readingEdit, hardnessEdit);
    setTabOrder(hardnessEdit, okButton);
    setTabOrder(okButton, cancelButton);
    ui::RefuseNonCp1251Input(this);

    connect(okButton, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    // "OK" is the default button: Enter presses it, unless another button
    // has the focus, which then takes the key itself.
    const auto pressDefault = [this] {
        // Clicking the button rather than calling accept or cancel keeps the keys on the same path
        // as the mouse. With the focus in either edit, Enter means OK.
        if (focusWidget() == cancelButton)
            cancelButton->click();
        else
            okButton->click();
    };
    // Qt tells the main Return key from the keypad's Enter, so each needs a shortcut of its own.
    connect(new QShortcut(Qt::Key_Return, this), &QShortcut::activated, this, pressDefault);
    connect(new QShortcut(Qt::Key_Enter, this), &QShortcut::activated, this, pressDefault);
    // "Отмена" is the cancel button.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, cancelButton,
            &QPushButton::click);
}

void PointDialog::initialize() {
    ui::Guarded(dialogs_, [&] { ui::PlaceOnScreen(this, PointDialogPlace); });
}

void PointDialog::closeEvent(QCloseEvent* event) {
    // Done here and not in accept or cancel, so that closing by the window's frame restores the
    // editor too.
    closing();
    event->accept();
}

void PointDialog::closing() {
    ui::Guarded(dialogs_, [&] {
        // The editor's window may already be gone, and then there is nothing to bring back.
        if (editorWindow_) {
            editorWindow_->show();
            editorWindow_->raise();
        }
    });
}

void PointDialog::accept() {
    ui::Guarded(dialogs_, [&] {
        // The dialog lives only while the editor does.
        if (!editorWindow_) return;
        scales::PointTexts texts{text::ToCp1251(readingEdit->text()),
                                 text::ToCp1251(hardnessEdit->text())};
        // The edits show what the insertion carried in them, also when a
        // conversion stopped it halfway.
        const auto showTexts = [&] {
            readingEdit->setText(text::FromCp1251(texts.Hl));
            hardnessEdit->setText(text::FromCp1251(texts.Reading));
        };
        try {
            // The callback runs inside InsertPoint, while texts is still alive, and it alone
            // closes the dialog. If the insertion throws before calling it, the dialog stays open
            // for the operator to correct the values.
            scales::InsertPoint(editor_, texts, [&] {
                showTexts();
                close();
            });
        } catch (...) {
            showTexts();
            // Passed on to Guarded once the edits are up to date; swallowing it here would hide
            // the failed conversion.
            throw;
        }
    });
}

void PointDialog::cancel() {
    ui::Guarded(dialogs_, [&] { close(); });
}

}  // namespace ui
