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

namespace ui {
namespace {
// Runs the window in which one calibration scale is edited. The constructor builds the controls,
// sets the starting state and shows the window; after that each button leads to one command
// method, whose work runs inside Guarded. Loading parses a file into a record and shows it in the
// editor, while saving and writing to the instrument read the controls back through the overridden
// accessors at the end. Changes in the grid's model redraw the curve window if there is one, and
// the current cell sets selectedRow, which deletion uses.
QString ScaleFilter() {
    return QCoreApplication::translate("ui::ScaleEditorWindow", "Шкалы|*.sc|Все файлы|*.*");
}
}  // namespace

// Each division drops its own remainder: a screen of 1366 by 768 gives 683 - 273 = 410 across and
// 768 / 24 = 32 down.
QPoint EditorPlace(int screenWidth, int screenHeight) {
    return {screenWidth / 2 - screenWidth / 5, screenHeight / 24};
}

// The dialogs, the instrument and the port choice are kept as references, so they must outlive the
// window. buildControls has to come first because initialize already uses decimalsBox.
ScaleEditorWindow::ScaleEditorWindow(ui::UserDialogs& dialogs, ui::Conversations& instrument,
                                     const ui::PortChoice& port)
    : openDialog(ui::FileDialog::Kind::Open, ScaleFilter()),
      saveDialog(ui::FileDialog::Kind::Save, ScaleFilter()),
      dialogs_(dialogs),
      instrument_(instrument),
      port_(port) {
    buildControls();
    initialize();
    show();
}

ScaleEditorWindow::~ScaleEditorWindow() = default;

PointDialog* ScaleEditorWindow::pointDialog() const {
    // A closed dialog is gone, though deleted only once the events are done.
    return pointDialog_ && pointDialog_->isVisible() ? pointDialog_.data() : nullptr;
}

void ScaleEditorWindow::buildControls() {
    using namespace ui;
    SetUpToolWindow(this, "ScaleEditorWindow",
                    QCoreApplication::translate("ui::ScaleEditorWindow", "Программирование"), 345,
                    563);

    scaleFrame = AddFrame(this, "scaleFrame", {0, 0, 337, 481});
    nameLabel = AddLabel(scaleFrame, "nameLabel",
                         QCoreApplication::translate("ui::ScaleEditorWindow", "Название шкалы"),
                         {16, 27, 125, 16});
    nameEdit = AddEdit(scaleFrame, "nameEdit", QString(), {152, 24, 65, 24});
    // The limit also cuts a name that loadScaleFile puts in with setText, not just typed input.
    nameEdit->setMaxLength(3);
    decimalsLabel = AddLabel(
        scaleFrame, "decimalsLabel",
        QCoreApplication::translate("ui::ScaleEditorWindow", "Кол-во знаков после запятой"),
        {16, 51, 221, 16});
    decimalsBox = Placed(new QComboBox(scaleFrame), "decimalsBox", {240, 48, 81, 24});
    decimalsBox->setFont(ui::SansSerif(ControlFontHeight));
    // An item's index is its number of decimal places, so index 2 is "0.00". DecimalsIndex hands
    // out this index and loadScaleFile sets it, so the order of the items must stay.
    decimalsBox->addItems({QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.00")});
    pointCountLabel =
        AddLabel(scaleFrame, "pointCountLabel",
                 QCoreApplication::translate("ui::ScaleEditorWindow", "Число точек аппроксимации"),
                 {16, 83, 213, 16});
    pointCountEdit = AddEdit(scaleFrame, "pointCountEdit", QStringLiteral("3"), {248, 80, 65, 24});
    pointsLabel =
        AddLabel(scaleFrame, "pointsLabel",
                 QCoreApplication::translate("ui::ScaleEditorWindow", "Аппроксимационные точки:"),
                 {16, 112, 206, 16});
    pointGrid = Placed(new PointGridWidget(scaleFrame), "pointGrid", {16, 128, 192, 340});
    addButton = AddButton(scaleFrame, "addButton",
                          QCoreApplication::translate("ui::ScaleEditorWindow", "Добавить"),
                          {232, 136, 83, 25});
    deleteButton = AddButton(scaleFrame, "deleteButton",
                             QCoreApplication::translate("ui::ScaleEditorWindow", "Удалить"),
                             {232, 176, 83, 25});
    loadButton = AddButton(scaleFrame, "loadButton",
                           QCoreApplication::translate("ui::ScaleEditorWindow", "Загрузить"),
                           {232, 304, 83, 25});
    saveButton = AddButton(scaleFrame, "saveButton",
                           QCoreApplication::translate("ui::ScaleEditorWindow", "Сохранить"),
                           {232, 336, 83, 25});
    writeButton =
        AddButton(this, "writeButton",
                  QCoreApplication::translate("ui::ScaleEditorWindow", "Записать в прибор"),
                  {16, 496, 137, 33});
    exitButton =
        AddButton(this, "exitButton", QCoreApplication::translate("ui::ScaleEditorWindow", "Выход"),
                  {176, 496, 145, 33});
    // In the frame's free space below "Сохранить"; no other control moves.
    curveButton = AddButton(scaleFrame, "curveButton",
                            QCoreApplication::translate("ui::ScaleEditorWindow", "Кривая"),
                            {232, 400, 83, 25});
    // Outside the editor's keyboard order, which stays as laid out.
    curveButton->setFocusPolicy(Qt::ClickFocus);

    QWidget* const tabOrder[] = {nameEdit,    decimalsBox,  pointCountEdit, pointGrid,
                                 addButton,   deleteButton, loadButton,     saveButton,
                                 writeButton, exitButton};
    // Qt links the order in pairs, so the calls have to run from the first control to the last,
    // each one continuing from the control placed before.
    for (size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
    ui::RefuseNonCp1251Input(this);

    connect(addButton, &QPushButton::clicked, this, [this] { addPoint(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { deletePoint(); });
    connect(loadButton, &QPushButton::clicked, this, [this] { loadScale(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { saveScale(); });
    connect(writeButton, &QPushButton::clicked, this, [this] { writeScale(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { quit(); });
    connect(curveButton, &QPushButton::clicked, this, [this] { showCurve(); });
    QAbstractItemModel* grid = pointGrid->model();
    // A point can change by an edited cell or by a row coming or going, so the curve needs all
    // three signals to match the grid. They stay connected for the window's whole life; followGrid
    // does nothing while there is no curve.
    connect(grid, &QAbstractItemModel::dataChanged, this, [this] { followGrid(); });
    connect(grid, &QAbstractItemModel::rowsInserted, this, [this] { followGrid(); });
    connect(grid, &QAbstractItemModel::rowsRemoved, this, [this] { followGrid(); });
    // "Выход" is the window's cancel button.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, exitButton,
            &QPushButton::click);
    connect(pointGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) {
                // The signal gives row before column, selectCell takes column before row. The row
                // is -1 when the grid has no current cell, and selectedRow then keeps its last
                // value.
                if (row >= 0) selectCell(column, row);
            });
}

void ScaleEditorWindow::initialize() {
    ui::Guarded(dialogs_, [&] {
        ui::PlaceOnScreen(this, EditorPlace);
        pointsPresent = 0;
        selectedRow = 0;
        decimalsBox->setCurrentIndex(0);
    });
}

// The button, Escape and the window frame all end here, so the dependent windows are closed
// whichever way the editor goes.
void ScaleEditorWindow::closeEvent(QCloseEvent* event) {
    closing();
    event->accept();
}

void ScaleEditorWindow::closing() {
    ui::Guarded(dialogs_, [&] {
        if (pointDialog_) pointDialog_->close();
        // The curve window is made without a parent, so it would stay on the screen after the
        // editor if it were not closed here.
        if (curve_) curve_->close();
    });
}

void ScaleEditorWindow::addPoint() {
    ui::Guarded(dialogs_, [&] {
        // At most one point dialog is open: another press while it is visible does nothing. A
        // closed dialog still waiting for deletion counts as gone, so a new one is made and
        // pointDialog_ moves on to it. The editor is passed twice, as the target of the points and
        // as the parent.
        if (!pointDialog()) pointDialog_ = new PointDialog(dialogs_, *this, this);
    });
}

void ScaleEditorWindow::deletePoint() {
    // Works on the row that was last current, or row 0 if no cell has been chosen yet.
    ui::Guarded(dialogs_, [&] { scales::DeletePoint(*this, selectedRow); });
}

void ScaleEditorWindow::loadScale() {
    ui::Guarded(dialogs_, [&] {
        openDialog.title = QCoreApplication::translate("ui::ScaleEditorWindow", "Загрузить шкалу");
        if (dialogs_.Execute(openDialog)) loadScaleFile(openDialog.fileName);
        // Reached after a cancelled dialog and after an unreadable file too, since loadScaleFile
        // simply returns in that case.
        pointGrid->SetEditing(true);
    });
}

void ScaleEditorWindow::loadScaleFile(const QString& path) {
    // Only the reading runs off the window thread; parsing and filling the controls happen here
    // afterwards, as widgets may be touched on the window thread alone.
    const std::optional<std::string> fileText = ui::WaitOffThread<std::optional<std::string>>(
        [&path] { return scales::ReadScaleFileText(path); });
    // No control has been changed up to this point, so a file that cannot be read leaves the scale
    // in the editor as it was.
    if (!fileText) {
        dialogs_.Tell(

            QCoreApplication::translate("ui::ScaleEditorWindow", "Не удается открыть файл\n%1")
                .arg(path),
            QCoreApplication::translate("ui::ScaleEditorWindow", "Загрузить шкалу"));
        return;
    }
    instrument::TScaleRecord record;
    scales::ParseScaleText(record, *fileText);
    // ShowScale works on the editor itself but hands the name and the decimals index back, and
    // these two are set here.
    const scales::ScaleHeading heading = scales::ShowScale(*this, record);
    nameEdit->setText(text::FromCp1251(heading.Name));
    decimalsBox->setCurrentIndex(heading.DecimalsIndex);
}

void ScaleEditorWindow::saveScale() {
    ui::Guarded(dialogs_, [&] {
        saveDialog.title = QCoreApplication::translate("ui::ScaleEditorWindow", "Сохранить шкалу");
        if (!dialogs_.Execute(saveDialog)) return;
        // The point count is the text of its field as it stands, not the grid's row count. The
        // content is complete before the replace prompt opens, and the local keeps it alive for
        // the view in FileToSave.
        const std::string content =
            scales::EditorScaleText(*this, text::ToCp1251(pointCountEdit->text()));
        ui::SaveWithReplacePrompt(
            dialogs_, {files::WithDefaultExtension(saveDialog.fileName, QStringLiteral(".sc")),
                       content, ui::SaveReadOnlyText()});
    });
}

void ScaleEditorWindow::writeScale() {
    ui::Guarded(dialogs_, [&] {
        // Nothing at all is sent for a scale the record cannot carry.
        scales::CheckScaleFitsRecord(*this);
        // The record is built from contents when WriteScale calls the lambda. The capture is by
        // reference, so contents must live until WriteScale returns.
        const scales::EditorContents contents(*this);
        const instrument::ScaleWrite write =
            instrument_.WriteScale(this, port_.SelectedPortName(),
                                   [&contents] { return scales::BuildScaleRecord(contents); });
        // recordWriteFailed is looked at only when TellExchangeStart returns true; otherwise no
        // write failure is told.
        if (ui::TellExchangeStart(dialogs_, write.start) && write.recordWriteFailed)
            ui::TellWriteFailure(dialogs_);
    });
}

void ScaleEditorWindow::quit() {
    // close() leads through closeEvent, so the point dialog and the curve are closed as well.
    ui::Guarded(dialogs_, [&] { close(); });
}

void ScaleEditorWindow::showCurve() {
    ui::Guarded(dialogs_, [&] {
        // WA_DeleteOnClose deletes the curve window once it is closed, and the QPointer then
        // becomes null, so the next press makes a new one. A press while it is open only refreshes
        // it and brings it to the front.
        if (!curve_) {
            curve_ = new archive::ui::CalibrationCurveView();
            curve_->setAttribute(Qt::WA_DeleteOnClose);
            curve_->setWindowTitle(
                QCoreApplication::translate("ui::ScaleEditorWindow", "Кривая шкалы"));
            curve_->resize(360, 300);
            // Placed by the outer frame, with the tops level: a frame starting at x 576 and 345
            // wide has right() = 920, so the curve starts at 928.
            curve_->move(frameGeometry().right() + 8, frameGeometry().top());
        }
        // A new curve window has missed the earlier grid signals, so it is given the present
        // points before it is shown.
        followGrid();
        curve_->show();
        curve_->raise();
    });
}

// Reads column 0 and column 1 of each row and keeps the rows' order. A row with an empty cell or
// with "1.5" is left out, so the result can be shorter than the grid: rows (" 40 ", "7") and
// ("50", "") give only (40, 7).
std::vector<std::pair<int, int>> ScaleEditorWindow::gridPoints() const {
    std::vector<std::pair<int, int>> points;
    for (int row = 0; row < pointGrid->RowCount(); ++row) {
        bool hlIsNumber = false;
        bool valueIsNumber = false;
        const int hl = text::FromCp1251(pointGrid->Cell(0, row)).trimmed().toInt(&hlIsNumber);
        const int value = text::FromCp1251(pointGrid->Cell(1, row)).trimmed().toInt(&valueIsNumber);
        if (hlIsNumber && valueIsNumber) points.emplace_back(hl, value);
    }
    return points;
}

void ScaleEditorWindow::followGrid() {
    // The whole list is passed anew each time. A row just inserted and not yet filled is left out
    // by gridPoints, so the curve gets complete points only.
    if (curve_) curve_->setPoints(gridPoints());
}

void ScaleEditorWindow::selectCell(int, int row) {
    ui::Guarded(dialogs_, [&] { selectedRow = row; });
}

scales::PointGrid& ScaleEditorWindow::Grid() {
    return *pointGrid;
}

// A reference, so the point commands can change pointsPresent itself through it.
int32_t& ScaleEditorWindow::HasPoints() {
    return pointsPresent;
}

// The scale functions exchange Windows-1251 strings with the editor; the conversion to and from
// the controls' text is made in these accessors.
void ScaleEditorWindow::SetPointCountText(const std::string& text) {
    pointCountEdit->setText(text::FromCp1251(text));
}

std::string ScaleEditorWindow::NameText() const {
    return text::ToCp1251(nameEdit->text());
}

int ScaleEditorWindow::DecimalsIndex() const {
    return decimalsBox->currentIndex();
}

int ScaleEditorWindow::RowCount() const {
    return pointGrid->RowCount();
}

// Column first, then row. The grid already hands out Windows-1251, so nothing is converted here.
std::string ScaleEditorWindow::CellText(int column, int row) const {
    return pointGrid->Cell(column, row);
}

}  // namespace ui
