// Qt's own texts in the trainer's language: with the trainer in Russian, the save dialog's
// buttons read "Сохранить" and "Отмена"; in English, "Save" and "Cancel".

#include "window/language.h"
#include "window/log_saving.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace window_tests {
namespace {

// Drops the mnemonic marker, so "&Save" compares as "Save". Without a button box the list stays
// empty and the caller's contains() checks fail instead of crashing.
QStringList buttonTexts(const dashwin::SaveDialog& dialog) {
    QStringList texts;
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        for (QAbstractButton* b : buttons->buttons())
            texts << b->text().remove(QChar('&'));
    return texts;
}

TEST(QtTranslation, TheSaveDialogReadsSaveAndCancelInTheTrainersLanguage) {
    // Russian comes twice so that the change back from English is tested too, not only the first
    // switch away from the start-up language.
    const struct {
        const char* language;
        const char* save;
        const char* cancel;
    } cases[] = {{"ru", "Сохранить", "Отмена"}, {"en", "Save", "Cancel"}, {"ru", "Сохранить", "Отмена"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(dashwin::setLanguage(QString::fromLatin1(c.language)))
            << "Qt's qtbase translations (qt6-translations-l10n) or the trainer's catalogue are missing";
        // Built anew in each round and only after setLanguage(), so its title, filters and buttons
        // are all made in the language under test.
        dashwin::SaveDialog dialog(nullptr, dashwin::saveTitle(), dashwin::logFilters(),
                                   QStringLiteral("adi"));
        const QStringList texts = buttonTexts(dialog);
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.save)))
            << c.language << ": " << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.cancel)))
            << c.language << ": " << texts.join('|').toStdString();
    }
}

} // namespace
} // namespace window_tests
