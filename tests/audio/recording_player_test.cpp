/*
 * Checks the recording player that stands in for a sound device, and the scope that installs it.
 * Sample ramps are wrapped as 8000 Hz wave images and played, often from a second thread because a
 * play blocks for the sound's length times the player's scale. The tests then read back the list
 * of plays, which is also how they learn that a blocked play has begun.
 */
#include "audio/wave.h"

#include "support/recording_player.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace std::chrono_literals;

QByteArray imageOf(std::size_t samples) {
    std::vector<std::int16_t> data(samples);
    // The index is unsigned, so early values wrap below zero and the cast to 16 bits brings them
    // back: sample 0 is -1000, sample 1 is -993.
    for (std::size_t i = 0; i < samples; ++i)
        data[i] = static_cast<std::int16_t>(i * 7 - 1000);
    return WaveBld::Wave::buildImage(data.data(), static_cast<std::int32_t>(samples), 8000);
}

void play(support::RecordingPlayer& player, const QByteArray& image) {
    player.playImage(reinterpret_cast<const std::uint8_t*>(image.constData()),
                     static_cast<std::size_t>(image.size()));
}

TEST(RecordingPlayer, KeepsEveryWellFormedImageWithItsThreadAndTakesItsScaledLength) {
    support::RecordingPlayer player(0.5);
    const auto before = std::chrono::steady_clock::now();
    std::thread other([&] { play(player, imageOf(800)); }); // 100 ms, blocks for 50 ms
    other.join();
    ASSERT_TRUE(player.waitForPlays(1, 0ms));

    const auto plays = player.plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].samples.size(), 800u);
    EXPECT_EQ(plays[0].samples[1], -993);
    EXPECT_EQ(plays[0].sampleRate, 8000);
    EXPECT_NE(plays[0].thread, std::this_thread::get_id());
    EXPECT_TRUE(plays[0].finished);
    EXPECT_GE(plays[0].start, before);
    EXPECT_GE(plays[0].end - plays[0].start, 50ms);

    player.clear();
    EXPECT_TRUE(player.plays().empty());
    EXPECT_FALSE(player.waitForPlays(1, 10ms));
}

TEST(RecordingPlayer, RefusesMalformedImages) {
    support::RecordingPlayer player(1.0);
    QByteArray image = imageOf(8000);
    // One byte short of the 44-byte header, data cut off before its stated size, a wrong tag, two
    // channels, and nothing at all.
    for (const QByteArray& bad : {image.left(43), image.left(1000), QByteArray(image).replace(0, 4, "RIFX"),
                                  QByteArray(image).replace(22, 1, "\x02"), QByteArray()}) {
        const auto start = std::chrono::steady_clock::now();
        play(player, bad);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms); // a second of sound was not waited for
    }
    EXPECT_TRUE(player.plays().empty());
    // No samples is still well formed, so this play is recorded.
    play(player, imageOf(0));
    EXPECT_EQ(player.plays().size(), 1u);
}

TEST(RecordingPlayer, ShutdownReleasesPendingAndLaterPlays) {
    support::RecordingPlayer player(1.0);
    std::thread pending([&] { play(player, imageOf(8000 * 600)); }); // ten minutes of sound
    // A play is listed while it still blocks, so this loop ends long before the sound would.
    while (player.plays().empty())
        std::this_thread::sleep_for(1ms);
    player.shutdown();
    pending.join();
    // Shutdown must persist: otherwise this call would hold the test for ten minutes.
    play(player, imageOf(8000 * 600));
    EXPECT_TRUE(player.waitForPlays(2, 0ms));
}

TEST(ScopedPlayer, InstallsForItsScopeAndPutsBackThePrevious) {
    support::RecordingPlayer outer(0.0), inner(0.0);
    support::ScopedPlayer a(outer);
    {
        support::ScopedPlayer b(inner);
        EXPECT_EQ(audio::installedWavePlayer(), &inner);
    }
    EXPECT_EQ(audio::installedWavePlayer(), &outer);
}

} // namespace
