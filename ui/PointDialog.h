// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The approximation point dialog, "Точка аппроксимации": takes one point and
// inserts it into the scale editor's grid in ascending order of HL reading.
#include <QPoint>
#include <QWidget>

#include "ui/UserDialogs.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm3 : public QWidget {
    Q_OBJECT
public:
    // Stores itself in Form3, builds its controls, runs FormCreate and shows
    // itself. Closing the dialog deletes it.
    explicit TForm3(ui::UserDialogs& dialogs);
    ~TForm3() override;

    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QLineEdit* Edit2;
    QPushButton* Button1;
    QPushButton* Button2;

    void FormCreate();
    void FormClose();
    void Button1Click();
    void Button2Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();

    ui::UserDialogs& dialogs_;
};

// The open point dialog; null while none is open.
extern TForm3* Form3;

// Where the dialog goes on a screen of the given size.
QPoint PointDialogPlace(int screenWidth, int screenHeight);
