#include "window/main_window.h"

#include "window/about_box.h"
#include "window/conditions_dialog.h"
#include "window/drill_view.h"
#include "window/entry_fields.h"
#include "window/history_drills.h"
#include "window/history_keeper.h"
#include "window/key_entry.h"
#include "window/key_strip.h"
#include "window/keys_dialog.h"
#include "window/left_column.h"
#include "window/log_list.h"
#include "window/log_panel.h"
#include "window/menus.h"
#include "window/paddle.h"
#include "window/partial_check_view.h"
#include "window/pileup_dialog.h"
#include "window/probe_hooks.h"
#include "window/run_dialog.h"
#include "window/selector.h"
#include "window/statistics.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <tuple>

// The artwork is built into the window library; a static library has to ask for it.
static void loadArtwork() {
    Q_INIT_RESOURCE(dashwell);
}

namespace dashwin {

MainWindow::MainWindow(audio::NoisePlayer* noise, std::optional<std::uint32_t> seed,
                       const QString& historyFolder)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      scale_(Scale::forScreen(QGuiApplication::primaryScreen())), windowThread_(this), messageBox_(nullptr) {
    loadArtwork();
    setObjectName(QStringLiteral("mainForm"));
    setWindowTitle(QStringLiteral(" Dashwell   v") + QStringLiteral(DASHWELL_VERSION));
    setWindowIcon(QIcon(QStringLiteral(":/dashwell/dashwell.png")));
    setFixedSize(scale_.px(1133), scale_.px(691));
    setBackColor(this, qcolor(windowBack));

    menus_ = std::make_unique<Menus>(this, scale_);
    left_ = std::make_unique<LeftColumn>(this, scale_);
    log_ = std::make_unique<LogPanel>(this, scale_);
    entries_ = std::make_unique<EntryFields>(this, scale_);
    keys_ = std::make_unique<KeyStrip>(this, scale_);
    partial_ = std::make_unique<PartialCheckView>(this, scale_);
    // After a timed run: that it is over, and what F1 does now. Hidden until then.
    runNote_ = new QLabel(this);
    runNote_->setObjectName(QStringLiteral("runNote"));
    runNote_->setGeometry(scale_.rect(280, 652, 840, 30));
    runNote_->setFont(faceFont(Face::Serif, 12, true));
    runNote_->hide();
    orderTabs();
    history_ = std::make_unique<HistoryKeeper>(this, scale_, historyFolder);

    contest::Ports ports;
    ports.windowThread = &windowThread_;
    ports.messageBox = &messageBox_;
    ports.view = this;
    ports.noise = noise;
    ports.seed = seed;
    ports.history = history_.get();
    form_ = std::make_unique<mainForm>(ports);
    // With history on, the settings of the last run come back over the trainer's own start.
    history_->startUp(*form_);

    // The controls show the state the trainer has started with before any event is
    // connected, so that setting them runs nothing.
    windowStateChanged();
    const Forward fwd{[this](const Forward::Operation& op, Forward::Run how) {
        if (how == Forward::Run::Now && form_ && !finished_) {
            op(*form_);
            windowStateChanged();
            return;
        }
        forward(op, how == Forward::Run::OnLine);
    }};
    stats_ = std::make_unique<Statistics>(this, scale_, *form_);
    stats_->placeWith(&history_->places());
    menus_->wire(
        *form_, fwd,
        [this] {
            if (!stats_->offerToSaveRun()) return; // "Отмена": the trainer goes on
            forward([](mainForm& f) { f.выходToolStripMenuItem_Click(); });
            close();
        },
        [this] {
            AboutBox::showModal(this, scale_);
            // Back to the window, whose activation puts the focus into the callsign field.
            activateWindow();
        },
        [this] { return stats_->offerToSaveRun(); });
    QAction* statsItem = menus_->item(QStringLiteral("статистикаToolStripMenuItem"));
    connect(statsItem, &QAction::triggered, this, [this] { stats_->open(); });
    // F3 opens the statistics window from anywhere in the window, as the menu item does.
    auto* f3 = new QAction(statsItem->text(), this);
    f3->setObjectName(QStringLiteral("f3Statistics"));
    f3->setShortcut(QKeySequence(Qt::Key_F3));
    f3->setShortcutContext(Qt::WindowShortcut);
    f3->setAutoRepeat(false);
    addAction(f3);
    connect(f3, &QAction::triggered, this, [this] { stats_->open(); });
    keys_->adopt(contest::Action::Statistics, f3); // the loggers' F3 is TU
    QAction* runItem = menus_->item(QStringLiteral("турToolStripMenuItem"));
    connect(runItem, &QAction::triggered, this, [this] {
        if (const std::optional<double> minutes = RunDialog::ask(this, scale_)) stats_->startRun(*minutes);
        windowStateChanged();
        activateWindow();
    });
    drills_ = std::make_unique<DrillView>(this, scale_, *form_, log_->lbl_R);
    drills_->wire(menus_->item(QStringLiteral("тренировкаToolStripMenuItem")));
    drills_->onResult = [this](const drills::Result& r) { keepDrillResult(*history_, r); };
    drills_->keptCharacters = [this](int mode) { return keptCharacters(*history_, mode); };
    QAction* saveItem = menus_->item(QStringLiteral("сохранитьЖурналToolStripMenuItem"));
    connect(saveItem, &QAction::triggered, this, [this] {
        stats_->saveWithDialog();
        activateWindow();
    });
    QAction* conditionsItem = menus_->item(QStringLiteral("условияToolStripMenuItem"));
    connect(conditionsItem, &QAction::triggered, this, [this] { openConditions(); });
    history_->wire(*form_, menus_->item(QStringLiteral("хранитьИсториюToolStripMenuItem")),
                   menus_->item(QStringLiteral("историяToolStripMenuItem")));
    connect(menus_->item(QStringLiteral("клавишиToolStripMenuItem")), &QAction::triggered, this, [this] {
        const contest::KeySet now = form_->snapshot([](const mainForm& f) { return f.keySet; });
        if (const std::optional<contest::KeySet> set = KeysDialog::ask(this, scale_, now))
            forward([set = *set](mainForm& f) { f.chooseKeySet(set); });
        activateWindow();
    });
    QAction* partialItem = menus_->item(QStringLiteral("проверкаПоБазеToolStripMenuItem"));
    // As the history brought it back.
    partialItem->setChecked(form_->snapshot([](const mainForm& f) { return f.partialCheck; }));
    connect(partialItem, &QAction::toggled, this,
            [this](bool on) { forward([on](mainForm& f) { f.setPartialCheck(on); }); });
    connect(entries_->textBoxCall, &QLineEdit::textChanged, this,
            [this](const QString& typed) { partial_->show(*form_, typed); });
    paddle_ = new Paddle(this, entries_->textBoxCall, *form_, fwd);
    paddle_->wire(menus_->item(QStringLiteral("ключToolStripMenuItem")), scale_);
    QAction* pileUpItem = menus_->item(QStringLiteral("пайлапToolStripMenuItem"));
    pileUpItem->setChecked(form_->pileUpOn()); // pile-ups the history brought back
    connect(pileUpItem, &QAction::triggered, this, [this] { openPileUp(); });
    left_->wire(*form_, fwd);
    entries_->wire(*form_, fwd);
    keys_->wire(fwd);
    // A focus move of the contact that came while a menu was open is shown once it closes.
    for (QAction* title : menus_->menuStrip1->actions())
        if (QMenu* menu = title->menu())
            connect(menu, &QMenu::aboutToHide, this,
                    [this] { QTimer::singleShot(0, this, [this] { windowStateChanged(); }); });
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* old, QWidget* now) { focusMoved(old, now); });
    // While the operator's own sound plays, the operator's keys and clicks wait for it.
    qApp->installEventFilter(this);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = geometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

MainWindow::~MainWindow() {
    disconnect(qApp, nullptr, this, nullptr);
    qApp->removeEventFilter(this);
    // The dialog tells the trainer its changes: it goes before the trainer does.
    delete conditions_;
    conditions_ = nullptr;
    finish();
}

void MainWindow::orderTabs() {
    QWidget* const chain[] = {entries_->textBoxCall, entries_->textBox2, entries_->textBox3,
                              left_->checkBoxCall,   left_->checkBoxLoc, left_->checkBoxQTH,
                              left_->checkBoxRDA,    left_->radioRnd,    left_->radioFix,
                              left_->comboBoxRx};
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
}

void MainWindow::windowStateChanged() {
    if (!form_) return; // still being built: the state is shown once it is complete
    if (syncing_) {
        syncAgain_ = true;
        return;
    }
    syncing_ = true;
    do {
        syncAgain_ = false;
        const WindowState st = WindowState::read(*form_, static_cast<std::size_t>(log_->listView->rowCount()),
                                                 log_->listView->lastRowCells());
        menus_->show(st);
        left_->show(st);
        log_->show(st);
        entries_->show(st);
        probeLogRows(st.listView, st.firstRow, probedRows_);
        stationSnrDb_ = st.stationSnrDb;
        if (conditions_) conditions_->showStationSnr(stationSnrDb_);
    } while (syncAgain_);
    syncing_ = false;
    keys_->show(form_->snapshot([](const mainForm& f) { return f.keySet; }), form_->ownWpm());
    partial_->show(*form_, entries_->textBoxCall->text());
    showRunNote();
    if (drills_) drills_->follow();
    if (stats_) stats_->follow();
    if (paddle_) paddle_->follow();
}

void MainWindow::showRunNote() {
    const auto [length, over, cq] = form_->snapshot([](const mainForm& f) {
        return std::tuple{f.run.lengthMs, f.run.lengthMs > 0 && f.run.over,
                          f.keySet.keyOf(contest::Action::Cq)};
    });
    if (!over) {
        runNote_->hide();
        return;
    }
    // The key that calls CQ in the set in force (F1 unless the operator gave CQ another).
    const QString key =
        QKeySequence::fromString(cq, QKeySequence::PortableText).toString(QKeySequence::NativeText);
    const QString text = tr("Тур окончен. %2 — новый тур %1 мин").arg(double(length) / 60000.0).arg(key);
    runNote_->setText(text);
    runNote_->setAccessibleName(text);
    // Beside the key strip while the strip leaves it room (the trainer's own keys), else on the
    // line between the fields and the strip (the loggers' keys reach across the window).
    const QRect strip = keys_->menuStrip->geometry();
    const int right = scale_.px(1120);
    const int beside = std::max(scale_.px(280), strip.right() + 1 + scale_.px(24));
    if (beside + runNote_->sizeHint().width() <= right)
        runNote_->setGeometry(beside, scale_.px(652), right - beside, scale_.px(30));
    else
        runNote_->setGeometry(scale_.rect(280, 614, 840, 30));
    runNote_->show();
}

bool MainWindow::mayStartRunAgain() {
    return !stats_ || stats_->offerToSaveRun();
}

void MainWindow::focusMoved(QWidget* old, QWidget* now) {
    // Where the operator puts the focus is window state at once; focus that leaves the
    // window (another program, a menu, the about box) changes nothing.
    if (syncing_ || !form_ || finished_ || !now || now->window() != this) return;
    // Back from a menu the toolkit gives the focus back to where it was; the window puts it
    // where the trainer wants it now instead, once the menu is gone (see the constructor).
    if (old && qobject_cast<QMenu*>(old->window())) return;
    const contest::Focus f = entries_->focusOf(now);
    form_->editWindowState([f](contest::WindowState& w) { w.focus = f; });
}

bool MainWindow::event(QEvent* e) {
    const bool done = QWidget::event(e);
    if (e->type() == QEvent::WindowActivate) forward([](mainForm& f) { f.mainForm_Activated(); });
    return done;
}

void MainWindow::exitProgram() {
    forward([](mainForm& f) { f.выходToolStripMenuItem_Click(); });
    QApplication::closeAllWindows();
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // The window's close button: unsaved rows of a timed run are offered for saving first, and
    // "Отмена" (or Esc) keeps the trainer open.
    if (e->spontaneous() && !finished_ && stats_ && !stats_->offerToSaveRun()) {
        e->ignore();
        return;
    }
    finish();
    e->accept();
}

void MainWindow::finish() {
    if (finished_ || !form_) return;
    held_.clear();
    history_->rememberNow(*form_);
    form_->mainForm_FormClosed();
    finished_ = true;
    // No worker is left behind: every sound and wait ends now and the workers are joined.
    form_->shutdown();
    // A contact logged as the window closed is kept all the same: the history writes what is queued.
    history_->finish();
}

} // namespace dashwin
