// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LanguageMenu.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QLocale>
#include <QMenu>

#include "documents/Language.h"
#include "documents/ProtocolSettings.h"
#include "text/Cp1251.h"
#include "ui/Guard.h"
#include "ui/UserDialogs.h"

namespace ui {

namespace {

// "English", "Русский": each language by its own name, so that someone who
// reads only that one finds it.
QString OwnName(const QString& language) {
    const QString name = QLocale(language).nativeLanguageName();
    return name.left(1).toUpper() + name.mid(1);
}

void Choose(UserDialogs& dialogs, const QString& language) {
    documents::SaveLanguage(*documents::UserSettings(), language);
    Box box;
    box.text = text::ToCp1251(QCoreApplication::translate(
        "LanguageMenu", "Язык программы сменится при следующем запуске."));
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
        documents::ChosenLanguage(*documents::UserSettings(), QLocale::system().uiLanguages());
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
