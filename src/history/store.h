#pragma once
// The history store: one SQLite database (Qt SQL, QSQLITE) in WAL mode, so that a crash or a
// power cut loses no committed contact and two trainers can use it at once (each waits up to
// the busy timeout for the other's write). Each call that writes is one transaction. A Store is
// used on the thread that made it.

#include "history/drill_results.h"
#include "history/records.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace history {

class Store {
  public:
    // The folder the store lives in: the user's data folder (QStandardPaths::AppDataLocation).
    static QString defaultFolder();
    static QString fileName(); // "history.sqlite"
    // The database and the files SQLite keeps beside it (-wal, -shm, -journal).
    static QStringList filesOf(const QString& path);

    explicit Store(const QString& path, int busyTimeoutMs = 2000);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens the database, making its folder and file when create is set (refusing a missing file
    // otherwise), and brings its schema up to date. False with error() set when it cannot.
    // check: run SQLite's quick check (off only where this run has checked the file already).
    bool open(bool create, bool check = true);
    // open() in two steps. inspect() writes nothing: it refuses a file that is no database, a
    // store of a newer trainer, a damaged one (SQLite's quick check), and, unless create is
    // set, an empty file; the settings can be read after it. prepare() then turns WAL on and
    // brings the schema up to date, as open() does.
    bool inspect(bool create, bool check = true);
    bool prepare();
    bool isOpen() const { return open_; }
    // Whether it can be read (after inspect() or open()).
    bool isReadable() const { return readable_; }
    QString path() const { return path_; }
    QString error() const { return error_; }

    std::optional<QString> setting(const QString& key);
    bool setSetting(const QString& key, const QString& value);
    std::map<QString, QString> settings(const QString& prefix);
    bool setSettings(const std::map<QString, QString>& values);

    // A new session row; its id (0 when it could not be written).
    long long addSession(const Session& s);
    // The contact and the session's new end and figures, in one transaction.
    bool addContact(long long sessionId, const Contact& c, const QDateTime& endedUtc, const Summary& summary);

    std::vector<Session> sessions(); // oldest first
    long long sessionCount();        // -1 when it cannot be read
    long long contactCount();        // of every session; -1 when it cannot be read
    // Up to `most` sessions, newest first, from the newest (after: none) or from the one after
    // `after` in that order. Their conditions and station texts are left empty.
    std::vector<Session> newestSessions(int most, const Session* after = nullptr);
    std::optional<Session> session(long long id);

    // Every session, oldest first, read a part at a time (conditions, station and receive
    // speed left empty), so that a long history is read without holding the caller long. The
    // reader is ended before its store.
    class SessionReader {
      public:
        ~SessionReader();
        // Appends up to `most` sessions; false once every session has been read (or the read
        // broke off: then error() says why).
        bool read(std::vector<Session>& out, int most);
        QString error() const { return error_; }

      private:
        friend class Store;
        struct Query;
        std::unique_ptr<Query> q_;
        QString error_;
    };
    std::unique_ptr<SessionReader> readSessions();
    std::vector<Contact> contacts(long long sessionId);
    // The contacts of each of the sessions given, by session id, in one query.
    std::map<long long, std::vector<Contact>> contactsOf(const std::vector<long long>& sessionIds);
    // Every contact, session by session (by id) and in the order logged, read a row at a time so
    // that a long history takes no more memory than a short one; each goes to f until f
    // returns false. False with error() set when the store cannot be read.
    bool eachContact(const std::function<bool(long long sessionId, const Contact&)>& f);
    // The drills' results (history/drill_results.cpp): one more, and all of them oldest first.
    bool addDrillResult(const DrillRecord& r);
    std::vector<DrillRecord> drillResults();

    // Every session and contact away; the settings stay.
    bool clearHistory();
    bool integrityOk();

  private:
    bool fail(const QString& what);
    bool exec(const QString& sql);
    QString path_;
    QString connection_;
    int busyTimeoutMs_;
    bool open_ = false;
    bool readable_ = false;
    QString error_;
};

} // namespace history
