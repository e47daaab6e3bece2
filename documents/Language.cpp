// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "documents/ProtocolSettings.h"
#include "settings/UserSettings.h"

namespace documents {

namespace {

const QString LanguageKey = QStringLiteral("ui/language");
const QString TranslationFolder = QStringLiteral(":/i18n");
const QString TranslationPrefix = QStringLiteral("viran3k_");
// Marks the translators this file installs, so that another language
// replaces them.
const QString InstalledName = QStringLiteral("viran3k-language");

// "en-GB" and "en_GB" are English: the language code alone.
QString LanguageCode(const QString& name) {
    // Cuts at the first "-", then at the first "_", so "en-GB" and "en_GB" both give "en". A name
    // with neither passes through whole. Lower case is needed because the code is compared exactly
    // with those AvailableLanguages returns.
    return name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
}

// Installs the translator `load` fills; nothing when it fails.
template <class Load>
bool Install(QCoreApplication& application, Load load) {
    // The application as parent is what lets InstallLanguage find this translator again, by the
    // name set below.
    auto* translator = new QTranslator(&application);
    translator->setObjectName(InstalledName);
    // A translator that loaded nothing is deleted at once, so the next change of language does not
    // come upon it.
    if (!load(*translator)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace

QStringList AvailableLanguages() {
    QStringList languages{SourceLanguage};
    const QStringList files =
        QDir(TranslationFolder)
            .entryList({TranslationPrefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // "viran3k_en.qm" loses its eight-character prefix and the three characters of ".qm",
        // leaving "en".
        const QString code = file.mid(TranslationPrefix.size()).chopped(3);
        // "ru" is in the list from the start, so a translation file for it would not add it twice.
        if (!languages.contains(code)) languages.append(code);
    }
    return languages;
}

QString ChosenLanguage(QSettings& settings, const QStringList& systemLanguages) {
    const QStringList available = AvailableLanguages();
    const QString saved = settings.value(LanguageKey).toString();
    // A missing key reads as an empty string and fails this test, as does a language the program
    // does not have. Either way the desktop's languages decide.
    if (available.contains(saved)) return saved;
    for (const QString& name : systemLanguages) {
        const QString code = LanguageCode(name);
        // The desktop's order wins, not the program's: "de-DE" then "en-GB" gives "en" when only
        // "ru" and "en" are built in.
        if (available.contains(code)) return code;
    }
    return SourceLanguage;
}

void SaveLanguage(QSettings& settings, const QString& language) {
    settings.setValue(LanguageKey, language);
    settings.sync();
}

bool LoadTranslation(QTranslator& translator, const QString& language) {
    return translator.load(TranslationPrefix + language, TranslationFolder);
}

bool InstallLanguage(QCoreApplication& application, const QString& language) {
    // Only translators Install named are taken, so others on the application stay. findChildren
    // returns its own list, which deleting a child does not disturb.
    for (QTranslator* previous :
         application.findChildren<QTranslator*>(InstalledName, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(previous);
        delete previous;
    }
    // Qt's texts go in first because Qt searches the translator installed last before the others:
    // the program's own translation then takes precedence. The result is ignored, as Qt's file may
    // be missing.
    Install(application, [&language](QTranslator& qtTexts) {
        return qtTexts.load(QStringLiteral("qtbase_") + language,
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    });
    if (language == SourceLanguage) return true;
    return Install(application, [&language](QTranslator& translation) {
        return LoadTranslation(translation, language);
    });
}

QString InstallUsersLanguage(QCoreApplication& application) {
    const QString language =
        ChosenLanguage(*settings::UserSettings(), QLocale::system().uiLanguages());
    // The result can be dropped: ChosenLanguage returns only Russian or a language whose file it
    // has just found.
    InstallLanguage(application, language);
    return language;
}

}  // namespace documents
