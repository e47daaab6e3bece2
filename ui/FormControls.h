// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Controls of the editor windows, made at their fixed place and size with
// the fonts those windows were laid out for.
#include <QRect>
#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

// Captions and texts of these windows use one larger font, labels bold.
constexpr int ControlFontHeight = 15;

// Each control carries its name as its object name.
QGroupBox* AddFrame(QWidget* parent, const char* name, const QRect& place);
QLabel* AddLabel(QWidget* parent, const char* name, const QString& caption, const QRect& place);
QLineEdit* AddEdit(QWidget* parent, const char* name, const QString& text, const QRect& place);
QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption,
                       const QRect& place);
// Any other control.
template <class Control>
Control* Placed(Control* control, const char* name, const QRect& place) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(place);
    return control;
}

// A top-level window of a fixed client size that stays on top of the
// others and deletes itself once closed.
void SetUpToolWindow(QWidget* window, const char* name, const QString& caption, int width,
                     int height);

// Moves a window to where its placement rule puts it on the primary screen.
void PlaceOnScreen(QWidget* window, QPoint (*place)(int screenWidth, int screenHeight));

}  // namespace ui
