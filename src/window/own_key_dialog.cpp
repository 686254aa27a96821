/*
 * Lets the operator edit a working copy of the key settings and hands the result back only when
 * the dialog is accepted. The kind of key, speed and weight stay in their controls until the
 * settings are read out, while a key the operator presses is written straight into the copy by an
 * application-wide event filter. One state variable says which key button, if any, is waiting for
 * a press. Whenever that state or the pair changes, both buttons must be redrawn from the copy.
 */
#include "window/own_key_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace dashwin {

namespace {

// Order of the list only: each item carries its enum value as data, so reordering this array does
// not change what a choice means.
constexpr contest::KeyMode kModes[] = {contest::KeyMode::Off, contest::KeyMode::Straight,
                                       contest::KeyMode::IambicA, contest::KeyMode::IambicB};
constexpr contest::KeyPair kPairs[] = {contest::KeyPair::Ctrl, contest::KeyPair::Brackets,
                                       contest::KeyPair::Chosen};

// The keysyms of the two Ctrl keys.
constexpr std::uint32_t kControlL = 0xffe3, kControlR = 0xffe4;

} // namespace

// Keeps three codes for the key, so that it can be matched later by whichever of them an event
// supplies. The name is for display only: a key typing "a" is shown as "A", and one without
// printable text gets the toolkit's name for it.
contest::KeyCode OwnKeyDialog::codeOf(const QKeyEvent& e) {
    contest::KeyCode c;
    c.scanCode = e.nativeScanCode();
    c.keysym = e.nativeVirtualKey();
    c.key = e.key();
    // Qt reports Key_Control for both Ctrl keys, so only the keysym tells left from right; this
    // test has to come before the general naming.
    if (c.keysym == kControlL)
        c.name = tr("Левый Ctrl");
    else if (c.keysym == kControlR)
        c.name = tr("Правый Ctrl");
    else if (!e.text().isEmpty() && e.text().front().isPrint())
        c.name = e.text().toUpper();
    else
        c.name = QKeySequence(e.key()).toString(QKeySequence::NativeText);
    return c;
}

OwnKeyDialog::OwnKeyDialog(QWidget* parent, const Scale& s, const contest::OwnKeySettings& now)
    : QDialog(parent), s_(now) {
    setObjectName(QStringLiteral("ownKeyDialog"));
    setWindowTitle(tr("Ключ"));
    setAccessibleName(windowTitle());
    setMinimumWidth(s.px(420));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    mode_ = new QComboBox(this);
    mode_->setObjectName(QStringLiteral("ownKeyMode"));
    for (contest::KeyMode m : kModes)
        mode_->addItem(QCoreApplication::translate("OwnKey", contest::keyModeText(m)), static_cast<int>(m));
    // Looked up by enum value, not by position; a mode missing from the list would give -1 and
    // leave nothing selected.
    mode_->setCurrentIndex(mode_->findData(static_cast<int>(now.mode)));
    auto* modeCaption = new QLabel(tr("Ключ:"), this);
    mode_->setAccessibleName(modeCaption->text());
    form->addRow(modeCaption, mode_);

    pair_ = new QComboBox(this);
    pair_->setObjectName(QStringLiteral("ownKeyPair"));
    for (contest::KeyPair p : kPairs)
        pair_->addItem(QCoreApplication::translate("OwnKey", contest::keyPairText(p)), static_cast<int>(p));
    pair_->setCurrentIndex(pair_->findData(static_cast<int>(now.pair)));
    auto* pairCaption = new QLabel(tr("Клавиши:"), this);
    pair_->setAccessibleName(pairCaption->text());
    form->addRow(pairCaption, pair_);

    dot_ = new QPushButton(this);
    dot_->setObjectName(QStringLiteral("ownKeyDot"));
    auto* dotCaption = new QLabel(tr("Точка (или простой ключ):"), this);
    dot_->setAccessibleName(dotCaption->text());
    form->addRow(dotCaption, dot_);
    dash_ = new QPushButton(this);
    dash_->setObjectName(QStringLiteral("ownKeyDash"));
    // Enter in the dialog is its OK, whichever key button was pressed last.
    dot_->setAutoDefault(false);
    dash_->setAutoDefault(false);
    auto* dashCaption = new QLabel(tr("Тире:"), this);
    dash_->setAccessibleName(dashCaption->text());
    form->addRow(dashCaption, dash_);

    wpm_ = new QSpinBox(this);
    wpm_->setObjectName(QStringLiteral("ownKeyWpm"));
    // The spin box clamps what it is given: a stored speed of 70 shows as 60, and 60 is then what
    // an accepted dialog returns.
    wpm_->setRange(10, 60);
    wpm_->setValue(now.wpm);
    auto* wpmCaption = new QLabel(tr("Скорость ключа, WPM:"), this);
    wpm_->setAccessibleName(wpmCaption->text());
    form->addRow(wpmCaption, wpm_);
    weight_ = new QSpinBox(this);
    weight_->setObjectName(QStringLiteral("ownKeyWeight"));
    weight_->setRange(25, 75);
    weight_->setValue(now.weight);
    weight_->setSuffix(QStringLiteral(" %"));
    auto* weightCaption = new QLabel(tr("Вес:"), this);
    weight_->setAccessibleName(weightCaption->text());
    form->addRow(weightCaption, weight_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("ownKeyButtons"));
    // Qt's own standard buttons, in the trainer's language by Qt's catalogue ("OK", "Отмена").
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected only after the box is filled and both key buttons exist, because adding the first
    // item already changes the index and showKeys() uses the buttons. The pair goes into s_ first,
    // since showKeys() reads it there and not from the box.
    connect(pair_, &QComboBox::currentIndexChanged, this, [this] {
        s_.pair = static_cast<contest::KeyPair>(pair_->currentData().toInt());
        showKeys();
    });
    // One variable serves both buttons, so pressing the dash button while the dot button waits
    // moves the wait to the dash.
    connect(dot_, &QPushButton::clicked, this, [this] {
        capturing_ = 0;
        showKeys();
    });
    connect(dash_, &QPushButton::clicked, this, [this] {
        capturing_ = 1;
        showKeys();
    });
    // The key pressed after a key's button goes to whichever control has the focus.
    qApp->installEventFilter(this);
    showKeys();
}

// Only a chosen pair enables the buttons. The fixed pairs show their own names and leave the
// stored keys alone: with "Z" chosen as the dot, going to Ctrl and back shows "Z" again.
void OwnKeyDialog::showKeys() {
    const bool chosen = s_.pair == contest::KeyPair::Chosen;
    dot_->setEnabled(chosen);
    dash_->setEnabled(chosen);
    auto text = [this](int which, const contest::KeyCode& k) {
        // The prompt goes before any name, so capturing_ must be reset before the new key can
        // appear.
        if (capturing_ == which) return tr("Нажмите клавишу…");
        if (s_.pair == contest::KeyPair::Ctrl) return which == 0 ? tr("Левый Ctrl") : tr("Правый Ctrl");
        if (s_.pair == contest::KeyPair::Brackets)
            return QString(which == 0 ? QStringLiteral("[") : QStringLiteral("]"));
        return k.name.isEmpty() ? tr("Не выбрана") : k.name;
    };
    dot_->setText(text(0, s_.dot));
    dash_->setText(text(1, s_.dash));
}

// Being installed on the application, this sees events for every object, so it acts only on
// widgets whose window is this dialog. The widget check must precede the cast. While a button
// waits, key events are eaten before the focused control gets them, so Enter or Escape becomes the
// chosen key instead of closing the dialog.
bool OwnKeyDialog::eventFilter(QObject* o, QEvent* e) {
    const bool mine = o->isWidgetType() && static_cast<QWidget*>(o)->window() == this;
    if (capturing_ >= 0 && mine && (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyRelease))
        return true;
    if (capturing_ >= 0 && mine && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<const QKeyEvent*>(e);
        // Repeats of a key already held and keys Qt cannot identify are swallowed, but the wait
        // goes on until a usable press.
        if (k->isAutoRepeat() || k->key() == Qt::Key_unknown) return true;
        (capturing_ == 0 ? s_.dot : s_.dash) = codeOf(*k);
        capturing_ = -1;
        showKeys();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// Starts from s_ because the two captured keys live only there; its mode, speed and weight are
// still those the dialog opened with, so they are replaced from the controls.
contest::OwnKeySettings OwnKeyDialog::settings() const {
    contest::OwnKeySettings s = s_;
    s.mode = static_cast<contest::KeyMode>(mode_->currentData().toInt());
    s.pair = static_cast<contest::KeyPair>(pair_->currentData().toInt());
    s.wpm = wpm_->value();
    s.weight = weight_->value();
    return s;
}

std::optional<contest::OwnKeySettings> OwnKeyDialog::ask(QWidget* parent, const Scale& s,
                                                         const contest::OwnKeySettings& now) {
    OwnKeyDialog dialog(parent, s, now);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.settings();
}

} // namespace dashwin
