// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language the program speaks. Russian, the tester's own, is written in
// the sources; every other language is a translation built into the program.
// The choice is kept in the user's settings; without one, the first of the
// desktop's languages the program has wins, and Russian when it has none.
#include <QSettings>
#include <QString>
#include <QStringList>

class QCoreApplication;
class QTranslator;

namespace documents {

// The texts' own language, needing no translation.
inline const QString SourceLanguage = QStringLiteral("ru");

// "ru" first, then every translation built in, by language code ("en").
QStringList AvailableLanguages();

// The saved choice when the program has it, else the first of
// systemLanguages (as QLocale::uiLanguages gives them: "en-GB", "ru") the
// program has, else Russian.
QString ChosenLanguage(QSettings& settings, const QStringList& systemLanguages);
void SaveLanguage(QSettings& settings, const QString& language);

// The program's own translation into the language, built in; false when it
// has none.
bool LoadTranslation(QTranslator& translator, const QString& language);

// Installs the program's translation and Qt's own (buttons, file and print
// dialogs) for the language, in place of those of a language installed
// before; Russian needs only Qt's. False when the
// program's translation is missing; a missing Qt translation leaves Qt's
// English texts.
bool InstallLanguage(QCoreApplication& application, const QString& language);

// The language of the desktop's choice or the user's, installed: what the
// program's main() calls.
QString InstallUsersLanguage(QCoreApplication& application);

}  // namespace documents
