// Language: the interface speaks the desktop's language, Russian or English.
#pragma once

#include <memory>

#include <QLocale>
#include <QTranslator>

// True when the locale's first interface language is Russian, the language the texts are
// written in. For the system locale that is the first of LANGUAGE, else LC_ALL, LC_MESSAGES or
// LANG.
bool IsRussian(const QLocale& locale);

// Installs the English translation into the application for any locale but a Russian one, which
// needs none (null). The translation stays installed until the returned object is destroyed.
// Throws std::runtime_error when the program carries no translation.
std::unique_ptr<QTranslator> InstallTranslation(const QLocale& locale);
