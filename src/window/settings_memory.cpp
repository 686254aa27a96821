/*
 * Carries the operator's settings between the main form and the record that is kept from run to
 * run. rememberedOf() reads them out of the form; restoreRemembered() puts them back through the
 * form's own methods, checks values against the limits here or the form's own tests, and returns
 * the names of those refused; resetText() makes one message of these names. Both directions use
 * the same tables of modes and station settings. The order of restoring matters, as some steps
 * change what others set.
 */
#include "window/settings_memory.h"

#include "window/language.h"

#include "contest/main_form.h"
#include "contests/contests.h"

#include <QCoreApplication>

#include <iterator>
#include <vector>

namespace dashwin {

namespace {

// The mode menu's items: every callbook of every contest of the table.
struct ModeItem {
    int mode;
    const char16_t* file; // the callbook shown beside the warm-up and RDA-C; nullptr: any
    const char* name;
    // The callbook's index within its contest, as chooseContest() takes it.
    std::size_t book;
};

// Items come in the order of the contest table, then of each contest's books; rememberedOf() takes
// the first that fits, so this order decides between several.
std::vector<ModeItem> modeItems() {
    std::vector<ModeItem> items;
    for (const contests::Contest& c : contests::all())
        for (std::size_t i = 0; i < c.books.size(); ++i)
            items.push_back({c.mode, c.books[i].caption, c.books[i].objectName, i});
    return items;
}

// The pointers to members let one loop handle all four station settings, both when reading the
// form and when restoring it.
struct StationItem {
    history::Remembered::StationSetting history::Remembered::*kept;
    QString contest::OwnStation::*value;
    QString mainForm::*box;
    contest::CheckBox mainForm::*check;
    int number;           // the setting box, 1..4
    const char16_t* name; // as the "Установки" menu calls it
};

const StationItem stationItems[] = {
    {&history::Remembered::call, &contest::OwnStation::myCall, &mainForm::toolStripTextBox1,
     &mainForm::checkBoxCall, 1, DASHWELL_TEXT("mainForm", "Позывной")},
    {&history::Remembered::qth, &contest::OwnStation::myQTH, &mainForm::toolStripTextBox2,
     &mainForm::checkBoxQTH, 2, DASHWELL_TEXT("mainForm", "Координаты")},
    {&history::Remembered::loc, &contest::OwnStation::myLoc, &mainForm::toolStripTextBox3,
     &mainForm::checkBoxLoc, 3, DASHWELL_TEXT("mainForm", "QTH-Локатор")},
    {&history::Remembered::rda, &contest::OwnStation::myRDA, &mainForm::toolStripTextBox4,
     &mainForm::checkBoxRDA, 4, u"RDA"},
};

// The stored level is compared with these exact texts, and restoreRemembered() relies on their
// positions: 0 easy, 1 medium, 2 master.
const QString levels[] = {QStringLiteral("Новичок"), QStringLiteral("Любитель"), QStringLiteral("Спортсмен")};
// The three counts are exclusive upper limits for the stored list indexes, so they must match the
// lists in the window: 12 tones allow 0 to 11.
constexpr int toneItems = 12;       // "Тон:"
// 60 - 15 + 1 = 46: index 0 is "15" and index 45 is "60".
constexpr int fixedSpeedItems = 46; // "Фикс:", "15" to "60"
constexpr int noiseItems = 3;       // "Эфир:"

} // namespace

history::Remembered rememberedOf(const mainForm& form) {
    // The whole record is built inside one snapshot() call and returned by value, so nothing in it
    // refers back to the form.
    return form.snapshot([](const mainForm& f) {
        history::Remembered r;
        for (const StationItem& s : stationItems)
            r.*s.kept = {f.ownStation.*s.value, (f.*s.check).checked};
        r.fixedExchange = f.ownSending.txNum_2_Fix.isNull() ? QString("") : f.ownSending.txNum_2_Fix;
        // Items of one mode can differ by callbook alone, so one with a caption must also match
        // the label shown; one without is matched by mode alone.
        for (const ModeItem& m : modeItems())
            if (m.mode == f.contestChoice.mode &&
                (!m.file || f.lbl_File.text == QString::fromUtf16(m.file))) {
                r.modeItem = QString::fromUtf8(m.name);
                break;
            }
        r.level = f.lbl_Lev.text;
        // A language named on the command line is for that run; the operator's own choice stays.
        if (!languageFromCommandLine()) r.language = currentLanguage();
        r.levelCycle = f.contestChoice.level;
        r.fixedSpeed = f.radioFix;
        r.fixedSpeedIndex = f.comboBoxRx.index;
        r.noise = f.comboBoxNoise.index;
        r.tone = f.comboBoxTone.index;
        r.conditions = f.bandState.conditions;
        r.pileUps = f.pile.on;
        r.pileUpActivity = f.pile.activity;
        r.realCalls = f.realCalls.on;
        r.partialCheck = f.partialCheck;
        r.keySet = f.keySet.id() == contest::KeySetId::Logger ? QStringLiteral("logger")
                                                              : QStringLiteral("Dashwell");
        // Every action, its own key written as "": a key changed back replaces the one kept before.
        for (const contest::ActionRow& row : contest::actions())
            r.keys[QString::fromLatin1(row.id)] = QString("");
        // Must follow the blanks above: a changed key overwrites its blank, and the other actions
        // keep theirs.
        for (const auto& [id, key] : f.keySet.changes())
            r.keys[id] = key;
        // An own key that is switched off is kept as empty text, which restoreRemembered() passes
        // over.
        r.ownKey = f.ownKey.on() ? contest::ownKeyText(f.ownKey.settings) : QString("");
        return r;
    });
}

QStringList restoreRemembered(mainForm& f, const history::Remembered& r) {
    // What the store gives back is held to what the operator could have entered; a value
    // that could not have been is left at the trainer's own start-up value.
    QStringList reset;
    // A name is listed once even if refused twice, as the level can be for its text and for its
    // cycle.
    const auto bad = [&reset](const QString& name) {
        if (!reset.contains(name)) reset << name;
    };
    // Two passes: every value is tested before the first one is put back, so no test sees a form
    // already changed by another station setting.
    std::vector<const StationItem*> stations;
    for (const StationItem& s : stationItems) {
        const history::Remembered::StationSetting& kept = r.*s.kept;
        // Null means nothing was kept, which is no error and is not reported. An empty string that
        // is not null still goes through the test.
        if (kept.value.isNull()) continue;
        if (f.settingTakes(s.number, kept.value))
            stations.push_back(&s);
        else
            bad(QString::fromUtf16(s.name));
    }
    for (const StationItem* s : stations) {
        const history::Remembered::StationSetting& kept = r.*s->kept;
        f.restoreSetting(s->number, kept.value, kept.ticked);
    }
    bool modeFound = false;
    for (const ModeItem& m : modeItems())
        if (r.modeItem == QString::fromUtf8(m.name)) {
            // The search goes by the item's object name, so a stored mode survives a change in the
            // order of the table.
            f.chooseContest(m.mode, m.book);
            modeFound = true;
        }
    // None where the trainer was in no mode of the menu when it was remembered.
    if (!modeFound && !r.modeItem.isEmpty()) bad(QStringLiteral(QT_TRANSLATE_NOOP("mainForm", "Режим")));
    if (r.level == levels[0])
        f.levEasy();
    else if (r.level == levels[2])
        f.levMaster();
    else if (r.level == levels[1])
        f.levMedium();
    else
        bad(QStringLiteral(QT_TRANSLATE_NOOP("mainForm", "Уровень")));
    // The cycle is checked apart from the level's text: a known level with cycle 0 is still
    // restored, yet the level is named among the refused.
    if (r.levelCycle >= 1 && r.levelCycle <= 3) {
        f.restoreLevelCycle(r.levelCycle);
    } else {
        bad(QStringLiteral(QT_TRANSLATE_NOOP("mainForm", "Уровень")));
    }
    // After the level, which sets the tone back to 600.
    if (r.tone >= 0 && r.tone < toneItems)
        f.cbTone_SelectedIndexChanged(r.tone);
    else
        bad(QStringLiteral(QT_TRANSLATE_NOOP("mainForm", "Тон")));
    // The index is put back even when random speed was in use; which of the two applies is settled
    // just below.
    if (r.fixedSpeedIndex >= 0 && r.fixedSpeedIndex < fixedSpeedItems)
        f.comboBoxRx_SelectedIndexChanged(r.fixedSpeedIndex);
    else
        bad(QStringLiteral(QT_TRANSLATE_NOOP("mainForm", "Фиксированная скорость")));
    if (r.fixedSpeed)
        f.radioFix_CheckedChanged();
    else
        f.radioRnd_CheckedChanged();
    if (r.noise >= 0 && r.noise < noiseItems)
        f.cbNoise_SelectedIndexChanged(r.noise);
    else
        bad(QStringLiteral(QT_TRANSLATE_NOOP("mainForm", "Эфир")));
    f.setConditions(r.conditions);
    f.setPileUp(r.pileUps, r.pileUpActivity);
    // Where the real calls are not found the setting is passed over without a word: it is not
    // added to the refused names.
    if (r.realCalls && f.realCallsFound()) f.setRealCalls(true);
    f.setPartialCheck(r.partialCheck);
    if (f.fixedExchangeTakes(r.fixedExchange)) {
        f.restoreFixedExchange(r.fixedExchange);
    } else {
        bad(QStringLiteral(QT_TRANSLATE_NOOP("mainForm", "Передаваемый обмен")));
    }
    // An empty name counts as the Dashwell set. Any other unknown name leaves the form's keys as
    // they are and is reported.
    if (r.keySet == QLatin1String("logger") || r.keySet == QLatin1String("Dashwell") || r.keySet.isEmpty()) {
        contest::KeySet keys(r.keySet == QLatin1String("logger") ? contest::KeySetId::Logger
                                                                 : contest::KeySetId::Dashwell);
        std::map<QString, QString> changed;
        // Blank entries stand for an action's own key. Leaving them out makes this map comparable
        // with keys.changes().
        for (const auto& [id, key] : r.keys)
            if (!key.isEmpty()) changed[id] = key;
        keys.restore(changed);
        // A difference means that restore() did not take some of the keys as stored. That is
        // reported, but the set is chosen all the same with what it did take.
        if (keys.changes() != changed) bad(QCoreApplication::translate("dashwin::KeysDialog", "Клавиши"));
        f.chooseKeySet(keys);
    } else {
        bad(QCoreApplication::translate("dashwin::KeysDialog", "Клавиши"));
    }
    if (!r.ownKey.isEmpty()) {
        // Text that cannot be read as key settings leaves the form's own key untouched.
        if (const std::optional<contest::OwnKeySettings> key = contest::ownKeyOf(r.ownKey))
            f.chooseOwnKey(*key);
        else
            bad(QCoreApplication::translate("dashwin::OwnKeyDialog", "Ключ"));
    }
    // Comes last, when all the settings are in place.
    f.notifyView();
    return reset;
}

QString resetText(const QStringList& names) {
    QStringList shown;
    // The names arrive as source texts and are translated here. Those for the keys were translated
    // earlier under another context; translate() gives back unchanged a text it has no entry for.
    for (const QString& name : names)
        shown << QCoreApplication::translate("mainForm", name.toUtf8().constData());
    return QCoreApplication::translate("SettingsMemory",
                                       "Сохранённые установки не подошли и взяты исходные: %1.")
        .arg(shown.join(QStringLiteral(", ")));
}

} // namespace dashwin
