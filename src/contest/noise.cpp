// Background air noise under the stations' signals, and the pitch of the operator's own sound.

#include "audio/noise_player.h"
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

void mainForm::airNoise(bool on) {
    bool selected = false;
    {
        std::lock_guard lock(mtx);
        selected = noiseOn;
    }
    if (!selected || !ports.noise) return;
    if (on)
        ports.noise->play();
    else
        ports.noise->stop();
}

void mainForm::cbNoise_SelectedIndexChanged(int index) {
    if (index < 0 || index > 2) return; // only a chosen item counts, not text typed into the selector
    if (ports.noise) ports.noise->stop();
    if (index == 0) {
        if (ports.noise) ports.noise->stop();
        {
            std::lock_guard lock(mtx);
            comboBoxNoise.index = 0;
            comboBoxNoise.color = colors::red;
        }
        giveFocus(Focus::Call);
        std::lock_guard lock(mtx);
        noiseOn = false;
        return;
    }
    QString file;
    {
        std::lock_guard lock(mtx);
        file = index == 1 ? noiseLow : noiseHigh;
    }
    loadAirFile(file);
    {
        std::lock_guard lock(mtx);
        comboBoxNoise.index = index;
        comboBoxNoise.color = index == 1 ? colors::green : colors::blue;
        noiseOn = true;
    }
    giveFocus(Focus::Call);
    if (ports.noise) ports.noise->setLoop(true);
}

void mainForm::cbTone_SelectedIndexChanged(int index) {
    if (index < 0 || index >= 12) return;
    {
        std::lock_guard lock(mtx);
        comboBoxTone.index = index;
        txFreq = tones[index];
    }
    giveFocus(Focus::Call);
}
