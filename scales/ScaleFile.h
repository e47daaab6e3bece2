#pragma once
// Creating a scale file for writing, asking before an existing file is
// replaced.
#include <QString>
#include <string>

#include "platform/Files.h"
#include "platform/MessageBoxes.h"

namespace scales {

// What the operator is told when a file could not be replaced, after its
// path; one text for the editor's Save, one for reading all scales.
// Windows-1251.
const std::string& SaveReadOnlyText();
const std::string& ReadAllReadOnlyText();

// A handle open for writing, or INVALID_HANDLE_VALUE when nothing is to be
// written. A failed creation, for whatever reason, asks whether to replace;
// only Yes replaces, and a replacement that fails shows
// path + readOnlyText (Windows-1251): in a box without owner, or, for the
// results file, in the application's box (readOnlyBox).
platform::FileHandle CreateScaleFile(const QString& path, const std::string& readOnlyText,
                                     platform::BoxOwner readOnlyBox = platform::BoxOwner::None);

}  // namespace scales
