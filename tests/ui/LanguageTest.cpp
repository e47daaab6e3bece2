// SPDX-License-Identifier: GPL-3.0-or-later
// The program in English: the language chosen, every window, dialog, menu
// and box without a Russian word of its own, the results file and the
// protocol in English, and every text of the fixed layouts inside its
// control in both languages.
#include <QAbstractAxis>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSeries>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "documents/Language.h"
#include "documents/ProtocolSettings.h"
#include "ports/PortSettings.h"
#include "settings/UserSettings.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/InstrumentLine.h"
#include "tests/ui/WithInstrument.h"
#include "ui/LabDetailsDialog.h"
#include "ui/PointDialog.h"
#include "ui/PortSettingsDialog.h"
#include "ui/ProtocolDialog.h"
#include "ui/QtUserDialogs.h"
#include "ui/ScaleEditor.h"
#include "ui/archive/ArchiveWindow.h"
#include "ui/archive/DayObjectDialog.h"
#include "ui/archive/StatisticsWindow.h"

namespace {

// ---- The choice --------------------------------------------------------

struct ChoiceCase {
    const char* saved;  // "" for none
    // The system's languages in order of preference, passed in directly so that a case does not
    // depend on the locale of the machine running it.
    QStringList system;
    const char* chosen;
};

class LanguageChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoice, SavedThenSystemThenRussian) {
    QTemporaryDir folder;
    // An INI file in a temporary folder keeps the cases apart from each other and from the user's
    // own settings.
    QSettings settings(folder.filePath(QStringLiteral("viran3k.conf")), QSettings::IniFormat);
    // Tests the first character: for "" nothing is saved at all, so the key is missing rather than
    // present with an empty value.
    if (*GetParam().saved) documents::SaveLanguage(settings, QString::fromLatin1(GetParam().saved));
    EXPECT_EQ(documents::ChosenLanguage(settings, GetParam().system),
              QString::fromLatin1(GetParam().chosen));
}

// The first system language that the program has wins, compared without its region: {"de-DE",
// "en"} passes over German and gives "en", while {"ru-RU", "en"} stops at "ru". Where nothing
// matches, as with "C" or an empty list, the answer is Russian.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoice,
    ::testing::Values(ChoiceCase{"en", {"ru-RU"}, "en"}, ChoiceCase{"ru", {"en-US"}, "ru"},
                      ChoiceCase{"", {"en-GB", "ru"}, "en"}, ChoiceCase{"", {"de-DE", "en"}, "en"},
                      ChoiceCase{"", {"en_US"}, "en"}, ChoiceCase{"", {"ru-RU", "en"}, "ru"},
                      ChoiceCase{"", {"C"}, "ru"}, ChoiceCase{"", {}, "ru"},
                      ChoiceCase{"", {"de-DE", "fr"}, "ru"},
                      // A saved language the program no longer has.
                      ChoiceCase{"xx", {"en"}, "en"}, ChoiceCase{"xx", {"C"}, "ru"}));

TEST(Languages, RussianAndEveryBuiltInTranslation) {
    const QStringList languages = documents::AvailableLanguages();
    // first() must not be called on an empty list, so the test stops here in that case.
    ASSERT_FALSE(languages.isEmpty());
    EXPECT_EQ(languages.first(), QStringLiteral("ru"));
    EXPECT_TRUE(languages.contains(QStringLiteral("en")));
}

// The menu's choice is kept for the next start, which a box says; the
// language in use is the one checked.
class LanguageMenu : public WithInstrument {
protected:
    void SetUp() override {
        ::setenv("VIRAN3K_SETTINGS", settingsFile.toLocal8Bit().constData(), 1);
        // Runs after the variable is set, so that the window under test already works with the
        // temporary settings file.
        WithInstrument::SetUp();
    }
    void TearDown() override {
        // The reverse of SetUp: the fixture is taken down while the variable still names the
        // temporary file.
        WithInstrument::TearDown();
        ::unsetenv("VIRAN3K_SETTINGS");
    }
    // Has to stay above settingsFile, whose initializer uses it: members are initialized in the
    // order they are declared.
    QTemporaryDir folder;
    const QString settingsFile = folder.filePath(QStringLiteral("viran3k.conf"));
};

TEST_F(LanguageMenu, AChoiceIsKeptAndAppliesFromTheNextStart) {
    auto* menu = form->mainMenu->findChild<QMenu*>(QStringLiteral("LanguageMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QString::fromUtf8("Язык / Language"));
    QStringList names;
    QAction* english = nullptr;
    for (QAction* item : menu->actions()) {
        names << item->text();
        // The item is found by the language code in its data, not by its caption, so the lookup
        // does not depend on how a language is spelled in the menu.
        if (item->data().toString() == QStringLiteral("en")) english = item;
        // The tests run in the C locale, and nothing is saved yet: Russian.
        EXPECT_EQ(item->isChecked(), item->data().toString() == QStringLiteral("ru"));
    }
    EXPECT_EQ(names, QStringList({QString::fromUtf8("Русский"), QStringLiteral("English")}));
    ASSERT_NE(english, nullptr);
    english->trigger();
    // Read back through a separate QSettings object on the same file, which shows that the choice
    // was stored and not just held by the menu.
    EXPECT_EQ(QSettings(settingsFile, QSettings::IniFormat).value("ui/language").toString(),
              QStringLiteral("en"));
    EXPECT_EQ(ui.BoxTexts(),
              QStringList(QString::fromUtf8("Язык программы сменится при следующем запуске.")));
    // The next start speaks English.
    EXPECT_EQ(documents::ChosenLanguage(*settings::UserSettings(), {QStringLiteral("ru")}),
              QStringLiteral("en"));
}

// ---- Collecting what the windows show -----------------------------------

// Every text a widget and its children show, by where it is.
QStringList TextsOf(QWidget* top);

// Adds a menu's title and the text and tooltip of each action, going down into submenus.
void AddMenu(QMenu* menu, const QString& where, QStringList& texts) {
    // The language menu names each language in its own tongue on purpose.
    if (menu->objectName() == QStringLiteral("LanguageMenu")) return;
    texts << where + menu->title();
    for (QAction* action : menu->actions()) {
        // A submenu is represented in its parent by an action. The recursive call adds its title,
        // so the action itself is skipped.
        if (action->menu()) {
            AddMenu(action->menu(), where, texts);
            continue;
        }
        texts << where + action->text() << where + action->toolTip();
    }
}

// Reads the cells from the model rather than from the screen, so rows scrolled out of view and
// tooltips not yet shown are covered too.
void AddModel(QAbstractItemView* view, const QString& where, QStringList& texts) {
    const QAbstractItemModel* model = view->model();
    // A view may have no model set, and then there is nothing to read.
    if (!model) return;
    for (int column = 0; column < model->columnCount(); ++column)
        texts << where + model->headerData(column, Qt::Horizontal).toString();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            texts << where + model->index(row, column).data().toString()
                  << where + model->index(row, column).data(Qt::ToolTipRole).toString();
}

QStringList TextsOf(QWidget* top) {
    QStringList texts;
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    // findChildren() goes through all levels below the widget but leaves out the widget itself,
    // whose window title is needed too.
    widgets.prepend(top);
    for (QWidget* widget : widgets) {
        // Each text is prefixed with its widget's class and object name, so a failure tells where
        // the Russian words are.
        const QString where = QString::fromLatin1(widget->metaObject()->className()) + " " +
                              widget->objectName() + ": ";
        texts << where + widget->windowTitle() << where + widget->toolTip();
        if (auto* label = qobject_cast<QLabel*>(widget)) texts << where + label->text();
        // The common base class covers push buttons, check boxes and radio buttons in one step.
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << where + button->text();
        if (auto* frame = qobject_cast<QGroupBox*>(widget)) texts << where + frame->title();
        // Just the placeholder is taken: what stands in the field is data, not wording of the
        // program.
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) texts << where + edit->placeholderText();
        if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
            texts << where + memo->toPlainText();
        // All entries are read, not just the current one, since the others appear when the list is
        // opened.
        if (auto* box = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < box->count(); ++i) texts << where + box->itemText(i);
        if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            for (int i = 0; i < tabs->count(); ++i) texts << where + tabs->tabText(i);
        if (auto* view = qobject_cast<QAbstractItemView*>(widget)) AddModel(view, where, texts);
        // A chart paints its titles, axes and legend in a graphics scene. They are not child
        // widgets, so the loop would not come across them.
        if (auto* chart = qobject_cast<QChartView*>(widget); chart && chart->chart()) {
            texts << where + chart->chart()->title();
            for (QAbstractAxis* axis : chart->chart()->axes()) texts << where + axis->titleText();
            for (QAbstractSeries* series : chart->chart()->series())
                texts << where + series->name();
        }
        if (auto* bar = qobject_cast<QMenuBar*>(widget))
            for (QAction* action : bar->actions())
                if (action->menu()) AddMenu(action->menu(), where, texts);
    }
    return texts;
}

// Cyrillic letters, and the numero sign only Russian texts use.
QStringList Russian(const QStringList& texts) {
    // The range U+0400 to U+04FF is the Cyrillic block and U+2116 is the numero sign. The
    // expression is static so that it is compiled once for all calls.
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}\\x{2116}]"));
    QStringList found;
    for (const QString& text : texts)
        if (text.contains(cyrillic)) found << text;
    return found;
}

// ---- The program in English --------------------------------------------

class InEnglish : public WithInstrument {
protected:
    void SetUp() override {
        // The translation has to be in place before the window is built, because a change of
        // language applies from the next start and not to windows already open. If this fails,
        // GoogleTest skips the test body but still runs TearDown.
        ASSERT_TRUE(documents::InstallLanguage(*qApp, QStringLiteral("en")));
        ::setenv("VIRAN3K_SETTINGS", settingsFile.toLocal8Bit().constData(), 1);
        // The temporary QSettings object writes its value out when it is destroyed at the end of
        // the statement, before the fixture starts. The prefix turns up again in the protocol's
        // number.
        QSettings(settingsFile, QSettings::IniFormat)
            .setValue(QStringLiteral("protocol/prefix"), QStringLiteral("LAB2"));
        WithInstrument::SetUp();
        // What the tester and the operator supply is English here too: any
        // Russian left is the program's own.
        instrument.SetResults({M("HRC", 455, 1), M("HRC", 468, 1), M("HB", 201, 0)});
        form->descriptionEdit->setText(QStringLiteral("Shaft 7"));
        form->operatorEdit->setText(QStringLiteral("Smith"));
        form->dateEdit->setText(QStringLiteral("15.12.2026"));
    }
    void TearDown() override {
        WithInstrument::TearDown();
        ::unsetenv("VIRAN3K_SETTINGS");
        // The application object is shared by all tests in the process, so the source language is
        // put back for those that follow.
        documents::InstallLanguage(*qApp, documents::SourceLanguage);
    }

    // Extracts a PDF's text with the external pdftotext tool, where "-" sends the result to
    // standard output. simplified() turns line breaks and runs of spaces into single spaces, so an
    // expected phrase is found even if the page wraps it. The tool has to be installed; otherwise
    // the wait fails and so does the test.
    QString Pdf(const QString& file) {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    }

    QTemporaryDir out;
    const QString settingsFile = out.filePath(QStringLiteral("viran3k.conf"));
};

TEST_F(InEnglish, EveryWindowDialogAndMenuHasNoRussianText) {
    QStringList texts;
    // The download comes first because it fills the main window and gives the archive something to
    // list.
    form->readResultsButton->click();
    ASSERT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();
    texts << TextsOf(form.get());

    form->archiveItem->trigger();
    auto* archiveWindow = form->inspectionArchive().ArchiveWindow();
    ASSERT_NE(archiveWindow, nullptr);
    texts << TextsOf(archiveWindow);
    // The archived report of the download.
    archiveWindow->table()->selectRow(0);
    // Emitting the signal stands for the operator opening the selected row.
    emit archiveWindow->table()->activated(archiveWindow->table()->currentIndex());
    // The report window is not reachable through a pointer here, so all visible top-level windows
    // but the main one are read. The archive window is read twice by this, which does no harm.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top != form.get()) texts << TextsOf(top);

    // The statistics window opens once the archive found the download's checks.
    form->statisticsItem->trigger();
    archive::ui::StatisticsWindow* statistics = nullptr;
    // The window does not open at once, so the event loop is kept running until it is found or the
    // wait times out.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<archive::ui::StatisticsWindow*>(top))
                statistics = window;
        return statistics != nullptr;
    }));
    texts << TextsOf(statistics);

    // These dialogs are never shown: their child widgets exist from construction, and that is
    // enough to collect the texts.
    ui::ProtocolDialog protocol(documents::LoadProtocolDetails(*settings::UserSettings()));
    texts << TextsOf(&protocol);
    ui::LabDetailsDialog lab({});
    texts << TextsOf(&lab);
    ui::PortSettingsDialog ports(real.conversations);
    texts << TextsOf(&ports);
    archive::ui::DayObjectDialog day(form->inspectionArchive().Worker(), std::nullopt,
                                     QDate(2027, 1, 5));
    texts << TextsOf(&day);

    form->editorButton->click();
    ASSERT_NE(form->editor(), nullptr);
    texts << TextsOf(form->editor());
    form->editor()->addButton->click();
    ASSERT_NE(form->editor()->pointDialog(), nullptr);
    texts << TextsOf(form->editor()->pointDialog());
    form->editor()->pointDialog()->close();
    // Both editor windows are closed before the main window is used again with the instrument
    // gone.
    form->editor()->close();

    // The boxes: no instrument on the line, then a real box with Qt's buttons.
    instrument.Stop();
    form->readResultsButton->click();
    // Must stop the test when no box came, because boxes.front() is used below.
    ASSERT_FALSE(ui.boxes.empty());
    texts << ui.BoxTexts() << ui.BoxCaptions();
    QStringList buttons;
    // Queued before ShowBox(), which does not return while the box is open. The timer fires inside
    // the box's own event loop, reads the texts and rejects the box so that the test can go on.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        buttons = TextsOf(box);
        box->reject();
    });
    // From here on "real" means these dialogs and hides the fixture's member of the same name,
    // which supplied the conversations above.
    ui::QtUserDialogs real;
    ui::Box question = ui.boxes.front();
    // Yes and No are captions supplied by Qt, so they show whether Qt's own translation is in use
    // as well.
    question.buttons = ui::Box::Buttons::YesNo;
    real.ShowBox(question);
    EXPECT_FALSE(buttons.isEmpty());
    texts << buttons;

    // The walk saw every window, in English.
    const QString all = texts.join('\n');
    // An empty list would contain no Russian either. These phrases, picked from different windows,
    // prove that the texts were really collected before the final check.
    for (const char* seen : {"Read results", "Inspection archive", "Coef. of variation",
                             "Hardness inspection protocol", "Organisation:", "Port settings",
                             "Calibration points:", "Calibration point", "&Yes",
                             "Measurement results", "Reading number", "No inspected object"})
        EXPECT_TRUE(all.contains(QString::fromLatin1(seen))) << seen;
    EXPECT_EQ(Russian(texts), QStringList()) << Russian(texts).join('\n').toStdString();
}

TEST_F(InEnglish, TheResultsFileThePrintoutAndTheProtocolAreInEnglish) {
    form->readResultsButton->click();
    ASSERT_TRUE(StoringEnded());
    ASSERT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();
    const QString saved = out.filePath(QStringLiteral("results.txt"));
    // The path that the scripted file dialog gives when the program asks where to save.
    ui.fileAnswers = {saved};
    form->saveButton->click();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    for (const char* expected : {"Measurement results", "Tester : VIRAN-3K v1.02",
                                 "Results :", "Number of measurements made by the tester : ",
                                 "    Mean value : ", "Date : 15.12.2026", "Shaft 7", "Smith"})
        EXPECT_TRUE(bytes.contains(expected)) << expected << "\n" << bytes.toStdString();
    // A set high bit means a character outside ASCII. Latin "A" is 0x41 and passes, while a
    // Cyrillic letter has the bit set in both Windows-1251 and UTF-8, so one left in the file is
    // caught.
    for (const char byte : bytes) EXPECT_EQ(byte & 0x80, 0) << bytes.toStdString();

    ui.printToPdf = out.filePath(QStringLiteral("printout.pdf"));
    form->printButton->click();
    const QString printout = Pdf(*ui.printToPdf);
    for (const char* expected :
         {"Tester: VIRAN-3K v1.0", "Results :", "Number of measurements made by the tester :",
          "Mean value :", "Date : 15.12.2026", "Operator ______________/ Smith"})
        EXPECT_TRUE(printout.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                                      << printout.toStdString();
    EXPECT_EQ(Russian({printout}), QStringList()) << printout.toStdString();

    // The name is answered without an extension, and the file is expected as protocol.pdf: the
    // program adds the ending.
    ui.fileAnswers = {out.filePath(QStringLiteral("protocol"))};
    form->protocolItem->trigger();
    ASSERT_TRUE(FileWritten(out.filePath(QStringLiteral("protocol.pdf"))));
    ASSERT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();
    const QString protocol = Pdf(out.filePath(QStringLiteral("protocol.pdf")));
    // LAB2 is the prefix saved in SetUp, and 0001 the first number given out. The mean covers the
    // two HRC readings, stored as 455 and 468 with one decimal: (45.5 + 46.8) / 2 = 46.15. The HB
    // reading does not enter into it.
    for (const char* expected :
         {"Hardness inspection protocol No. LAB2-0001", "Description: Shaft 7", "Operator: Smith",
          "Mean: 46.15", "Page 1 of"})
        EXPECT_TRUE(protocol.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                                      << protocol.toStdString();
    EXPECT_EQ(Russian({protocol}), QStringList()) << protocol.toStdString();
}

// ---- Fixed layouts in both languages -----------------------------------

// The controls of a fixed layout whose text does not fit: the text's width
// at the control's font against the room the control gives it.
QStringList Overflowing(QWidget* top) {
    QStringList overflowing;
    for (QWidget* widget : top->findChildren<QWidget*>()) {
        QString text;
        // The frame and margins are already taken off here; the branches below subtract what each
        // kind of control draws beside its text.
        int room = widget->contentsRect().width();
        // A label that wraps its words matches no branch, keeps an empty text and is skipped,
        // since its text may run over several lines.
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->wordWrap()) {
            text = label->text();
        } else if (auto* push = qobject_cast<QPushButton*>(widget)) {
            text = push->text();
            room -= 8;  // the button's bevel
        } else if (qobject_cast<QRadioButton*>(widget) || qobject_cast<QCheckBox*>(widget)) {
            text = qobject_cast<QAbstractButton*>(widget)->text();
            room -= 20;  // the indicator and its gap
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            text = frame->title();
            room -= 16;
        }
        if (text.isEmpty()) continue;
        // Measured with the widget's own font. Text exactly as wide as its room passes; one pixel
        // more is reported, for example as 126 > 125. An "&" marking a shortcut is measured along
        // with the rest, which errs on the strict side.
        const int width = widget->fontMetrics().horizontalAdvance(text);
        if (width > room)
            overflowing << QStringLiteral("%1 \"%2\": %3 > %4")
                               .arg(widget->objectName(), text)
                               .arg(width)
                               .arg(room);
    }
    return overflowing;
}

// The parameter is a language code. Each test runs once per language, with all windows built after
// that language was installed.
class TextsFit : public WithInstrument, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(documents::InstallLanguage(*qApp, QString::fromLatin1(GetParam())));
        WithInstrument::SetUp();
    }
    void TearDown() override {
        WithInstrument::TearDown();
        // Undoes the parameter's language, so that tests run later find the source language again.
        documents::InstallLanguage(*qApp, documents::SourceLanguage);
    }
    TempFolder folder;
};

TEST_P(TextsFit, TheMainWindowTheEditorAndThePointDialog) {
    EXPECT_EQ(Overflowing(form.get()), QStringList())
        << Overflowing(form.get()).join('\n').toStdString();
    // Each window is opened from the one before it, so a missing window stops the test before a
    // null pointer is used.
    form->editorButton->click();
    ASSERT_NE(form->editor(), nullptr);
    EXPECT_EQ(Overflowing(form->editor()), QStringList())
        << Overflowing(form->editor()).join('\n').toStdString();
    form->editor()->addButton->click();
    ASSERT_NE(form->editor()->pointDialog(), nullptr);
    EXPECT_EQ(Overflowing(form->editor()->pointDialog()), QStringList())
        << Overflowing(form->editor()->pointDialog()).join('\n').toStdString();
}

// The port settings with every port explaining a missing right (the two
// texts: with the command for "dialout", and with a device's owner) fit a
// 1366×768 screen, and no explanation runs under the next port's field,
// also when the explanations came after the dialog showed.
TEST_P(TextsFit, ThePortSettingsWithEveryRightsHintOnASmallScreen) {
    // Cleared so that the devices saved below are the ones the dialog has to work with.
    for (int number = 1; number <= instrument::PortCount; ++number)
        ::unsetenv(("VIRAN3K_COM" + std::to_string(number)).c_str());
    const QString rootsOnly = folder.Put("ttyUSB-root", "");
    // Two names under /dev, one plain file in the temporary folder and one empty entry, so the
    // ports do not all stand for the same situation.
    ports::SaveChosenDevices({"/dev/ttyUSB8", rootsOnly.toStdString(), "/dev/ttyUSB9", ""});
    // Every port opens when the dialog shows; then none does, as when the
    // user was taken out of a group meanwhile and a field is edited.
    InstrumentLine line;
    ui::PortSettingsDialog dialog(line.conversations);
    dialog.show();
    QApplication::processEvents();
    // EACCES is the system's "permission denied". From here on the fake line refuses each attempt
    // to open it.
    line.fake.openError = EACCES;
    // One field is edited, yet the notes of all ports are checked below: a single edit has to
    // refresh them all.
    emit dialog.Device(1)->editingFinished();
    // Lets the layout make room for the notes that have just appeared, before anything is
    // measured.
    QApplication::processEvents();
    EXPECT_LE(dialog.frameGeometry().width(), 1366);
    EXPECT_LE(dialog.frameGeometry().height(), 768);
    for (int number = 1; number <= instrument::PortCount; ++number) {
        const QLabel* note = dialog.Note(number);
        EXPECT_TRUE(note->text().contains(documents::SourceLanguage == GetParam()
                                              ? QStringLiteral("Нет доступа")
                                              : QStringLiteral("No access")))
            << note->text().toStdString();
        // heightForWidth() is the height the wrapped text needs at the label's present width. A
        // label lower than that would cut off its last lines.
        EXPECT_GE(note->height(), note->heightForWidth(note->width()))
            << number << ": " << note->text().toStdString();
        // The last port has no field below it to compare with.
        if (number < instrument::PortCount) {
            EXPECT_LE(note->geometry().bottom(), dialog.Device(number + 1)->geometry().top())
                << number;
        }
    }
    // Removes the saved devices and points each port at a path that does not exist, so that
    // nothing of this setup carries over to later tests.
    ports::SaveChosenDevices({});
    for (int number = 1; number <= instrument::PortCount; ++number)
        ::setenv(("VIRAN3K_COM" + std::to_string(number)).c_str(), "/nonexistent", 1);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TextsFit, ::testing::Values("ru", "en"));

}  // namespace
