// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LanguageMenu.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QLocale>
#include <QMenu>
#include <QTranslator>

#include "documents/Language.h"
#include "documents/ProtocolSettings.h"
#include "settings/UserSettings.h"
#include "ui/Guard.h"
#include "ui/UserDialogs.h"

namespace ui {

namespace {

// The language's name in itself: each translation says what it is called,
// so that someone who reads only that language finds it.
const char* const NameContext = "LanguageMenu";
const char* const OwnNameText = QT_TRANSLATE_NOOP("LanguageMenu", "Русский");

QString OwnName(const QString& language) {
    QTranslator translation;
    if (language != documents::SourceLanguage && documents::LoadTranslation(translation, language))
        return translation.translate(NameContext, OwnNameText);
    return QString::fromUtf8(OwnNameText);
}

void Choose(UserDialogs& dialogs, const QString& language) {
    documents::SaveLanguage(*settings::UserSettings(), language);
    Box box;
    box.text = QCoreApplication::translate("LanguageMenu",
                                           "Язык программы сменится при следующем запуске.");
    dialogs.ShowBox(box);
}

}  // namespace

QMenu* AddLanguageMenu(QMenu& menu, UserDialogs& dialogs) {
    // In both languages, whichever is in use: the way back from a language
    // one cannot read.
    QMenu* languages = menu.addMenu(QString::fromUtf8("Язык / Language"));
    languages->setObjectName(QStringLiteral("LanguageMenu"));
    auto* group = new QActionGroup(languages);
    const QString current =
        documents::ChosenLanguage(*settings::UserSettings(), QLocale::system().uiLanguages());
    for (const QString& language : documents::AvailableLanguages()) {
        QAction* item = languages->addAction(OwnName(language));
        item->setCheckable(true);
        item->setChecked(language == current);
        item->setData(language);
        group->addAction(item);
        QObject::connect(item, &QAction::triggered, languages, [&dialogs, language] {
            Guarded(dialogs, [&dialogs, language] { Choose(dialogs, language); });
        });
    }
    return languages;
}

}  // namespace ui
