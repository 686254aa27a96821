// Qt's own texts in Russian: with Qt's translation installed as the program installs it, the
// save dialog's buttons read "Сохранить" and "Отмена".

#include "window/log_saving.h"
#include "window/qt_translation.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace window_tests {
namespace {

QString plain(QString text) {
    return text.remove(QChar('&'));
}

TEST(QtTranslation, TheSaveDialogReadsSaveAndCancelInRussian) {
    const std::unique_ptr<QTranslator> russian = dashwin::installQtTranslation();
    ASSERT_NE(russian, nullptr) << "Qt's qtbase_ru translation (qt6-translations-l10n) is not installed";
    dashwin::SaveDialog dialog(nullptr, dashwin::saveTitle(), dashwin::logFilters(), QStringLiteral("adi"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    const QList<QAbstractButton*> all = buttons->buttons();
    QStringList texts;
    for (QAbstractButton* b : all)
        texts << plain(b->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("Сохранить"))) << texts.join(QChar('|')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Отмена"))) << texts.join(QChar('|')).toStdString();
}

TEST(QtTranslation, WithoutItTheDialogStaysAsQtWritesIt) {
    dashwin::SaveDialog dialog(nullptr, dashwin::saveTitle(), dashwin::logFilters(), QStringLiteral("adi"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QStringList texts;
    for (QAbstractButton* b : buttons->buttons())
        texts << plain(b->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("Save"))) << texts.join(QChar('|')).toStdString();
}

} // namespace
} // namespace window_tests
