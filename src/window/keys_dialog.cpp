/*
 * Lets the operator edit a private copy of a key set in a modal dialog and hands the copy back
 * only on acceptance. Clicking a row's change button records that row in capturing_, and an
 * application-wide event filter turns the next key press into portable key text for change(). Both
 * change() and toDefault() end the capture, let the set decide whether another action already
 * holds the key, refill the table from the set, and only then report a refusal. Row numbers are
 * positions in actionsInSet(), which is asked for anew each time, so its order must agree between
 * fill() and those two methods.
 */
#include "window/keys_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dashwin {

namespace {

// Keys are stored and compared as portable text; only this display form follows the platform and
// the interface language, so it must never be passed to bind().
QString shown(const QString& key) {
    if (key.isEmpty()) return QStringLiteral("—"); // no key yet
    return QKeySequence::fromString(key, QKeySequence::PortableText).toString(QKeySequence::NativeText);
}

} // namespace

KeysDialog::KeysDialog(QWidget* parent, const Scale& s, const contest::KeySet& set)
    : QDialog(parent), set_(set) {
    setObjectName(QStringLiteral("keysDialog"));
    setWindowTitle(tr("Клавиши"));
    setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(tr("Набор клавиш:"), this);
    layout->addWidget(caption);
    sets_ = new QComboBox(this);
    sets_->setObjectName(QStringLiteral("keySetChoice"));
    sets_->setAccessibleName(caption->text());
    sets_->addItem(contest::keySetName(contest::KeySetId::Dashwell),
                   static_cast<int>(contest::KeySetId::Dashwell));
    sets_->addItem(contest::keySetName(contest::KeySetId::Logger),
                   static_cast<int>(contest::KeySetId::Logger));
    // The index follows the order of the two addItem calls above, and chooseSet() repeats the same
    // mapping. It is set before the signal is connected, so opening the dialog does not go through
    // chooseSet().
    sets_->setCurrentIndex(set.id() == contest::KeySetId::Logger ? 1 : 0);
    layout->addWidget(sets_);
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("keysTable"));
    table_->setAccessibleName(tr("Действия и клавиши"));
    table_->setColumnCount(4);
    table_->setHorizontalHeaderLabels({tr("Действие"), tr("Клавиша"), QString(), QString()});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setMinimumSize(s.px(560), s.px(380));
    layout->addWidget(table_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("keysButtons"));
    // Qt's own standard buttons, in the trainer's language by Qt's catalogue ("OK", "Отмена").
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(sets_, &QComboBox::currentIndexChanged, this,
            [this](int i) { chooseSet(static_cast<contest::KeySetId>(sets_->itemData(i).toInt())); });
    // The key pressed after "Изменить" goes to whichever of the dialog's controls has the focus.
    qApp->installEventFilter(this);
    fill();
}

// Rebuilds every row from set_, including its buttons, so the row number each button captures
// matches the set now shown. The row equal to capturing_ shows the prompt instead of its key.
void KeysDialog::fill() {
    const std::vector<contest::Action> rows = set_.actionsInSet();
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const contest::ActionRow* row = contest::actionRow(rows[static_cast<std::size_t>(r)]);
        auto* what = new QTableWidgetItem(QCoreApplication::translate("KeySets", row->caption));
        table_->setItem(r, 0, what);
        auto* key =
            new QTableWidgetItem(capturing_ == r ? tr("Нажмите клавишу…") : shown(set_.keyOf(row->action)));
        table_->setItem(r, 1, key);
        auto* change = new QPushButton(tr("Изменить"), table_);
        change->setObjectName(QStringLiteral("change_") + QLatin1String(row->id));
        change->setAccessibleName(tr("Изменить") + QStringLiteral(": ") + what->text());
        // One row at most waits for a key: clicking another row's button moves the capture there,
        // and refilling gives the former row its key text back.
        connect(change, &QPushButton::clicked, this, [this, r] {
            capturing_ = r;
            fill();
        });
        table_->setCellWidget(r, 2, change);
        auto* reset = new QPushButton(tr("По умолчанию"), table_);
        reset->setObjectName(QStringLiteral("default_") + QLatin1String(row->id));
        reset->setAccessibleName(tr("По умолчанию") + QStringLiteral(": ") + what->text());
        connect(reset, &QPushButton::clicked, this, [this, r] { toDefault(r); });
        table_->setCellWidget(r, 3, reset);
    }
    table_->resizeColumnsToContents();
}

// The new set is built from its id alone, so edits made to the previous one are dropped, even
// after switching there and back.
void KeysDialog::chooseSet(contest::KeySetId id) {
    if (id == set_.id()) return;
    set_ = contest::KeySet(id);
    capturing_ = -1;
    const int index = id == contest::KeySetId::Logger ? 1 : 0;
    // When the call did not come from the combo box, this emits currentIndexChanged and enters
    // chooseSet() again. That inner call returns at once because set_ already has the new id.
    if (sets_->currentIndex() != index) sets_->setCurrentIndex(index);
    fill();
}

QString KeysDialog::refusal(const QString& key, contest::Action holder) {
    return tr("Клавиша %1 уже занята: «%2».")
        .arg(shown(key), QCoreApplication::translate("KeySets", contest::actionRow(holder)->caption));
}

void KeysDialog::refuse(const QString& key, contest::Action holder) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), refusal(key, holder), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("keyRefused"));
    box.setAccessibleName(windowTitle());
    box.exec();
}

bool KeysDialog::change(int row, const QString& key) {
    const std::vector<contest::Action> rows = set_.actionsInSet();
    capturing_ = -1;
    if (row < 0 || row >= static_cast<int>(rows.size())) return false;
    const contest::Action a = rows[static_cast<std::size_t>(row)];
    const std::optional<contest::Action> holder = set_.bind(a, key);
    // Refilled on refusal too, so the prompt is gone from the table while the modal message is up.
    fill();
    if (holder) {
        refuse(key, *holder);
        return false;
    }
    return true;
}

void KeysDialog::toDefault(int row) {
    const std::vector<contest::Action> rows = set_.actionsInSet();
    capturing_ = -1;
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    const contest::Action a = rows[static_cast<std::size_t>(row)];
    const std::optional<contest::Action> holder = set_.reset(a);
    fill();
    // The key refused here is the action's default: if that is F5 and F5 now belongs to another
    // action, the message names F5 and that action.
    if (holder) refuse(set_.defaultKeyOf(a), *holder);
}

bool KeysDialog::eventFilter(QObject* o, QEvent* e) {
    // The filter sees events of every object in the program, so the type is checked before the
    // cast. A message box opened over the dialog is its own window(), and its keys pass through.
    const bool mine = o->isWidgetType() && static_cast<QWidget*>(o)->window() == this;
    if (capturing_ >= 0 && mine && (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyRelease))
        return true;
    // Enter and Esc are captured like other keys here, so they do not close the dialog while a row
    // waits.
    if (capturing_ >= 0 && mine && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int code = k->key();
        // A modifier alone is no key yet.
        if (code == Qt::Key_Control || code == Qt::Key_Shift || code == Qt::Key_Alt || code == Qt::Key_Meta ||
            code == Qt::Key_unknown)
            return true;
        // Shift is part of the character it types ("+"), not a modifier of it.
        Qt::KeyboardModifiers mods =
            k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // Function keys type no character, so Shift counts: Shift+F5 stays "Shift+F5", while
        // Ctrl+Shift+A becomes "Ctrl+A".
        if (code >= Qt::Key_F1 && code <= Qt::Key_F35) mods |= k->modifiers() & Qt::ShiftModifier;
        const QString key = QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(code)))
                                .toString(QKeySequence::PortableText);
        change(capturing_, key);
        return true;
    }
    return QDialog::eventFilter(o, e);
}

std::optional<contest::KeySet> KeysDialog::ask(QWidget* parent, const Scale& s, const contest::KeySet& set) {
    KeysDialog dialog(parent, s, set);
    // Cancelling needs no undo, since the caller's set was only copied.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.set();
}

} // namespace dashwin
