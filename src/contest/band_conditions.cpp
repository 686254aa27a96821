// The band conditions the operator sets ("Условия"): what the receiver is told, how each station
// drawn comes in over the band, and the interference the conditions bring.

#include "contest/band_state.h"

#include "contest/main_form.h"

#include "audio/wave_player.h"
#include "band/fading.h"
#include "band/random.h"
#include "contest/qrm_scheduler.h"
#include "contest/signal_level.h"

#include <cmath>

namespace {

// Salts that keep the band's generators apart when they start from the one session seed.
constexpr std::uint64_t kReceiverSalt = 0x5245434549564552ULL;
constexpr std::uint64_t kQrmSalt = 0x51524D5155524D00ULL;
constexpr std::uint64_t kKeyingSalt = 0x4B4559494E470000ULL;

std::uint64_t seedOf(std::uint64_t sessionSeed, std::uint64_t salt, std::uint64_t count) {
    band::Random r(sessionSeed ^ salt ^ (count * 0x9E3779B97F4A7C15ULL));
    return r.next();
}

// What an interference plan is drawn from: a change elsewhere (the filter, the AGC, the noise,
// the static) leaves the interferers on the air as they are.
bool sameInterference(const band::Conditions& a, const band::Conditions& b) {
    return a.qrmMeanIntervalS == b.qrmMeanIntervalS && a.snrOn == b.snrOn && a.snrMinDb == b.snrMinDb &&
           a.snrMaxDb == b.snrMaxDb && a.qsbShare == b.qsbShare && a.qsbSpreadMinHz == b.qsbSpreadMinHz &&
           a.qsbSpreadMaxHz == b.qsbSpreadMaxHz && a.qsbRicianK == b.qsbRicianK &&
           a.flutterShare == b.flutterShare && a.flutterSpreadMinHz == b.flutterSpreadMinHz &&
           a.flutterSpreadMaxHz == b.flutterSpreadMaxHz;
}

} // namespace

namespace contest {

BandState::BandState() = default;
BandState::~BandState() = default;

std::uint64_t BandState::nextReceiverSeed() {
    return seedOf(seed, kReceiverSalt, receiversGiven++);
}

std::uint64_t BandState::nextQrmSeed() {
    return seedOf(seed, kQrmSalt, qrmPlansStarted++);
}

} // namespace contest

void mainForm::setConditions(const band::Conditions& c) {
    bool replan = false;
    {
        std::lock_guard lock(mtx);
        const band::Conditions before = bandState.conditions;
        bandState.conditions = c.clamped();
        replan = !sameInterference(before, bandState.conditions);
    }
    tellReceiver();
    if (replan) restartQrm();
}

band::Conditions mainForm::currentConditions() const {
    std::lock_guard lock(mtx);
    return bandState.conditions;
}

audio::Receiver mainForm::receiverNow() {
    band::Conditions heard = bandState.conditions;
    // Under any conditions but the clean band the receiver brings band noise: the recording
    // chosen under "Эфир", or with none its own synthetic noise.
    if (!heard.clean() && !backgroundNoise.noiseOn) heard.synthNoise = true;
    return {heard, static_cast<double>(ownSending.txFreq), bandState.nextReceiverSeed()};
}

void mainForm::tellReceiver() {
    audio::Receiver r;
    double sidetone = 1.0;
    {
        std::lock_guard lock(mtx);
        r = receiverNow();
        sidetone = bandState.conditions.sidetoneGain();
    }
    if (audio::WavePlayer* player = audio::installedWavePlayer()) {
        player->setReceiver(r);
        // The operator's own sounds at their level, whatever plays them (the trainer, a keyer).
        player->setSidetoneLevel(sidetone);
    }
}

void mainForm::restartQrm() {
    if (closing()) return;
    contest::QrmScheduler::Setup setup;
    {
        std::lock_guard lock(mtx);
        setup.conditions = bandState.conditions;
        setup.seed = bandState.nextQrmSeed();
    }
    std::unique_ptr<contest::QrmScheduler> next;
    if (setup.conditions.qrmMeanIntervalS > 0.0) {
        // Callsigns from the callbook loaded at the time, drawn with the plan's own generator so
        // that the interference leaves the stations' draws alone.
        auto pick = std::make_shared<band::Random>(setup.seed ^ 1);
        setup.call = [this, pick] {
            std::lock_guard lock(mtx);
            if (callBook.size() == 0) return std::string("DL1AA");
            const auto row = static_cast<std::size_t>(pick->uniform() * static_cast<double>(callBook.size()));
            const QString record = callBook.at(std::min(row, callBook.size() - 1));
            return record.left(record.indexOf(u';')).toStdString();
        };
        setup.operatorPitch = [this] {
            std::lock_guard lock(mtx);
            return static_cast<double>(ownSending.txFreq);
        };
        next = std::make_unique<contest::QrmScheduler>(std::move(setup));
    }
    std::lock_guard lock(machinery.workerMtx);
    // Never waited for here: a stopped plan ends with its sound and is joined at shutdown.
    if (bandState.qrm) {
        bandState.qrm->stop();
        bandState.qrmStopped.push_back(std::move(bandState.qrm));
    }
    std::erase_if(bandState.qrmStopped, [](const auto& q) {
        if (!q->finished()) return false;
        q->join();
        return true;
    });
    if (closing()) {
        if (next) next->stop();
        if (next) bandState.qrmStopped.push_back(std::move(next));
        return;
    }
    bandState.qrm = std::move(next);
}

void mainForm::rndBand() {
    double pitch = 0.0;
    std::optional<double> snr;
    std::shared_ptr<band::Fading> path;
    {
        std::lock_guard lock(mtx);
        worked.onBand = band::StationBand{};
        worked.onBand.pitchHz = worked.pitchHz;
        worked.path.reset();
        worked.gain = 1.0f;
        worked.keyed.reset();
        // A clean band draws nothing: the trainer's random sequence stays as it always was.
        if (bandState.conditions.clean() || worked.call.isNull()) return;
        worked.onBand =
            band::drawStationBand(bandState.conditions, ownSending.txFreq, worked.pitchHz,
                                  [this] { return static_cast<double>(random()) / 4294967296.0; });
        worked.pitchHz = static_cast<std::int32_t>(std::lround(worked.onBand.pitchHz));
        // The signal-over-noise drill sets the strength itself.
        if (const std::optional<double> level = drill.snrDb()) worked.onBand.snrDb = level;
        if (worked.onBand.faded())
            worked.path = std::make_shared<band::Fading>(worked.onBand.qsb, worked.onBand.flutter,
                                                         worked.onBand.pathSeed);
        // An imperfect station, drawn from a seed of its own (the session's, its call, its band):
        // the trainer's draws stay as they are.
        if (bandState.conditions.imperfectShare > 0.0) {
            std::uint64_t h = 0xCBF29CE484222325ULL; // FNV-1a over the call
            for (QChar ch : worked.call)
                h = (h ^ ch.unicode()) * 0x100000001B3ULL;
            band::Random own(
                seedOf(bandState.seed, kKeyingSalt,
                       h ^ worked.onBand.pathSeed ^ static_cast<std::uint64_t>(worked.onBand.pitchHz)));
            if (own.uniform() < bandState.conditions.imperfectShare)
                worked.keyed = std::make_shared<band::StationKeying>(band::drawKeying(own));
        }
        path = worked.path;
        pitch = worked.pitchHz;
        snr = worked.onBand.snrDb;
    }
    if (!snr) return;
    // The noise is asked for without the lock: the player may take its own.
    const contest::RenderLevel level = contest::levelFor(audio::installedWavePlayer(), *snr, pitch);
    std::lock_guard lock(mtx);
    if (worked.path != path || worked.onBand.snrDb != snr) return; // drawn anew meanwhile
    worked.volume = level.vol;
    worked.gain = level.gain;
}
