// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/EditorWindows.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/Fonts.h"

namespace {

// These helpers let the tests read and fill the editor as a user sees it. ExpectPlaced finds a
// control by object name and compares it with its table row, using this function to get the text
// from whichever widget type it is. The fixture's methods add points through the dialog or reach
// the grid cells directly.
QString ShownText(const QWidget* control) {
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (auto* button = qobject_cast<const QPushButton*>(control)) return button->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(control)) return frame->title();
    if (auto* list = qobject_cast<const QComboBox*>(control)) return list->currentText();
    return QStringLiteral("<no text>");
}

}  // namespace

void ExpectPlaced(QWidget* window, const Placement& p) {
    auto* control = window->findChild<QWidget*>(QString::fromLatin1(p.name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(p.parent));
    EXPECT_EQ(control->geometry(), p.place);
    // An empty string still demands an empty text; only nullptr skips the check, as for the grid,
    // which has no single text.
    if (p.text) {
        EXPECT_EQ(ShownText(control), QString::fromUtf8(p.text));
    }
    EXPECT_EQ(control->font(), ui::SansSerif(p.fontHeight, p.bold));
    EXPECT_EQ(control->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_TRUE(control->isVisible());
}

void EditorTest::AddPoint(const QString& hl, const QString& reading) {
    editor->addButton->click();
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_NE(editor->pointDialog(), nullptr);
    editor->pointDialog()->readingEdit->setText(hl);
    editor->pointDialog()->hardnessEdit->setText(reading);
    editor->pointDialog()->okButton->click();
}

Rows EditorTest::GridRows() const {
    Rows rows;
    for (int row = 0; row < editor->pointGrid->RowCount(); ++row)
        rows.push_back({editor->pointGrid->Cell(0, row), editor->pointGrid->Cell(1, row)});
    return rows;
}

void EditorTest::SetGridRows(const Rows& rows) {
    // The rows must exist before their cells are filled. An empty list leaves one row, whose cells
    // are not touched.
    editor->pointGrid->SetRowCount(static_cast<int>(rows.size()));
    for (size_t row = 0; row < rows.size(); ++row) {
        editor->pointGrid->SetCell(0, static_cast<int>(row), rows[row][0]);
        editor->pointGrid->SetCell(1, static_cast<int>(row), rows[row][1]);
    }
}
