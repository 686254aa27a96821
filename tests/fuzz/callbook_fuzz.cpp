// Fuzzes the road of a callbook's bytes to the operator's ears and eyes: the file is loaded as
// a callbook; in every contest a station is drawn from it; what that station sends (its call,
// "DE" and its call, its exchange) goes through the tone generator to the player; and what is
// shown of it (the hidden hint, the F12 hint, the log row) is built. Besides surviving every
// input:
// - the records are the file's lines, each cut at its first white-space character and kept to
//   CallbookRecords::maxRecord characters (UTF-8, or UTF-16/32 by a byte-order mark);
// - every station comes from a record of the file, split as its contest splits it;
// - nothing sounded or shown is longer than a record allows: each image the player gets holds
//   at most the samples of maxRecord + 8 of the longest Morse characters.
// The memory limits of scripts/run-fuzz make any oversized work a finding too.

#include "audio/wave_player.h"
#include "contest/main_form.h"
#include "qso/exchange.h"
#include "qso/sending.h"

#include "audio/sound.h"

#include <QStringDecoder>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>

namespace {

using contest::CallbookRecords;

// The fuzzer runs everything on its one thread, which is therefore the window thread.
class OneThread : public contest::WindowThreadPort {
  public:
    bool isWindowThread() const override { return true; }
    void post(std::function<void()> fn) override { fn(); }
};

class NoMessages : public contest::MessageBoxPort {
  public:
    void show(const QString&, const QString&) override { ++shown; }
    int shown = 0;
};

// Takes every image at once and remembers the largest.
class SizePlayer : public audio::WavePlayer {
  public:
    void playImage(const std::uint8_t*, std::size_t bytes) override {
        largest = std::max(largest, bytes);
        ++images;
    }
    void shutdown() override {}
    std::size_t largest = 0;
    int images = 0;
};

struct Harness {
    OneThread thread;
    NoMessages messages;
    SizePlayer player;
    std::unique_ptr<mainForm> form;
    std::string path;
};

Harness* harness = nullptr;

[[noreturn]] void fail(const char* what, std::size_t row) {
    std::fprintf(stderr, "callbook fuzz: %s (%zu)\n", what, row);
    std::abort();
}

// The records the file must give, decoded in one piece and cut as the loader must cut them.
// `exact` is false when the bytes are broken somewhere in their encoding: how many replacement
// characters a broken sequence gives may differ between one piece and many.
QStringList expectedRecords(QByteArrayView bytes, bool& exact) {
    const auto encoding = QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8);
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    exact = !decoder.hasError();
    QStringList records;
    QString record;
    bool inRecord = true, open = false;
    auto endLine = [&] {
        if (record.size() > CallbookRecords::maxRecord) {
            record.truncate(CallbookRecords::maxRecord);
            if (record.back().isHighSurrogate()) record.chop(1);
        }
        records.append(record);
        record.clear();
        inRecord = true;
        open = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            endLine();
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            continue;
        }
        open = true;
        if (c.isSpace()) inRecord = false;
        if (inRecord) record.append(c);
    }
    if (open) endLine();
    return records;
}

// The station just drawn comes from one of the file's records, split as its contest splits it.
bool fromTheFile(int mode, const qso::Station& s, const std::set<QString>& records) {
    auto has = [&](const QString& r) { return records.count(r) != 0; };
    const QString semi(";");
    switch (mode) {
    case 1:
    case 2:
        return has(s.call);
    case 3:
    case 4:
        return s.item1IsSerial ? has(s.call) : has(s.call + semi + s.item1);
    case 5:
    case 6:
    case 7:
        return s.item2.isEmpty() ? has(s.call) || has(s.call + semi) : has(s.call + semi + s.item2);
    default:
        if (has(s.call + semi + s.item1 + semi + s.item2)) return true;
        if (!s.item2.isEmpty()) return false;
        return s.item1.isEmpty() ? has(s.call) || has(s.call + semi) : has(s.call + semi + s.item1);
    }
}

// The most samples a text of n characters can take at a dot of dotMs: every character the
// longest one ("0", 19 dots and a gap of 3), and the edges at the end.
std::size_t imageBound(qsizetype n, std::int32_t dotMs) {
    const double samplesPerDot = dotMs * 8.0;
    return 44 + 2 * static_cast<std::size_t>((n * 22 + 10) * samplesPerDot + 8000);
}

void sound(mainForm& form, const QString& text, const qso::Voice& v) {
    harness->player.largest = 0;
    SoundBld::Sound generator;
    qso::sendText(form, generator, text, v);
    if (harness->player.largest > imageBound(CallbookRecords::maxRecord + 8, v.dot))
        fail("a sound longer than any record allows", harness->player.largest);
}

void shownWithinTheRecord(const QString& text, std::size_t what) {
    if (text.size() > CallbookRecords::maxRecord) fail("a text shown longer than a record", what);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The form loads its start-up callbook from the top of the repository.
    if (chdir(DASHWELL_SOURCE_DIR) != 0) std::abort();
    harness = new Harness;
    audio::installWavePlayer(&harness->player);
    contest::Ports ports;
    ports.windowThread = &harness->thread;
    ports.messageBox = &harness->messages;
    ports.seed = 1;
    harness->form = std::make_unique<mainForm>(ports);
    // The fastest stations: the sounds are the same texts, rendered in a quarter of the time.
    harness->form->ranges.rxWPM_Max = 10;
    harness->form->ranges.rxWPM_Min = 11;
    const char* tmp = std::getenv("TMPDIR");
    harness->path =
        std::string(tmp && *tmp ? tmp : "/tmp") + "/dashwell-fuzz-callbook-" + std::to_string(getpid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(harness->path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    mainForm& form = *harness->form;
    form.loadFile(QString::fromStdString(harness->path));
    if (harness->messages.shown != 0) fail("a file that exists was reported missing", 0);

    bool exact = true;
    const QStringList expected =
        expectedRecords(QByteArrayView(bytes.data(), static_cast<qsizetype>(size)), exact);
    std::set<QString> records;
    {
        const auto lock = form.lockForTests();
        if (form.callBook.size() != static_cast<std::size_t>(expected.size()) ||
            form.stringFile != static_cast<std::int32_t>(expected.size()))
            fail("row count differs from the file's lines", form.callBook.size());
        for (std::size_t r = 0; r < form.callBook.size(); ++r) {
            const QString record = form.callBook.at(r);
            QString want = expected[static_cast<qsizetype>(r)];
            if (exact) {
                if (record != want) fail("a record differs from its line", r);
            } else if (record.size() < CallbookRecords::maxRecord &&
                       want.size() < CallbookRecords::maxRecord) {
                // Broken bytes: the same record but for the number of replacement characters.
                QString got = record;
                if (got.remove(QChar(0xFFFD)) != want.remove(QChar(0xFFFD)))
                    fail("a record differs from its line", r);
            }
            records.insert(record);
        }
        form.random.seed(static_cast<std::uint32_t>(size));
    }
    if (records.empty()) return 0;

    for (int mode = 1; mode <= 8; ++mode) {
        {
            const auto lock = form.lockForTests();
            form.contestChoice.mode = mode;
            form.listView.rows.clear();
            form.ownSending.txNum_1 = 1;
        }
        form.rndCall();
        qso::Station station;
        {
            const auto lock = form.lockForTests();
            station = qso::currentStation(form);
        }
        if (!fromTheFile(mode, station, records)) fail("a station that is in no record, mode", mode);
        // What the station sends: its call, "DE" and its call, its exchange.
        sound(form, station.call, qso::voiceOf(station));
        sound(form, QStringLiteral("DE ") + station.call, qso::voiceOf(station));
        for (const QString& part : qso::stationExchange(mode, station).parts)
            sound(form, part, qso::voiceOf(station));
        // What is shown of it: the hidden hint, the F12 hint, the log row.
        form.f12ToolStripMenuItem_Click();
        form._endQSO();
        const auto lock = form.lockForTests();
        shownWithinTheRecord(form.lblCall.text, 1);
        shownWithinTheRecord(form.lblHelp.text, 2);
        if (form.listView.rows.size() != 1) fail("one log row, mode", mode);
        for (const QString& cell : form.listView.rows.front().cells)
            shownWithinTheRecord(cell, 3);
    }
    return 0;
}
