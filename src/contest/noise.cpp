// Background air noise under the stations' signals, and the pitch of the operator's own sound.

#include "audio/noise_player.h"
#include "audio/wave_player.h"
#include "contest/data_files.h"
#include "contest/main_form.h"

using namespace contest;

namespace {

constexpr std::int32_t tones[12] = {400, 450, 500, 550, 600, 650, 700, 750, 800, 850, 900, 950};

} // namespace

void mainForm::loadAirFile(const QString& path) {
    if (!ports.noise) return;
    // A recording that cannot be found, or a name that is no regular file (a FIFO, a device),
    // gives silence: the player is handed no file at all.
    ports.noise->setFile(findDataFile(path));
    ports.noise->setLoop(true);
}

// The player is called without the lock, so "Выкл." may be chosen between the look at noiseOn
// and the play. "Выкл." clears noiseOn before it stops the player, and a play looks again once
// it has been made: either the stop comes after the play, or the play finds noiseOn cleared
// and stops the player itself. Closing is treated the same way.
//
// The band the receiver hears (its synthetic noise, static, interference) is muted and heard
// again with the noise, whatever the noise selector says; listening between the elements (QSK),
// the recording plays on while the operator sends as well.
void mainForm::airNoise(bool on) {
    bool qsk = false;
    {
        std::lock_guard lock(mtx);
        qsk = bandState.conditions.qskListening;
    }
    if (audio::WavePlayer* player = audio::installedWavePlayer()) player->setBandHeard(on);
    const auto selected = [this] {
        std::lock_guard lock(mtx);
        return backgroundNoise.noiseOn && !closing();
    };
    if (!ports.noise || !selected()) return;
    if (!on) {
        if (qsk) return;
        ports.noise->stop();
        return;
    }
    ports.noise->play();
    if (!selected()) ports.noise->stop();
}

void mainForm::cbNoise_SelectedIndexChanged(int index) {
    if (index < 0 || index > 2) return; // only a chosen item counts, not text typed into the selector
    if (index == 0) {
        {
            std::lock_guard lock(mtx);
            backgroundNoise.noiseOn = false; // first: a station's play under way then stops the noise itself
            comboBoxNoise.index = 0;
            comboBoxNoise.color = colors::red;
        }
        if (ports.noise) {
            ports.noise->stop();
            ports.noise->stop();
        }
        // The receiver's own noise takes the recording's place under the band's conditions.
        tellBandNoise();
        giveFocus(Focus::Call);
        return;
    }
    if (ports.noise) ports.noise->stop();
    QString file;
    {
        std::lock_guard lock(mtx);
        file = index == 1 ? backgroundNoise.noiseLow : backgroundNoise.noiseHigh;
    }
    loadAirFile(file);
    {
        std::lock_guard lock(mtx);
        comboBoxNoise.index = index;
        comboBoxNoise.color = index == 1 ? colors::green : colors::blue;
        backgroundNoise.noiseOn = true;
    }
    tellBandNoise();
    giveFocus(Focus::Call);
    if (ports.noise) ports.noise->setLoop(true);
}

void mainForm::tellBandNoise() {
    bool clean = true;
    {
        std::lock_guard lock(mtx);
        clean = bandState.conditions.clean();
    }
    if (!clean) tellReceiver();
}

void mainForm::cbTone_SelectedIndexChanged(int index) {
    if (index < 0 || index >= 12) return;
    bool moved = false;
    {
        std::lock_guard lock(mtx);
        comboBoxTone.index = index;
        ownSending.txFreq = tones[index];
        moved = !bandState.conditions.clean();
    }
    // The CW filter sits on the operator's pitch.
    if (moved) tellReceiver();
    giveFocus(Focus::Call);
}
