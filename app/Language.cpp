// Language: the interface speaks the desktop's language, Russian or English.
#include "app/Language.h"

#include <stdexcept>
#include <string>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>

namespace {

// Compiled from translations/gammon_en.ts into the program's resources.
constexpr char EnglishTranslation[] = ":/i18n/gammon_en.qm";
// Qt's own texts, from the system's Qt translations (Debian's qt6-translations-l10n).
constexpr char QtRussian[] = "qtbase_ru";

}

bool IsRussian(const QLocale& locale)
{
    const QStringList languages = locale.uiLanguages();
    // The C locale lists no language of its own; it gets English.
    return !languages.isEmpty() && QLocale(languages.first()).language() == QLocale::Russian;
}

std::unique_ptr<QTranslator> LoadTranslation(const QLocale& locale)
{
    auto translator = std::make_unique<QTranslator>();
    if (IsRussian(locale)) {
        // Without them Qt's dialogs speak English, and the game plays as ever.
        if (!translator->load(
                QString::fromLatin1(QtRussian), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            return nullptr;
        return translator;
    }
    if (!translator->load(QString::fromLatin1(EnglishTranslation)))
        throw std::runtime_error(std::string("cannot load the translation ") + EnglishTranslation);
    return translator;
}

std::unique_ptr<QTranslator> InstallTranslation(const QLocale& locale)
{
    auto translator = LoadTranslation(locale);
    if (translator && !QCoreApplication::installTranslator(translator.get()))
        throw std::runtime_error(
            "cannot install the translation " + translator->filePath().toStdString());
    return translator;
}
