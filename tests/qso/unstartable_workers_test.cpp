// A system that cannot start another thread (a process limit, no memory for a stack): the
// worker is skipped with its sound, and the trainer goes on with the next key.

#include "audio/thread_start.h"
#include "contact_rig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <system_error>

using contest::Focus;
using namespace qso_test;

namespace {

// Lets `pass` thread starts through, refuses the next one as the system would, then lets every
// later one through again.
class OneStartRefused {
  public:
    explicit OneStartRefused(int pass) : left(pass) {
        audio::setThreadLauncher([this](std::function<void()> body) {
            if (left-- == 0) {
                ++refused;
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            }
            return std::thread(std::move(body));
        });
    }
    ~OneStartRefused() { audio::setThreadLauncher({}); }
    std::atomic<int> left;
    std::atomic<int> refused{0};
};

struct Case {
    const char* what;
    bool callFirst;                          // the station has called before the refusal
    int pass;                                // worker starts that succeed before the refused one
    std::function<void(ContactRig&)> act;    // what the operator does meanwhile
    QStringList operatorHeard, stationHeard; // what sounds
};

} // namespace

TEST(UnstartableWorker, IsSkippedWithItsSoundAndTheContactGoesOn) {
    const auto enterCall = [](ContactRig& r) {
        r.setText(Focus::Call, r.workedCall());
        r.f()._Enter(1);
    };
    const Case cases[] = {
        // F1: the CQ sounds, the station's call does not.
        {"the station's call", false, 0, [](ContactRig& r) { r.f().CQ(); }, {"WSEM"}, {}},
        // Enter with the call typed: nothing is keyed.
        {"the transmit worker", true, 0, enterCall, {}, {}},
        // The call keyed and the exchange sent; the station's reply is skipped.
        {"the station's reply", true, 1, enterCall, {"UA3ABC", "5NN"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContactRig r(1);
        if (c.callFirst) r.callStation();
        const std::size_t from = r.plays().size();
        {
            OneStartRefused starts(c.pass);
            c.act(r);
            r.settle();
            EXPECT_EQ(starts.refused, 1);
        }
        EXPECT_EQ(r.texts(Side::Operator, from), c.operatorHeard);
        EXPECT_EQ(r.texts(Side::Station, from), c.stationHeard);

        // Threads again: the next contact comes through whole.
        const std::size_t next = r.plays().size();
        r.callStation();
        r.workCall(1, 1);
        EXPECT_EQ(r.texts(Side::Station, next).mid(1), QStringList{"R 5NN"});
    }
}
