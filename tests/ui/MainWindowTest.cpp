// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <regex>
#include <set>
#include <vector>

#include "instrument/PortLock.h"
#include "instrument/PosixSerialLine.h"
#include "tests/support/Pty.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/StdoutCapture.h"
#include "tests/ui/RealLine.h"
#include "ui/MainWindow.h"
#include "ui/ScaleEditor.h"

namespace {

// Creates the window; the diagnostic lines of its port probe go to `lines`.
std::unique_ptr<ui::MainWindow> CreateWindow(ScriptedUi& ui, RealLine& real,
                                             std::string* lines = nullptr) {
    // The window probes the ports in its constructor, so the capture has to begin before the
    // window is made. It ends with this function, and later output goes to the real standard
    // output again.
    StdoutCapture out;
    auto form = std::make_unique<ui::MainWindow>(ui, real.conversations);
    if (lines) *lines = out.Take();
    return form;
}

// Maps COMn to the given path for the lifetime of the object.
struct PortMapping {
    // The variable's name is kept because the destructor needs it to end the mapping.
    PortMapping(int n, const std::string& path) : name("VIRAN3K_COM" + std::to_string(n)) {
        ::setenv(name.c_str(), path.c_str(), 1);
    }
    // Pointed at a path that does not exist rather than unset, so that COM2 leads to
    // "/nonexistent/VIRAN3K_COM2" afterwards and not to a device this machine may have.
    ~PortMapping() { ::setenv(name.c_str(), ("/nonexistent/" + name).c_str(), 1); }
    std::string name;
};

// Pins the positions in pixels, together with the texts, the fonts and the state before the first
// reading.
TEST(MainWindow, ControlsStandWhereTheLayoutPutsThem) {
    ScriptedUi ui;
    RealLine real;
    ui::MainWindow form(ui, real.conversations);
    struct Expected {
        QWidget* control;
        QRect geometry;
        QString text;
    } controls[] = {
        {form.descriptionLabel, {0, 3, 65, 16}, QString::fromUtf8("Описание")},
        {form.descriptionEdit, {72, 0, 521, 24}, {}},
        {form.operatorLabel, {0, 35, 65, 16}, QString::fromUtf8("Оператор")},
        {form.operatorEdit, {72, 32, 305, 24}, {}},
        {form.dateLabel, {0, 67, 96, 16}, QString::fromUtf8("Дата контроля")},
        {form.dateEdit, {104, 64, 273, 24}, {}},
        {form.portFrame, {400, 40, 201, 73}, QString::fromUtf8("Последовательный порт")},
        {form.com1Button, {408, 64, 65, 17}, "COM1"},
        {form.com2Button, {408, 88, 73, 17}, "COM2"},
        {form.com3Button, {504, 64, 65, 17}, "COM3"},
        {form.com4Button, {504, 88, 65, 17}, "COM4"},
        {form.reportMemo, {0, 96, 377, 257}, {}},
        {form.readResultsButton, {400, 128, 201, 33}, QString::fromUtf8("Чтение результатов")},
        {form.printButton, {400, 168, 201, 33}, QString::fromUtf8("Печать результатов")},
        {form.saveButton, {400, 208, 201, 33}, QString::fromUtf8("Сохранить в файле")},
        {form.editorButton, {400, 248, 201, 33}, QString::fromUtf8("Программирование")},
        {form.exitButton, {400, 320, 201, 33}, QString::fromUtf8("Выход из программы")},
    };
    // Geometry counts from the parent's corner, so the parent is compared as well. The radio
    // buttons belong to the client area and not to the port frame they are drawn in.
    QWidget* client = form.centralWidget();
    // The outermost controls set the size: 400 + 201 = 601 across, and 320 + 33 = 353 down, where
    // the memo ends too (96 + 257).
    EXPECT_EQ(client->size(), QSize(601, 353));
    for (const Expected& e : controls) {
        EXPECT_EQ(e.control->geometry(), e.geometry) << e.text.toStdString();
        EXPECT_EQ(e.control->parentWidget(), client) << e.text.toStdString();
        // Stays empty for the memo, which none of the casts matches and whose entry in the table
        // is empty too.
        QString text;
        if (auto* l = qobject_cast<QLabel*>(e.control)) text = l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(e.control)) text = b->text();
        if (auto* g = qobject_cast<QGroupBox*>(e.control)) text = g->title();
        if (auto* edit = qobject_cast<QLineEdit*>(e.control)) text = edit->text();
        EXPECT_EQ(text, e.text);
        // The upper limit of the font's height; two pixels less are allowed, as fonts differ
        // between machines. The memo may have 9 to 11, the other controls 13 to 15.
        const int height = e.control == form.reportMemo ? 11 : 15;
        EXPECT_LE(QFontMetrics(e.control->font()).height(), height);
        EXPECT_GE(QFontMetrics(e.control->font()).height(), height - 2);
    }
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Твердомер ВИРАН-3к v1.02"));
    EXPECT_TRUE(form.reportMemo->isReadOnly());
    EXPECT_EQ(form.reportMemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(form.reportMemo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(form.reportMemo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // Nothing has been read yet, so there is nothing to print or save.
    EXPECT_FALSE(form.printButton->isEnabled());
    EXPECT_FALSE(form.saveButton->isEnabled());
    EXPECT_TRUE(form.readResultsButton->isEnabled());
    EXPECT_EQ(form.mainMenu->title(), QString::fromUtf8("Меню"));
    EXPECT_EQ(form.readScalesItem->text(), QString::fromUtf8("Считать шкалы"));
    EXPECT_FALSE(form.readScalesItem->isEnabled());
    EXPECT_EQ(form.menuBar()->font(), form.readResultsButton->font());
    EXPECT_EQ(form.mainMenu->font(), form.readResultsButton->font());
    EXPECT_TRUE(form.resultsPath.isEmpty());
}

TEST(MainWindow, EditsRefuseWhatWindows1251CannotHold) {
    ScriptedUi ui;
    RealLine real;
    const auto created = CreateWindow(ui, real);
    for (QLineEdit* edit : {created->descriptionEdit, created->operatorEdit, created->dateEdit}) {
        ASSERT_NE(edit->validator(), nullptr);
        // Windows-1251 has no check mark but does have the numero sign, so the two texts differ in
        // just what the validator has to tell apart.
        QString refused = QString::fromUtf8("Вал ✓");
        QString accepted = QString::fromUtf8("Вал №5");
        int position = 0;
        // Invalid and not Intermediate: a line edit refuses the input at once only for Invalid.
        EXPECT_EQ(edit->validator()->validate(refused, position), QValidator::Invalid);
        EXPECT_EQ(edit->validator()->validate(accepted, position), QValidator::Acceptable);
    }
}

// The order is not the one seen on screen: the port frame comes between COM1 and COM2, and COM3
// and COM4 stand at the end.
TEST(MainWindow, FocusMovesInTheLaidOutOrder) {
    ScriptedUi ui;
    RealLine real;
    ui::MainWindow form(ui, real.conversations);
    const QWidget* order[] = {form.descriptionEdit, form.operatorEdit,      form.dateEdit,
                              form.com1Button,      form.portFrame,         form.com2Button,
                              form.reportMemo,      form.readResultsButton, form.printButton,
                              form.saveButton,      form.editorButton,      form.exitButton,
                              form.com3Button,      form.com4Button};
    // Between two listed controls the chain holds only parts that take no
    // focus of their own (labels, the memo's scroll bars).
    const std::set<const QWidget*> listed(std::begin(order), std::end(order));
    // Compares each control with its successor, so the last one is only a target. The inner loop
    // comes to an end because the focus chain is a ring and leads back to a listed control.
    for (size_t i = 0; i + 1 < std::size(order); ++i) {
        const QWidget* next = order[i]->nextInFocusChain();
        while (!listed.count(next)) next = next->nextInFocusChain();
        EXPECT_EQ(next, order[i + 1]) << "after control " << i;
    }
}

TEST(MainWindow, PlacedFromTheScreenSize) {
    // The expected points are a sixth of the width, rounded up, and a quarter of the height: for
    // 800 by 600, 800 / 6 = 133.3 gives 134 and 600 / 4 gives 150.
    EXPECT_EQ(ui::MainWindowPlace(1024, 768), QPoint(171, 192));
    EXPECT_EQ(ui::MainWindowPlace(800, 600), QPoint(134, 150));
    EXPECT_EQ(ui::MainWindowPlace(1280, 1024), QPoint(214, 256));
}

struct ProbeCase {
    const char* name;
    std::vector<int> present;  // the ports mapped to live lines
    // Equals no port number when 0, so the test then expects no button to be checked.
    int selected;              // 0: none
};

// GoogleTest finds this by its name and prints the case's name with it; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const ProbeCase& c, std::ostream* out) {
    *out << c.name;
}

class Probe : public ::testing::TestWithParam<ProbeCase> {};

// Only the ports in `present` lead to a live terminal. For {2, 3, 4} COM1 is disabled, the other
// three are enabled, and COM2, the lowest of them, is checked.
TEST_P(Probe, SelectsTheLowestPortThatOpensAndDisablesTheOthers) {
    const ProbeCase& c = GetParam();
    ScriptedUi ui;
    // Keeps the terminals open for the whole test; a closed one would make its port fail to open.
    std::vector<std::unique_ptr<Pty>> lines;
    // Held by pointer, because a vector that grows would destroy the old copies, and their
    // destructors would end the mappings.
    std::vector<std::unique_ptr<PortMapping>> mappings;
    for (int n : c.present) {
        lines.push_back(std::make_unique<Pty>());
        mappings.push_back(std::make_unique<PortMapping>(n, lines.back()->SlavePath()));
    }
    RealLine real;
    const auto created = CreateWindow(ui, real);
    QRadioButton* buttons[] = {created->com1Button, created->com2Button, created->com3Button,
                               created->com4Button};
    for (int n = 1; n <= 4; ++n) {
        const bool present = std::count(c.present.begin(), c.present.end(), n) > 0;
        EXPECT_EQ(buttons[n - 1]->isEnabled(), present) << "COM" << n;
        EXPECT_EQ(buttons[n - 1]->isChecked(), n == c.selected) << "COM" << n;
    }
    const std::optional<std::string> expected =
        c.selected ? std::optional<std::string>("COM" + std::to_string(c.selected)) : std::nullopt;
    EXPECT_EQ(created->SelectedPortName(), expected);
    // Ports that fail in the probe are passed over without telling the operator, even when none is
    // left.
    EXPECT_TRUE(ui.boxes.empty());
}

// The last argument names the cases in the test list. GoogleTest takes only letters, digits and
// underscores there, and each name once.
INSTANTIATE_TEST_SUITE_P(Ports, Probe,
                         ::testing::Values(ProbeCase{"com1AndCom3", {1, 3}, 1},
                                           ProbeCase{"onlyCom4", {4}, 4},
                                           ProbeCase{"comTwoToFour", {2, 3, 4}, 2},
                                           ProbeCase{"none", {}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// With COM1 and COM3 alive, failures and successes alternate, so the order of the lines gives away
// the order of the probe.
TEST(MainWindow, TheProbeWritesItsLinesFromComFourToComOne) {
    ScriptedUi ui;
    Pty com1, com3;
    PortMapping m1(1, com1.SlavePath()), m3(3, com3.SlavePath());
    RealLine real;
    std::string lines;
    const auto created = CreateWindow(ui, real, &lines);
    // COM4 failed, COM3 opened, COM2 failed, COM1 opened; both descriptors
    // are the same number, closed in between.
    std::smatch opened;
    // A failed port writes two lines, the words and -1; an opened one writes its descriptor. The
    // pattern covers the whole output, so an additional line fails the test.
    ASSERT_TRUE(std::regex_match(
        lines, opened,
        std::regex("INVALID_HANDLE_VALUE!\n-1\n([0-9]+)\nINVALID_HANDLE_VALUE!\n-1\n([0-9]+)\n")))
        << lines;
    // The system hands out the lowest free descriptor. The same number twice therefore shows that
    // COM3 was closed before COM1 was opened.
    EXPECT_EQ(opened[1], opened[2]);
}

// The lock is held by a child process, so that the window meets it as it would meet another
// running program.
TEST(MainWindow, APortHeldByAnotherProcessIsDisabled) {
    ScriptedUi ui;
    Pty com1, com2;
    PortMapping m1(1, com1.SlavePath()), m2(2, com2.SlavePath());
    int pipeFds[2];
    // Made before the fork so that both processes have it: the child reports through it that the
    // lock is taken.
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        // The descriptor stays open on purpose, since the lock lasts as long as it does: until the
        // child is killed.
        const int fd = ::open(com1.SlavePath().c_str(), O_RDWR | O_NOCTTY);
        ::flock(fd, LOCK_EX);
        char c = 1;
        (void)::write(pipeFds[1], &c, 1);
        ::pause();
        // Leaves without running the exit handlers and the test framework copied from the parent.
        _exit(0);
    }
    char c;
    // Blocks until the child has its lock. Without this wait the window might probe COM1 first and
    // find it free.
    ASSERT_EQ(::read(pipeFds[0], &c, 1), 1);
    RealLine real;
    const auto created = CreateWindow(ui, real);
    ui::MainWindow& form = *created;
    EXPECT_FALSE(form.com1Button->isEnabled());
    EXPECT_TRUE(form.com2Button->isChecked());

    // Freed later, it stays disabled for the run.
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    instrument::PosixSerialLine freed;
    // Shows that the port could be had again, so the disabled button below can only come from the
    // probe at the start, which is not repeated.
    ASSERT_EQ(freed.Open(com1.SlavePath()), 0);
    freed.Close();
    EXPECT_FALSE(form.com1Button->isEnabled());
}

// Another serial program announces its port with a lock file; a port whose
// lock names a live process is not opened, and a stale lock does not count.
TEST(MainWindow, APortLockedByALiveProgramIsDisabled) {
    ScriptedUi ui;
    Pty com1, com2, com3;
    PortMapping m1(1, com1.SlavePath()), m2(2, com2.SlavePath()), m3(3, com3.SlavePath());
    // This child does not touch the port; only its process number is needed, as that of a live
    // program.
    const pid_t holder = ::fork();
    if (holder == 0) {
        ::pause();
        _exit(0);
    }
    // The name comes from the program's own function, so the file is the one the program will look
    // for.
    const std::string live = "/run/lock/" + instrument::LockFileName(com1.SlavePath());
    const std::string stale = "/run/lock/" + instrument::LockFileName(com3.SlavePath());
    // Writes the process number in ASCII, padded to ten characters: 1234 becomes six blanks, the
    // digits and a line break. A write that fails only when the file is closed counts as a failure
    // too.
    const auto writeLock = [](const std::string& path, pid_t pid) {
        std::FILE* file = std::fopen(path.c_str(), "w");
        if (!file) return false;
        std::fprintf(file, "%10d\n", static_cast<int>(pid));
        return std::fclose(file) == 0;
    };
    if (!writeLock(live, holder)) {
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
        // The child is ended before this, because the skip leaves the test at once and the child
        // would wait on. Some machines do not let the user write to this folder, which says
        // nothing about the program.
        GTEST_SKIP() << "/run/lock takes no lock file here";
    }
    // A pid that cannot be alive: far above any pid_max.
    ASSERT_TRUE(writeLock(stale, 0x3FFFFFFF));
    RealLine real;
    const auto created = CreateWindow(ui, real);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // The window leaves a live program's lock alone, so the test has to remove it. It does so
    // before the checks, to leave nothing behind in a folder shared by the whole system.
    std::remove(live.c_str());
    EXPECT_FALSE(created->com1Button->isEnabled());
    EXPECT_TRUE(created->com2Button->isChecked());
    EXPECT_TRUE(created->com3Button->isEnabled());
    // The stale lock was taken over and given back: no file remains.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(stale)));
}

// A terminal that is no serial line is not taken for a port.
TEST(MainWindow, ATerminalThatIsNoSerialLineIsDisabled) {
    ScriptedUi ui;
    Pty com2;
    // /dev/ptmx is a terminal device but no serial port, so being a terminal must not be enough to
    // have COM1 enabled.
    PortMapping m1(1, "/dev/ptmx"), m2(2, com2.SlavePath());
    RealLine real;
    const auto created = CreateWindow(ui, real);
    EXPECT_FALSE(created->com1Button->isEnabled());
    EXPECT_TRUE(created->com2Button->isChecked());
}

// The port's own settings are put back when the program lets go of it.
TEST(MainWindow, APortsSettingsAreRestoredAfterAConversation) {
    ScriptedUi ui;
    Pty com1;
    PortMapping m1(1, com1.SlavePath());
    // O_NOCTTY keeps the terminal from becoming the controlling one of the test process.
    const int watcher = ::open(com1.SlavePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(watcher, 0);
    termios before{};
    // Taken before the window exists, because its probe already opens the port and might change
    // the settings.
    ASSERT_EQ(::tcgetattr(watcher, &before), 0);
    ::close(watcher);
    RealLine real;
    const auto created = CreateWindow(ui, real);
    created->readResultsButton->click();  // nobody answers: "Нет соединения"
    // Opened anew after the failed conversation, so what is read is the state the program left on
    // the terminal.
    const int again = ::open(com1.SlavePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(again, 0);
    termios after{};
    ASSERT_EQ(::tcgetattr(again, &after), 0);
    ::close(again);
    // Only settings that a conversation may change are compared: the modes for local handling,
    // input and output, and the speed.
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(cfgetispeed(&after), cfgetispeed(&before));
}

TEST(MainWindow, ProgrammingOpensOneEditorAtATime) {
    ScriptedUi ui;
    RealLine real;
    const auto created = CreateWindow(ui, real);
    created->editorButton->click();
    ASSERT_NE(created->editor(), nullptr);
    ui::ScaleEditorWindow* first = created->editor();
    EXPECT_EQ(first->windowTitle(), QString::fromUtf8("Программирование"));
    // With an editor open the click has to bring back the same window; a second one would change
    // the pointer.
    created->editorButton->click();
    EXPECT_EQ(created->editor(), first);
    first->close();
    // Holds right after close(), with no events processed in between, so the next click can make a
    // new editor.
    EXPECT_EQ(created->editor(), nullptr);
    created->editorButton->click();
    ASSERT_NE(created->editor(), nullptr);
    // Closing the main window closes the editor with it.
    created->close();
    EXPECT_EQ(created->editor(), nullptr);
}

TEST(MainWindow, ExitClosesTheWindow) {
    ScriptedUi ui;
    RealLine real;
    ui::MainWindow form(ui, real.conversations);
    // Without this the window would be invisible from the start and the last check would prove
    // nothing.
    form.show();
    form.exitButton->click();
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
