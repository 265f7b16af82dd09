// Language: the interface speaks the desktop's language, Russian or English.
#pragma once

#include <memory>

#include <QLocale>
#include <QTranslator>

// True when the locale's first interface language is Russian, the language the texts are
// written in. For the system locale that is the first of LANGUAGE, else LC_ALL, LC_MESSAGES or
// LANG.
bool IsRussian(const QLocale& locale);

// The English translation for any locale but a Russian one, whose texts need none (null); it
// can be used before the application object exists. Throws std::runtime_error when the program
// carries no translation.
std::unique_ptr<QTranslator> LoadTranslation(const QLocale& locale);

// LoadTranslation's, installed into the application until the returned object is destroyed.
std::unique_ptr<QTranslator> InstallTranslation(const QLocale& locale);
