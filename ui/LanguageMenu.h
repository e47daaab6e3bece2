// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Язык / Language": one item per language the program speaks, by its own
// name, the one in use checked. A choice is kept in the user's settings and
// applies from the next start, which a box says.
class QMenu;

namespace ui {

class UserDialogs;

QMenu* AddLanguageMenu(QMenu& menu, UserDialogs& dialogs);

}  // namespace ui
