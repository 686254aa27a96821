#pragma once
// Qt's own texts in Russian: the buttons and labels of Qt's file dialogs ("Сохранить",
// "Отмена"), the standard buttons of message boxes, the line editors' menus. They come from
// Qt's translation file qtbase_ru (Debian's qt6-translations-l10n) in Qt's translations
// folder; without it they stay English and the trainer works on.

#include <QTranslator>

#include <memory>

namespace dashwin {

// The translation installed for the whole program while the translator lives (nothing when the
// file cannot be read).
std::unique_ptr<QTranslator> installQtTranslation();

} // namespace dashwin
