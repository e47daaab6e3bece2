#include "ui/ReplacePrompt.h"

#include "files/FileCreation.h"
#include "text/Cp1251.h"

namespace ui {

const std::string& SaveReadOnlyText() {
    static const std::string text =
        text::Cp1251("\nФайл существует и доступен только для чтения.\nУкажите другое имя файла.");
    return text;
}

const std::string& ReadAllReadOnlyText() {
    static const std::string text = text::Cp1251(
        "\nЭтот файл существует и доступен только для чтения.\nУкажите другое имя файла.");
    return text;
}

bool SaveWithReplacePrompt(UserDialogs& dialogs, const FileToSave& file) {
    files::CreatedFile created = files::CreateForWrite(file.path, files::Creation::New);
    if (!created.Opened()) {
        const std::string shownPath = text::ToCp1251(file.path);
        const std::string caption = text::Cp1251("Сохранить шкалу");
        const Answer answer = dialogs.ShowBox(
            {Box::Owner::None, shownPath + text::Cp1251(" уже существует.\nЗаменить?"), caption,
             Box::Buttons::YesNo, true});
        if (answer != Answer::Yes) return false;
        created = files::CreateForWrite(file.path, files::Creation::Replace);
        if (!created.Opened()) {
            dialogs.ShowBox({file.readOnlyOwner, shownPath + file.readOnlyText, caption});
            return false;
        }
    }
    const int error = files::WriteAllAndClose(created.descriptor, file.content);
    if (error != 0) dialogs.Tell(" d GetLastError() " + std::to_string(error), std::nullopt);
    return error == 0;
}

}  // namespace ui
