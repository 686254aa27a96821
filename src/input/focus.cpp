// The focus operations of the three entry fields. They may be called from any thread and always
// take effect on the window thread: a worker hands the operation over and waits until it has run.

#include "contest/main_form.h"

using namespace contest;

namespace {

// One hand-over from a worker to the window thread; guarded by the form's waitMtx.
struct HandOver {
    bool ran = false;
    bool done = false; // the window thread has taken the job (run or dropped)
};

Rgb activeColor(const mainForm& f) {
    return {f.presentation._Rb, f.presentation._Gb, f.presentation._Bb};
}
Rgb inactiveColor(const mainForm& f) {
    return {f.presentation._Rf, f.presentation._Gf, f.presentation._Bf};
}

// Highlight on one entry field, the two others plain, and the input focus to it.
void highlight(mainForm& f, Focus target) {
    {
        const contest::TrainerLock lock(f);
        const Rgb on = activeColor(f), off = inactiveColor(f);
        if (target == Focus::Call) f.lblHelp.text = QStringLiteral("F12");
        f.textBoxCall.back = target == Focus::Call ? on : off;
        f.textBox2.back = target == Focus::Box2 ? on : off;
        f.textBox3.back = target == Focus::Box3 ? on : off;
        f.focus = target;
    }
    f.notifyView();
}

} // namespace

bool mainForm::invokeOnWindowThread(const std::function<void()>& fn) {
    if (machinery.constructing || onWindowThread()) {
        fn();
        return true;
    }
    if (closing() || !ports.windowThread) return false;
    auto handOver = std::make_shared<HandOver>();
    // The job may outlive the form in the window's queue: it only touches the form while the
    // form's life token is still held.
    std::weak_ptr<void> life = machinery.lifeToken;
    ports.windowThread->post([this, life, handOver, fn] {
        const auto alive = life.lock();
        if (!alive) return;
        const bool run = !closing();
        if (run) fn();
        {
            std::lock_guard lock(machinery.waitMtx);
            handOver->ran = run;
            handOver->done = true;
        }
        machinery.waitCv.notify_all();
    });
    std::unique_lock lock(machinery.waitMtx);
    machinery.waitCv.wait(lock, [&] { return handOver->done || closing(); });
    return handOver->ran;
}

void mainForm::textBoxCall_Focus() {
    invokeOnWindowThread([this] { highlight(*this, Focus::Call); });
}

void mainForm::textBox2_Focus() {
    invokeOnWindowThread([this] { highlight(*this, Focus::Box2); });
}

void mainForm::textBox3_Focus() {
    invokeOnWindowThread([this] { highlight(*this, Focus::Box3); });
}

void mainForm::giveFocus(Focus f) {
    invokeOnWindowThread([this, f] {
        {
            std::lock_guard lock(mtx);
            focus = f;
        }
        notifyView();
    });
}
