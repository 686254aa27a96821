#include "qso/sending.h"

#include "audio/reception.h"
#include "audio/sound.h"
#include "audio/timeline.h"
#include "contest/main_form.h"

#include <algorithm>
#include <chrono>
#include <mutex>

namespace qso {

Voice stationVoice(const mainForm& f) {
    return voiceOf(f.worked);
}

Voice operatorVoice(const mainForm& f) {
    return {f.ownSending.txWPM, f.ownSending.txFreq, f.ownSending.txVol, f.ownSending.txFront};
}

// A copy of a text with its own data. A snapshot travels to worker threads and dies there, while
// the form's own field may be reassigned meanwhile; with no shared data, the text's last owner
// is always on one side only.
QString ownCopy(const QString& text) {
    return text.isNull() ? QString() : QString(text.constData(), text.size());
}

Voice voiceOf(const Station& s) {
    return {s.dotMs, s.pitchHz, s.volume, s.edgeMs};
}

Station currentStation(const mainForm& f) {
    Station s = f.worked;
    for (QString* text : {&s.call, &s.item1, &s.item1Cut, &s.item2, &s.item1Copied, &s.item2Copied})
        *text = ownCopy(*text);
    return s;
}

Station lockedStation(const mainForm& f) {
    const contest::TrainerLock lock(f);
    return currentStation(f);
}

KeyStroke operatorKey(const mainForm& f, QChar c) {
    return {c, operatorVoice(f), f.ownSending.speed};
}

void sendText(const mainForm& f, SoundBld::Sound& sound, const QString& text, const Voice& v) {
    if (f.closing()) return;
    sound.SoundGen(text, static_cast<std::int32_t>(text.size()), v.dot, v.freq, v.vol, v.front);
}

void sendStation(mainForm& f, SoundBld::Sound& sound, const QString& text, const Station& s) {
    if (f.closing()) return;
    {
        audio::ReceivedScope received({s.path, s.gain, false, false, s.keyed});
        sendText(f, sound, text, voiceOf(s));
    }
    const auto returned = std::chrono::steady_clock::now();
    if (f.closing() || sound.silentTail < 0) return;
    // The play returns about when its last sample is heard; a player that keeps a stream
    // tells exactly how far that end still lies ahead (or has passed).
    using Micros = std::chrono::duration<double, std::micro>;
    Micros late{1e6 * sound.silentTail / sound.rate};
    audio::WavePlayer* player = audio::installedWavePlayer();
    const audio::Timeline t = audio::thisThreadTimeline();
    if (player != nullptr && t.player == audio::installedWavePlayerGeneration() && t.next) {
        if (const auto now = player->streamNow()) late -= Micros(*t.next - *now);
    }
    const auto heard = returned - std::chrono::duration_cast<std::chrono::steady_clock::duration>(late);
    const contest::TrainerLock lock(f);
    if (!pileup::soundsAlike(f.worked, s)) return;
    f.logRecord.stationHeardUntil = heard;
    // A copy of its own, sharing no data with the workers' copies of the call.
    f.logRecord.stationHeardOf = ownCopy(s.call);
}

int keyChar(const mainForm& f, const KeyStroke& k) {
    if (f.closing()) return 0;
    SoundBld::Sound sound;
    sound.oneSymbGen(k.c, k.voice.dot, static_cast<double>(k.voice.freq), k.voice.vol, k.voice.front,
                     k.speed);
    return std::max(sound.silentTail, 0);
}

} // namespace qso
