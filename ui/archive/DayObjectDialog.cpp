// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/DayObjectDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/PlainText.h"
#include "ui/archive/ObjectChooser.h"

namespace archive::ui {

// Asks which stored object a day's results go under, with the ObjectChooser as the one holder of
// the choice. The constructor seeds it with the object passed in, and later changes come back
// through its chosenChanged signal to showChoice(), which rewrites the bold line and the state of
// the no-object button. object() reads the chooser directly, so it returns the current selection
// after a rejection too: the dialog's result has to be checked before it is used.
DayObjectDialog::DayObjectDialog(ArchiveWorker& worker, const std::optional<TestObject>& object,
                                 const QDate& day, QWidget* parent)
    : QDialog(parent),
      chooser_(new ObjectChooser(worker, ObjectChooser::Use::Naming, this)),
      choice_(new QLabel(this)) {
    setWindowTitle(tr("Объект контроля"));
    // The archive's list is not read yet. An object missing from it gets a row of its own, which
    // the later reading keeps.
    chooser_->choose(object);
    // Only the objects the archive knows: a new one is added in the main window.
    chooser_->addButton()->hide();
    auto* lead = new QLabel(
        tr("Первое чтение результатов за %1: проверьте, с каким объектом контроля они будут "
           "сохранены в архиве.")
            .arg(day.toString(QStringLiteral("dd.MM.yyyy"))),
        this);
    lead->setWordWrap(true);
    QFont bold = choice_->font();
    bold.setBold(true);
    choice_->setFont(bold);
    auto* other = new QHBoxLayout;
    other->addWidget(new QLabel(tr("Изменить"), this));
    other->addWidget(chooser_, 1);

    auto* buttons = new QDialogButtonBox(this);
    read_ = buttons->addButton(tr("Читать результаты"), QDialogButtonBox::AcceptRole);
    none_ = buttons->addButton(tr("Без объекта"), QDialogButtonBox::ActionRole);
    cancel_ = buttons->addButton(tr("Отмена"), QDialogButtonBox::RejectRole);
    read_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The choice is cleared before accept(), so code that reacts to the acceptance already gets no
    // object from object().
    connect(none_, &QPushButton::clicked, this, [this] {
        chooser_->choose(std::nullopt);
        accept();
    });
    connect(chooser_, &ObjectChooser::chosenChanged, this, &DayObjectDialog::showChoice);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lead);
    layout->addWidget(choice_);
    layout->addLayout(other);
    layout->addWidget(buttons);
    // The chooser was seeded before its signal was connected, so the first text and button state
    // are set by hand.
    showChoice();
    resize(480, sizeHint().height());
}

std::optional<TestObject> DayObjectDialog::object() const {
    return chooser_->chosen();
}

void DayObjectDialog::showChoice() {
    // The object as the chooser lists it.
    const QComboBox& box = *chooser_->box();
    ::ui::ShowPlain(*choice_, chooser_->chosen()
                                  ? tr("Объект контроля: %1").arg(box.itemText(box.currentIndex()))
                                  : tr("Без объекта контроля"));
    // With nothing chosen the default button already means "no object", and this one would only
    // repeat it.
    none_->setEnabled(chooser_->chosen().has_value());
}

}  // namespace archive::ui
