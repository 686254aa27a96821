#include "window/menus.h"

#include "contests/contests.h"
#include "window/key_entry.h"
#include "window/language.h"
#include "window/menu_bar_keys.h"
#include "window/stripe_menu.h"

#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QWidgetAction>

#include <iterator>
#include <optional>

namespace dashwin {

namespace {

const QColor stripe = qcolor(contest::colors::stripe);

// Time for the window system to take a closed menu off the screen and for the window to paint
// itself again below it.
constexpr int menuGoneMs = 50;

struct Look {
    bool striped = false;
    std::optional<QColor> text = {};
    std::optional<QColor> back = {};
};

void dress(QAction* a, const char* name, const Look& look) {
    a->setObjectName(QString::fromUtf8(name));
    if (look.striped) StripeMenu::setItemBack(a, stripe);
    if (look.back) StripeMenu::setItemBack(a, *look.back);
    if (look.text) StripeMenu::setItemText(a, *look.text);
}

QAction* leaf(QMenu* menu, const QString& text, const char* name, const Look& look = {}) {
    QAction* a = menu->addAction(text);
    dress(a, name, look);
    return a;
}

StripeMenu* submenu(QMenu* parent, const QString& text, const char* name, const Look& look = {}) {
    auto* m = new StripeMenu(text, parent);
    m->setFont(parent->font());
    m->setObjectName(QString::fromUtf8(name) + QStringLiteral("Menu"));
    parent->addMenu(m);
    dress(m->menuAction(), name, look);
    return m;
}

StripeMenu* topMenu(QMenuBar* bar, const QString& text, const char* name) {
    auto* m = new StripeMenu(text, bar);
    m->setFont(bar->font());
    m->setObjectName(QString::fromUtf8(name) + QStringLiteral("Menu"));
    bar->addMenu(m);
    m->menuAction()->setObjectName(QString::fromUtf8(name));
    return m;
}

// The box's font: the narrow face, bold, at 12 points or as much smaller as it takes for a whole
// callsign of ten characters, wide letters and all, to show in the box without scrolling.
QFont fittingFont(const QLineEdit* box) {
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box);
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box);
    const int room = contents.width() - 2 * 2 - 1; // the line edit's own margins, and the caret
    QFont f = faceFont(Face::Narrow, 12, true);
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(QStringLiteral("RW3MWM/QRP")) > room)
        f.setPointSizeF(f.pointSizeF() - 0.25);
    return f;
}

// A setting box: the only entry of its item's sub-menu, holding the text as typed.
KeyEntry* settingBox(StripeMenu* menu, const Scale& s, const char* name, int limit, bool controlBack) {
    auto* box = new KeyEntry(menu);
    box->setObjectName(QString::fromUtf8(name));
    box->setFixedSize(s.px(100), s.px(34));
    box->setTypingLimit(limit);
    box->setEscapeToParent(true);
    box->setIgnoreAutoRepeat(false); // a setting box edits as any line edit does
    if (controlBack) setBackColor(box, box->palette().color(QPalette::Button));
    auto* action = new QWidgetAction(menu);
    action->setObjectName(QString::fromUtf8(name) + QStringLiteral("Item"));
    action->setDefaultWidget(box);
    menu->addAction(action);
    // Opening the item puts the caret into its box.
    // The narrow face is read from its file only when the box is first shown: none of the
    // window's controls at start uses it.
    QObject::connect(menu, &QMenu::aboutToShow, box, [menu, action, box] {
        if (!box->property("fitted").toBool()) {
            box->setFont(fittingFont(box));
            box->setProperty("fitted", true);
        }
        menu->setActiveAction(action);
        QTimer::singleShot(0, box, [box] { box->setFocus(Qt::PopupFocusReason); });
    });
    return box;
}

void wireBox(KeyEntry* box, mainForm& form, const Forward& forward, QString contest::WindowState::*text,
             void (mainForm::*keyPress)(QChar, bool&)) {
    QObject::connect(box, &QLineEdit::textChanged, box, [&form, text](const QString& now) {
        form.editWindowState([&](contest::WindowState& w) { w.*text = now; });
    });
    box->setKeyHandler([box, forward, keyPress](QChar c, bool& handled) {
        if (c != QChar('\r')) {
            forward.now([&](mainForm& f) { (f.*keyPress)(c, handled); });
            return;
        }
        // Enter: the setting is done with, so the menu closes first; the value is confirmed (and
        // sounded, on the operator's line) once the window has been drawn again where the menu was.
        handled = true;
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QTimer::singleShot(menuGoneMs, box, [forward, keyPress] {
            forward.sounding([keyPress](mainForm& f) {
                bool enterHandled = false;
                (f.*keyPress)(QChar('\r'), enterHandled);
            });
        });
    });
    mainForm* f = &form;
    box->setPasteTest([f](QChar c) { return c != QChar(8) && !f->char_valid(0, 38, c); });
}

} // namespace

Menus::Menus(QWidget* parent, const Scale& s) {
    menuStrip1 = new QMenuBar(parent);
    menuStrip1->setObjectName(QStringLiteral("menuStrip1"));
    menuStrip1->setNativeMenuBar(false);
    menuStrip1->setFont(faceFont(Face::Ui, 12));
    menuStrip1->setGeometry(s.rect(0, 0, 1133, 36));

    StripeMenu* file =
        topMenu(menuStrip1, QCoreApplication::translate("mainForm", "Файл"), "toolStripMenuItemFile");
    leaf(file, QCoreApplication::translate("mainForm", "Выход"), "выходToolStripMenuItem", {.striped = true});
    leaf(file, QCoreApplication::translate("mainForm", "Счёт и статистика…"), "статистикаToolStripMenuItem");
    leaf(file, QCoreApplication::translate("mainForm", "Сохранить журнал…"),
         "сохранитьЖурналToolStripMenuItem", {.striped = true});
    leaf(file, QCoreApplication::translate("mainForm", "Хранить историю тренировок"),
         "хранитьИсториюToolStripMenuItem");
    leaf(file, QCoreApplication::translate("mainForm", "История…"), "историяToolStripMenuItem",
         {.striped = true});

    StripeMenu* settings = topMenu(menuStrip1, QCoreApplication::translate("mainForm", "Установки"),
                                   "установкиToolStripMenuItem");
    StripeMenu* level = submenu(settings, QCoreApplication::translate("mainForm", "Уровень"),
                                "уровеньToolStripMenuItem", {.striped = true});
    leaf(level, QCoreApplication::translate("mainForm", "Новичок"), "нвичокToolStripMenuItem",
         {.striped = true, .text = qcolor(contest::colors::green)});
    leaf(level, QCoreApplication::translate("mainForm", "Любитель"), "любительToolStripMenuItem",
         {.text = qcolor(contest::colors::blue)});
    leaf(level, QCoreApplication::translate("mainForm", "Спортсмен"), "СпортсменToolStripMenuItem",
         {.striped = true, .text = qcolor(contest::colors::red)});
    StripeMenu* call = submenu(settings, QCoreApplication::translate("mainForm", "Позывной"),
                               "позывнойToolStripMenuItem", {.back = QColor(240, 240, 240)});
    toolStripTextBox1 = settingBox(call, s, "toolStripTextBox1", mainForm::settingBoxLength(1), true);
    toolStripTextBox1->setLatinKeys(true);
    StripeMenu* qth = submenu(settings, QCoreApplication::translate("mainForm", "Координаты"),
                              "общийВызовToolStripMenuItem", {.striped = true});
    toolStripTextBox2 = settingBox(qth, s, "toolStripTextBox2", mainForm::settingBoxLength(2), false);
    StripeMenu* loc = submenu(settings, QCoreApplication::translate("mainForm", "QTH-Локатор"),
                              "шумЭфираToolStripMenuItem");
    toolStripTextBox3 = settingBox(loc, s, "toolStripTextBox3", mainForm::settingBoxLength(3), false);
    StripeMenu* rda = submenu(settings, QStringLiteral("RDA"), "rDAToolStripMenuItem", {.striped = true});
    toolStripTextBox4 = settingBox(rda, s, "toolStripTextBox4", mainForm::settingBoxLength(4), false);
    leaf(settings, QCoreApplication::translate("Menus", "Проверка по базе"),
         "проверкаПоБазеToolStripMenuItem")
        ->setCheckable(true);
    leaf(settings, QCoreApplication::translate("Menus", "Клавиши…"), "клавишиToolStripMenuItem");
    leaf(settings, QCoreApplication::translate("mainForm", "Условия на диапазоне…"),
         "условияToolStripMenuItem");
    // Ticked while pile-ups are on; it opens their small dialog.
    leaf(settings, QCoreApplication::translate("mainForm", "Пайлап…"), "пайлапToolStripMenuItem")
        ->setCheckable(true);
    // Named in both languages, so that anyone finds it; each language by its own name.
    StripeMenu* language =
        submenu(settings, QStringLiteral("Язык / Language"), "языкToolStripMenuItem", {.striped = true});
    auto* languages = new QActionGroup(language);
    for (const QString& code : availableLanguages()) {
        QAction* choice =
            leaf(language, languageName(code), QByteArray("language_" + code.toLatin1()).constData());
        choice->setCheckable(true);
        choice->setData(code);
        languages->addAction(choice);
    }
    // The operator's own paddle or key, last (the items above keep their places).
    leaf(settings, QCoreApplication::translate("Menus", "Ключ…"), "ключToolStripMenuItem");

    StripeMenu* mode =
        topMenu(menuStrip1, QCoreApplication::translate("mainForm", "Режим"), "режимToolStripMenuItem");
    // One item per contest of the table, a sub-menu where it offers several callbooks; stripes
    // alternate, and a callbook's item is written in its caption's colour (black ones as the
    // menu writes every item).
    bool striped = true;
    for (const contests::Contest& c : contests::all()) {
        if (c.world) continue;
        const bool several = c.books.size() > 1;
        StripeMenu* under = mode;
        if (several)
            under =
                submenu(mode, trainerText(contests::text(c.menu)), c.menuObjectName, {.striped = striped});
        bool bookStriped = true;
        for (const contests::Book& b : c.books) {
            const contest::Rgb colour{b.colour.r, b.colour.g, b.colour.b};
            Look look{.striped = several ? bookStriped : striped};
            if (several && !(colour == contest::colors::black)) look.text = qcolor(colour);
            leaf(under, trainerText(contests::text(several ? b.menu : c.menu)), b.objectName, look);
            bookStriped = !bookStriped;
        }
        striped = !striped;
    }
    leaf(mode, QCoreApplication::translate("mainForm", "Тур…"), "турToolStripMenuItem", {.striped = striped});
    // The world's contests, after the described ones (each with one book: their stations come
    // from the data files).
    mode->addSeparator()->setObjectName(QStringLiteral("worldContestsSeparator"));
    mode->setToolTipsVisible(true);
    bool worldStriped = !striped; // the stripes go on after "Тур…"
    for (const contests::Contest& c : contests::all())
        if (c.world) {
            leaf(mode, trainerText(contests::text(c.menu)), c.books.front().objectName,
                 {.striped = worldStriped});
            worldStriped = !worldStriped;
        }
    // The drills last, behind a separator of their own.
    mode->addSeparator()->setObjectName(QStringLiteral("drillsSeparator"));
    leaf(mode, QCoreApplication::translate("Menus", "Тренировка…"), "тренировкаToolStripMenuItem",
         {.striped = worldStriped});

    helpBar = new QMenuBar(menuStrip1);
    helpBar->setObjectName(QStringLiteral("helpBar"));
    helpBar->setNativeMenuBar(false);
    helpBar->setFont(menuStrip1->font());
    QAction* help = helpBar->addAction(QStringLiteral("?"));
    help->setObjectName(QStringLiteral("toolStripMenuItem1"));
    menuStrip1->setCornerWidget(helpBar, Qt::TopRightCorner);

    for (QMenuBar* bar : {menuStrip1, helpBar}) {
        bar->setFocusPolicy(Qt::NoFocus);
        dressMenuBar(bar);
    }
    menuStrip1->setGeometry(s.rect(0, 0, 1133, 36)); // again: a new style sizes the bar anew
}

QAction* Menus::item(const QString& name) const {
    return menuStrip1->findChild<QAction*>(name);
}

void Menus::show(const WindowState& st) {
    auto box = [](KeyEntry* b, const QString& text) {
        const QSignalBlocker block(b);
        if (b->text() != text) b->setText(text);
    };
    box(toolStripTextBox1, st.toolStripTextBox1);
    box(toolStripTextBox2, st.toolStripTextBox2);
    box(toolStripTextBox3, st.toolStripTextBox3);
    box(toolStripTextBox4, st.toolStripTextBox4);
    if (QAction* language = item(QStringLiteral("language_") + currentLanguage());
        language && !language->isChecked())
        language->setChecked(true);
}

void Menus::wire(mainForm& form, const Forward& forward, std::function<void()> exit,
                 std::function<void()> about, std::function<bool()> beforeModeChange) {
    wireBox(toolStripTextBox1, form, forward, &mainForm::toolStripTextBox1,
            &mainForm::toolStripTextBox1_KeyPress);
    wireBox(toolStripTextBox2, form, forward, &mainForm::toolStripTextBox2,
            &mainForm::toolStripTextBox2_KeyPress);
    wireBox(toolStripTextBox3, form, forward, &mainForm::toolStripTextBox3,
            &mainForm::toolStripTextBox3_KeyPress);
    wireBox(toolStripTextBox4, form, forward, &mainForm::toolStripTextBox4,
            &mainForm::toolStripTextBox4_KeyPress);

    const std::pair<const char*, void (mainForm::*)()> commands[] = {
        {"нвичокToolStripMenuItem", &mainForm::нвичокToolStripMenuItem_Click},
        {"любительToolStripMenuItem", &mainForm::любительToolStripMenuItem_Click},
        {"СпортсменToolStripMenuItem", &mainForm::СпортсменToolStripMenuItem_Click},
    };
    for (std::size_t i = 0; i < std::size(commands); ++i) {
        const auto& [name, op] = commands[i];
        QAction* a = item(QString::fromUtf8(name));
        // The level commands keep the log.
        QObject::connect(a, &QAction::triggered, a,
                         [forward, op] { forward([op](mainForm& f) { (f.*op)(); }); });
    }
    // The contests change the mode: each callbook's item chooses its contest with that book.
    for (const contests::Contest& c : contests::all())
        for (std::size_t book = 0; book < c.books.size(); ++book) {
            QAction* a = item(QString::fromUtf8(c.books[book].objectName));
            const int m = c.mode;
            QObject::connect(a, &QAction::triggered, a, [forward, m, book, beforeModeChange] {
                if (beforeModeChange && !beforeModeChange()) return;
                forward([m, book](mainForm& f) { f.chooseContest(m, book); });
            });
        }
    showDataFiles(form);
    QAction* quit = item(QStringLiteral("выходToolStripMenuItem"));
    QObject::connect(quit, &QAction::triggered, quit, std::move(exit));
    QAction* help = item(QStringLiteral("toolStripMenuItem1"));
    QObject::connect(help, &QAction::triggered, help, std::move(about));
    // A language turns every window at once; the history remembers it with the settings.
    for (QAction* a : menuStrip1->findChildren<QAction*>())
        if (a->objectName().startsWith(QStringLiteral("language_")))
            QObject::connect(a, &QAction::triggered, a, [a] { setLanguage(a->data().toString()); });
}

void Menus::showDataFiles(const mainForm& form) {
    // Without the data files of its stations a world contest's item is greyed out, and says
    // which package brings them.
    for (const contests::Contest& c : contests::all())
        for (const contests::Book& b : c.books) {
            if (b.callers == contests::Callers::File) continue;
            QAction* a = item(QString::fromUtf8(b.objectName));
            const bool found = form.worldBookFound(b);
            a->setEnabled(found);
            const QString hint =
                found ? QString()
                      : QCoreApplication::translate(
                            "Menus", "Нужен пакет hamradio-files: sudo apt install hamradio-files");
            a->setToolTip(hint);
            a->setStatusTip(hint);
        }
}

} // namespace dashwin
