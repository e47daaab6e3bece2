// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tests/support/ScriptedUi.h"
#include "text/ConvertError.h"
#include "text/Cp1251.h"
#include "text/StrToInt.h"
#include "ui/Guard.h"

namespace {

// Guarded runs a callable and turns whatever it throws into one message box, so the caller carries
// on. ScriptedUi records the boxes instead of showing them, which lets the tests check text, icon
// and owner.
TEST(Guard, AnEscapedConversionErrorIsShownAndTheProgramGoesOn) {
    ScriptedUi ui;
    bool after = false;
    ui::Guarded(ui, [&] {
        text::StrToInt("12.5");
        after = true;
    });
    EXPECT_FALSE(after);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "'12.5' is not a valid integer value.");
    EXPECT_FALSE(ui.boxes[0].caption.has_value());
    EXPECT_EQ(ui.boxes[0].icon, ui::Box::Icon::Stop);
    EXPECT_EQ(ui.boxes[0].owner, ui::Box::Owner::MainWindow);

    // A callable that throws nothing adds no box, so the count stays at 1.
    ui::Guarded(ui, [&] { after = true; });
    EXPECT_TRUE(after);
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST(Guard, AnyExceptionIsCaught) {
    ScriptedUi ui;
    // A missing full stop is added to the message, while the third text keeps its single one.
    ui::Guarded(ui, [] { throw text::UserError(text::Cp1251("Ошибка")); });
    // The thrown int carries no message, so a fixed text is shown.
    ui::Guarded(ui, [] { throw 42; });
    ui::Guarded(ui, [] { throw text::UserError("Ends with a full stop."); });
    ASSERT_EQ(ui.boxes.size(), 3u);
    EXPECT_EQ(ui.BoxTexts()[0], QString::fromUtf8("Ошибка."));
    EXPECT_EQ(ui.BoxTexts()[1], QStringLiteral("Unknown exception."));
    EXPECT_EQ(ui.BoxTexts()[2], QStringLiteral("Ends with a full stop."));
}

}  // namespace
