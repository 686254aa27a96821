// The window in English and back in Russian: every text of every window through the catalogue,
// Qt's own dialogs included, switched at once; and the texts fit their controls in both.

#include "contests/contests.h"
#include "window/about_box.h"
#include "window/conditions_dialog.h"
#include "window/history_keeper.h"
#include "window/language.h"
#include "window/log_saving.h"
#include "window/menus.h"
#include "window/pileup_dialog.h"
#include "window/run_dialog.h"
#include "window/statistics.h"
#include "window/stats_figures.h"
#include "window/stats_window.h"
#include "window_rig.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSizeGrip>
#include <QTabWidget>
#include <QTableWidget>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace window_tests {
namespace {

const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));

// One text a window shows, and where.
struct Shown {
    QString where, text;
};

QString whereOf(const QObject* o) {
    QString path =
        o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
    for (const QObject* p = o->parent(); p; p = p->parent())
        if (!p->objectName().isEmpty()) return p->objectName() + QChar('/') + path;
    return path;
}

// The language menu names each language in its own tongue, by design.
bool bilingual(const QObject* o) {
    return o->objectName() == QStringLiteral("языкToolStripMenuItem") ||
           o->objectName().startsWith(QStringLiteral("language_"));
}

void addText(std::vector<Shown>& out, const QObject* o, const QString& text) {
    if (!text.isEmpty()) out.push_back({whereOf(o), text});
}

// Every text of the window and everything in it that a person sees or a screen reader reads.
std::vector<Shown> textsOf(QWidget* window) {
    std::vector<Shown> out;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (bilingual(w)) continue;
        addText(out, w, w->windowTitle());
        addText(out, w, w->toolTip());
        addText(out, w, w->accessibleName());
        if (auto* l = qobject_cast<QLabel*>(w)) addText(out, w, l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) addText(out, w, b->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) addText(out, w, g->title());
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                addText(out, w, c->itemText(i));
        if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i)
                addText(out, w, t->tabText(i));
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model())
            for (int c = 0; c < v->model()->columnCount(); ++c)
                addText(out, w, v->model()->headerData(c, Qt::Horizontal).toString());
    }
    for (QAction* a : window->findChildren<QAction*>())
        if (!bilingual(a)) addText(out, a, a->text());
    return out;
}

// The windows of the trainer, each made as the operator opens it (the modal ones made without
// their event loop), and Qt's own save dialog.
struct AllWindows {
    explicit AllWindows(WindowRig& rig) {
        rig.win().openConditions();
        rig.win().statistics().open();
        rig.win().history().openWindow();
        const dashwin::Scale s(1.0);
        pileUp = std::make_unique<dashwin::PileUpDialog>(&rig.win(), s, dashwin::PileUpChoice{}, true);
        run = std::make_unique<dashwin::RunDialog>(&rig.win(), s);
        about = std::make_unique<dashwin::AboutBox>(&rig.win(), s);
        save = std::make_unique<dashwin::SaveDialog>(&rig.win(), dashwin::saveTitle(), dashwin::logFilters(),
                                                     QStringLiteral("adi"));
        for (QWidget* w : std::initializer_list<QWidget*>{pileUp.get(), run.get(), about.get(), save.get()})
            w->show();
        QApplication::processEvents();
        windows = {&rig.win(),
                   rig.win().conditionsDialog(),
                   rig.win().statistics().window(),
                   rig.win().findChild<QWidget*>(QStringLiteral("historyForm")),
                   pileUp.get(),
                   run.get(),
                   about.get(),
                   save.get()};
    }
    std::vector<Shown> texts() const {
        std::vector<Shown> all;
        for (QWidget* w : windows) {
            const std::vector<Shown> one = textsOf(w);
            all.insert(all.end(), one.begin(), one.end());
        }
        return all;
    }
    std::unique_ptr<dashwin::PileUpDialog> pileUp;
    std::unique_ptr<dashwin::RunDialog> run;
    std::unique_ptr<dashwin::AboutBox> about;
    std::unique_ptr<dashwin::SaveDialog> save;
    std::vector<QWidget*> windows;
};

// The English texts of the catalogue that differ from their Russian source.
std::set<QString> englishOfCatalogue() {
    QFile file(QStringLiteral("translations/dashwell_en.ts"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "run from the top of the repository";
    std::set<QString> english;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement()) continue;
        if (xml.name() == QStringLiteral("source"))
            source = xml.readElementText();
        else if (xml.name() == QStringLiteral("translation") || xml.name() == QStringLiteral("numerusform")) {
            const QString t = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            if (!t.isEmpty() && t != source && !t.contains(QChar('%'))) english.insert(t);
        }
    }
    return english;
}

class Language : public ::testing::Test {
  protected:
    void TearDown() override { dashwin::setLanguage(QStringLiteral("ru")); }
};

TEST_F(Language, InEnglishNoWindowShowsACyrillicText) {
    WindowRig rig;
    AllWindows all(rig);
    ASSERT_TRUE(dashwin::setLanguage(QStringLiteral("en")));
    QApplication::processEvents(); // Qt's own widgets turn on the posted event
    rig.win().windowStateChanged();
    int found = 0;
    for (const Shown& s : all.texts())
        if (s.text.contains(cyrillic)) {
            ADD_FAILURE() << s.where.toStdString() << ": " << s.text.toStdString();
            ++found;
        }
    EXPECT_EQ(found, 0);
    // Qt's own save dialog speaks English with the trainer.
    QStringList buttons;
    for (QAbstractButton* b : all.save->findChild<QDialogButtonBox*>()->buttons())
        buttons << b->text().remove(QChar('&'));
    EXPECT_TRUE(buttons.contains(QStringLiteral("Save"))) << buttons.join(QChar('|')).toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Cancel"))) << buttons.join(QChar('|')).toStdString();
}

TEST_F(Language, BackInRussianEveryTextIsAsItWasAndNoneIsLeftInEnglish) {
    WindowRig rig;
    AllWindows all(rig);
    dashwin::setLanguage(QStringLiteral("ru"));
    QApplication::processEvents();
    const std::vector<Shown> before = all.texts();
    ASSERT_TRUE(dashwin::setLanguage(QStringLiteral("en")));
    QApplication::processEvents();
    rig.win().windowStateChanged();
    const std::vector<Shown> english = all.texts();
    ASSERT_TRUE(dashwin::setLanguage(QStringLiteral("ru")));
    QApplication::processEvents();
    rig.win().windowStateChanged();
    const std::vector<Shown> after = all.texts();

    // Something was turned at all, and back.
    int turned = 0;
    for (std::size_t i = 0; i < std::min(before.size(), english.size()); ++i)
        turned += before[i].text != english[i].text;
    EXPECT_GT(turned, 100);
    std::multiset<QString> was, now;
    for (const Shown& s : before)
        was.insert(s.where + QStringLiteral(": ") + s.text);
    for (const Shown& s : after)
        now.insert(s.where + QStringLiteral(": ") + s.text);
    std::vector<QString> lost, gained;
    std::set_difference(was.begin(), was.end(), now.begin(), now.end(), std::back_inserter(lost));
    std::set_difference(now.begin(), now.end(), was.begin(), was.end(), std::back_inserter(gained));
    for (const QString& t : lost)
        ADD_FAILURE() << "not back: " << t.toStdString();
    for (const QString& t : gained)
        ADD_FAILURE() << "new: " << t.toStdString();

    const std::set<QString> catalogue = englishOfCatalogue();
    ASSERT_GT(catalogue.size(), 200u);
    // The described window writes some of its captions in English ("Call", "RST"): those stay.
    std::set<QString> englishBefore;
    for (const Shown& s : before)
        englishBefore.insert(s.text);
    for (const Shown& s : after)
        EXPECT_FALSE(catalogue.count(s.text) && !englishBefore.count(s.text))
            << s.where.toStdString() << " left in English: " << s.text.toStdString();
    // Qt's own save dialog is Russian again.
    QStringList buttons;
    for (QAbstractButton* b : all.save->findChild<QDialogButtonBox*>()->buttons())
        buttons << b->text().remove(QChar('&'));
    EXPECT_TRUE(buttons.contains(QStringLiteral("Сохранить"))) << buttons.join(QChar('|')).toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Отмена"))) << buttons.join(QChar('|')).toStdString();
}

// Every contest of the table, each callbook of it, chosen in English: its captions, title and
// columns (and what the trainer writes of the operator's zone) come through the catalogue.
TEST_F(Language, EveryContestInEnglishShowsNoCyrillicText) {
    WindowRig rig;
    ASSERT_TRUE(dashwin::setLanguage(QStringLiteral("en")));
    int chosen = 0;
    for (const contests::Contest& c : contests::all())
        for (const contests::Book& b : c.books) {
            rig.choose(QString::fromUtf8(b.objectName));
            QApplication::processEvents();
            ++chosen;
            for (const Shown& s : textsOf(&rig.win()))
                EXPECT_FALSE(s.text.contains(cyrillic))
                    << b.objectName << ": " << s.where.toStdString() << ": " << s.text.toStdString();
        }
    EXPECT_GE(chosen, 11);
}

TEST_F(Language, AWindowMadeAfterTheChoiceIsMadeInIt) {
    WindowRig rig;
    ASSERT_TRUE(dashwin::setLanguage(QStringLiteral("en")));
    rig.win().openConditions();
    EXPECT_EQ(rig.win().conditionsDialog()->windowTitle(), QStringLiteral("Band conditions"));
    dashwin::RunDialog run(&rig.win(), dashwin::Scale(1.0));
    EXPECT_EQ(run.windowTitle(), QStringLiteral("Timed run"));
}

TEST_F(Language, TheMenuOffersBothAndSwitchesAtOnce) {
    WindowRig rig;
    QAction* english = rig.win().menus().item(QStringLiteral("language_en"));
    QAction* russian = rig.win().menus().item(QStringLiteral("language_ru"));
    ASSERT_NE(english, nullptr);
    ASSERT_NE(russian, nullptr);
    EXPECT_EQ(english->text(), QStringLiteral("English"));
    EXPECT_EQ(russian->text(), QStringLiteral("Русский"));
    rig.win().windowStateChanged();
    EXPECT_TRUE(russian->isChecked()) << "the trainer starts in Russian, whatever the locale";
    english->trigger();
    EXPECT_EQ(dashwin::currentLanguage(), QStringLiteral("en"));
    EXPECT_EQ(rig.widget<QLabel>(QStringLiteral("lbl_R"))->text(), QStringLiteral("Warm-up"));
    EXPECT_EQ(rig.win().menus().item(QStringLiteral("условияToolStripMenuItem"))->text(),
              QStringLiteral("Band conditions…"));
    EXPECT_EQ(rig.win().menus().item(QStringLiteral("пайлапToolStripMenuItem"))->text(),
              QStringLiteral("Pile-up…"));
    // The trainer itself is untouched: its texts stay as it keeps them, and Morse is Morse.
    EXPECT_EQ(rig.read([](mainForm& f) { return f.lbl_R.text; }), QStringLiteral("Разминка"));
    russian->trigger();
    EXPECT_EQ(rig.widget<QLabel>(QStringLiteral("lbl_R"))->text(), QStringLiteral("Разминка"));
}

TEST_F(Language, CountedTextsTakeTheLanguagesPluralForms) {
    const struct {
        const char* language;
        int minutes;
        const char* text;
    } cases[] = {
        {"ru", 5, "5 минут"},          {"ru", 120, "2 часа"},  {"ru", 1260, "21 час"}, {"ru", 300, "5 часов"},
        {"ru", 14 * 1440, "2 недели"}, {"en", 5, "5 minutes"}, {"en", 120, "2 hours"}, {"en", 2880, "2 days"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(dashwin::setLanguage(QString::fromLatin1(c.language)));
        EXPECT_EQ(dashwin::binName(c.minutes), QString::fromUtf8(c.text)) << c.language << " " << c.minutes;
    }
}

TEST_F(Language, ALanguageWithoutACatalogueChangesNothing) {
    EXPECT_FALSE(dashwin::setLanguage(QStringLiteral("xx")));
    EXPECT_EQ(dashwin::currentLanguage(), QStringLiteral("ru"));
    EXPECT_TRUE(dashwin::availableLanguages().contains(QStringLiteral("en")));
}

} // namespace
} // namespace window_tests

namespace window_tests {
namespace {

// What does not fit: a label or button whose text is wider than the control, two visible
// controls of one parent that overlap.
std::vector<std::string> crowding(QWidget* window) {
    std::vector<std::string> found;
    QList<QWidget*> widgets;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window) widgets << w; // the dialogs it owns are checked on their own
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(window) || w->objectName().startsWith(QStringLiteral("qt_"))) continue;
        const std::string name = whereOf(w).toStdString();
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && !l->text().isEmpty()) {
            int widest = 0;
            for (const QString& line : l->text().split(QChar('\n')))
                widest = std::max(widest, l->fontMetrics().horizontalAdvance(line));
            if (widest > l->contentsRect().width())
                found.push_back(name + ": \"" + l->text().toStdString() + "\" is " + std::to_string(widest) +
                                " px in " + std::to_string(l->contentsRect().width()));
        }
        // A check box or radio button needs its mark beside its text; a push button's text must
        // fit within it.
        auto* b = qobject_cast<QAbstractButton*>(w);
        if (!b || b->text().isEmpty()) continue;
        const bool marked = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
        const int needs = marked ? b->sizeHint().width()
                                 : b->fontMetrics().horizontalAdvance(QString(b->text()).remove(QChar('&')));
        if (needs > b->width())
            found.push_back(name + ": \"" + b->text().toStdString() + "\" needs " + std::to_string(needs) +
                            " px, has " + std::to_string(b->width()));
    }
    // Overlaps among the controls placed side by side in one parent; self-sized controls of the
    // described window may touch by their margins, and a dialog's size grip lies over its corner.
    const int margin = window->fontMetrics().height() / 4;
    for (QWidget* parent : widgets) {
        QList<QWidget*> kids;
        for (QObject* o : parent->children())
            if (auto* k = qobject_cast<QWidget*>(o); k && !k->isWindow() && k->isVisibleTo(window) &&
                                                     !k->objectName().startsWith(QStringLiteral("qt_")) &&
                                                     !qobject_cast<QSizeGrip*>(k))
                kids << k;
        for (int i = 0; i < kids.size(); ++i)
            for (int j = i + 1; j < kids.size(); ++j)
                if (const QRect both = kids[i]->geometry() & kids[j]->geometry();
                    both.width() > margin && both.height() > margin)
                    found.push_back(whereOf(kids[i]).toStdString() + " overlaps " +
                                    whereOf(kids[j]).toStdString());
    }
    return found;
}

// Runs at 100 %, 125 %, 150 % and 200 % (the window_at_*_dpi tests) as the other layout tests do.
// Each window is made in the language, as the operator opens it once the language is chosen
// (the modal dialogs cannot be open while the language changes).
TEST(LayoutInBothLanguages, EveryTextFitsItsControlAndNoControlsOverlap) {
    for (const char* language : {"ru", "en"}) {
        ASSERT_TRUE(dashwin::setLanguage(QString::fromLatin1(language)));
        WindowRig rig;
        AllWindows all(rig);
        rig.win().windowStateChanged();
        QApplication::processEvents(); // the layouts' requests, as the window's own loop runs them
        for (QWidget* w : all.windows)
            for (const std::string& problem : crowding(w))
                ADD_FAILURE() << language << ", " << w->objectName().toStdString() << ": " << problem;
    }
    dashwin::setLanguage(QStringLiteral("ru"));
}

} // namespace
} // namespace window_tests
