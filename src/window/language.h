#pragma once
// The language of the window. The texts are written in Russian in the code, so that the
// trainer starts as it always has, whatever the system's locale; another language is a
// catalogue (translations/dashwell_<code>.qm) with Qt's own texts (qtbase_<code>.qm) beside it.
// Choosing one changes every window at once: each text a widget shows is looked up again in
// the new catalogue, from the Russian text it was made from. Morse is never translated.

#include <QString>
#include <QStringList>

class QWidget;

namespace dashwin {

// "ru" (the texts as written, with the Russian plural forms) and the code of every catalogue
// found, "en" among them when the program is installed whole.
QStringList availableLanguages();
// The language's own name in that language ("Русский", "English").
QString languageName(const QString& code);

// Loads the language's catalogues (Qt's own among them) and turns every open window into it.
// Returns false, and changes nothing, for a language with no catalogue.
bool setLanguage(const QString& code);
QString currentLanguage(); // "ru" until another is set

// The language the trainer starts in: Russian whatever the system's locale, or the one named on
// the command line ("dashwell --lang en"), which then stands over the one the history remembers.
// Returns false, with the trainer in Russian, for a language it has no catalogue of.
bool startLanguage(const QString& commandLine);
// Whether the language in force is the one the command line named, none chosen since: the
// history then neither gives its own back nor remembers this one.
bool languageFromCommandLine();

// A text of the trainer's window state (a caption, a contest's title, a level's name) as the
// chosen language writes it: the trainer keeps its texts in Russian, the window translates them
// as it shows them.
QString trainerText(const QString& russian);
// A session's mode as the history keeps it, a contest's title and its callbook's caption
// ("Разминка Россия"), in the chosen language.
QString trainerModeText(const QString& russian);

// Turns the texts of one window (and everything in it) into the current language; setLanguage
// does it for every open window, a window made later is made in it.
void retranslate(QWidget* window);

} // namespace dashwin
