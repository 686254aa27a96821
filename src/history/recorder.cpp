#include "history/recorder.h"

#include "history/conditions_text.h"
#include "history/summary.h"
#include "score/rules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace history {

namespace {

QString stationText(const LoggedContact& c) {
    QJsonObject o;
    const auto put = [&o](const char* k, const QString& v) {
        if (!v.isNull()) o[QString::fromLatin1(k)] = v;
    };
    put("call", c.myCall);
    put("coordinates", c.myQTH);
    put("locator", c.myLoc);
    put("district", c.myRDA);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// The pile-up a session was worked with, as JSON: {"activity":3,"realCalls":false}.
QString pileUpText(int activity, bool realCalls) {
    QJsonObject o;
    o[QStringLiteral("activity")] = activity;
    o[QStringLiteral("realCalls")] = realCalls;
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace

Recorder::Recorder(const QString& folder, Tell tell, int busyTimeoutMs,
                   std::shared_ptr<score::CountryFileLoad> countries)
    : folder_(folder), tell_(std::move(tell)), busyTimeoutMs_(busyTimeoutMs),
      countries_(countries ? std::move(countries) : score::CountryFileLoad::installed()) {}

Recorder::~Recorder() = default;

QString Recorder::title() {
    return QStringLiteral("История тренировок");
}

QString Recorder::path() const {
    return QDir(folder_).filePath(Store::fileName());
}

// Dropping the store makes later contactLogged and remember calls return without doing anything.
// told_ holds back further messages until turnOn clears it.
void Recorder::failed(const QString& why) {
    store_.reset();
    sessionId_ = 0;
    if (told_) return;
    told_ = true;
    if (tell_)
        tell_(QStringLiteral("История тренировок не сохраняется: %1\n(%2)\n"
                             "Тренажёр работает дальше без истории.")
                  .arg(QDir::toNativeSeparators(path()), why));
}

bool Recorder::start() {
    // A store nobody asked for is never made: without the file, history is off.
    if (!QFileInfo::exists(path())) return false;
    auto s = std::make_unique<Store>(path(), busyTimeoutMs_);
    // Nothing is written into the store before it is known to be sound and to have history on.
    if (!s->inspect(false)) {
        failed(s->error());
        return false;
    }
    const std::optional<QString> optIn = s->setting(optInKey);
    if (!optIn) {
        if (!s->error().isEmpty()) failed(s->error());
        return false;
    }
    if (*optIn != QStringLiteral("on")) return false;
    if (!s->prepare()) {
        failed(s->error());
        return false;
    }
    store_ = std::move(s);
    return true;
}

bool Recorder::turnOn() {
    if (store_) return true;
    // What this call makes (the folders up to the data folder, the store's files) goes again
    // when the store cannot be made, so a failure on a full disk leaves nothing behind.
    const bool fileWasThere = QFileInfo::exists(path());
    QStringList madeFolders;
    for (QDir d(folder_); !d.exists(); d.setPath(QFileInfo(d.absolutePath()).absolutePath())) {
        madeFolders << d.absolutePath();
        if (d.isRoot()) break;
    }
    auto s = std::make_unique<Store>(path(), busyTimeoutMs_);
    if (!s->open(true) || !s->setSetting(optInKey, QStringLiteral("on"))) {
        const QString why = s->error();
        s.reset(); // closed before its files go
        if (!fileWasThere)
            for (const QString& f : Store::filesOf(path()))
                QFile::remove(f);
        for (const QString& d : madeFolders)
            QDir().rmdir(d); // only where nothing else is left
        // Asked for by the operator now: told every time it fails.
        told_ = false;
        failed(why);
        return false;
    }
    store_ = std::move(s);
    sessionId_ = 0;
    return true;
}

void Recorder::turnOff(bool deleteStored) {
    // The "off" mark has to be written while the store is still open. It is skipped when the files
    // are about to be deleted anyway.
    if (!deleteStored && store_) store_->setSetting(optInKey, QStringLiteral("off"));
    // The store is released before its files are removed, since on Windows deleting a file that is
    // still open can fail.
    store_.reset();
    sessionId_ = 0;
    if (!deleteStored) return;
    for (const QString& f : Store::filesOf(path()))
        QFile::remove(f);
    QDir().rmdir(folder_); // only when nothing else is left in it
}

const score::CountryFile& Recorder::countriesFor(int mode) {
    // A contest that does not score by country never looks into the file.
    static const score::CountryFile none;
    return score::needs(mode).countryFile ? countries_->get() : none;
}

void Recorder::contactLogged(const LoggedContact& c) {
    if (!store_) return;
    const bool newSession =
        sessionId_ == 0 || c.logIndex == 0 || c.mode != sessionMode_ || c.runStartUtc != sessionRun_;
    if (newSession) {
        Session s;
        s.startedUtc = c.runStartUtc.isValid() ? c.runStartUtc : c.contact.loggedUtc;
        s.endedUtc = c.contact.loggedUtc;
        s.mode = c.mode;
        s.modeName = c.modeName;
        s.level = c.level;
        s.rxSpeed = c.rxSpeed;
        s.txWpm = c.txWpm;
        s.txPitchHz = c.txPitchHz;
        s.conditions = conditionsText(c.conditions);
        if (c.pileUpActivity) s.pileup = pileUpText(*c.pileUpActivity, c.realCalls);
        s.station = stationText(c);
        if (c.runLengthMs > 0) s.runMinutes = double(c.runLengthMs) / 60000.0;
        const long long id = store_->addSession(s);
        if (id == 0) {
            failed(store_->error());
            return;
        }
        sessionId_ = id;
        sessionMode_ = c.mode;
        sessionRun_ = c.runStartUtc;
        sessionLog_.clear();
    }
    sessionLog_.push_back(c.contact);
    const score::Settings settings{c.myCall, c.myQTH, c.myLoc, c.myRDA};
    const Summary summary = summarize(c.mode, sessionLog_, settings, countriesFor(c.mode));
    if (!store_->addContact(sessionId_, {c.contact, c.cells, c.pitchHz, c.strength}, c.contact.loggedUtc,
                            summary))
        failed(store_->error());
}

std::optional<Remembered> Recorder::remembered() {
    if (!store_) return std::nullopt;
    return rememberedOf(store_->settings(rememberedPrefix));
}

void Recorder::remember(const Remembered& r) {
    // A failed write of the settings turns history off just as a failed contact does.
    if (store_ && !store_->setSettings(settingsOf(r))) failed(store_->error());
}

} // namespace history
