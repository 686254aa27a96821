/*
 * Brings the trainer to its starting state and gives the other operations random draws and a way
 * to refresh the window. Construction seeds chance, fills in the controls, loads the start-up
 * callbook, then applies the first mode and level, with view notices held back until all of it is
 * done. Afterwards notifyView() chooses by calling thread: the window thread tells the view
 * directly, the operator's line posts the notice to it, and other threads send none.
 */
#include "contest/main_form.h"

#include "contest/qrm_scheduler.h"
#include "pileup/real_calls.h"
#include "pileup/world_calls.h"
#include "score/country_file.h"

#include <QCoreApplication>
#include <cassert>
#include <chrono>

using namespace contest;

namespace {

std::uint32_t clockSeed() {
    // The high half of the tick count is folded into the low half, so both affect the 32-bit seed.
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

} // namespace

mainForm::mainForm(Ports p) : ports(p) {
    machinery.windowThreadId = std::this_thread::get_id();
    // A seed given through the ports makes the draws repeatable; bandState keeps the same number.
    const std::uint32_t seed = ports.seed ? *ports.seed : clockSeed();
    random.seed(seed);
    bandState.seed = seed;
    realCalls.callsFile = QString::fromLatin1(pileup::installedMasterScp);
    realCalls.countryFile = QString::fromLatin1(score::installedCountryFile);
    wagCallsFile = QString::fromLatin1(pileup::installedWagCalls);
    // Backspace, ten digits, 26 letters and "/" make 38 characters, the span the callsign filter
    // names as char_valid(0, 38, symb); a change of order or length shifts such ranges.
    presentation.validChar = QString(QChar(8)) + QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ/");

    // The controls as they are built, before the first mode and level are applied.
    textBoxCall = {QString(""), false, colors::stripe, 0};
    textBox2 = {QString("599"), true, colors::exchangeField, 0};
    textBox3 = {QString(""), true, colors::exchangeField, 0};
    focus = Focus::Call;
    lblNum1 = {QStringLiteral(QT_TRANSLATE_NOOP("mainForm", "Номер Связи")), colors::black, true};
    lblNum2 = {QStringLiteral(QT_TRANSLATE_NOOP("mainForm", "Номер Связи")), colors::black, true};
    lbl_R = {QStringLiteral(QT_TRANSLATE_NOOP("mainForm", "Разминка")), colors::blue, true};
    lbl_File = {QStringLiteral(QT_TRANSLATE_NOOP("mainForm", "Россия")), colors::red, true};
    lbl_Lev = {QStringLiteral(QT_TRANSLATE_NOOP("mainForm", "Любитель")), colors::blue, true};
    lblRnd = {QStringLiteral("25 - 35"), colors::blue, true};
    lblHelp = {QStringLiteral("F12"), colors::green, false};
    lblCall = {QStringLiteral(QT_TRANSLATE_NOOP("mainForm", "Позывной")), colors::black, false};
    columnHeader4 = QStringLiteral("RST");
    columnHeader5 = QStringLiteral("RST");
    columnHeader6 = QString("");
    columnHeader7 = QString("");
    radioFix = false;
    // Item 15 stands for 15 + 15 = 30 WPM, since the list begins at 15.
    comboBoxRx = {15, colors::blue, false}; // "30"
    comboBoxNoise = {0, colors::red, true}; // "Выкл."
    comboBoxTone = {4, colors::blue, true}; // "600"
    checkBoxCall = {QStringLiteral(QT_TRANSLATE_NOOP("mainForm", "Позывной")), false, false};
    checkBoxQTH = {QStringLiteral(QT_TRANSLATE_NOOP("mainForm", "Координаты")), false, false};
    checkBoxLoc = {QStringLiteral(QT_TRANSLATE_NOOP("mainForm", "QTH-Локатор")), false, false};
    checkBoxRDA = {QStringLiteral("RDA"), false, false};
    toolStripTextBox1 = toolStripTextBox2 = toolStripTextBox3 = toolStripTextBox4 = QString("");

    const QString startBook = QStringLiteral("Data/russia");
    loadFile(startBook);
    // loadFile() reports a missing file only through callbookFound, so it is checked before
    // anything relies on the records.
    if (!callbookFound)
        throw StartupError("the start-up callbook " + startBook.toStdString() + " is missing");
    modes(1);
    levMedium();
    // Must stay last: until then notifyView() returns at once and focus operations run directly.
    machinery.constructing = false;
}

mainForm::~mainForm() {
    // Workers use the form's fields, so they have to be joined before those are destroyed.
    shutdown();
}

int mainForm::draw(int from, int to) {
    assert(from < to);
    // The distribution includes both its ends, hence to - 1: draw(0, 3) gives 0, 1 or 2. No lock
    // is taken here, though `random` is a field guarded by mtx.
    return std::uniform_int_distribution<int>(from, to - 1)(random);
}

void mainForm::notifyView() {
    if (!ports.view || machinery.constructing) return;
    if (onWindowThread()) {
        ports.view->windowStateChanged();
    } else if (onOperatorLine() && ports.windowThread) {
        // The operator's line changes what the window shows (a CQ empties the callsign field
        // before it sounds): the window follows as soon as it gets to it.
        std::weak_ptr<void> life = machinery.lifeToken;
        // The posted call may run after the form is gone, so it tests the life token before
        // touching `this`.
        ports.windowThread->post([this, life] {
            const auto alive = life.lock();
            if (alive && !closing()) ports.view->windowStateChanged();
        });
    }
}

bool mainForm::onWindowThread() const {
    // The port's answer comes first; without one, the thread that built the form counts as the
    // window's.
    if (ports.windowThread) return ports.windowThread->isWindowThread();
    return std::this_thread::get_id() == machinery.windowThreadId;
}
