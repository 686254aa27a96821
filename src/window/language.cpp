#include "window/language.h"

#include "contest/zone_notes.h"
#include "contests/contests.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTranslator>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace dashwin {

namespace {

// Where a shown text came from: what it was translated from, and for a text with arguments
// ("Сеансов: %1") which argument each gap of it holds.
struct Origin {
    QByteArray context, source, disambiguation;
    int n = -1;
    QRegularExpression gaps; // a text with arguments, matched against what a widget shows
    std::vector<int> args;   // the argument of each gap: 1..9, or 0 for %n
};

// The one translator the program installs. It answers from the chosen language's catalogues and
// remembers, for every text it gives out, what it was made from, so that a window can be turned
// into another language without building it again.
class Catalogues : public QTranslator {
  public:
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        std::lock_guard lock(mutex_);
        QString result;
        for (const auto& t : loaded_) {
            result = t->translate(context, source, disambiguation, n);
            if (!result.isNull()) break;
        }
        if (source && *source)
            remember(result.isNull() ? QString::fromUtf8(source) : result, context, source, disambiguation,
                     n);
        return result;
    }

    void use(std::vector<std::unique_ptr<QTranslator>> loaded, const QString& code) {
        std::lock_guard lock(mutex_);
        loaded_ = std::move(loaded);
        previous_ = code_;
        code_ = code;
    }

    // The language the windows are being turned from.
    QString previous() const {
        std::lock_guard lock(mutex_);
        return previous_;
    }

    // What a text shown in that language was translated from, when it was given out whole.
    std::optional<Origin> origin(const QString& shown, const QString& language) const {
        std::lock_guard lock(mutex_);
        const auto texts = exact_.find(language);
        if (texts == exact_.end()) return std::nullopt;
        const auto it = texts->second.constFind(shown);
        if (it == texts->second.constEnd()) return std::nullopt;
        return *it;
    }

    QString code() const {
        std::lock_guard lock(mutex_);
        return code_;
    }

    // What the text a widget shows is in the current language; itself when it was not made by a
    // translation (a call, a number).
    QString again(const QString& shown, const QString& language) const {
        Origin found;
        QStringList captured;
        {
            std::lock_guard lock(mutex_);
            const QHash<QString, Origin>& exact = exact_[language];
            if (auto it = exact.constFind(shown); it != exact.constEnd()) {
                found = *it;
            } else {
                bool matched = false;
                for (const Origin& o : patterns_[language]) {
                    const QRegularExpressionMatch m = o.gaps.match(shown);
                    if (!m.hasMatch()) continue;
                    found = o;
                    captured = m.capturedTexts().mid(1);
                    matched = true;
                    break;
                }
                if (!matched) return shown;
            }
        }
        const char* disambiguation =
            found.disambiguation.isEmpty() ? nullptr : found.disambiguation.constData();
        if (found.args.empty())
            return QCoreApplication::translate(found.context.constData(), found.source.constData(),
                                               disambiguation, found.n);
        int n = found.n;
        for (std::size_t i = 0; i < found.args.size(); ++i)
            if (found.args[i] == 0) n = captured[int(i)].toInt();
        QString text = QCoreApplication::translate(found.context.constData(), found.source.constData(),
                                                   disambiguation, n);
        for (std::size_t i = 0; i < found.args.size(); ++i)
            if (found.args[i] != 0)
                text.replace(QStringLiteral("%") + QString::number(found.args[i]),
                             again(captured[int(i)], language));
        return text;
    }

  private:
    void remember(const QString& shown, const char* context, const char* source, const char* disambiguation,
                  int n) const {
        static const QRegularExpression gap(QStringLiteral("%([1-9]|n)"));
        Origin o{QByteArray(context), QByteArray(source), QByteArray(disambiguation), n, {}, {}};
        if (!shown.contains(gap)) {
            exact_[code_].insert(shown, o);
            return;
        }
        QHash<QString, Origin>& patterns = patterns_[code_];
        if (patterns.contains(shown)) return;
        QString expression;
        qsizetype from = 0;
        for (QRegularExpressionMatchIterator it = gap.globalMatch(shown); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            expression += QRegularExpression::escape(shown.mid(from, m.capturedStart() - from));
            const bool count = m.captured(1) == QStringLiteral("n");
            expression += count ? QStringLiteral("(-?\\d+)") : QStringLiteral("(.*?)");
            o.args.push_back(count ? 0 : m.captured(1).toInt());
            from = m.capturedEnd();
        }
        expression += QRegularExpression::escape(shown.mid(from));
        o.gaps = QRegularExpression(QRegularExpression::anchoredPattern(expression),
                                    QRegularExpression::DotMatchesEverythingOption);
        patterns.insert(shown, o);
    }

    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<QTranslator>> loaded_;
    QString code_ = QStringLiteral("ru"), previous_ = code_;
    // By the language they were given out in: one English text may come from two Russian ones.
    mutable std::map<QString, QHash<QString, Origin>> exact_;
    mutable std::map<QString, QHash<QString, Origin>> patterns_;
};

Catalogues& catalogues() {
    static Catalogues* const c = new Catalogues; // lives as long as the program: Qt holds it
    // Installed once the object is there: installing it sends the language-change event, whose
    // handlers may look up a text again.
    static bool installed = false;
    if (!installed) {
        installed = true;
        QCoreApplication::installTranslator(c);
    }
    return *c;
}

// In place before the first window is made, so that every text it is given is remembered.
void installCatalogues() {
    catalogues();
}
Q_COREAPP_STARTUP_FUNCTION(installCatalogues)

// The folders the trainer's catalogues may lie in: beside the program (the build folder), the
// installed data folder reached from the program's own folder, the configured one.
QStringList catalogueFolders() {
    const QString bin = QCoreApplication::applicationDirPath();
    return {bin + QStringLiteral("/translations"),
            bin + QStringLiteral("/" DASHWELL_DATA_DIR_FROM_BIN "/translations"),
            QStringLiteral(DASHWELL_DATA_DIR "/translations"),
            QStringLiteral(DASHWELL_TRANSLATIONS_BUILD_DIR)};
}

std::unique_ptr<QTranslator> loadCatalogue(const QString& code) {
    auto t = std::make_unique<QTranslator>();
    for (const QString& folder : catalogueFolders())
        if (t->load(QStringLiteral("dashwell_") + code, folder)) return t;
    return nullptr;
}

QString translated(const QByteArray& context, const QByteArray& source, int n) {
    return QCoreApplication::translate(context.constData(), source.constData(), nullptr, n);
}

// A text property: turned into the current language when it holds a translated text. The
// control keeps what each of its texts was made from, so that a text turns back into the one it
// came from even where two texts share one translation ("Весь мир", "Весь Мир": "World"), and a
// text that was never translated stays as it is although a translation reads the same ("Call").
void turn(QObject* o, const char* slot, const QString& shown,
          const std::function<void(const QString&)>& set) {
    if (shown.isEmpty()) return;
    const QByteArray key = QByteArray("dashwellText_") + slot;
    const QVariantList kept = o->property(key.constData()).toList();
    QString now;
    QVariantList keep;
    if (kept.size() == 5 && kept[0].toString() == shown) {
        now = kept[1].toBool() ? translated(kept[2].toByteArray(), kept[3].toByteArray(), kept[4].toInt())
                               : shown;
        keep = kept;
    } else if (const std::optional<Origin> from = catalogues().origin(shown, catalogues().previous())) {
        now = translated(from->context, from->source, from->n);
        keep = {QString(), true, from->context, from->source, from->n};
    } else {
        now = catalogues().again(shown, catalogues().previous());
        keep = {QString(), false, QByteArray(), QByteArray(), -1};
    }
    // A text with arguments is matched again each time: the program writes it anew.
    if (now == shown || keep[1].toBool()) {
        keep[0] = now;
        o->setProperty(key.constData(), keep);
    }
    if (now != shown) set(now);
}

void turnAction(QAction* a) {
    turn(a, "text", a->text(), [a](const QString& t) { a->setText(t); });
}

void turnWidget(QWidget* w) {
    turn(w, "windowTitle", w->windowTitle(), [w](const QString& t) { w->setWindowTitle(t); });
    turn(w, "toolTip", w->toolTip(), [w](const QString& t) { w->setToolTip(t); });
    turn(w, "accessibleName", w->accessibleName(), [w](const QString& t) { w->setAccessibleName(t); });
    turn(w, "accessibleDescription", w->accessibleDescription(),
         [w](const QString& t) { w->setAccessibleDescription(t); });
    turn(w, "statusTip", w->statusTip(), [w](const QString& t) { w->setStatusTip(t); });
    // A control placed by hand is sized to its text (auto_size.h) and sized again with it.
    const bool sized = w->property("dashwellAutoSize").toBool();
    if (auto* l = qobject_cast<QLabel*>(w))
        turn(l, "text", l->text(), [l, sized](const QString& t) {
            l->setText(t);
            if (sized) l->adjustSize();
        });
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        turn(b, "text", b->text(), [b, sized](const QString& t) {
            b->setText(t);
            if (sized) b->adjustSize();
        });
    if (auto* g = qobject_cast<QGroupBox*>(w))
        turn(g, "title", g->title(), [g](const QString& t) { g->setTitle(t); });
    if (auto* e = qobject_cast<QLineEdit*>(w))
        turn(e, "placeholder", e->placeholderText(), [e](const QString& t) { e->setPlaceholderText(t); });
    if (auto* c = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < c->count(); ++i)
            turn(c, QByteArray("item" + QByteArray::number(i)).constData(), c->itemText(i),
                 [c, i](const QString& t) { c->setItemText(i, t); });
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        turn(s, "special", s->specialValueText(), [s](const QString& t) { s->setSpecialValueText(t); });
    if (auto* s = qobject_cast<QSpinBox*>(w)) {
        turn(s, "suffix", s->suffix(), [s](const QString& t) { s->setSuffix(t); });
        turn(s, "prefix", s->prefix(), [s](const QString& t) { s->setPrefix(t); });
    }
    if (auto* s = qobject_cast<QDoubleSpinBox*>(w)) {
        turn(s, "suffix", s->suffix(), [s](const QString& t) { s->setSuffix(t); });
        turn(s, "prefix", s->prefix(), [s](const QString& t) { s->setPrefix(t); });
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(w))
        for (int i = 0; i < tabs->count(); ++i) {
            turn(tabs, QByteArray("tab" + QByteArray::number(i)).constData(), tabs->tabText(i),
                 [tabs, i](const QString& t) { tabs->setTabText(i, t); });
            turn(tabs, QByteArray("tabTip" + QByteArray::number(i)).constData(), tabs->tabToolTip(i),
                 [tabs, i](const QString& t) { tabs->setTabToolTip(i, t); });
        }
    if (auto* m = qobject_cast<QMenu*>(w))
        turn(m, "title", m->title(), [m](const QString& t) { m->setTitle(t); });
    if (auto* table = qobject_cast<QTableWidget*>(w)) {
        for (int i = 0; i < table->columnCount(); ++i)
            if (QTableWidgetItem* head = table->horizontalHeaderItem(i))
                turn(table, QByteArray("head" + QByteArray::number(i)).constData(), head->text(),
                     [head](const QString& t) { head->setText(t); });
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w);
               view && view->model() && !qobject_cast<QListWidget*>(w) && !qobject_cast<QTreeWidget*>(w) &&
               !qobject_cast<QComboBox*>(w->parentWidget())) {
        // A model of the program's own translates its texts as the view asks for them.
        QAbstractItemModel* model = view->model();
        const int rows = model->rowCount(), columns = model->columnCount();
        if (columns > 0) emit model->headerDataChanged(Qt::Horizontal, 0, columns - 1);
        if (rows > 0 && columns > 0)
            emit model->dataChanged(model->index(0, 0), model->index(rows - 1, columns - 1));
    }
    for (QAction* a : w->actions())
        turnAction(a);
}

} // namespace

QStringList availableLanguages() {
    QStringList codes{QStringLiteral("ru")};
    for (const QString& folder : catalogueFolders())
        for (const QString& file : QDir(folder).entryList({QStringLiteral("dashwell_*.qm")}, QDir::Files)) {
            const QString code = file.mid(9, file.size() - 12);
            if (!codes.contains(code)) codes << code;
        }
    return codes;
}

QString languageName(const QString& code) {
    // Every catalogue names its own language, as the Russian texts name Russian.
    static const char* const russian = QT_TRANSLATE_NOOP("Language", "Русский");
    if (code == QStringLiteral("ru")) return QString::fromUtf8(russian);
    if (const auto catalogue = loadCatalogue(code)) {
        const QString name = catalogue->translate("Language", russian);
        if (!name.isEmpty()) return name;
    }
    return code;
}

namespace {
bool fromCommandLine = false;
} // namespace

bool setLanguage(const QString& code) {
    std::vector<std::unique_ptr<QTranslator>> loaded;
    // The Russian catalogue holds only the plural forms: without it the texts are as written.
    if (auto own = loadCatalogue(code)) {
        loaded.push_back(std::move(own));
    } else if (code != QStringLiteral("ru")) {
        return false;
    }
    // Qt's own texts (its dialogs and standard buttons); without them they stay in English.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        loaded.push_back(std::move(qt));
    const QLocale was(catalogues().code());
    catalogues().use(std::move(loaded), code);
    // The windows that write numbers as the language does (decimal commas in Russian) follow it.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        QList<QWidget*> all = top->findChildren<QWidget*>();
        all << top;
        for (QWidget* w : all)
            if (w->testAttribute(Qt::WA_SetLocale) && w->locale().language() == was.language())
                w->setLocale(QLocale(code));
    }
    // Qt's own widgets turn themselves on this event; the trainer's windows are turned here.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    for (QWidget* w : QApplication::topLevelWidgets())
        retranslate(w);
    fromCommandLine = false; // a language chosen since the start is the operator's
    return true;
}

bool startLanguage(const QString& commandLine) {
    const bool named = !commandLine.isEmpty();
    const bool found = named && setLanguage(commandLine);
    if (!found) setLanguage(QStringLiteral("ru"));
    fromCommandLine = named;
    return found || !named;
}

bool languageFromCommandLine() {
    return fromCommandLine;
}

QString currentLanguage() {
    return catalogues().code();
}

QString trainerText(const QString& russian) {
    if (russian.isEmpty()) return russian;
    catalogues(); // installed before the first text is looked up
    // The notes of the operator's zone, with the zone or the call in them.
    for (const contest::ZoneNote& note : contest::zoneNotes) {
        const QString source = QString::fromUtf8(note.russian);
        const qsizetype gap = source.indexOf(QStringLiteral("%1"));
        if (gap < 0) {
            if (russian == source) return QCoreApplication::translate(note.context, note.russian);
            continue;
        }
        const QStringView head = QStringView(source).left(gap), tail = QStringView(source).mid(gap + 2);
        if (russian.size() > head.size() + tail.size() && russian.startsWith(head) && russian.endsWith(tail))
            return QCoreApplication::translate(note.context, note.russian)
                .arg(russian.mid(head.size(), russian.size() - head.size() - tail.size()));
    }
    return QCoreApplication::translate("mainForm", russian.toUtf8().constData());
}

QString trainerModeText(const QString& russian) {
    for (const contests::Contest& c : contests::all()) {
        const QString title = contests::text(c.title);
        if (russian == title) return trainerText(title);
        if (russian.startsWith(title + QChar(' ')))
            return trainerText(title) + QChar(' ') + trainerText(russian.mid(title.size() + 1));
    }
    return trainerText(russian);
}

void retranslate(QWidget* window) {
    turnWidget(window);
    for (QWidget* w : window->findChildren<QWidget*>())
        turnWidget(w);
    for (QAction* a : window->findChildren<QAction*>())
        turnAction(a);
}

} // namespace dashwin
