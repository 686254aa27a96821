/*
 * Hands back a translator only when both the load and the installation succeed; on either failure
 * the unique_ptr frees it and null is returned.
 */
#include "window/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace dashwin {

std::unique_ptr<QTranslator> installQtTranslation() {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    if (!QCoreApplication::installTranslator(translator.get())) return nullptr;
    return translator;
}

} // namespace dashwin
