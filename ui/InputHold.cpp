// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/InputHold.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace ui {

// Filters the whole application's events from construction to destruction, swallowing mouse
// buttons, keys, wheel, shortcuts and close requests aimed at a widget outside the allowed one.
InputHold::InputHold(QWidget* allowed) : allowed_(allowed) {
    qApp->installEventFilter(this);
}

InputHold::~InputHold() {
    qApp->removeEventFilter(this);
}

bool InputHold::eventFilter(QObject* target, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Close: {
            // Events reach a window before its widgets; only widgets are told apart.
            auto* widget = qobject_cast<QWidget*>(target);
            // True swallows the event. The allowed widget and its descendants get through; with
            // allowed_ null no widget does, while a target that is not a widget passes in either
            // case.
            return widget && widget != allowed_ && !(allowed_ && allowed_->isAncestorOf(widget));
        }
        default:
            return false;
    }
}

}  // namespace ui
