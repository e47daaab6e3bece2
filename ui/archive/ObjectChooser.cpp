// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/ObjectChooser.h"

#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

#include "text/Cp1251.h"
#include "ui/PlainText.h"
#include "ui/archive/NewObjectDialog.h"

namespace archive::ui {

namespace {

// The most objects the list holds; the completer finds among them.
constexpr int ObjectsListed = 1000;

// Tells the fixed rows from the object rows. Code goes by this role and not by row number, because
// the "all objects" row exists only for filtering and shifts the rows after it.
constexpr int KindRole = Qt::UserRole;
constexpr int DesignationRole = Qt::UserRole + 1;  // Windows-1251 bytes
constexpr int NameRole = Qt::UserRole + 2;

// "Вал-12 — Вал ведущий", or the designation alone.
QString ObjectText(const TestObject& object) {
    const QString designation = text::FromCp1251(object.designation);
    if (object.name.empty()) return designation;
    return QCoreApplication::translate("ObjectChooser", "%1 — %2")
        .arg(designation, text::FromCp1251(object.name));
}

// Copies the bytes, so the item data does not depend on the string passed in. The explicit length
// avoids a search for a terminating zero.
QByteArray Bytes(const std::string& cp1251) {
    return QByteArray(cp1251.data(), static_cast<qsizetype>(cp1251.size()));
}

}  // namespace

ObjectChooser::ObjectChooser(ArchiveWorker& worker, Use use, QWidget* parent)
    : QWidget(parent),
      worker_(worker),
      use_(use),
      box_(new QComboBox(this)),
      add_(new QToolButton(this)) {
    box_->setEditable(true);
    // Typed text must not become a row on Enter: such a row would carry neither a kind nor a
    // designation.
    box_->setInsertPolicy(QComboBox::NoInsert);
    box_->setMinimumContentsLength(18);
    box_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box_->completer()->setCompletionMode(QCompleter::PopupCompletion);
    // Matches anywhere in the row, so part of a name finds an object although its row begins with
    // the designation.
    box_->completer()->setFilterMode(Qt::MatchContains);
    box_->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    box_->setToolTip(QCoreApplication::translate(
        "ObjectChooser", "Объект контроля: начните вводить обозначение или наименование"));
    add_->setText(QStringLiteral("+"));
    add_->setToolTip(QCoreApplication::translate("ObjectChooser", "Новый объект контроля…"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(box_, 1);
    layout->addWidget(add_);
    // Gives the box its fixed rows, so there is a current row to read before the archive answers.
    fill({});
    // Fires for choose() as well as for the user's picks, but not during fill(), which blocks the
    // box's signals.
    connect(box_, &QComboBox::currentIndexChanged, this, [this] {
        settleText();
        emit chosenChanged();
    });
    // Text that names no object gives way to the object chosen.
    connect(box_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // Compares the whole row text without regard to case: "вал-12" finds a row reading
        // "Вал-12", but not "Вал-12 — Вал ведущий".
        const int found = box_->findText(box_->currentText(), Qt::MatchFixedString);
        if (found >= 0 && found != box_->currentIndex())
            box_->setCurrentIndex(found);
        else
            settleText();
    });
    connect(add_, &QToolButton::clicked, this, &ObjectChooser::addNew);
    // Read once the window that holds it is built: the main window probes
    // its ports first, with no other thread opening files meanwhile.
    ++awaited_;
    // The chooser is the context of the queued call, so the call is dropped if the chooser is
    // destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The count was held from the constructor so the chooser does not look idle before its
            // first read; reload() raises it again at once.
            --awaited_;
            reload();
        },
        Qt::QueuedConnection);
}

// Closing the window while the box has focus ends its editing: by then this
// is only a QWidget, which must hear nothing from its children.
ObjectChooser::~ObjectChooser() {
    // The line edit has a connection of its own, which cutting off the box alone would leave in
    // place.
    box_->lineEdit()->disconnect(this);
    box_->disconnect(this);
}

// Both "all objects" and "no object" give nullopt here; filterDesignation() keeps them apart.
std::optional<TestObject> ObjectChooser::chosen() const {
    if (box_->currentData(KindRole).toInt() != One) return std::nullopt;
    return TestObject{box_->currentData(DesignationRole).toByteArray().toStdString(),
                      box_->currentData(NameRole).toByteArray().toStdString()};
}

// No value means no filtering, an empty string means entries without an object, and anything else
// is the designation to look for.
std::optional<std::string> ObjectChooser::filterDesignation() const {
    switch (box_->currentData(KindRole).toInt()) {
        case Every:
            return std::nullopt;
        case None:
            return std::string();
        default:
            return box_->currentData(DesignationRole).toByteArray().toStdString();
    }
}

// Looks for the designation alone. An object listed under another name selects the existing row,
// and that row's name is what chosen() then returns; an unlisted designation gets a new row at the
// end.
void ObjectChooser::choose(const std::optional<TestObject>& object) {
    int index = box_->findData(None, KindRole);
    if (object) {
        index = box_->findData(Bytes(object->designation), DesignationRole);
        if (index < 0) {
            addItem(*object);
            index = box_->count() - 1;
        }
    }
    box_->setCurrentIndex(index);
    // If the row was already current, or signals are blocked by fill(), the handler that resets
    // the text does not run, so it is done here too.
    settleText();
}

void ObjectChooser::reload() {
    struct Answer {
        Outcome<std::vector<TestObject>> objects;
        std::optional<SetAside> setAside;
    };
    ++awaited_;
    worker_.post<Answer>(
        this, ArchiveWorker::Kind::Read,
        [](ArchiveStore& store) {
            // Must run before takeSetAside(): this reading may be what causes the notice, and in
            // the other order the answer would miss it.
            auto objects = store.objects(QString(), ObjectsListed);
            return Answer{std::move(objects), store.takeSetAside()};
        },
        [this](const Answer& answer) {
            --awaited_;
            // Reading them may be the archive's first look at a damaged file.
            if (answer.setAside) emit failed(answer.setAside->Message());
            // The object chosen stays; the list can be read again later.
            if (!answer.objects.ok())
                return box_->setToolTip(::ui::PlainToolTip(answer.objects.error().Message()));
            fill(answer.objects.value());
        });
}

void ObjectChooser::fill(const std::vector<TestObject>& objects) {
    const std::optional<TestObject> kept = chosen();
    // An empty box means the first fill: filtering starts on "all objects", naming on "no object".
    // Later fills keep "all objects" if it was current. Both this and kept must be read before the
    // clear.
    const bool every =
        box_->count() > 0 ? box_->currentData(KindRole).toInt() == Every : use_ == Use::Filtering;
    // Clearing and refilling moves the current row several times, and listeners must not take
    // those passing rows for choices. The object chosen before is selected again at the end, with
    // a row added if the new list lacks it.
    const QSignalBlocker quiet(box_);
    box_->clear();
    if (use_ == Use::Filtering)
        box_->addItem(QCoreApplication::translate("ObjectChooser", "Все объекты"), Every);
    box_->addItem(QCoreApplication::translate("ObjectChooser", "Без объекта"), None);
    for (const TestObject& object : objects) addItem(object);
    if (every)
        box_->setCurrentIndex(0);
    else
        choose(kept);
}

void ObjectChooser::addItem(const TestObject& object) {
    // addItem() stores its data under Qt::UserRole, which is KindRole; the other two roles are set
    // on the row just appended.
    box_->addItem(ObjectText(object), One);
    const int index = box_->count() - 1;
    box_->setItemData(index, Bytes(object.designation), DesignationRole);
    box_->setItemData(index, Bytes(object.name), NameRole);
}

// Puts the text of the current row back over whatever was typed, without changing the choice.
void ObjectChooser::settleText() {
    box_->setEditText(box_->itemText(box_->currentIndex()));
}

// Adding takes several steps: the dialog, a worker search for a similar designation, a question if
// one is found, then add(). Nothing is written before the last step. A failed search does not stop
// it; add() reports its own errors.
void ObjectChooser::addNew() {
    // What was typed and names no object is most likely the new designation.
    const QString typed = box_->currentText();
    // Text equal to an existing row names an object already listed, so the dialog then opens
    // empty.
    NewObjectDialog dialog(box_->findText(typed, Qt::MatchFixedString) < 0 ? typed : QString(),
                           this);
    if (dialog.exec() != QDialog::Accepted) return settleText();
    // Copied out here because the dialog is a local that is gone by the time the worker answers.
    const TestObject object = dialog.object();
    const TestConditions conditions = dialog.conditions().value_or(TestConditions{});
    ++awaited_;
    worker_.post<Outcome<std::optional<TestObject>>>(
        this, ArchiveWorker::Kind::Read,
        [object](ArchiveStore& store) { return store.similarObject(object.designation); },
        [this, object, conditions](const Outcome<std::optional<TestObject>>& similar) {
            --awaited_;
            // A near-duplicate is added only when the inspector says so.
            if (similar.ok() && similar.value() && !addSimilar(*similar.value(), object)) {
                choose(*similar.value());
                // Needed when choose() finds the row already current and the box stays silent.
                // When the row does change, listeners hear the signal twice.
                return emit chosenChanged();
            }
            add(object, conditions);
        });
}

// True only when the button for a new object was clicked; closing the question any other way takes
// the archive's object.
bool ObjectChooser::addSimilar(const TestObject& known, const TestObject& typed) {
    QMessageBox question(
        QMessageBox::Question,
        QCoreApplication::translate("ObjectChooser", "Новый объект контроля"),
        QCoreApplication::translate("ObjectChooser",
                                    "В архиве уже есть похожий объект «%1». Завести «%2» как новый "
                                    "объект или взять объект архива?")
            .arg(ObjectText(known), text::FromCp1251(typed.designation)),
        QMessageBox::NoButton, this);
    // The designations are the archive's, perhaps another station's: text.
    question.setTextFormat(Qt::PlainText);
    QPushButton* add = question.addButton(
        QCoreApplication::translate("ObjectChooser", "Завести новый"), QMessageBox::AcceptRole);
    QPushButton* take =
        question.addButton(QCoreApplication::translate("ObjectChooser", "Взять объект архива"),
                           QMessageBox::RejectRole);
    // Enter takes the existing object, so a duplicate needs a deliberate click.
    question.setDefaultButton(take);
    question.exec();
    return question.clickedButton() == add;
}

void ObjectChooser::add(const TestObject& object, const TestConditions& conditions) {
    ++awaited_;
    worker_.post<Outcome<bool>>(
        this, ArchiveWorker::Kind::Write,
        [object, conditions](ArchiveStore& store) -> Outcome<bool> {
            // True for a new object, false when the designation was already there. False and
            // errors both return at once, so conditions are written for a new object only.
            auto added = store.addObject(object);
            // An object already there keeps the defaults it has.
            if (!added.ok() || !added.value()) return added;
            if (auto set = store.setObjectConditions(object.designation, conditions); !set.ok())
                return set.error();
            return true;
        },
        [this, object](const Outcome<bool>& added) {
            --awaited_;
            // The choice made before stays as it was.
            if (!added.ok()) return emit failed(added.error().Message());
            // One already there under that designation is chosen as it is.
            choose(object);
            emit chosenChanged();
            // Replaces the row that choose() may have appended with the archive's own list,
            // keeping the choice.
            reload();
        });
}

}  // namespace archive::ui
