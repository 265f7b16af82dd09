// LanguageProbe: builds the windows in the language the process's locale asks for, as the
// program does, and prints the texts they show, one a line in UTF-8.
#include "windows/About.h"
#include "app/Language.h"
#include "windows/Main.h"
#include "tests/app/WindowTexts.h"

#include <cstdio>

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const auto translation = InstallTranslation(QLocale::system());
    TMainForm form;
    form.Timer.stop();
    TfrAbout about;
    for (const QString& text : WindowTexts(form, about))
        std::printf("%s\n", text.toUtf8().constData());
    return 0;
}
