/*
 * Opens a scale file for writing in up to two attempts, with the operator's consent between them.
 */
#include "scales/ScaleFile.h"

#include "platform/Application.h"
#include "platform/Cp1251.h"

namespace scales {

const std::string& SaveReadOnlyText() {
    // Converted once, at the first call; the returned reference stays valid because the string is
    // static.
    static const std::string text = platform::Cp1251(
        "\nФайл существует и доступен только для чтения.\nУкажите другое имя файла.");
    return text;
}

const std::string& ReadAllReadOnlyText() {
    static const std::string text = platform::Cp1251(
        "\nЭтот файл существует и доступен только для чтения.\nУкажите другое имя файла.");
    return text;
}

platform::FileHandle CreateScaleFile(const QString& path, const std::string& readOnlyText,
                                     platform::BoxOwner readOnlyBox) {
    using namespace platform;
    // CreateNew refuses an existing file, so nothing is overwritten before the question below has
    // been answered.
    FileHandle file = CreateFileForWrite(path, Creation::CreateNew);
    if (file != INVALID_HANDLE_VALUE) return file;

    const std::string shownPath = ToCp1251(path);
    const std::string caption = Cp1251("Сохранить шкалу");
    // MB_DEFBUTTON2 preselects No, so pressing Enter by reflex keeps the old file.
    const int answer =
        Application().Boxes().MessageBoxA(shownPath + Cp1251(" уже существует.\nЗаменить?"),
                                          caption, MB_YESNO | MB_DEFBUTTON2 | MB_TASKMODAL);
    if (answer != IDYES) return INVALID_HANDLE_VALUE;

    file = CreateFileForWrite(path, Creation::CreateAlways);
    // Callers get the same invalid handle after a No and after a failed replacement; only the
    // failure shows this second box.
    if (file == INVALID_HANDLE_VALUE) {
        if (readOnlyBox == BoxOwner::Application)
            Application().MessageBox(shownPath + readOnlyText, caption, MB_OK);
        else
            Application().Boxes().MessageBoxA(shownPath + readOnlyText, caption, MB_TASKMODAL);
    }
    return file;
}

}  // namespace scales
