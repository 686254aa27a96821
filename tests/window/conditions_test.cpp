// The band conditions through the real window: "Установки" › "Условия на диапазоне…" opens the
// dialog beside the window; a preset fills its controls and reaches the trainer, a hand change
// shows the operator's own entry, the boxes keep their ranges, and opening it again shows what
// the trainer holds. The drawn strength of a station shows in its tooltips, and only when drawn.

#include "window/conditions_dialog.h"
#include "window/entry_fields.h"
#include "window/key_entry.h"
#include "window/log_list.h"
#include "window/log_panel.h"
#include "window/menus.h"
#include "window/snr_text.h"
#include "window_rig.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace window_tests {
namespace {

// The control a screen reader knows by that name (written in Russian, as the dialog's source
// writes it; read in the window's language).
template <typename T = QWidget> T* named(QWidget* root, const QString& russian) {
    const QString name =
        QCoreApplication::translate("dashwin::ConditionsDialog", russian.toUtf8().constData());
    for (T* w : root->findChildren<T*>()) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (a && a->text(QAccessible::Name) == name) return w;
    }
    return nullptr;
}

QString accessibleName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// The Russian name of the preset a list entry shows in the window's language; any other entry
// as it is shown.
QString presetName(const QString& shown) {
    for (const band::Preset& p : band::presets())
        if (QCoreApplication::translate("band", p.name.c_str()) == shown)
            return QString::fromStdString(p.name);
    return shown;
}

QStringList rows(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << presetName(list->item(i)->text());
    return out;
}

class Conditions : public ::testing::Test {
  protected:
    WindowRig rig;

    dashwin::ConditionsDialog* open() {
        rig.choose(QStringLiteral("условияToolStripMenuItem"));
        dashwin::ConditionsDialog* d = rig.win().conditionsDialog();
        EXPECT_NE(d, nullptr);
        if (d) {
            EXPECT_TRUE(waitUntil([d] { return d->isVisible(); }));
        }
        return d;
    }
    band::Conditions trainers() { return rig.form().currentConditions(); }
    // A click on the list's entry of that name, as the operator picks a preset.
    void pick(dashwin::ConditionsDialog* d, const QString& entry) {
        const QList<QListWidgetItem*> found = d->presetList->findItems(
            QCoreApplication::translate("band", entry.toUtf8().constData()), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << entry.toStdString();
        const QRect r = d->presetList->visualItemRect(found[0]);
        QTest::mouseClick(d->presetList->viewport(), Qt::LeftButton, {}, r.center());
    }
    QString shownEntry(dashwin::ConditionsDialog* d) {
        QListWidgetItem* item = d->presetList->currentItem();
        return item ? presetName(item->text()) : QString();
    }
    // Types a value into a box and presses Enter, as the operator does.
    void typeInto(QAbstractSpinBox* box, const QString& text) {
        box->setFocus();
        QLineEdit* line = box->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
    }
};

TEST_F(Conditions, TheLastSettingsItemOpensTheDialogBesideTheWindow) {
    QAction* settings = rig.win().menus().item(QStringLiteral("установкиToolStripMenuItem"));
    ASSERT_NE(settings, nullptr);
    const QList<QAction*> items = settings->menu()->actions();
    // Only the pile-up's item, the language's and the key's follow it.
    ASSERT_GE(items.size(), 4);
    const QAction* conditionsItem = items[items.size() - 4];
    EXPECT_EQ(conditionsItem->objectName(), QStringLiteral("условияToolStripMenuItem"));
    EXPECT_EQ(conditionsItem->text(), QStringLiteral("Условия на диапазоне…"));
    EXPECT_EQ(items[items.size() - 3]->objectName(), QStringLiteral("пайлапToolStripMenuItem"));
    EXPECT_EQ(items[items.size() - 2]->objectName(), QStringLiteral("языкToolStripMenuItem"));
    EXPECT_EQ(items.back()->objectName(), QStringLiteral("ключToolStripMenuItem"));
    EXPECT_EQ(rig.win().conditionsDialog(), nullptr) << "nothing of it exists before it is opened";

    const QRect before = rig.win().geometry();
    dashwin::ConditionsDialog* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Условия"));
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr)
        << "the trainer's window goes on taking the operator";
    EXPECT_EQ(rig.win().geometry(), before);

    // The trainer goes on while it is open: F1 in the window still calls CQ.
    rig.win().activateWindow();
    rig.field("textBoxCall")->setFocus();
    rig.key(Qt::Key_F1);
    EXPECT_TRUE(waitUntil([&] { return !rig.workedCall().isNull(); }));
    EXPECT_TRUE(d->isVisible());
}

TEST_F(Conditions, AtStartUpTheBandIsClean) {
    EXPECT_TRUE(trainers().clean());
    dashwin::ConditionsDialog* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(shownEntry(d), QStringLiteral("Чистый эфир"));
    EXPECT_EQ(d->presetList->currentRow(), 0);
    EXPECT_FALSE(rows(d->presetList).contains(dashwin::ConditionsDialog::ownEntry()));
    EXPECT_EQ(d->conditions(), band::Conditions{});
    EXPECT_FALSE(named<QCheckBox>(d, QStringLiteral("Полоса фильтра"))->isChecked());
    EXPECT_TRUE(trainers().clean()) << "opening the dialog changes nothing";
    EXPECT_EQ(d->palette().color(QPalette::Window), dashwin::qcolor(dashwin::windowBack))
        << "the window's look";
}

TEST_F(Conditions, EveryPresetFillsTheControlsAndReachesTheTrainer) {
    dashwin::ConditionsDialog* d = open();
    ASSERT_NE(d, nullptr);
    const auto& presets = band::presets();
    ASSERT_GE(presets.size(), 7u);
    QStringList names;
    for (const band::Preset& p : presets)
        names << QString::fromStdString(p.name);
    EXPECT_EQ(rows(d->presetList), names);
    // The last first, so that every pick is a change (the first is the start-up state).
    for (auto p = presets.rbegin(); p != presets.rend(); ++p) {
        const QString name = QString::fromStdString(p->name);
        SCOPED_TRACE(name.toStdString());
        pick(d, name);
        EXPECT_EQ(shownEntry(d), name);
        EXPECT_EQ(trainers(), p->conditions);
        EXPECT_EQ(d->conditions(), p->conditions);
        const band::Conditions& c = p->conditions;
        // What the operator reads in the controls, by their names.
        EXPECT_EQ(named<QCheckBox>(d, QStringLiteral("Полоса фильтра"))->isChecked(), c.filterOn);
        EXPECT_EQ(named<QSpinBox>(d, QStringLiteral("Ширина полосы, Гц"))->value(), c.filterWidthHz);
        EXPECT_EQ(named<QSpinBox>(d, QStringLiteral("Ширина полосы, Гц"))->isEnabled(), c.filterOn);
        EXPECT_EQ(named<QCheckBox>(d, QStringLiteral("Шум эфира: Синтез"))->isChecked(), c.synthNoise);
        EXPECT_EQ(named<QCheckBox>(d, QStringLiteral("АРУ приёмника"))->isChecked(), c.agcOn);
        EXPECT_EQ(named<QCheckBox>(d, QStringLiteral("Сигнал/шум станций"))->isChecked(), c.snrOn);
        EXPECT_EQ(named<QDoubleSpinBox>(d, QStringLiteral("Сигнал/шум от, дБ"))->value(), c.snrMinDb);
        EXPECT_EQ(named<QDoubleSpinBox>(d, QStringLiteral("Сигнал/шум до, дБ"))->value(), c.snrMaxDb);
        EXPECT_EQ(named<QSpinBox>(d, QStringLiteral("Доля станций с замираниями, %"))->value(),
                  std::lround(c.qsbShare * 100));
        EXPECT_EQ(named<QSpinBox>(d, QStringLiteral("Доля станций с флаттером, %"))->value(),
                  std::lround(c.flutterShare * 100));
        EXPECT_EQ(named<QDoubleSpinBox>(d, QStringLiteral("Разрядов в минуту"))->value(), c.qrnPerMinute);
        EXPECT_EQ(named<QCheckBox>(d, QStringLiteral("Помехи QRM"))->isChecked(), c.qrmMeanIntervalS > 0);
        EXPECT_EQ(d->qsbDepthText->text(), dashwin::ConditionsDialog::depthText(c.qsbRicianK));
        EXPECT_FALSE(rows(d->presetList).contains(dashwin::ConditionsDialog::ownEntry()));
    }
    EXPECT_TRUE(trainers().clean()) << "back to the first: the band is clean again";
}

TEST_F(Conditions, AHandChangeShowsTheOperatorsOwnSettings) {
    dashwin::ConditionsDialog* d = open();
    ASSERT_NE(d, nullptr);
    pick(d, QStringLiteral("Аврора"));
    const band::Conditions aurora = trainers();
    auto* width = named<QSpinBox>(d, QStringLiteral("Ширина полосы, Гц"));
    ASSERT_NE(width, nullptr);
    typeInto(width, QStringLiteral("700"));

    EXPECT_EQ(shownEntry(d), dashwin::ConditionsDialog::ownEntry());
    EXPECT_EQ(rows(d->presetList).count(dashwin::ConditionsDialog::ownEntry()), 1);
    band::Conditions expected = aurora;
    expected.filterWidthHz = 700;
    EXPECT_EQ(trainers(), expected) << "the change holds at once, the rest stays the preset's";

    // Another change keeps the one "Свои" entry; the depth moves the trainer's K by a step.
    d->qsbDepth->setValue(d->qsbDepth->maximum());
    EXPECT_EQ(trainers().qsbRicianK, 0.0);
    EXPECT_EQ(rows(d->presetList).count(dashwin::ConditionsDialog::ownEntry()), 1);
    d->qsbDepth->setValue(d->qsbDepth->minimum());
    EXPECT_EQ(trainers().qsbRicianK, band::kSteadyK);

    // Set back by hand to the preset's own values, the list names the preset again.
    d->qsbDepth->setValue(
        static_cast<int>(std::find(dashwin::ConditionsDialog::depthSteps().begin(),
                                   dashwin::ConditionsDialog::depthSteps().end(), aurora.qsbRicianK) -
                         dashwin::ConditionsDialog::depthSteps().begin()));
    typeInto(width, QString::number(aurora.filterWidthHz));
    EXPECT_EQ(shownEntry(d), QStringLiteral("Аврора"));
    EXPECT_FALSE(rows(d->presetList).contains(dashwin::ConditionsDialog::ownEntry()));

    // Off is off: the QRM box unticked gives no interference, whatever interval it shows.
    pick(d, QStringLiteral("Тесно на диапазоне (QRM)"));
    EXPECT_GT(trainers().qrmMeanIntervalS, 0.0);
    QTest::mouseClick(d->qrmOn, Qt::LeftButton);
    EXPECT_EQ(trainers().qrmMeanIntervalS, 0.0);
    EXPECT_FALSE(d->qrmInterval->isEnabled());
    EXPECT_EQ(shownEntry(d), dashwin::ConditionsDialog::ownEntry());
}

// The noise blanker and QSK listening are off in every preset, and each box ticked reaches the
// trainer at once (the settings are then the operator's own).
TEST_F(Conditions, TheBlankerAndQskListeningAreTickedByTheOperator) {
    dashwin::ConditionsDialog* d = open();
    ASSERT_NE(d, nullptr);
    for (const band::Preset& p : band::presets())
        EXPECT_FALSE(p.conditions.noiseBlanker || p.conditions.qskListening) << p.name;
    pick(d, QStringLiteral("Летняя гроза (QRN)"));
    for (const char* name : {"noiseBlanker", "qskListening"}) {
        auto* box = d->findChild<QCheckBox*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        EXPECT_FALSE(box->accessibleName().isEmpty());
        EXPECT_FALSE(box->isChecked());
        // On its mark, where the operator clicks: the box may be wider than its text.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
    }
    EXPECT_TRUE(trainers().noiseBlanker);
    EXPECT_TRUE(trainers().qskListening);
    EXPECT_EQ(shownEntry(d), dashwin::ConditionsDialog::ownEntry());
}

// "Уровень самоконтроля" is the operator's own and no part of a preset: 0 dB at start, it stays
// where it is set whichever preset is picked, and the preset is still shown as chosen.
TEST_F(Conditions, TheSidetoneLevelStaysWithTheOperatorAcrossPresets) {
    dashwin::ConditionsDialog* d = open();
    ASSERT_NE(d, nullptr);
    auto* level = d->findChild<QSpinBox*>(QStringLiteral("sidetoneLevel"));
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->accessibleName().isEmpty());
    EXPECT_EQ(level->value(), 0);
    for (const band::Preset& p : band::presets())
        EXPECT_EQ(p.conditions.sidetoneDb, 0.0) << p.name;
    level->setValue(-12);
    EXPECT_EQ(trainers().sidetoneDb, -12.0);
    EXPECT_TRUE(trainers().clean()) << "the operator's level makes no band";
    for (const char* entry : {"Аврора", "Чистый эфир"}) {
        pick(d, QString::fromUtf8(entry));
        EXPECT_EQ(level->value(), -12) << entry;
        EXPECT_EQ(trainers().sidetoneDb, -12.0) << entry;
        EXPECT_EQ(shownEntry(d), QString::fromUtf8(entry));
    }
}

// The value a box shows, whichever kind it is.
double valueOf(QAbstractSpinBox* box) {
    if (auto* i = qobject_cast<QSpinBox*>(box)) return i->value();
    return qobject_cast<QDoubleSpinBox*>(box)->value();
}

using Field = double (*)(const band::Conditions&);

struct Range {
    const char* box; // accessible name
    Field field;     // what the trainer holds, in the box's units
    double lo, hi;
    // Typed, then Enter: the box and the trainer take lo. nullptr: a value below the bottom cannot
    // even be typed there (a minus, or a digit past -10, is refused as it is typed).
    const char* tooLow;
};

const Range ranges[] = {
    {"Ширина полосы, Гц", [](const band::Conditions& c) { return double(c.filterWidthHz); }, 150, 1000, "90"},
    {"Сигнал/шум от, дБ", [](const band::Conditions& c) { return c.snrMinDb; }, -10, 40, nullptr},
    {"Сигнал/шум до, дБ", [](const band::Conditions& c) { return c.snrMaxDb; }, -10, 40, nullptr},
    {"Доля станций с замираниями, %", [](const band::Conditions& c) { return c.qsbShare * 100; }, 0, 100,
     nullptr},
    {"Скорость замираний от, Гц", [](const band::Conditions& c) { return c.qsbSpreadMinHz; }, 0.05, 2,
     "0,01"},
    {"Скорость замираний до, Гц", [](const band::Conditions& c) { return c.qsbSpreadMaxHz; }, 0.05, 2,
     "0,01"},
    {"Доля станций с флаттером, %", [](const band::Conditions& c) { return c.flutterShare * 100; }, 0, 100,
     nullptr},
    {"Разброс флаттера от, Гц", [](const band::Conditions& c) { return c.flutterSpreadMinHz; }, 10, 40, "3"},
    {"Разброс флаттера до, Гц", [](const band::Conditions& c) { return c.flutterSpreadMaxHz; }, 10, 40, "3"},
    {"Разрядов в минуту", [](const band::Conditions& c) { return c.qrnPerMinute; }, 0, 120, nullptr},
    {"Уровень треска над шумом, дБ", [](const band::Conditions& c) { return c.qrnLevelDb; }, 0, 40, nullptr},
    {"Средний промежуток между помехами, с", [](const band::Conditions& c) { return c.qrmMeanIntervalS; }, 30,
     600, "5"},
    {"Удержание АРУ, мс", [](const band::Conditions& c) { return c.agcHangMs; }, 0, 1000, nullptr},
    {"Загрузка диапазона, сигналов в 2 кГц",
     [](const band::Conditions& c) { return double(c.carpetSignals); }, 0, 30, nullptr},
    {"Доля неидеальных станций, %", [](const band::Conditions& c) { return c.imperfectShare * 100; }, 0, 100,
     nullptr},
    {"Уровень самоконтроля, дБ", [](const band::Conditions& c) { return c.sidetoneDb; }, -30, 6, nullptr},
};

TEST_F(Conditions, EveryBoxKeepsItsRange) {
    dashwin::ConditionsDialog* d = open();
    ASSERT_NE(d, nullptr);
    pick(d, QStringLiteral("Тесно на диапазоне (QRM)")); // every box in use
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.box);
        auto* box = named<QAbstractSpinBox>(d, QString::fromUtf8(r.box));
        ASSERT_NE(box, nullptr);
        // Held up and down with the page keys: the ends, and no further.
        box->setFocus();
        for (int i = 0; i < 200; ++i)
            QTest::keyClick(box, Qt::Key_PageUp);
        EXPECT_DOUBLE_EQ(valueOf(box), r.hi);
        EXPECT_DOUBLE_EQ(r.field(trainers()), r.hi);
        for (int i = 0; i < 200; ++i)
            QTest::keyClick(box, Qt::Key_PageDown);
        EXPECT_DOUBLE_EQ(valueOf(box), r.lo);
        EXPECT_DOUBLE_EQ(r.field(trainers()), r.lo);
        // Typed short of the bottom, the box takes the bottom.
        if (r.tooLow) {
            QTest::keyClick(box, Qt::Key_PageUp);
            typeInto(box, QString::fromUtf8(r.tooLow));
            EXPECT_DOUBLE_EQ(valueOf(box), r.lo);
            EXPECT_DOUBLE_EQ(r.field(trainers()), r.lo);
        }
        // A digit that would pass the top is refused: typing 9s never gets beyond it.
        typeInto(box, QStringLiteral("99999"));
        EXPECT_LE(valueOf(box), r.hi);
        EXPECT_LE(r.field(trainers()), r.hi);
        EXPECT_EQ(trainers(), trainers().clamped());
    }
}

TEST_F(Conditions, ATypedWidthIsTakenWholeAtEnter) {
    dashwin::ConditionsDialog* d = open();
    ASSERT_NE(d, nullptr);
    pick(d, QStringLiteral("Хорошее прохождение"));
    QSpinBox* width = d->filterWidth;
    width->setFocus();
    QLineEdit* line = width->findChild<QLineEdit*>();
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("800"));
    EXPECT_EQ(trainers().filterWidthHz, 500) << "8 and 80 are no widths the filter passes through";
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(trainers().filterWidthHz, 800);
    EXPECT_TRUE(d->isVisible()) << "Enter takes the value and leaves the dialog open";
}

TEST_F(Conditions, RangesCannotCross) {
    dashwin::ConditionsDialog* d = open();
    ASSERT_NE(d, nullptr);
    pick(d, QStringLiteral("Замирания (QSB)")); // +6 … +25 dB, 0.2 … 1 Hz
    d->snrMin->setValue(30);
    EXPECT_EQ(d->snrMax->value(), 30) << "the upper end moves up with the lower";
    EXPECT_EQ(trainers().snrMinDb, 30);
    EXPECT_EQ(trainers().snrMaxDb, 30);
    d->qsbSpreadMax->setValue(0.1);
    EXPECT_DOUBLE_EQ(d->qsbSpreadMin->value(), 0.1) << "the lower end moves down with the upper";
    EXPECT_DOUBLE_EQ(trainers().qsbSpreadMinHz, 0.1);
    EXPECT_DOUBLE_EQ(trainers().qsbSpreadMaxHz, 0.1);
}

TEST_F(Conditions, OpenedAgainItShowsWhatTheTrainerHolds) {
    dashwin::ConditionsDialog* d = open();
    ASSERT_NE(d, nullptr);
    pick(d, QStringLiteral("Слабые сигналы"));
    d->qrnPerMinute->setValue(12);
    const band::Conditions own = trainers();
    d->close();
    ASSERT_FALSE(d->isVisible());

    EXPECT_EQ(open(), d) << "one dialog, kept";
    EXPECT_EQ(d->conditions(), own);
    EXPECT_EQ(shownEntry(d), dashwin::ConditionsDialog::ownEntry());

    // Whatever set the trainer's conditions meanwhile, the dialog shows them when it opens.
    d->close();
    band::Conditions other = band::presets()[5].conditions;
    other.qsbRicianK = 7;
    rig.form().setConditions(other);
    open();
    EXPECT_EQ(d->conditions(), other);
    EXPECT_EQ(d->qsbDepthText->text(), QStringLiteral("средние: K = 7 (8,5 дБ)"));
    rig.form().setConditions(band::presets()[2].conditions);
    open();
    EXPECT_EQ(shownEntry(d), QString::fromStdString(band::presets()[2].name));
    EXPECT_FALSE(rows(d->presetList).contains(dashwin::ConditionsDialog::ownEntry()));
}

TEST_F(Conditions, EveryControlHasAnAccessibleName) {
    dashwin::ConditionsDialog* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(accessibleName(d), QStringLiteral("Условия"));
    int controls = 0;
    for (QWidget* w : d->findChildren<QWidget*>()) {
        // The parts a spin box or a list is built of are named through their control.
        if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) || !w->parentWidget() ||
            qobject_cast<QAbstractScrollArea*>(w->parentWidget()) ||
            qobject_cast<QAbstractScrollArea*>(w->parentWidget()->parentWidget()))
            continue;
        if (w->isHidden()) continue;
        ++controls;
        EXPECT_FALSE(accessibleName(w).isEmpty())
            << w->objectName().toStdString() << " " << w->metaObject()->className();
    }
    EXPECT_GT(controls, 20);
    // The depth is told in words as well as by the slider's place.
    EXPECT_FALSE(d->qsbDepth->accessibleDescription().isEmpty());
}

struct DepthCase {
    double k;
    const char* text;
};

TEST(ConditionsDepth, IsToldInWordsAndDecibels) {
    const DepthCase cases[] = {
        {band::kSteadyK, "без замираний: K ≥ 1000 (30 дБ)"},
        {20, "неглубокие: K = 20 (13,0 дБ)"},
        {5, "средние: K = 5 (7,0 дБ)"},
        {2, "глубокие: K = 2 (3,0 дБ)"},
        {1, "глубокие: K = 1 (0,0 дБ)"},
        {0.5, "очень глубокие: K = 0,5 (−3,0 дБ)"},
        {0, "полные, по Рэлею: K = 0"},
    };
    for (const DepthCase& c : cases)
        EXPECT_EQ(dashwin::ConditionsDialog::depthText(c.k), QString::fromUtf8(c.text)) << c.k;
    // The steps run from steady to Rayleigh and hold every preset's K.
    const auto& steps = dashwin::ConditionsDialog::depthSteps();
    EXPECT_EQ(steps.front(), band::kSteadyK);
    EXPECT_EQ(steps.back(), 0.0);
    EXPECT_TRUE(std::is_sorted(steps.rbegin(), steps.rend()));
    for (const band::Preset& p : band::presets())
        EXPECT_NE(std::find(steps.begin(), steps.end(), p.conditions.qsbRicianK), steps.end()) << p.name;
}

TEST(ConditionsSnrText, IsSignedInTenthsOfADecibel) {
    EXPECT_EQ(dashwin::snrText(12.34), QStringLiteral("+12,3 дБ"));
    EXPECT_EQ(dashwin::snrText(-3), QStringLiteral("−3,0 дБ"));
    EXPECT_EQ(dashwin::snrText(0.04), QStringLiteral("0,0 дБ"));
    EXPECT_EQ(dashwin::snrText(-0.04), QStringLiteral("0,0 дБ"));
    EXPECT_EQ(dashwin::snrText(39.96), QStringLiteral("+40,0 дБ"));
    EXPECT_EQ(dashwin::snrToolTip(std::nullopt), QString());
    EXPECT_EQ(dashwin::snrToolTip(6.0), QStringLiteral("Сигнал/шум: +6,0 дБ"));
}

// A contact logged with a drawn strength (the second) and one on a clean band (the first).
TEST_F(Conditions, TheLogRowTellsTheStationsDrawnStrength) {
    {
        const auto lock = rig.form().lockForTests();
        for (auto snr : {std::optional<double>{}, std::optional<double>{12.34}}) {
            score::Contact c;
            c.callSent = snr ? QStringLiteral("UA3ABC") : QStringLiteral("DL1AA");
            c.snrDb = snr;
            rig.form().logRecord.contacts.push_back(c);
            rig.form().listView.rows.push_back({{QStringLiteral("001"), QStringLiteral("09 : 05"), c.callSent,
                                                 QStringLiteral("599"), QStringLiteral("599")},
                                                contest::colors::stripe});
        }
    }
    rig.win().windowStateChanged();
    dashwin::LogList* list = rig.win().logPanel().listView;
    ASSERT_EQ(list->rowCount(), 2);
    for (int col = 0; col < list->columnCount(); ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(list->item(0, col)->toolTip(), QString()) << "nothing shows on a clean band";
        EXPECT_EQ(list->item(1, col)->toolTip(), QStringLiteral("Сигнал/шум: +12,3 дБ"));
    }
    EXPECT_EQ(list->columnCount(), 7) << "no column is added";
}

TEST_F(Conditions, TheStationBeingWorkedTellsItsDrawnStrength) {
    dashwin::ConditionsDialog* d = open();
    ASSERT_NE(d, nullptr);
    auto showStation = [&](QString call, std::optional<double> snr) {
        {
            const auto lock = rig.form().lockForTests();
            rig.form().worked.call = call;
            rig.form().worked.onBand.snrDb = snr;
        }
        rig.win().windowStateChanged();
    };
    dashwin::KeyEntry* call = rig.field("textBoxCall");
    showStation(QStringLiteral("UA3ABC"), -4.25);
    EXPECT_EQ(call->toolTip(), QStringLiteral("Сигнал/шум: −4,3 дБ"));
    EXPECT_TRUE(d->stationSnr->isVisibleTo(d));
    EXPECT_EQ(d->stationSnr->text(), QStringLiteral("Станция в работе: С/Ш −4,3 дБ"));

    showStation(QStringLiteral("UA3ABC"), std::nullopt); // a clean band draws none
    EXPECT_EQ(call->toolTip(), QString());
    EXPECT_FALSE(d->stationSnr->isVisibleTo(d));
    showStation(QString(), 20.0); // no station: nothing of the last one's is shown
    EXPECT_EQ(call->toolTip(), QString());
    EXPECT_FALSE(d->stationSnr->isVisibleTo(d));
}

} // namespace
} // namespace window_tests
