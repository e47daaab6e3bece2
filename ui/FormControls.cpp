// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FormControls.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "ui/Fonts.h"

namespace ui {

namespace {

// Builds the controls of fixed-layout windows and sets up the windows themselves. Each Add
// function creates its control under the parent, which then owns it, and sends it through Placed
// for its name and place. Labels, edits and buttons get a font of their own, while a frame is left
// with the one it inherits, such as the smaller font SetUpToolWindow gives the window.
constexpr int WindowFontHeight = 11;

}  // namespace

QGroupBox* AddFrame(QWidget* parent, const char* name, const QRect& place) {
    return Placed(new QGroupBox(parent), name, place);
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
    auto* label = Placed(new QLabel(caption, parent), name, place);
    label->setFont(SansSerif(ControlFontHeight, true));
    return label;
}

QLineEdit* AddEdit(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    auto* edit = Placed(new QLineEdit(text, parent), name, place);
    edit->setFont(SansSerif(ControlFontHeight));
    return edit;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption,
                       const QRect& place) {
    auto* button = Placed(new QPushButton(caption, parent), name, place);
    button->setFont(SansSerif(ControlFontHeight));
    return button;
}

// Call it before showing the window, since changing a window flag hides one already shown. The
// window must come from new, and pointers to it are dead once it has closed.
void SetUpToolWindow(QWidget* window, const char* name, const QString& caption, int width,
                     int height) {
    window->setObjectName(QString::fromLatin1(name));
    window->setWindowFlag(Qt::WindowStaysOnTopHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(caption);
    window->setFont(SansSerif(WindowFontHeight));
    window->setFixedSize(width, height);
}

// The rule receives the whole screen's size, panels included, and its point is used unchanged.
void PlaceOnScreen(QWidget* window, QPoint (*place)(int screenWidth, int screenHeight)) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    window->move(place(screen.width(), screen.height()));
}

}  // namespace ui
