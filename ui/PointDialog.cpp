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
#include "ui/ScaleEditor.h"

TForm3* Form3 = nullptr;

QPoint PointDialogPlace(int screenWidth, int screenHeight) {
    return {screenWidth / 2 - screenWidth / 4, screenHeight / 2 - screenHeight / 5};
}

TForm3::TForm3(ui::UserDialogs& dialogs) : dialogs_(dialogs) {
    Form3 = this;
    BuildControls();
    FormCreate();
    show();
}

TForm3::~TForm3() {
    if (Form3 == this) Form3 = nullptr;
}

void TForm3::BuildControls() {
    using namespace ui;
    SetUpToolWindow(this, "Form3", QCoreApplication::translate("TForm3", "Точка аппроксимации"),
                    369, 164);

    GroupBox1 = AddFrame(this, "GroupBox1", {0, 0, 361, 89});
    Label1 = AddLabel(GroupBox1, "Label1", QCoreApplication::translate("TForm3", "Показание HL"),
                      {56, 19, 106, 16});
    Edit1 = AddEdit(GroupBox1, "Edit1", QStringLiteral("0"), {176, 16, 145, 24});
    Label2 = AddLabel(GroupBox1, "Label2", QCoreApplication::translate("TForm3", "Показание"),
                      {80, 51, 83, 16});
    Edit2 = AddEdit(GroupBox1, "Edit2", QStringLiteral("0"), {176, 48, 145, 24});
    Button1 = AddButton(this, "Button1", QStringLiteral("OK"), {40, 104, 121, 33});
    Button2 = AddButton(this, "Button2", QCoreApplication::translate("TForm3", "Отмена"),
                        {200, 104, 121, 33});

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Button1);
    setTabOrder(Button1, Button2);
    ui::RefuseNonCp1251Input(this);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // "OK" is the default button: Enter presses it, unless another button
    // has the focus, which then takes the key itself.
    const auto pressDefault = [this] {
        if (focusWidget() == Button2)
            Button2->click();
        else
            Button1->click();
    };
    connect(new QShortcut(Qt::Key_Return, this), &QShortcut::activated, this, pressDefault);
    connect(new QShortcut(Qt::Key_Enter, this), &QShortcut::activated, this, pressDefault);
    // "Отмена" is the cancel button.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, Button2,
            &QPushButton::click);
}

void TForm3::FormCreate() {
    ui::Guarded(dialogs_, [&] { ui::PlaceOnScreen(this, PointDialogPlace); });
}

void TForm3::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TForm3::FormClose() {
    ui::Guarded(dialogs_, [&] {
        Form3 = nullptr;
        if (Form2) {
            Form2->show();
            Form2->raise();
        }
    });
}

void TForm3::Button1Click() {
    ui::Guarded(dialogs_, [&] {
        // The dialog lives only while the editor does.
        if (!Form2) return;
        scales::PointTexts texts{text::ToCp1251(Edit1->text()), text::ToCp1251(Edit2->text())};
        // The edits show what the insertion carried in them, also when a
        // conversion stopped it halfway.
        const auto showTexts = [&] {
            Edit1->setText(text::FromCp1251(texts.Hl));
            Edit2->setText(text::FromCp1251(texts.Reading));
        };
        try {
            scales::InsertPoint(*Form2, texts, [&] {
                showTexts();
                close();
            });
        } catch (...) {
            showTexts();
            throw;
        }
    });
}

void TForm3::Button2Click() {
    ui::Guarded(dialogs_, [&] { close(); });
}
