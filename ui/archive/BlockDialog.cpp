// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/BlockDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <limits>

#include "archive/StatisticsText.h"
#include "text/Cp1251.h"
#include "ui/Cp1251Validator.h"

namespace archive::ui {

namespace {

// The Leeb scales the lab's blocks are certified in; another may be typed.
const char* const LeebScales[] = {"HLD", "HLDC", "HLDL", "HLC", "HLG", "HLE", "HLS"};

// A number as typed, "," or "." for the decimal mark; NaN when it is none.
double Typed(const QLineEdit* edit) {
    // The outer optional is empty for text that is no number, the inner one for a blank field.
    // Both become NaN, since a block, unlike a tolerance, must have all its numbers: "5,5" gives
    // 5.5, an empty field NaN.
    const auto typed = ParseLimitText(edit->text());
    return typed && *typed ? **typed : std::numeric_limits<double>::quiet_NaN();
}

QString FaultText(BlockFault fault) {
    switch (fault) {
        case BlockFault::NoId:
            return BlockDialog::tr("Укажите обозначение меры.");
        case BlockFault::NoScale:
            return BlockDialog::tr("Укажите шкалу, в которой аттестована мера.");
        case BlockFault::NotFinite:
            return BlockDialog::tr("Значения меры должны быть числами.");
        case BlockFault::NegativeUncertainty:
            return BlockDialog::tr("Неопределённость меры не может быть меньше нуля.");
        case BlockFault::NegativeLimit:
            return BlockDialog::tr(
                "Допускаемые погрешность E и размах R не могут быть меньше нуля.");
    }
    return {};
}

}  // namespace

// Both public constructors delegate to the private one, which builds the widgets and connects
// them, and then add what differs. check() comes last so that the message and OK match the
// finished form; a new block thus opens with OK disabled, as its id is still empty.
BlockDialog::BlockDialog(std::set<std::string> registered, QWidget* parent)
    : BlockDialog(std::move(registered), false, parent) {
    setWindowTitle(tr("Новая мера твёрдости"));
    check();
}

// The set of registered ids is left empty here. Were the block's own id in it, problem() would
// report the block as already registered and OK could never be enabled.
BlockDialog::BlockDialog(const ReferenceBlock& block, QWidget* parent)
    : BlockDialog({}, true, parent) {
    setWindowTitle(tr("Мера твёрдости %1").arg(text::FromCp1251(block.id)));
    fill(block);
    check();
}

BlockDialog::BlockDialog(std::set<std::string> registered, bool changing, QWidget* parent)
    : QDialog(parent),
      registered_(std::move(registered)),
      id_(new QLineEdit(this)),
      scale_(new QComboBox(this)),
      certified_(new QLineEdit(this)),
      uncertainty_(new QLineEdit(this)),
      maxError_(new QLineEdit(this)),
      maxRange_(new QLineEdit(this)),
      certificate_(new QLineEdit(this)),
      limited_(new QCheckBox(tr("до"), this)),
      validUntil_(new QDateEdit(QDate::currentDate().addYears(1), this)),
      problem_(new QLabel(this)) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    id_->setReadOnly(changing);
    id_->setPlaceholderText(tr("например, МТ-760"));
    // Must come before any use of scale_->lineEdit(), which is null while the box is not editable;
    // the input filter and the signal connections below both use it.
    scale_->setEditable(true);
    for (const char* scale : LeebScales) scale_->addItem(QString::fromLatin1(scale));
    validUntil_->setCalendarPopup(true);
    validUntil_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // Matches the box, which starts unchecked. toggled is sent only on a change, so the first
    // state has to be set by hand.
    validUntil_->setEnabled(false);
    problem_->setWordWrap(true);
    problem_->setTextFormat(Qt::PlainText);
    problem_->setStyleSheet(QStringLiteral("color: #b00000"));
    // The date keeps its own check of what is typed.
    ::ui::RefuseNonCp1251Input(
        {id_, scale_->lineEdit(), certified_, uncertainty_, maxError_, maxRange_, certificate_});

    auto* until = new QWidget(this);
    auto* untilRow = new QHBoxLayout(until);
    untilRow->setContentsMargins(0, 0, 0, 0);
    untilRow->addWidget(limited_);
    untilRow->addWidget(validUntil_, 1);
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("Обозначение"), id_);
    layout->addRow(tr("Шкала"), scale_);
    layout->addRow(tr("Значение по сертификату"), certified_);
    layout->addRow(tr("Неопределённость U (k = 2)"), uncertainty_);
    layout->addRow(tr("Допускаемая погрешность ±E"), maxError_);
    layout->addRow(tr("Допускаемый размах R"), maxRange_);
    layout->addRow(tr("Сертификат"), certificate_);
    layout->addRow(tr("Сертификат действует"), until);
    layout->addRow(problem_);
    layout->addRow(buttons);

    // The date field is not connected to check(), as none of the faults in FaultText concerns the
    // date.
    for (QLineEdit* edit :
         {id_, certified_, uncertainty_, maxError_, maxRange_, certificate_, scale_->lineEdit()})
        connect(edit, &QLineEdit::textChanged, this, &BlockDialog::check);
    connect(limited_, &QCheckBox::toggled, validUntil_, &QWidget::setEnabled);
    connect(limited_, &QCheckBox::toggled, this, &BlockDialog::check);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    scale_->setCurrentIndex(0);
    resize(440, sizeHint().height());
}

// The signals are already connected, so each setText that changes a field runs check() on a
// half-filled form. Those passing results do no harm because the constructor checks once more
// after the fill.
void BlockDialog::fill(const ReferenceBlock& block) {
    const auto number = [](double value) { return QString::fromStdString(LimitText(value)); };
    id_->setText(text::FromCp1251(block.id));
    scale_->setCurrentText(text::FromCp1251(block.scaleName));
    certified_->setText(number(block.certified));
    uncertainty_->setText(number(block.uncertainty));
    maxError_->setText(number(block.maxError));
    maxRange_->setText(number(block.maxRange));
    certificate_->setText(text::FromCp1251(block.certificate));
    // Ticking the box also enables the date through toggled. A block without an end date keeps the
    // default of a year from today in the disabled field, and typed() leaves it out.
    limited_->setChecked(block.validUntil.has_value());
    if (block.validUntil) validUntil_->setDate(*block.validUntil);
}

ReferenceBlock BlockDialog::typed() const {
    // The values are given by position, so their order must follow the fields of ReferenceBlock.
    // Several neighbours are plain numbers, and swapping two of them would still compile.
    ReferenceBlock typed{text::ToCp1251(id_->text().trimmed()),
                         text::ToCp1251(scale_->currentText().trimmed()),
                         Typed(certified_),
                         Typed(uncertainty_),
                         Typed(maxError_),
                         Typed(maxRange_),
                         text::ToCp1251(certificate_->text().trimmed())};
    if (limited_->isChecked()) typed.validUntil = validUntil_->date();
    return typed;
}

// Returns one sentence at a time: first a missing id or scale, then a field without a number, then
// the other faults of CheckBlock, and last an id already taken. Both check() and block() go by it,
// so OK is enabled exactly when block() has a value.
QString BlockDialog::problem() const {
    const ReferenceBlock typed = this->typed();
    const auto fault = CheckBlock(typed);
    // Only these two faults are reported at once. The others wait until the loop below has had its
    // chance to name the field at fault.
    if (fault == BlockFault::NoId || fault == BlockFault::NoScale) return FaultText(*fault);
    const std::pair<const QLineEdit*, QString> numbers[] = {
        {certified_, tr("значение по сертификату")},
        {uncertainty_, tr("неопределённость U")},
        {maxError_, tr("допускаемая погрешность E")},
        {maxRange_, tr("допускаемый размах R")},
    };
    // Names the first field that holds no number, which the general NotFinite sentence cannot do.
    // With 760 as the certified value and U left blank, the message asks for a number and names U.
    for (const auto& [edit, name] : numbers)
        if (std::isnan(Typed(edit)))
            return tr("Нужно число (например, 760 или 5,5): %1.").arg(name);
    if (fault) return FaultText(*fault);
    // Both sides are Windows-1251, and typed() has trimmed the id, so spaces typed around a
    // registered id do not get it past this test. Letter case does count.
    if (registered_.contains(typed.id))
        return tr("Мера «%1» уже зарегистрирована: выберите её в списке и нажмите «Изменить…».")
            .arg(text::FromCp1251(typed.id));
    return {};
}

std::optional<ReferenceBlock> BlockDialog::block() const {
    // Tested anew at each call instead of relying on the state of OK. BlocksDialog dereferences
    // the result right after the form is accepted, which holds because OK is disabled while there
    // is a problem.
    if (!problem().isEmpty()) return std::nullopt;
    return typed();
}

void BlockDialog::check() {
    const QString problem = this->problem();
    problem_->setText(problem);
    problem_->setVisible(!problem.isEmpty());
    ok_->setEnabled(problem.isEmpty());
}

}  // namespace archive::ui
