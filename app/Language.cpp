// Language: the interface speaks the desktop's language, Russian or English.
#include "app/Language.h"

#include <stdexcept>
#include <string>

#include <QCoreApplication>
#include <QStringList>

namespace {

// Compiled from translations/gammon_en.ts into the program's resources.
constexpr char EnglishTranslation[] = ":/i18n/gammon_en.qm";

}

bool IsRussian(const QLocale& locale)
{
    const QStringList languages = locale.uiLanguages();
    // The C locale lists no language of its own; it gets English.
    return !languages.isEmpty() && QLocale(languages.first()).language() == QLocale::Russian;
}

std::unique_ptr<QTranslator> LoadTranslation(const QLocale& locale)
{
    if (IsRussian(locale))
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QString::fromLatin1(EnglishTranslation)))
        throw std::runtime_error(std::string("cannot load the translation ") + EnglishTranslation);
    return translator;
}

std::unique_ptr<QTranslator> InstallTranslation(const QLocale& locale)
{
    auto translator = LoadTranslation(locale);
    if (translator && !QCoreApplication::installTranslator(translator.get()))
        throw std::runtime_error(
            std::string("cannot install the translation ") + EnglishTranslation);
    return translator;
}
