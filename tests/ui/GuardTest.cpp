#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Cp1251.h"
#include "platform/Exception.h"
#include "platform/StrToInt.h"
#include "tests/support/ScriptedUi.h"

namespace {

TEST(Guard, AnEscapedConversionErrorIsShownAndTheProgramGoesOn) {
    ScriptedUi ui;
    bool after = false;
    platform::Guarded([&] {
        platform::StrToInt("12.5");
        after = true;
    });
    EXPECT_FALSE(after);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "'12.5' is not a valid integer value.");
    EXPECT_FALSE(ui.boxes[0].caption.has_value());
    EXPECT_TRUE(ui.boxes[0].flags & platform::MB_ICONSTOP);

    platform::Guarded([&] { after = true; });
    EXPECT_TRUE(after);
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST(Guard, AnyExceptionIsCaught) {
    ScriptedUi ui;
    platform::Guarded([] { throw platform::Exception(platform::Cp1251("Ошибка")); });
    platform::Guarded([] { throw 42; });
    platform::Guarded([] { throw platform::Exception("Ends with a full stop."); });
    ASSERT_EQ(ui.boxes.size(), 3u);
    EXPECT_EQ(ui.BoxTexts()[0], QString::fromUtf8("Ошибка."));
    EXPECT_EQ(ui.BoxTexts()[1], QStringLiteral("Unknown exception."));
    EXPECT_EQ(ui.BoxTexts()[2], QStringLiteral("Ends with a full stop."));
}

}  // namespace
