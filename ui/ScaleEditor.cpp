// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ScaleEditor.h"

#include <QAbstractItemModel>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "files/DefaultExtension.h"
#include "scales/EditorScaleText.h"
#include "scales/PointDelete.h"
#include "scales/ScaleFileInput.h"
#include "scales/ScaleFileText.h"
#include "text/Cp1251.h"
#include "ui/Cp1251Validator.h"
#include "ui/ExchangeMessages.h"
#include "ui/Fonts.h"
#include "ui/FormControls.h"
#include "ui/Guard.h"
#include "ui/PointDialog.h"
#include "ui/ReplacePrompt.h"
#include "ui/WaitOffThread.h"

TForm2* Form2 = nullptr;

namespace {
QString ScaleFilter() {
    return QCoreApplication::translate("TForm2", "Шкалы|*.sc|Все файлы|*.*");
}
}  // namespace

QPoint EditorPlace(int screenWidth, int screenHeight) {
    return {screenWidth / 2 - screenWidth / 5, screenHeight / 24};
}

TForm2::TForm2(ui::UserDialogs& dialogs, ui::Conversations& instrument, const ui::PortChoice& port)
    : OpenDialog1(ui::FileDialog::Kind::Open, ScaleFilter()),
      SaveDialog1(ui::FileDialog::Kind::Save, ScaleFilter()),
      dialogs_(dialogs),
      instrument_(instrument),
      port_(port) {
    Form2 = this;
    BuildControls();
    FormCreate();
    show();
}

TForm2::~TForm2() {
    if (Form2 == this) Form2 = nullptr;
}

void TForm2::BuildControls() {
    using namespace ui;
    SetUpToolWindow(this, "Form2", QCoreApplication::translate("TForm2", "Программирование"), 345,
                    563);

    GroupBox1 = AddFrame(this, "GroupBox1", {0, 0, 337, 481});
    Label1 = AddLabel(GroupBox1, "Label1", QCoreApplication::translate("TForm2", "Название шкалы"),
                      {16, 27, 125, 16});
    Edit1 = AddEdit(GroupBox1, "Edit1", QString(), {152, 24, 65, 24});
    Edit1->setMaxLength(3);
    Label2 = AddLabel(GroupBox1, "Label2",
                      QCoreApplication::translate("TForm2", "Кол-во знаков после запятой"),
                      {16, 51, 221, 16});
    ComboBox1 = Placed(new QComboBox(GroupBox1), "ComboBox1", {240, 48, 81, 24});
    ComboBox1->setFont(ui::SansSerif(ControlFontHeight));
    ComboBox1->addItems({QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.00")});
    Label3 = AddLabel(GroupBox1, "Label3",
                      QCoreApplication::translate("TForm2", "Число точек аппроксимации"),
                      {16, 83, 213, 16});
    Edit2 = AddEdit(GroupBox1, "Edit2", QStringLiteral("3"), {248, 80, 65, 24});
    Label4 = AddLabel(GroupBox1, "Label4",
                      QCoreApplication::translate("TForm2", "Аппроксимационные точки:"),
                      {16, 112, 206, 16});
    StringGrid1 = Placed(new PointGridWidget(GroupBox1), "StringGrid1", {16, 128, 192, 340});
    Button1 = AddButton(GroupBox1, "Button1", QCoreApplication::translate("TForm2", "Добавить"),
                        {232, 136, 83, 25});
    Button2 = AddButton(GroupBox1, "Button2", QCoreApplication::translate("TForm2", "Удалить"),
                        {232, 176, 83, 25});
    Button3 = AddButton(GroupBox1, "Button3", QCoreApplication::translate("TForm2", "Загрузить"),
                        {232, 304, 83, 25});
    Button4 = AddButton(GroupBox1, "Button4", QCoreApplication::translate("TForm2", "Сохранить"),
                        {232, 336, 83, 25});
    Button5 = AddButton(this, "Button5", QCoreApplication::translate("TForm2", "Записать в прибор"),
                        {16, 496, 137, 33});
    Button6 = AddButton(this, "Button6", QCoreApplication::translate("TForm2", "Выход"),
                        {176, 496, 145, 33});
    // In the frame's free space below "Сохранить"; no other control moves.
    CurveButton = AddButton(GroupBox1, "CurveButton",
                            QCoreApplication::translate("TForm2", "Кривая"), {232, 400, 83, 25});
    // Outside the editor's keyboard order, which stays as laid out.
    CurveButton->setFocusPolicy(Qt::ClickFocus);

    QWidget* const tabOrder[] = {Edit1,   ComboBox1, Edit2,   StringGrid1, Button1,
                                 Button2, Button3,   Button4, Button5,     Button6};
    for (size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
    ui::RefuseNonCp1251Input(this);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(CurveButton, &QPushButton::clicked, this, [this] { CurveButtonClick(); });
    QAbstractItemModel* grid = StringGrid1->model();
    connect(grid, &QAbstractItemModel::dataChanged, this, [this] { FollowGrid(); });
    connect(grid, &QAbstractItemModel::rowsInserted, this, [this] { FollowGrid(); });
    connect(grid, &QAbstractItemModel::rowsRemoved, this, [this] { FollowGrid(); });
    // "Выход" is the window's cancel button.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, Button6,
            &QPushButton::click);
    connect(StringGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) {
                if (row >= 0) StringGrid1SelectCell(column, row);
            });
}

void TForm2::FormCreate() {
    ui::Guarded(dialogs_, [&] {
        ui::PlaceOnScreen(this, EditorPlace);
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
    ui::Guarded(dialogs_, [&] {
        if (Form3) Form3->close();
        if (curve_) curve_->close();
        Form2 = nullptr;
    });
}

void TForm2::Button1Click() {
    ui::Guarded(dialogs_, [&] {
        if (!Form3) new TForm3(dialogs_);
    });
}

void TForm2::Button2Click() {
    ui::Guarded(dialogs_, [&] { scales::DeletePoint(*this, FSelectedRow); });
}

void TForm2::Button3Click() {
    ui::Guarded(dialogs_, [&] {
        OpenDialog1.title = QCoreApplication::translate("TForm2", "Загрузить шкалу");
        if (dialogs_.Execute(OpenDialog1)) LoadScaleFile(OpenDialog1.fileName);
        StringGrid1->SetEditing(true);
    });
}

void TForm2::LoadScaleFile(const QString& path) {
    const std::optional<std::string> fileText = ui::WaitOffThread<std::optional<std::string>>(
        [&path] { return scales::ReadScaleFileText(path); });
    if (!fileText) {
        dialogs_.Tell(

            QCoreApplication::translate("TForm2", "Не удается открыть файл\n%1").arg(path),
            QCoreApplication::translate("TForm2", "Загрузить шкалу"));
        return;
    }
    instrument::TScaleRecord record;
    scales::ParseScaleText(record, *fileText);
    const scales::ScaleHeading heading = scales::ShowScale(*this, record);
    Edit1->setText(text::FromCp1251(heading.Name));
    ComboBox1->setCurrentIndex(heading.DecimalsIndex);
}

void TForm2::Button4Click() {
    ui::Guarded(dialogs_, [&] {
        SaveDialog1.title = QCoreApplication::translate("TForm2", "Сохранить шкалу");
        if (!dialogs_.Execute(SaveDialog1)) return;
        const std::string content = scales::EditorScaleText(*this, text::ToCp1251(Edit2->text()));
        ui::SaveWithReplacePrompt(
            dialogs_, {files::WithDefaultExtension(SaveDialog1.fileName, QStringLiteral(".sc")),
                       content, ui::SaveReadOnlyText()});
    });
}

void TForm2::Button5Click() {
    ui::Guarded(dialogs_, [&] {
        // Nothing at all is sent for a scale the record cannot carry.
        scales::CheckScaleFitsRecord(*this);
        const scales::EditorContents contents(*this);
        const instrument::ScaleWrite write =
            instrument_.WriteScale(this, port_.SelectedPortName(),
                                   [&contents] { return scales::BuildScaleRecord(contents); });
        if (ui::TellExchangeStart(dialogs_, write.start) && write.recordWriteFailed)
            ui::TellWriteFailure(dialogs_);
    });
}

void TForm2::Button6Click() {
    ui::Guarded(dialogs_, [&] { close(); });
}

void TForm2::CurveButtonClick() {
    ui::Guarded(dialogs_, [&] {
        if (!curve_) {
            curve_ = new archive::ui::CalibrationCurveView();
            curve_->setAttribute(Qt::WA_DeleteOnClose);
            curve_->setWindowTitle(QCoreApplication::translate("TForm2", "Кривая шкалы"));
            curve_->resize(360, 300);
            curve_->move(frameGeometry().right() + 8, frameGeometry().top());
        }
        FollowGrid();
        curve_->show();
        curve_->raise();
    });
}

std::vector<std::pair<int, int>> TForm2::GridPoints() const {
    std::vector<std::pair<int, int>> points;
    for (int row = 0; row < StringGrid1->RowCount(); ++row) {
        bool hlIsNumber = false;
        bool valueIsNumber = false;
        const int hl = text::FromCp1251(StringGrid1->Cell(0, row)).trimmed().toInt(&hlIsNumber);
        const int value =
            text::FromCp1251(StringGrid1->Cell(1, row)).trimmed().toInt(&valueIsNumber);
        if (hlIsNumber && valueIsNumber) points.emplace_back(hl, value);
    }
    return points;
}

void TForm2::FollowGrid() {
    if (curve_) curve_->setPoints(GridPoints());
}

void TForm2::StringGrid1SelectCell(int, int ARow) {
    ui::Guarded(dialogs_, [&] { FSelectedRow = ARow; });
}

scales::PointGrid& TForm2::Grid() {
    return *StringGrid1;
}

int32_t& TForm2::HasPoints() {
    return FHasPoints;
}

void TForm2::SetPointCountText(const std::string& text) {
    Edit2->setText(text::FromCp1251(text));
}

std::string TForm2::NameText() const {
    return text::ToCp1251(Edit1->text());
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
