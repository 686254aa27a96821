// The window in English and back in Russian: every text of every window through the catalogue,
// Qt's own dialogs included, switched at once.

#include "contests/contests.h"
#include "every_window.h"
#include "window/conditions_dialog.h"
#include "window/language.h"
#include "window/menus.h"
#include "window/run_dialog.h"
#include "window/stats_figures.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string_view>

namespace window_tests {
namespace {

const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));

// One text a window shows, and where.
struct Shown {
    QString where, text;
    bool qt = false; // a text of Qt's own (its file dialog, its standard buttons)
};

bool qtsOwn(const QObject* o) {
    for (; o; o = o->parent())
        if (o->objectName().startsWith(QStringLiteral("qt_")) || qobject_cast<const QFileDialog*>(o) ||
            qobject_cast<const QDialogButtonBox*>(o))
            return true;
    return false;
}

// The language menu names each language in its own tongue, by design.
bool bilingual(const QObject* o) {
    return o->objectName() == QStringLiteral("языкToolStripMenuItem") ||
           o->objectName().startsWith(QStringLiteral("language_"));
}

void addText(std::vector<Shown>& out, const QObject* o, const QString& text) {
    if (!text.isEmpty()) out.push_back({whereOf(o), text, qtsOwn(o)});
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

// Whether Qt's own Russian catalogue has this text of Qt's own dialogs and buttons: shown in
// Russian, it was left in English.
bool qtHasInRussian(const QString& shown) {
    static const std::unique_ptr<QTranslator> qt = [] {
        auto t = std::make_unique<QTranslator>();
        EXPECT_TRUE(t->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        return t;
    }();
    for (const char* context : {"QFileDialog", "QPlatformTheme", "QMessageBox", "QDialogButtonBox",
                                "QFileSystemModel", "QGnomeTheme", "QLineEdit", "QAbstractSpinBox"})
        for (const QString& text : {shown, QString(shown).remove(QChar('&'))}) {
            const QString ru = qt->translate(context, text.toUtf8().constData());
            if (!ru.isEmpty() && ru != text) return true;
        }
    return false;
}

// The texts of Qt's standard buttons in the window (its message boxes' and file dialog's).
QStringList qtButtons(QWidget* window) {
    QStringList texts;
    for (QDialogButtonBox* box : window->findChildren<QDialogButtonBox*>())
        for (QAbstractButton* b : box->buttons())
            texts << b->text().remove(QChar('&'));
    return texts;
}

void switchTo(WindowRig& rig, const char* language) {
    ASSERT_TRUE(dashwin::setLanguage(QString::fromLatin1(language)));
    QApplication::processEvents(); // Qt's own widgets turn on the posted event
    rig.win().windowStateChanged();
}

class Language : public ::testing::Test {
  protected:
    void TearDown() override { dashwin::setLanguage(QStringLiteral("ru")); }

    // Opens every window in turn, each looked at as `look` does. A window that turns while it
    // is open leaves out those with a loop of their own: while one is open, the language menu
    // cannot be reached (they are made in the language chosen).
    static void walk(WindowRig& rig, const std::function<void(const char* name, QWidget*)>& look,
                     bool turnedWhileOpen = false) {
        std::size_t looked = 0, modal = 0;
        for (const WindowOpener& opener : everyWindow()) {
            SCOPED_TRACE(opener.name);
            opener.open(rig, [&](QWidget* w) {
                ++looked;
                if (turnedWhileOpen && QApplication::activeModalWidget() == w)
                    ++modal;
                else
                    look(opener.name, w);
            });
        }
        EXPECT_EQ(looked, everyWindow().size());
        if (turnedWhileOpen) {
            EXPECT_GE(looked - modal, 7u) << "the main window and the side windows";
        }
    }
    static void noCyrillic(const char* name, QWidget* w) {
        for (const Shown& s : textsOf(w))
            EXPECT_FALSE(s.text.contains(cyrillic))
                << name << ": " << s.where.toStdString() << ": " << s.text.toStdString();
    }
    static void noneLeftInEnglish(const char* name, QWidget* w) {
        static const std::set<QString> catalogue = englishOfCatalogue();
        ASSERT_GT(catalogue.size(), 200u);
        // The described log's column of the call reads "Call" in Russian too.
        static const std::set<QString> described{QStringLiteral("Call")};
        for (const Shown& s : textsOf(w))
            EXPECT_FALSE((catalogue.count(s.text) && !described.count(s.text)) ||
                         (s.qt && qtHasInRussian(s.text)))
                << name << ": " << s.where.toStdString() << " left in English: " << s.text.toStdString();
    }
};

// Each window opened in Russian, then turned into English while it is open.
TEST_F(Language, InEnglishNoWindowShowsACyrillicText) {
    WindowRig rig;
    walk(
        rig,
        [&](const char* name, QWidget* w) {
            switchTo(rig, "en");
            noCyrillic(name, w);
            switchTo(rig, "ru");
        },
        true);
}

// Each window opened with the trainer in English, as the operator opens it after the choice.
TEST_F(Language, MadeInEnglishNoWindowShowsACyrillicText) {
    ASSERT_TRUE(dashwin::setLanguage(QStringLiteral("en")));
    WindowRig rig;
    walk(rig, [](const char* name, QWidget* w) {
        noCyrillic(name, w);
        // Qt's own save dialog speaks English with the trainer.
        if (std::string_view(name) == "save") {
            const QStringList buttons = qtButtons(w);
            EXPECT_TRUE(buttons.contains(QStringLiteral("Save"))) << buttons.join(QChar('|')).toStdString();
            EXPECT_TRUE(buttons.contains(QStringLiteral("Cancel"))) << buttons.join(QChar('|')).toStdString();
        }
    });
}

// Each window opened in Russian: no text of it is English where a catalogue (the trainer's or
// Qt's own) has it in Russian. The described window writes some of its captions in English
// ("Call", "RST"): those are in no catalogue.
TEST_F(Language, InRussianNoWindowShowsATextLeftInEnglish) {
    WindowRig rig;
    walk(rig, [](const char* name, QWidget* w) {
        noneLeftInEnglish(name, w);
        if (std::string_view(name) == "save") {
            const QStringList buttons = qtButtons(w);
            EXPECT_TRUE(buttons.contains(QStringLiteral("Сохранить")))
                << buttons.join(QChar('|')).toStdString();
            EXPECT_TRUE(buttons.contains(QStringLiteral("Отмена"))) << buttons.join(QChar('|')).toStdString();
        }
    });
}

// Each window opened in Russian, turned into English and back while it is open.
TEST_F(Language, BackInRussianEveryTextIsAsItWasAndNoneIsLeftInEnglish) {
    WindowRig rig;
    int turnedInAll = 0;
    walk(
        rig,
        [&](const char* name, QWidget* w) {
            const std::vector<Shown> before = textsOf(w);
            switchTo(rig, "en");
            const std::vector<Shown> english = textsOf(w);
            switchTo(rig, "ru");
            const std::vector<Shown> after = textsOf(w);

            // Something was turned at all, and back.
            int turned = 0;
            for (std::size_t i = 0; i < std::min(before.size(), english.size()); ++i)
                turned += before[i].text != english[i].text;
            EXPECT_GT(turned, 0) << name;
            turnedInAll += turned;
            std::multiset<QString> was, now;
            for (const Shown& s : before)
                was.insert(s.where + QStringLiteral(": ") + s.text);
            for (const Shown& s : after)
                now.insert(s.where + QStringLiteral(": ") + s.text);
            std::vector<QString> lost, gained;
            std::set_difference(was.begin(), was.end(), now.begin(), now.end(), std::back_inserter(lost));
            std::set_difference(now.begin(), now.end(), was.begin(), was.end(), std::back_inserter(gained));
            for (const QString& t : lost)
                ADD_FAILURE() << name << ": not back: " << t.toStdString();
            for (const QString& t : gained)
                ADD_FAILURE() << name << ": new: " << t.toStdString();
            noneLeftInEnglish(name, w);
        },
        true);
    EXPECT_GT(turnedInAll, 100);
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

// The note of the operator's zone that CQ WW shows is kept by the trainer in Russian and shown
// in the language of the moment: a switch changes it at once, both ways.
TEST_F(Language, TheZoneNoteFollowsTheLanguageAtOnce) {
    if (!QFile::exists(QStringLiteral("/usr/share/hamradio-files/MASTER.SCP")))
        GTEST_SKIP() << "hamradio-files is not installed";
    const struct {
        const char* call;
        const char* russian;
        const char* english;
    } cases[] = {
        {"RA3XYZ", "Ваша зона CQ: 16", "Your CQ zone: 16"},
        {"QQ1QQ", "Позывной QQ1QQ не найден в cty.dat: зона неизвестна",
         "Call QQ1QQ not found in cty.dat: zone unknown"},
        {"", "Введите позывной: «Установки» › «Позывной»", "Enter your call: “Settings” › “Call”"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        WindowRig rig;
        {
            const auto lock = rig.form().lockForTests();
            rig.form().ownStation.myCall = QString::fromLatin1(c.call);
        }
        rig.choose(QStringLiteral("language_en"));
        rig.choose(QStringLiteral("cQWWToolStripMenuItem"));
        auto* file = rig.widget<QLabel>(QStringLiteral("lbl_File"));
        EXPECT_TRUE(waitUntil([&] { return file->text() == QString::fromUtf8(c.english); }))
            << file->text().toStdString();
        EXPECT_EQ(rig.read([](mainForm& f) { return f.lbl_File.text; }), QString::fromUtf8(c.russian));
        for (const char* language : {"ru", "en", "ru"}) {
            rig.choose(QStringLiteral("language_") + QLatin1String(language));
            rig.win().windowStateChanged(); // the trainer's next change shows it again
            EXPECT_EQ(file->text(),
                      QString::fromUtf8(language == std::string_view("ru") ? c.russian : c.english))
                << language;
        }
    }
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
