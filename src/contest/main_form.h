#pragma once
// mainForm: the trainer. It holds the window state (contest::WindowState, contest/window_fields.h)
// and its parts, each a type with a header of its own (in contest/ unless a folder is named):
// the callbook's records first, then "the parts", the key set beside its operations, and the
// machinery and the operator's line at the end.
// Its operations are declared below under the file that defines them (contest/, qso/, input/).
//
// Threads: the window thread runs every key and menu command and hands the commands that sound
// the operator to the operator's line; workers sound the station and the operator's keyed call.
// One private lock guards every field, held only to read or write fields, never across a sound,
// a wait, a focus hand-over or a message box. The window reads through snapshot() and writes
// through editWindowState() and the operations (window-state fields on the window thread only);
// the trainer's own free functions take it with contest::TrainerLock, tests with lockForTests().

#include "audio/reception.h"
#include "audio/timeline.h"
#include "band/conditions.h"
#include "contest/background_noise.h"
#include "contest/band_state.h"
#include "contest/callbook_records.h"
#include "contest/contest_choice.h"
#include "contest/drill_part.h"
#include "contest/key_sets.h"
#include "contest/log_record.h"
#include "contest/machinery.h"
#include "contest/operator_line.h"
#include "contest/own_key.h"
#include "contest/own_sending.h"
#include "contest/own_station.h"
#include "contest/ports.h"
#include "contest/presentation.h"
#include "contest/real_calls.h"
#include "contest/station_ranges.h"
#include "contest/timed_run.h"
#include "contest/window_fields.h"
#include "contest/worker.h"
#include "contests/contests.h"
#include "pileup/pile_up.h"
#include "pileup/station.h"
#include "score/contact.h"
#include "score/country_file.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

namespace contest {

// Construction fails with this when the start-up callbook is missing (after its message).
struct StartupError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct TrainerLock;

} // namespace contest

class mainForm : public contest::WindowState {
    friend struct contest::TrainerLock;

  public:
    explicit mainForm(contest::Ports ports);
    ~mainForm();
    mainForm(const mainForm&) = delete;
    mainForm& operator=(const mainForm&) = delete;

    // ---- the one lock (private, below), and how the window and the tests reach the state ----
    // The window reads what it shows in one call: fn is given the form, const, under the lock,
    // and what it returns is the window's copy.
    template <class Fn> auto snapshot(Fn&& fn) const {
        std::lock_guard lock(mtx);
        return fn(*this);
    }
    // What the operator did to the window's own controls (a field's text and caret, a box
    // ticked, an item chosen, the focus) goes into the window state in one call.
    template <class Fn> void editWindowState(Fn&& fn) {
        std::lock_guard lock(mtx);
        fn(static_cast<contest::WindowState&>(*this));
    }
    // For tests and tools alone (the program never calls it): the lock, held while the guard
    // lives, to look at or set up any field.
    [[nodiscard]] std::unique_lock<std::mutex> lockForTests() const { return std::unique_lock(mtx); }
    [[nodiscard]] std::unique_lock<std::mutex> lockForTests(std::try_to_lock_t t) const {
        return std::unique_lock(mtx, t);
    }

    // ---- callbook and chance ---------------------------------------------------------------
    std::mt19937 random;
    contest::CallbookRecords callBook; // the station record of every line of the file: callbook_records.h
    std::int32_t stringFile = 0;

    // ---- the parts ------------------------------------------------------------------------------
    contest::StationRanges ranges;        // the stations' speed, tone, loudness: station_ranges.h
    contest::OwnSending ownSending;       // the operator's sending, call, number: own_sending.h
    contest::OwnStation ownStation;       // the operator's call, QTH, locator, RDA: own_station.h
    contest::ContestChoice contestChoice; // the contest, its CQ, the level: contest_choice.h
    contest::LogRecord logRecord;         // the log, the contact in progress: log_record.h
    pileup::Station worked;               // the station being worked (call null: none): pileup/station.h
    contest::TimedRun run;                // the timed run ("Тур…"): timed_run.h
    contest::BandState bandState;         // conditions, seed, QRM plans: band_state.h
    pileup::PileUp pile{[this] { return static_cast<double>(random()) / 4294967296.0; }}; // pileup/pile_up.h
    contest::RealCallsOption realCalls;       // the real calls and their lists: real_calls.h
    contest::DrillPart drill;                 // a drill ("Тренировка…"): drill_part.h
    contest::Presentation presentation;       // the entry fields' colours and characters: presentation.h
    contest::BackgroundNoise backgroundNoise; // the noise's recordings, on or off: background_noise.h

    // ---- the world's contests (contest/world_contests.cpp) -------------------------------------
    QString wagCallsFile; // the DOK file of WAG's stations (the installed one)
    std::shared_ptr<const score::CountryFile> worldCountries; // read with the first world book
    // Loads the stations of a book that draws them from the data files (Callers other than File).
    void loadWorldBook(const contests::Book& b);
    // The data files of such a book are there (and the country file, for the zones).
    bool worldBookFound(const contests::Book& b) const;
    // mtx held: the operator's fixed exchange of a contest that sends the zone of the call, and
    // lbl_File telling it, or telling that the call is unset or unknown to the country file.
    void showOwnZone();
    // mtx held: the contest sends the operator's zone and the call gives none: no CQ yet.
    bool ownZoneUnknown() const;

    // ---- contest/main_form.cpp -------------------------------------------------------------------
    int draw(int from, int to); // uniform in [from, to) from `random`
    void notifyView();          // on the window thread: let the widgets follow the state
    bool onWindowThread() const;

    // ---- contest/band_conditions.cpp ----------------------------------------------------------------
    // Takes the operator's conditions (brought into their ranges) for every station drawn from
    // now on and for the receiver. Any thread; takes mtx itself.
    void setConditions(const band::Conditions& c);
    band::Conditions currentConditions() const; // takes mtx itself
    // rndCall's last step: how the band brings in the station just drawn. Draws nothing on a
    // clean band. Takes mtx itself and asks the player for the noise without it.
    void rndBand();
    // The receiver as it is now (mtx held), and telling the player of it (without mtx).
    audio::Receiver receiverNow();
    void tellReceiver();
    // Tells the receiver again when the noise selector changes what band noise it brings.
    void tellBandNoise();
    // Starts the interference the conditions ask for, stopping the one before (never waits for
    // it: it is joined at shutdown). Without mtx.
    void restartQrm();

    // ---- contest/real_calls.cpp --------------------------------------------------------------------
    // Whether the files the real calls come from are there (the option is greyed out without).
    bool realCallsFound() const;
    // The operator's choice; on, the lists are built on a worker the first time. Takes mtx itself.
    void setRealCalls(bool on);
    // mtx held: the real calls a warm-up station is drawn from now (null: the callbook's rows).
    const QStringList* realCallsNow() const;

    // ---- contest/drill.cpp: a drill started on the present mode with the operator's character
    // table so far (ending one that runs), and stopped, the trainer given back as it was, with its
    // result (none: no drill ran). Window thread; each takes mtx itself.
    void startDrill(const drills::Settings& s, const std::vector<score::CharRow>& before);
    std::optional<drills::Result> stopDrill();

    // ---- contest/callbook.cpp ----------------------------------------------------------------------
    void loadFile(const QString& name);
    bool callbookFound = false; // the last loadFile found its file
    void россияToolStripMenuItem_Click();
    void европаToolStripMenuItem_Click();
    void весьМирToolStripMenuItem_Click();
    void userToolStripMenuItem_Click();
    void CQmToolStripMenuItem_Click();
    void rDXCToolStripMenuItem_Click();
    void россияToolStripMenuItem1_Click();
    void весьМирToolStripMenuItem1_Click();
    void rAEMToolStripMenuItem_Click();
    void rFCupToolStripMenuItem_Click();
    void eURASIAHFCHAMPToolStripMenuItem_Click();
    void cWTМиниТестToolStripMenuItem_Click();
    // A contest of the table, with the callbook `book` of its row: what every menu command does.
    void chooseContest(int mode, std::size_t book = 0);

    // ---- contest/modes.cpp ---------------------------------------------------------------------------
    void modes(int m);

    // ---- contest/stations.cpp ------------------------------------------------------------------------
    void rndCall();
    // mtx held: a random row into `worked` as contest m reads it, and the exchange fields
    // contest m empties for a new station.
    void drawInto(int m);
    void emptyExchangeFields(int m);
    // mtx held: a station drawn exactly as rndCall draws one (keying, callbook row, exchange,
    // and how the band brings it in), into a caller; `worked` stays as it is.
    pileup::Station drawCaller();
    std::int32_t rndNum();
    static QString num_09(const QString& text);
    // A number written with at least three digits: "7" and "07" give "007"; longer texts stay.
    static QString threeDigitForm(const QString& digits);
    static QString num_09(std::int32_t number);

    // ---- contest/levels.cpp --------------------------------------------------------------------------
    void levEasy();
    void levMedium();
    void levMaster();
    void нвичокToolStripMenuItem_Click();
    void любительToolStripMenuItem_Click();
    void СпортсменToolStripMenuItem_Click();
    void upToolStripMenuItem_Click();
    void comboBoxRx_SelectedIndexChanged(int index);
    // Each applies its own button's choice ("Случайная:" or "Фикс:"), whichever was selected
    // before: when the selection moves, the newly selected button's handler must run last.
    void radioRnd_CheckedChanged();
    void radioFix_CheckedChanged();

    // ---- contest/noise.cpp ---------------------------------------------------------------------------
    void loadAirFile(const QString& path);
    void airNoise(bool on);
    void cbNoise_SelectedIndexChanged(int index);
    void cbTone_SelectedIndexChanged(int index);

    // ---- qso/dialogue.cpp ----------------------------------------------------------------------------
    void CQ();
    void rx_Call();
    // The callsign field keyed; exchangeFollows false: the call alone (the loggers' F5).
    void tx(bool exchangeFollows = true);
    void txSymbol(int n);
    void check();
    void rx();
    void cq_Call();
    // The same for a call keyed to the station `called` (as tx found it when it began): the
    // reply belongs to that station alone. silentTail: the silence after the call's last tone.
    void check(const pileup::Station& called, int silentTail = 0, bool exchangeFollows = true);
    void rx(const pileup::Station& called);
    void cq_Call(const pileup::Station& called);
    void _F5();
    void _F10();
    void rx_DeCall();
    void numBox2();
    void numBox3();

    // ---- qso/closing.cpp -----------------------------------------------------------------------------
    void _Enter(int num_TextBoxs);
    void end_Enter();
    void endQSO();
    void _endQSO();
    // A CQ is about to go out: a timed run waiting for it begins now; one that is over begins
    // again on a fresh log once the view lets it. False: the operator kept the run that is
    // over (no CQ goes out).
    bool noteCQ();
    // mtx held: one more repeat asked of the station now calling.
    void noteRepeat();

    // ---- qso/pileup.cpp -------------------------------------------------------------------------------
    // The operator's pile-up setting; off empties the pile. Any thread; takes mtx itself.
    void setPileUp(bool on, int activity);
    bool pileUpOn() const; // takes mtx itself
    // Each follows an operator's sound that ended on this thread's timeline; silentTail is the
    // silence at the end of that sound, in samples (a text's closing gaps and trailing blank),
    // for the callers count their moments from where its last tone ended.
    // After the operator's CQ (on a receive worker, on its timeline): the pile calls.
    void pileCQ(int silentTail = 0);
    // After the closing (" TU", or "NIL " when not logged): the waiting callers call again,
    // tail-enders first, and new ones join.
    void pileTU(bool logged, int silentTail = 0);
    // The operator's call `copy` ended on this thread's timeline with nobody being worked:
    // true when a caller is now the station being worked (the dialogue goes on with it).
    bool pileCall(const QString& copy, int silentTail = 0);
    // "?" alone with nobody being worked: the whole pile calls again.
    void pileAgain(int silentTail = 0);

    // ---- contest/timed_run.cpp ----------------------------------------------------------------------------
    // "Тур…": a run of lengthMs begins with the next CQ, on a fresh log (the window has offered
    // the log before it for saving). Window thread; takes mtx itself.
    void startRun(std::int64_t lengthMs);
    // Whether the run is over at the place on the stream where this thread's next sound goes,
    // leadMs after it (from the present when that place has passed). The first to find the run
    // over ends it: the pile-up's callers leave, and nobody new calls. Without mtx.
    bool runOverNow(int leadMs = 0);
    // The time left of a run that has begun, as the stream has it now (none: no run begun).
    // Without mtx.
    std::optional<std::int64_t> runLeftMs();
    // mtx held: the log emptied, numbered from 001 again.
    void clearLog();

    // ---- qso/workers.cpp -------------------------------------------------------------------------------
    void startRxWorker(void (mainForm::*operation)());
    void startTxWorker();
    // Starts body on a new worker kept in workerList and referenced by slot (rxThread or
    // txThread). Does nothing once closing has begun.
    void startWorker(contest::WorkerRef& slot, std::function<void()> body);
    // Waits ms milliseconds on the calling thread, counted from the end of its last sound, so
    // that the next sound follows that one exactly ms later; returns false at once when closing.
    bool pause(int ms);
    // Closing: stops the noise, ends every sound and wait at once, refuses new focus
    // hand-overs and releases pending ones, joins every worker. Safe to call twice.
    void shutdown();
    bool closing() const { return machinery.closingFlag.load(); }

    // ---- qso/operator_line.cpp -------------------------------------------------------------------------
    // The operator's line: a command that may sound the operator (F1, Enter, F5, F10, a setting's
    // Enter) runs on a worker of its own, so the window keeps drawing and answering meanwhile.
    // Commands run one at a time, each on the timeline where the one before it ended, as they did
    // on the window thread. Window thread: the line must be free (the window holds what comes
    // meanwhile and hands it over, in order, once the view has been told the line is free).
    void operatorCommand(std::function<void()> command);
    bool operatorBusy() const { return opLine.operatorLineBusy; } // window thread
    static bool onOperatorLine();                                 // the calling thread is the line's
    // Whether what is typed into the callsign field now stands exactly as it would once the
    // operator's sound has ended (the CQ's sound: nothing after it touches the field's text).
    // Window thread.
    bool callTypingLive() const { return opLine.callTypingOpen; }
    // The line opens and closes that time for typing (on the window thread, after the view has
    // been told of what the line changed before it).
    void openCallTyping(bool open);

    // ---- input/focus.cpp -----------------------------------------------------------------------------
    void textBoxCall_Focus();
    void textBox2_Focus();
    void textBox3_Focus();
    // Runs fn on the window thread and waits until it has run; runs it directly when already
    // there (or during construction). Returns false when closing refused or released it.
    bool invokeOnWindowThread(const std::function<void()>& fn);
    // Moves the input focus without the highlight (selectors, check boxes, activation).
    void giveFocus(contest::Focus f);

    // ---- input/keyboard.cpp ---------------------------------------------------------------------------
    void textBoxCall_KeyPress(QChar keyChar, bool& handled);
    void textBox2_KeyPress(QChar keyChar, bool& handled);
    void textBox3_KeyPress(QChar keyChar, bool& handled);
    void textBoxCall_MouseClick();
    void textBox2_MouseClick();
    void textBox3_MouseClick();
    bool char_valid(int start, int stop, QChar symb) const;
    // The callsign field's filter: char_valid(0, 38, symb), with "?" taken in a pile-up. Takes mtx.
    bool callFieldDiscards(QChar symb) const;
    void _space(int s);

    // ---- input/settings.cpp ---------------------------------------------------------------------------
    // The window writes what is typed into toolStripTextBox1..4, closes the menu after Enter,
    // and runs the check boxes' change operations only for the operator's own clicks: a
    // rejected setting unticks its box and runs the change operation itself.
    void toolStripTextBox1_KeyPress(QChar keyChar, bool& handled);
    void toolStripTextBox2_KeyPress(QChar keyChar, bool& handled);
    void toolStripTextBox3_KeyPress(QChar keyChar, bool& handled);
    void toolStripTextBox4_KeyPress(QChar keyChar, bool& handled);
    void checkBoxCall_CheckedChanged();
    void checkBoxQTH_CheckedChanged();
    void checkBoxLoc_CheckedChanged();
    void checkBoxRDA_CheckedChanged();
    // The length limit of setting box 1..4 (callsign, coordinates, locator, RDA).
    static int settingBoxLength(int box);
    // Whether `text` could stand in setting box 1..4 and be taken by Enter there: no longer
    // than the box, only the characters the box lets in (char_valid), in the upper case the
    // box shows, and of a length Enter accepts. Takes mtx.
    bool settingTakes(int box, const QString& text) const;
    // Whether `text` could be the fixed exchange: characters as the setting boxes let in, no
    // longer than the longest box.
    bool fixedExchangeTakes(const QString& text) const;
    // Remembered settings put back (the window, at start-up): setting box 1..4 with its value
    // and its check box, the Ctrl+Up cycle's level, the fixed exchange. Each takes mtx itself.
    void restoreSetting(int box, const QString& value, bool ticked);
    void restoreLevelCycle(int cycle);
    void restoreFixedExchange(const QString& text);

    // ---- input/window_events.cpp ------------------------------------------------------------------------
    void mainForm_Activated();
    void mainForm_FormClosed();
    void выходToolStripMenuItem_Click();
    void f12ToolStripMenuItem_Click();
    void f1_Click();
    void F5_Click();
    void F10_Click();

    // ---- input/key_actions.cpp: the key set in force ("Dashwell" at start-up) ---------------------
    contest::KeySet keySet; // key_sets.h
    bool partialCheck = false; // "Проверка по базе": the window's list of the calls holding the typed one
    void chooseKeySet(const contest::KeySet& set); // window thread; takes mtx itself
    void setPartialCheck(bool on);                 // window thread; takes mtx itself
    void callAndExchange();                        // Insert: his call, then the exchange
    void sendHisCall();                            // the loggers' F5: his call alone
    void tuAndLog();                               // "+": TU and the log
    void enterSends();                             // Enter as the loggers' "Enter sends message"
    void wipeFields();                             // Alt+W
    void ownSpeed(int deltaWpm);                   // PgUp, PgDn: the operator's own sending speed
    int ownWpm() const;                            // takes mtx itself
    // Esc: the operator's sending stops at once (the sound falls silent within a few ms); the
    // station hears what was sent up to then. Any thread; the next command sends again.
    void stopSending();
    std::atomic<bool> ownSendingStopped{false};
    // qso/messages.cpp: the loggers' messages, each on the operator's line.
    void sendExchange();                 // F2, ";"
    void sendTu();                       // F3
    void sendMyCall();                   // F4
    void sendQsoB4();                    // F6
    void askAgain(const QString& query); // F7 "?", F8 "AGN": the whole exchange again
    void exchangeAgain();                // the station's answer to them (a receive worker)
    void askNumber();                    // F9 "NR?": the number (or the contest's item) alone
    void itemAgain();                    // its answer (a receive worker)
    void askCl();                        // F11 "CL?": the call alone
    void callAgain();                    // its answer (a receive worker)

    // ---- qso/keyed_call.cpp: the operator's own key ("Ключ…", off at start-up) ----------------
    contest::OwnKey ownKey; // the operator's paddle or key, what was keyed: own_key.h
    void chooseOwnKey(const contest::OwnKeySettings& s); // window thread; takes mtx itself
    // What the decoder has read of the operator's keying so far. Takes mtx itself.
    void noteKeyed(const keyer::SendingCount& count, double wpm);
    // The call keyed by hand into the callsign field has ended (the key rested): it went out as
    // the field holds it, and the dialogue goes on as after the program's keying of it (the
    // operator's exchange, then the station's answer). On the operator's line.
    void keyedCall();

  private:
    mutable std::mutex mtx; // every field: see "Threads" above

  public:
    // ---- surroundings and machinery ------------------------------------------------------------------
    contest::Ports ports;
    contest::Machinery machinery; // workers, closing, hand-overs: machinery.h
    contest::OperatorLine opLine; // the operator's line: operator_line.h
};

namespace contest {

// The trainer's own free functions (in contest/, qso/, input/) take the form's lock with this,
// as its operations do; the window and the tests never do.
struct TrainerLock : std::lock_guard<std::mutex> {
    explicit TrainerLock(const mainForm& f) : std::lock_guard<std::mutex>(f.mtx) {}
};

} // namespace contest
