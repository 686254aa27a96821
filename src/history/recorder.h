#pragma once
// The history as the trainer uses it: off unless the operator has turned it on (then the store
// holds the opt-in, so the next start knows), a session row from the first contact of a mode
// or of a timed run, and each contact kept before contactLogged returns. A store that cannot be
// opened or written (damaged, locked by another program, read-only) is told once through `tell`
// and the trainer goes on without history for the rest of the run.

#include "history/history_port.h"
#include "history/remembered.h"
#include "history/store.h"
#include "score/country_load.h"

#include <functional>
#include <memory>
#include <optional>

namespace history {

class Recorder : public HistoryPort {
  public:
    using Tell = std::function<void(const QString& text)>;
    // folder: where the store lives (Store::defaultFolder() in the program). countries: the
    // country file's reading, waited for at the first contact of a contest that scores by
    // country (none: the installed file's shared reading).
    explicit Recorder(const QString& folder, Tell tell = {}, int busyTimeoutMs = 2000,
                      std::shared_ptr<score::CountryFileLoad> countries = {});
    ~Recorder() override;

    QString folder() const { return folder_; }
    QString path() const;
    // At start-up: history is on when the store is there and holds the opt-in; the store is
    // opened then. Creates nothing. Returns whether history is on.
    bool start();
    bool on() const { return store_ != nullptr; }
    // The operator ticked "Хранить историю тренировок": makes the store and keeps the opt-in.
    // False (after telling why) when it cannot.
    bool turnOn();
    // Unticked: history off; with deleteStored the store's files (and its folder, when that is
    // left empty) go, otherwise the store keeps what it holds and notes that history is off.
    void turnOff(bool deleteStored);

    void contactLogged(const LoggedContact& c) override;

    // The settings to restore at start-up (none: nothing remembered yet, or history off).
    std::optional<Remembered> remembered();
    void remember(const Remembered& r);

    Store* store() { return store_.get(); } // nullptr while history is off
    bool failureTold() const { return told_; }

    static QString title(); // "История тренировок"
    static inline const QString optInKey = QStringLiteral("history");

  private:
    void failed(const QString& why);
    const score::CountryFile& countriesFor(int mode);

    QString folder_;
    Tell tell_;
    int busyTimeoutMs_;
    std::unique_ptr<Store> store_;
    bool told_ = false;
    std::shared_ptr<score::CountryFileLoad> countries_;
    // The session being written.
    long long sessionId_ = 0;
    int sessionMode_ = 0;
    QDateTime sessionRun_;
    score::Log sessionLog_;
};

} // namespace history
