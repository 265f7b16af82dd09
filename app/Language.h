// Language: the interface speaks the desktop's language, Russian or English.
#pragma once

#include <memory>

#include <QLocale>
#include <QTranslator>

// True when the locale's first interface language is Russian, the language the texts are
// written in. For the system locale that is the first of LANGUAGE, else LC_ALL, LC_MESSAGES or
// LANG.
bool IsRussian(const QLocale& locale);

// The locale's translation; it can be used before the application object exists. Any locale but
// a Russian one gets the program's English translation, and throws std::runtime_error when the
// program carries none. A Russian one, whose own texts need none, gets Qt's Russian texts for
// Qt's own buttons and dialogs; null when the system has none of them.
std::unique_ptr<QTranslator> LoadTranslation(const QLocale& locale);

// LoadTranslation's, installed into the application until the returned object is destroyed.
std::unique_ptr<QTranslator> InstallTranslation(const QLocale& locale);
