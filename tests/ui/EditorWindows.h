// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scale editor opened on the main window's port state over a fake serial
// device, with every box and file dialog answered by the test. Whatever is
// still open at the end is closed and deleted.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QRect>

#include "tests/scales/MemoryEditor.h"
#include "tests/support/ScriptedUi.h"
#include "tests/ui/InstrumentLine.h"
#include "ui/PointDialog.h"
#include "ui/ScaleEditor.h"

// A control's place (left, top, width, height) within its parent, its
// caption or initial text (nullptr where it shows none) and its font.
struct Placement {
    const char* name;
    const char* parent;
    QRect place;
    const char* text;
    int fontHeight;
    bool bold;
};

inline void PrintTo(const Placement& p, std::ostream* out) {
    *out << p.name;
}

// Checks the control of that name within the window against its placement.
void ExpectPlaced(QWidget* window, const Placement& p);

class EditorTest : public ::testing::Test {
protected:
    EditorTest() { editor = OpenEditor(); }

    ~EditorTest() override {
        // Closing the editor closes its point dialog.
        if (editor) editor->close();
        DeleteClosedWindows();
    }

    ui::ScaleEditorWindow* OpenEditor() {
        return new ui::ScaleEditorWindow(ui, line.conversations, line.port);
    }

    // Closed windows delete themselves once control returns to the event loop.
    static void DeleteClosedWindows() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The point dialog's "OK" with the two texts.
    void AddPoint(const QString& hl, const QString& reading);

    // The grid's rows as Windows-1251 cell texts.
    Rows GridRows() const;
    void SetGridRows(const Rows& rows);

    ScriptedUi ui;
    InstrumentLine line;
    QPointer<ui::ScaleEditorWindow> editor;
};
