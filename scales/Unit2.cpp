/*
 * Builds the scale editor window and connects its buttons to the scale commands. The window passes
 * itself to those commands as the editor they work on, so they reach the name, decimals, points
 * and count box through its accessors rather than through widgets. FSelectedRow and FHasPoints
 * carry state from one click to the next. Form2 points to the window from construction until it
 * closes, and Form3 to the point dialog, which is closed along with it.
 */
#include "scales/Unit2.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "platform/Application.h"
#include "platform/Cp1251.h"
#include "platform/FileCommands.h"
#include "platform/ui/Cp1251Validator.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/FormControls.h"
#include "scales/EditorScaleFile.h"
#include "scales/PointDelete.h"
#include "scales/ScaleFile.h"
#include "scales/ScaleFileReading.h"
#include "scales/ScaleText.h"
#include "scales/SendScale.h"
#include "scales/Unit3.h"

TForm2* Form2 = nullptr;

namespace {
const QString ScaleFilter = QStringLiteral("Шкалы|*.sc|Все файлы|*.*");
}

QPoint EditorPlace(int screenWidth, int screenHeight) {
    // Integer arithmetic: a 1920 by 1080 screen gives x = 960 - 384 = 576 and y = 45.
    return {screenWidth / 2 - screenWidth / 5, screenHeight / 24};
}

TForm2::TForm2(comm::PortAccess& port, const comm::PortSelection& selection)
    : OpenDialog1(ScaleFilter), SaveDialog1(ScaleFilter), port_(port), selection_(selection) {
    Form2 = this;
    BuildControls();
    // Must follow BuildControls, because it sets the index of ComboBox1.
    FormCreate();
    show();
}

TForm2::~TForm2() {
    // FormClose may have cleared the pointer already and another editor may have set it since, so
    // only this window's own entry is cleared.
    if (Form2 == this) Form2 = nullptr;
}

void TForm2::BuildControls() {
    using namespace platform;
    SetUpToolWindow(this, "Form2", QStringLiteral("Программирование"), 345, 563);

    GroupBox1 = AddFrame(this, "GroupBox1", {0, 0, 337, 481});
    Label1 = AddLabel(GroupBox1, "Label1", QStringLiteral("Название шкалы"), {16, 27, 125, 16});
    Edit1 = AddEdit(GroupBox1, "Edit1", QString(), {152, 24, 65, 24});
    // The record sent to the instrument takes its name from this box, through NameText.
    Edit1->setMaxLength(3);
    Label2 = AddLabel(GroupBox1, "Label2", QStringLiteral("Кол-во знаков после запятой"),
                      {16, 51, 221, 16});
    ComboBox1 = Placed(new QComboBox(GroupBox1), "ComboBox1", {240, 48, 81, 24});
    ComboBox1->setFont(platform::SansSerif(ControlFontHeight));
    ComboBox1->addItems({QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.00")});
    Label3 = AddLabel(GroupBox1, "Label3", QStringLiteral("Число точек аппроксимации"),
                      {16, 83, 213, 16});
    Edit2 = AddEdit(GroupBox1, "Edit2", QStringLiteral("3"), {248, 80, 65, 24});
    Label4 = AddLabel(GroupBox1, "Label4", QStringLiteral("Аппроксимационные точки:"),
                      {16, 112, 206, 16});
    StringGrid1 = Placed(new PointGridWidget(GroupBox1), "StringGrid1", {16, 128, 192, 340});
    Button1 = AddButton(GroupBox1, "Button1", QStringLiteral("Добавить"), {232, 136, 83, 25});
    Button2 = AddButton(GroupBox1, "Button2", QStringLiteral("Удалить"), {232, 176, 83, 25});
    Button3 = AddButton(GroupBox1, "Button3", QStringLiteral("Загрузить"), {232, 304, 83, 25});
    Button4 = AddButton(GroupBox1, "Button4", QStringLiteral("Сохранить"), {232, 336, 83, 25});
    Button5 = AddButton(this, "Button5", QStringLiteral("Записать в прибор"), {16, 496, 137, 33});
    Button6 = AddButton(this, "Button6", QStringLiteral("Выход"), {176, 496, 145, 33});

    QWidget* const tabOrder[] = {Edit1,   ComboBox1, Edit2,   StringGrid1, Button1,
                                 Button2, Button3,   Button4, Button5,     Button6};
    // Each control is chained to the one before it, so the array order is the order in which Tab
    // visits them.
    for (size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
    platform::RefuseNonCp1251Input(this);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    // "Выход" is the window's cancel button.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, Button6,
            &QPushButton::click);
    connect(StringGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) {
                // Qt reports row -1 when no cell is current. Keeping the previous row matters:
                // given -1, DeletePoint would match no row and drop the last point. The signal
                // passes the row first, the handler takes the column first.
                if (row >= 0) StringGrid1SelectCell(column, row);
            });
}

void TForm2::FormCreate() {
    platform::Guarded([&] {
        platform::PlaceOnScreen(this, EditorPlace);
        // Matches a new grid whose single row is still empty; InsertPoint then fills that row
        // instead of adding one.
        FHasPoints = 0;
        FSelectedRow = 0;
        ComboBox1->setCurrentIndex(0);
    });
}

void TForm2::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TForm2::FormClose() {
    platform::Guarded([&] {
        // The point dialog is closed first, while Form2 is still set. Form2 is null from here on,
        // whenever the object itself is destroyed.
        if (Form3) Form3->close();
        Form2 = nullptr;
    });
}

void TForm2::Button1Click() {
    platform::Guarded([&] {
        // While Form3 is set, another click opens no second dialog.
        if (!Form3) new TForm3();
    });
}

void TForm2::Button2Click() {
    // When the last point goes, DeletePoint also resets FHasPoints through HasPoints().
    platform::Guarded([&] { scales::DeletePoint(*this, FSelectedRow); });
}

void TForm2::Button3Click() {
    platform::Guarded([&] {
        OpenDialog1.Title = QStringLiteral("Загрузить шкалу");
        if (OpenDialog1.Execute(this)) LoadScaleFile(OpenDialog1.FileName);
        // Runs after a cancelled dialog or an unreadable file too, so it also restores editing
        // that DeletePoint switched off when it emptied the grid.
        StringGrid1->SetEditing(true);
    });
}

void TForm2::LoadScaleFile(const QString& path) {
    const std::optional<std::string> text = scales::ReadScaleFileText(path);
    // Returns before any control is touched, so the scale being edited survives a file that cannot
    // be opened.
    if (!text) {
        platform::Application().MessageBox(
            platform::Cp1251("Не удается открыть файл\n") + platform::ToCp1251(path),
            platform::Cp1251("Загрузить шкалу"));
        return;
    }
    scales::TScaleRecord record;
    scales::ParseScaleText(record, *text);
    // ShowScale reaches the window only as an editor; the name and decimals it returns are put
    // into their boxes here.
    const scales::ScaleHeading heading = scales::ShowScale(*this, record);
    Edit1->setText(platform::FromCp1251(heading.Name));
    ComboBox1->setCurrentIndex(heading.DecimalsIndex);
}

void TForm2::Button4Click() {
    platform::Guarded([&] {
        SaveDialog1.Title = QStringLiteral("Сохранить шкалу");
        if (!SaveDialog1.Execute(this)) return;
        // The extension is added before the file is created, so the question about replacing names
        // the file that will really be written.
        const QString path =
            platform::WithDefaultExtension(SaveDialog1.FileName, QStringLiteral(".sc"));
        const platform::FileHandle file = scales::CreateScaleFile(path, scales::SaveReadOnlyText());
        if (file == platform::INVALID_HANDLE_VALUE) return;
        // The count comes from the point-count box as it stands, not from the number of grid rows.
        platform::WriteContentAndClose(
            file, scales::EditorScaleText(*this, platform::ToCp1251(Edit2->text())));
    });
}

void TForm2::Button5Click() {
    platform::Guarded([&] { scales::SendScaleToInstrument(port_, selection_, *this); });
}

void TForm2::Button6Click() {
    // close() leads to closeEvent, so this button, Escape and the window frame all end in
    // FormClose.
    platform::Guarded([&] { close(); });
}

void TForm2::StringGrid1SelectCell(int, int ARow) {
    // Remembered for Button2Click, which has no row of its own to go by.
    platform::Guarded([&] { FSelectedRow = ARow; });
}

scales::PointGrid& TForm2::Grid() {
    return *StringGrid1;
}

int32_t& TForm2::HasPoints() {
    // Handed out by reference: DeletePoint and InsertPoint write the flag directly.
    return FHasPoints;
}

void TForm2::SetPointCountText(const std::string& text) {
    Edit2->setText(platform::FromCp1251(text));
}

std::string TForm2::NameText() const {
    return platform::ToCp1251(Edit1->text());
}

int TForm2::DecimalsIndex() const {
    return ComboBox1->currentIndex();
}

int TForm2::RowCount() const {
    return StringGrid1->RowCount();
}

std::string TForm2::CellText(int column, int row) const {
    return StringGrid1->Cell(column, row);
}
