// One scripted session per contest mode with a fixed seed, stations drawn from the mode's own
// callbook, compared with the session recorded in tests/qso/golden/: every sound sample for
// sample (its length and a hash of its samples, with the text it reads as), the log rows, the
// score, the accuracy and character figures, and the ADIF, Cabrillo and CSV files byte for byte.
// A change of the trainer that changes any of it shows here, play by play and line by line.
//
// The session of each mode: the operator's four station settings entered and ticked, and the
// mode chosen again (so that it sends its own part of them); a station
// worked cleanly; one sent a wrong call first (answered "DE"), then right, with the first item
// miscopied after an F10 repeat and closed from the last exchange field; one asked for with F5
// on an empty field, worked and closed with nothing copied.
//
// DASHWELL_GOLDEN_UPDATE=1 writes the sessions anew instead of comparing: only after checking
// that every difference is one the change means to make.

#include "contact_rig.h"

#include "logbook/adif_writer.h"
#include "logbook/cabrillo_writer.h"
#include "logbook/csv_writer.h"
#include "score/accuracy.h"
#include "score/char_table.h"
#include "score/rules.h"
#include "support/morse_decoder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTimeZone>

#include <cstdlib>

using contest::Focus;
using namespace qso_test;

namespace {

const QString goldenDir = QStringLiteral(DASHWELL_TESTS_DIR "/qso/golden");
const QString dataDir = QStringLiteral(DASHWELL_TESTS_DIR "/../Data");

struct ModeSession {
    int mode;
    const char* name;
    const char* callbook;
    // Which exchange field holds which item: 0 none, 1 item 1, 2 item 2.
    int box2, box3;
    void (mainForm::*menu)(); // the mode's menu command
};

void PrintTo(const ModeSession& m, std::ostream* os) {
    *os << m.name;
}

const ModeSession sessions[] = {
    {1, "WarmUp", "russia", 0, 0, &mainForm::россияToolStripMenuItem_Click},
    {2, "CqM", "All", 0, 1, &mainForm::CQmToolStripMenuItem_Click},
    {3, "Rdxc", "rdxc", 0, 1, &mainForm::rDXCToolStripMenuItem_Click},
    {4, "Rdac", "rdacru", 0, 1, &mainForm::россияToolStripMenuItem1_Click},
    {5, "Raem", "raem", 1, 2, &mainForm::rAEMToolStripMenuItem_Click},
    {6, "RfCup", "rfcup", 1, 2, &mainForm::rFCupToolStripMenuItem_Click},
    {7, "EurAsia", "euasc", 0, 2, &mainForm::eURASIAHFCHAMPToolStripMenuItem_Click},
    {8, "Cwt", "cwt", 1, 2, &mainForm::cWTМиниТестToolStripMenuItem_Click},
};

std::uint64_t fnv1a(const std::vector<std::int16_t>& samples) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::int16_t s : samples) {
        const auto u = static_cast<std::uint16_t>(s);
        for (int b = 0; b < 2; ++b) {
            h ^= (u >> (8 * b)) & 0xff;
            h *= 1099511628211ull;
        }
    }
    return h;
}

class Session {
  public:
    Session(const ModeSession& m, const QByteArray& records) : m_(m), r_(m.mode, records, 0.03, 11) {}

    void run() {
        enterSettings();
        // The mode chosen again once the settings are in: it sends its own part of them.
        (r_.f().*m_.menu)();
        r_.settle();
        // A clean contact.
        QString call = r_.callStation();
        sendCall(call);
        copyExchange(item(1), item(2));
        close(1);
        // A wrong call first, then the right one; item 1 miscopied after an F10; closed from the
        // last exchange field where the mode has one.
        call = workedCall();
        sendCall(call.left(call.size() - 1) + (call.endsWith('A') ? "B" : "A"));
        sendCall(call);
        r_.f()._F10();
        r_.settle();
        copyExchange(item(1).isEmpty() ? QString() : item(1) + "9", item(2));
        close(m_.box3 ? 3 : 1);
        // "?" on an empty field, the call, nothing copied.
        call = workedCall();
        r_.setText(Focus::Call, QString());
        r_.f()._F5();
        r_.settle();
        sendCall(call);
        close(1);
    }

    QString record() {
        QString out;
        out += QStringLiteral("# mode %1 (%2), seed 11, callbook Data/%3\n")
                   .arg(m_.mode)
                   .arg(QString::fromLatin1(m_.name), QString::fromLatin1(m_.callbook));
        const std::vector<Play> plays = r_.plays();
        for (std::size_t i = 0; i < plays.size(); ++i) {
            const Play& p = plays[i];
            out += QStringLiteral("play %1 %2 %3 Hz %4 samples %5 \"%6\"\n")
                       .arg(i, 3)
                       .arg(p.received ? QStringLiteral("rx") : QStringLiteral("tx"))
                       .arg(p.sampleRate)
                       .arg(p.samples.size())
                       .arg(fnv1a(p.samples), 16, 16, QChar('0'))
                       .arg(support::decodeMorse(p.samples, p.sampleRate));
        }
        mainForm& f = r_.f();
        score::Log log;
        score::Settings settings;
        {
            const auto lock = f.lockForTests();
            for (const contest::LogRow& row : f.listView.rows) {
                QStringList cells = row.cells;
                if (cells.size() > 1) cells[1] = QStringLiteral("hh:mm"); // the clock of the run
                out += QStringLiteral("row %1 | back %2,%3,%4\n")
                           .arg(cells.join(QStringLiteral(" | ")))
                           .arg(row.back.r)
                           .arg(row.back.g)
                           .arg(row.back.b);
            }
            log = f.logRecord.contacts;
            settings = {f.ownStation.myCall, f.ownStation.myQTH, f.ownStation.myLoc, f.ownStation.myRDA};
        }
        // The contacts at fixed times, so that the files do not follow the clock.
        const QDateTime start(QDate(2026, 12, 20), QTime(12, 0), QTimeZone::utc());
        for (std::size_t i = 0; i < log.size(); ++i) {
            log[i].loggedUtc = start.addSecs(static_cast<qint64>(60 * (i + 1)));
            log[i].enterDelayMs = -1;
            out += QStringLiteral("contact %1 %2/%3 item1 %4/%5 item2 %6/%7 sent \"%8\" wpm %9 repeats %10\n")
                       .arg(log[i].number)
                       .arg(log[i].callSent, log[i].callCopied, log[i].item1Sent, log[i].item1Copied,
                            log[i].item2Sent, log[i].item2Copied, log[i].exchangeSent)
                       .arg(log[i].wpm)
                       .arg(log[i].repeats);
        }

        static const score::CountryFile countries = score::CountryFile::load();
        const score::Score s = score::scoreLog(m_.mode, log, settings, countries);
        const auto totals = [](const score::Totals& t) {
            return QStringLiteral("qsos %1 dupes %2 points %3 mults %4 score %5")
                .arg(t.qsos)
                .arg(t.dupes)
                .arg(t.points)
                .arg(t.mults)
                .arg(t.score);
        };
        out += QStringLiteral("score ready %1 claimed %2 verified %3\n")
                   .arg(s.ready())
                   .arg(totals(s.claimed), totals(s.verified));
        for (const auto& [kind, tally] : score::accuracyByItem(m_.mode, log))
            out += QStringLiteral("accuracy item %1: %2 of %3\n")
                       .arg(static_cast<int>(kind))
                       .arg(tally.right)
                       .arg(tally.total);
        for (const auto& [wpm, tally] : score::accuracyBySpeed(m_.mode, log))
            out += QStringLiteral("accuracy wpm %1: %2 of %3\n").arg(wpm).arg(tally.right).arg(tally.total);
        for (const score::CharRow& c : score::characterTable(m_.mode, log)) {
            QStringList mistakes;
            for (const auto& [as, times] : c.mistakes())
                mistakes << score::mistakeText(c.ch, as, times);
            out += QStringLiteral("char %1: sent %2 right %3 missed %4 %5\n")
                       .arg(c.ch)
                       .arg(c.sent)
                       .arg(c.right)
                       .arg(c.missed)
                       .arg(mistakes.join(QStringLiteral(", ")));
        }

        logbook::LogFile file;
        file.mode = m_.mode;
        file.log = log;
        file.station = {settings.call, settings.locator, settings.district, settings.coordinates};
        file.claimedScore = s.ready() ? s.claimed.score : 0;
        file.created = start.addSecs(3600);
        file.localZone = QTimeZone::utc();
        out += QStringLiteral("--- ADIF\n") + QString::fromUtf8(logbook::writeAdif(file));
        const logbook::CabrilloResult cabrillo = logbook::writeCabrillo(file);
        out += QStringLiteral("--- Cabrillo\n") +
               (cabrillo.ok()
                    ? QString::fromUtf8(cabrillo.text).replace(QStringLiteral(DASHWELL_VERSION), "@VERSION@")
                    : QStringLiteral("refused: ") + cabrillo.refusal + "\n");
        out += QStringLiteral("--- CSV\n") + QString::fromUtf8(logbook::writeCsv(file));
        return out;
    }

  private:
    QString workedCall() {
        const auto lock = r_.f().lockForTests();
        return r_.f().worked.call;
    }
    QString item(int n) {
        const auto lock = r_.f().lockForTests();
        return n == 1 ? r_.f().worked.item1 : r_.f().worked.item2;
    }
    void typeSetting(QString mainForm::*box, void (mainForm::*keyPress)(QChar, bool&), const char* value) {
        {
            const auto lock = r_.f().lockForTests();
            r_.f().*box = QString::fromLatin1(value);
        }
        bool handled = false;
        (r_.f().*keyPress)(QChar(13), handled);
        r_.settle();
    }
    void tick(contest::CheckBox mainForm::*box, void (mainForm::*changed)()) {
        {
            const auto lock = r_.f().lockForTests();
            (r_.f().*box).checked = true;
        }
        (r_.f().*changed)();
        r_.settle();
    }
    void enterSettings() {
        typeSetting(&mainForm::toolStripTextBox1, &mainForm::toolStripTextBox1_KeyPress, "RA3AAA");
        typeSetting(&mainForm::toolStripTextBox2, &mainForm::toolStripTextBox2_KeyPress, "55N37E");
        typeSetting(&mainForm::toolStripTextBox3, &mainForm::toolStripTextBox3_KeyPress, "KO85AA");
        typeSetting(&mainForm::toolStripTextBox4, &mainForm::toolStripTextBox4_KeyPress, "MA07");
        tick(&mainForm::checkBoxCall, &mainForm::checkBoxCall_CheckedChanged);
        tick(&mainForm::checkBoxQTH, &mainForm::checkBoxQTH_CheckedChanged);
        tick(&mainForm::checkBoxLoc, &mainForm::checkBoxLoc_CheckedChanged);
        tick(&mainForm::checkBoxRDA, &mainForm::checkBoxRDA_CheckedChanged);
    }
    void sendCall(const QString& call) {
        r_.setText(Focus::Call, call);
        r_.f()._Enter(1);
        r_.settle();
    }
    void copyExchange(const QString& one, const QString& two) {
        const auto copyOf = [&](int which) { return which == 1 ? one : which == 2 ? two : QString(); };
        if (m_.box2) r_.setText(Focus::Box2, copyOf(m_.box2));
        if (m_.box3) r_.setText(Focus::Box3, copyOf(m_.box3));
    }
    void close(int field) {
        r_.f()._Enter(field);
        r_.settle();
    }

    ModeSession m_;
    ContactRig r_;
};

class GoldenSession : public ::testing::TestWithParam<ModeSession> {};

TEST_P(GoldenSession, SoundsLogScoreAndFilesAreAsRecorded) {
    const ModeSession& m = GetParam();
    QFile book(dataDir + "/" + QString::fromLatin1(m.callbook));
    ASSERT_TRUE(book.open(QIODevice::ReadOnly)) << book.fileName().toStdString();
    QString got;
    {
        Session s(m, book.readAll());
        s.run();
        got = s.record();
    }
    QFile golden(goldenDir + "/" + QString::fromLatin1(m.name) + ".txt");
    if (std::getenv("DASHWELL_GOLDEN_UPDATE")) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
        golden.write(got.toUtf8());
        GTEST_SKIP() << "written anew: " << golden.fileName().toStdString();
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly))
        << "no recorded session " << golden.fileName().toStdString();
    const QStringList want = QString::fromUtf8(golden.readAll()).split('\n');
    const QStringList have = got.split('\n');
    for (qsizetype i = 0; i < std::min(want.size(), have.size()); ++i)
        ASSERT_EQ(have[i].toStdString(), want[i].toStdString()) << "first difference at line " << i + 1;
    EXPECT_EQ(have.size(), want.size()) << "the session is longer or shorter than recorded";
}

INSTANTIATE_TEST_SUITE_P(Modes, GoldenSession, ::testing::ValuesIn(sessions),
                         [](const ::testing::TestParamInfo<ModeSession>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
