// The trainer's one lock is held only while fields are read or written. The window reads the
// state under that lock whenever it is told to follow it, and while a message box or a sound
// keeps the window thread busy; an operation that still held the lock there would freeze the
// window. Every surrounding here checks, from another thread, that the lock can be taken.

#include "support/fake_ports.h"
#include "support/form_rig.h"
#include "support/recording_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

using namespace contest;
using namespace std::chrono_literals;

namespace {

// Counts the calls that reach the surroundings and those made while the lock was held.
class LockProbe {
  public:
    // Until this is called form is null, and check counts calls without testing the lock.
    void watch(const mainForm& f) { form = &f; }
    // Runs inside the fake surroundings, on the thread that called them, so it sees the lock as
    // the operation left it at that moment.
    void check() {
        ++calls;
        // The call waits for the other thread's answer, so a lock held by the caller stays held
        // for the whole probe and cannot slip free between the attempts.
        if (form && !freeFromAnotherThread(*form)) ++heldCalls;
    }
    // Plain integers, changed only on the thread that calls check; the asynchronous task hands
    // back a bool and leaves them alone.
    int calls = 0, heldCalls = 0;

  private:
    // Another thread may hold the lock for a moment; the calling thread's own hold never ends.
    static bool freeFromAnotherThread(const mainForm& f) {
        // The explicit async policy matters: a deferred task would run inside get() on the calling
        // thread, which may itself own the lock, and the attempt would then say nothing about
        // other threads. Since get() waits for the result, the captured reference to f stays valid
        // while the task runs.
        return std::async(std::launch::async,
                          [&f] {
                              // Two seconds separate a passing hold from a lasting one. A lock
                              // held by the caller costs the full two seconds for each call into
                              // the surroundings, so a failing run is also a slow one.
                              const auto deadline = std::chrono::steady_clock::now() + 2s;
                              // The test stands at the end so that at least one attempt is made,
                              // even if the thread starts late.
                              do {
                                  // The lock taken here is a temporary that ends with the
                                  // condition, so the probe gives the lock back before it reports
                                  // success.
                                  if (f.lockForTests(std::try_to_lock).owns_lock()) return true;
                                  std::this_thread::sleep_for(1ms);
                              } while (std::chrono::steady_clock::now() < deadline);
                              return false;
                          })
            .get();
    }
    // Not owned; the watched form must outlive every later check.
    const mainForm* form = nullptr;
};

// Stands in for the window: each notice of a changed state becomes a probe of the lock.
struct ProbingView : ViewPort {
    explicit ProbingView(LockProbe& p) : probe(p) {}
    void windowStateChanged() override { probe.check(); }
    LockProbe& probe;
};

// Returns at once instead of waiting for the operator, so steps that show a message run through
// unattended.
struct ProbingMessageBox : MessageBoxPort {
    explicit ProbingMessageBox(LockProbe& p) : probe(p) {}
    void show(const QString&, const QString&) override { probe.check(); }
    LockProbe& probe;
};

struct ProbingNoise : audio::NoisePlayer {
    explicit ProbingNoise(LockProbe& p) : probe(p) {}
    void setFile(const QString&) override { probe.check(); }
    void setLoop(bool) override { probe.check(); }
    void play() override { probe.check(); }
    void stop() override { probe.check(); }
    LockProbe& probe;
};

// Replaces the sound output; image data is ignored, as only the moment of the call matters.
struct ProbingPlayer : audio::WavePlayer {
    explicit ProbingPlayer(LockProbe& p) : probe(p) {}
    void playImage(const std::uint8_t*, std::size_t) override { probe.check(); }
    // Left out of the probing: a shutdown neither raises the call count nor tests the lock.
    void shutdown() override {}
    void setReceiver(const audio::Receiver&) override { probe.check(); }
    std::optional<double> bandNoisePower500(double) override {
        probe.check();
        // A fixed, present value, so the caller gets a noise power without any receiver behind it.
        return 1.0e6;
    }
    LockProbe& probe;
};

// Sets the text of one box and then presses Enter in it; the member pointers let one helper serve
// all four settings boxes.
void typeInto(mainForm& f, QString mainForm::*box, void (mainForm::*keyPress)(QChar, bool&),
              const char* text) {
    {
        // The inner block ends this hold before the key press. Kept any longer, the test's own
        // lock would be in the way of the operation and would be counted by the probe.
        const auto lock = f.lockForTests();
        f.*box = QString::fromLatin1(text);
    }
    bool handled = false;
    (f.*keyPress)(u'\r', handled);
}

// Presses one key without touching the field's text; whether the key was handled is not looked at.
void key(mainForm& f, void (mainForm::*keyPress)(QChar, bool&), char16_t c) {
    bool handled = false;
    (f.*keyPress)(QChar(c), handled);
}

struct Step {
    const char* what;
    std::function<void(mainForm&)> run;
};

} // namespace

// All steps run in order on one form, so each starts from the state the earlier ones left: the
// noise must be chosen before it is gated, and settings accepted before they are rejected.
TEST(LockDiscipline, NoWindowOperationHoldsTheLockWhileTheWindowOrTheSoundIsBusy) {
    // Declared first and so destroyed last: the fakes below keep references to it, and the rig,
    // declared after them, lets go of its form while they still exist.
    LockProbe probe;
    ProbingView view(probe);
    ProbingMessageBox messageBox(probe);
    ProbingNoise noise(probe);
    ProbingPlayer player(probe);
    support::ScopedPlayer installed(player);
    testing_support::FormRig rig;
    for (const char* file : {"Data/Europe", "Data/All", "Data/rdxc", "Data/rdacru", "Data/rdacall",
                             "Data/raem", "Data/rfcup", "Data/euasc", "Data/cwt"})
        rig.workdir.write(file, "RA3AAA;MA;1\nUA9BBB\n");
    // Starts from the rig's ports and swaps three of them before the form is built; the sound
    // player is installed separately above.
    Ports ports = rig.ports();
    ports.view = &view;
    ports.messageBox = &messageBox;
    ports.noise = &noise;
    rig.form = std::make_unique<mainForm>(ports);
    mainForm& f = *rig.form;
    // Comes after construction, so calls made while the form is being built are not tested for the
    // lock.
    probe.watch(f);

    // Each step reaches at least one of the surroundings.
    const Step steps[] = {
        {"warm-up Russia", [](mainForm& m) { m.россияToolStripMenuItem_Click(); }},
        {"warm-up Europe", [](mainForm& m) { m.европаToolStripMenuItem_Click(); }},
        {"warm-up world", [](mainForm& m) { m.весьМирToolStripMenuItem_Click(); }},
        {"station of the warm-up", [](mainForm& m) { m.rndCall(); }},
        {"own list, missing: its message", [](mainForm& m) { m.userToolStripMenuItem_Click(); }},
        {"CQ-M", [](mainForm& m) { m.CQmToolStripMenuItem_Click(); }},
        {"R-DX-C", [](mainForm& m) { m.rDXCToolStripMenuItem_Click(); }},
        {"RDA-C Russia", [](mainForm& m) { m.россияToolStripMenuItem1_Click(); }},
        {"RDA-C world", [](mainForm& m) { m.весьМирToolStripMenuItem1_Click(); }},
        {"EurAsia HF", [](mainForm& m) { m.eURASIAHFCHAMPToolStripMenuItem_Click(); }},
        {"CWT", [](mainForm& m) { m.cWTМиниТестToolStripMenuItem_Click(); }},
        {"Кубок РФ", [](mainForm& m) { m.rFCupToolStripMenuItem_Click(); }},
        {"RAEM", [](mainForm& m) { m.rAEMToolStripMenuItem_Click(); }},
        {"station of RAEM", [](mainForm& m) { m.rndCall(); }},
        {"easy", [](mainForm& m) { m.нвичокToolStripMenuItem_Click(); }},
        {"medium", [](mainForm& m) { m.любительToolStripMenuItem_Click(); }},
        {"master", [](mainForm& m) { m.СпортсменToolStripMenuItem_Click(); }},
        {"Ctrl+Up", [](mainForm& m) { m.upToolStripMenuItem_Click(); }},
        {"fixed speed", [](mainForm& m) { m.radioFix_CheckedChanged(); }},
        {"fixed-speed list", [](mainForm& m) { m.comboBoxRx_SelectedIndexChanged(10); }},
        {"random speed", [](mainForm& m) { m.radioRnd_CheckedChanged(); }},
        {"tone", [](mainForm& m) { m.cbTone_SelectedIndexChanged(7); }},
        {"noise ВЧ", [](mainForm& m) { m.cbNoise_SelectedIndexChanged(1); }},
        {"noise НЧ", [](mainForm& m) { m.cbNoise_SelectedIndexChanged(2); }},
        {"noise gated off", [](mainForm& m) { m.airNoise(false); }},
        {"noise gated on", [](mainForm& m) { m.airNoise(true); }},
        {"noise off", [](mainForm& m) { m.cbNoise_SelectedIndexChanged(0); }},
        {"band conditions",
         [](mainForm& m) {
             // These conditions stay in force for the next two steps, until the clean band step
             // sets default ones.
             band::Conditions c;
             c.filterOn = c.snrOn = true;
             m.setConditions(c);
         }},
        {"station under band conditions", [](mainForm& m) { m.rndCall(); }},
        {"tone under band conditions", [](mainForm& m) { m.cbTone_SelectedIndexChanged(3); }},
        {"clean band", [](mainForm& m) { m.setConditions(band::Conditions{}); }},
        {"space in the callsign field", [](mainForm& m) { key(m, &mainForm::textBoxCall_KeyPress, u' '); }},
        {"space in the first exchange field",
         [](mainForm& m) { key(m, &mainForm::textBox2_KeyPress, u' '); }},
        {"space in the second exchange field",
         [](mainForm& m) { key(m, &mainForm::textBox3_KeyPress, u' '); }},
        {"Enter in the first exchange field",
         [](mainForm& m) { key(m, &mainForm::textBox2_KeyPress, u'\r'); }},
        {"click in the first exchange field", [](mainForm& m) { m.textBox2_MouseClick(); }},
        {"click in the second exchange field", [](mainForm& m) { m.textBox3_MouseClick(); }},
        {"click in the callsign field", [](mainForm& m) { m.textBoxCall_MouseClick(); }},
        {"own callsign accepted",
         [](mainForm& m) {
             typeInto(m, &mainForm::toolStripTextBox1, &mainForm::toolStripTextBox1_KeyPress, "RA3XYZ");
         }},
        {"coordinates accepted",
         [](mainForm& m) {
             typeInto(m, &mainForm::toolStripTextBox2, &mainForm::toolStripTextBox2_KeyPress, "55N37E");
         }},
        {"locator accepted",
         [](mainForm& m) {
             typeInto(m, &mainForm::toolStripTextBox3, &mainForm::toolStripTextBox3_KeyPress, "KO85UR");
         }},
        {"district accepted",
         [](mainForm& m) {
             typeInto(m, &mainForm::toolStripTextBox4, &mainForm::toolStripTextBox4_KeyPress, "MO12");
         }},
        {"call box ticked", [](mainForm& m) { m.checkBoxCall_CheckedChanged(); }},
        {"coordinates box ticked", [](mainForm& m) { m.checkBoxQTH_CheckedChanged(); }},
        {"locator box ticked", [](mainForm& m) { m.checkBoxLoc_CheckedChanged(); }},
        {"district box ticked", [](mainForm& m) { m.checkBoxRDA_CheckedChanged(); }},
        {"ticked coordinates rejected",
         [](mainForm& m) {
             {
                 // Ticks the box directly, without its change operation, so that the rejection
                 // below has a ticked box to clear. The block releases the lock before typeInto
                 // takes it again.
                 const auto lock = m.lockForTests();
                 m.checkBoxQTH.checked = true;
             }
             // Three characters are too short for coordinates, which need six to eight, so Enter
             // rejects them although 55N37E was accepted earlier.
             typeInto(m, &mainForm::toolStripTextBox2, &mainForm::toolStripTextBox2_KeyPress, "55N");
         }},
        {"ticked callsign rejected",
         [](mainForm& m) {
             {
                 const auto lock = m.lockForTests();
                 m.checkBoxCall.checked = true;
             }
             // An empty callsign is the rejected case here, since a single character would already
             // be accepted.
             typeInto(m, &mainForm::toolStripTextBox1, &mainForm::toolStripTextBox1_KeyPress, "");
         }},
        {"activation", [](mainForm& m) { m.mainForm_Activated(); }},
        {"F12", [](mainForm& m) { m.f12ToolStripMenuItem_Click(); }},
        {"Выход", [](mainForm& m) { m.выходToolStripMenuItem_Click(); }},
        {"closed", [](mainForm& m) { m.mainForm_FormClosed(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Cleared before each step, so calls from an earlier step cannot satisfy the count below
        // or be blamed on this one.
        probe.calls = probe.heldCalls = 0;
        step.run(f);
        // Without this, a step that reached no fake would pass the next check with zero held calls
        // and prove nothing.
        EXPECT_GT(probe.calls, 0) << "the step reached no surrounding";
        EXPECT_EQ(probe.heldCalls, 0);
    }
}

namespace {
// Has to be a template: there an inaccessible member makes the requires expression false, while
// outside one it would be a compile error. An unknown name gives false too, so the name here must
// follow the member's.
template <class Form> constexpr bool lockReachable = requires(Form& f) {
    f.mtx;
};
} // namespace

TEST(LockDiscipline, TheLockIsTheTrainersOwn) {
    // The window and the tests reach the state through snapshot, editWindowState, the
    // operations and lockForTests; the mutex itself is out of their reach.
    EXPECT_FALSE(lockReachable<mainForm>);
    EXPECT_FALSE(lockReachable<const mainForm>);
}
