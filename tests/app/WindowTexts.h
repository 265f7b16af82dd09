// WindowTexts: the texts the main window, its strip and the about window show, in one order
// for the language tests and the probe they start.
#pragma once

#include "app/About.h"
#include "app/Main.h"

#include <QLabel>
#include <QStringList>

inline QStringList WindowTexts(const TMainForm& form, const TfrAbout& about)
{
    return {form.windowTitle(), form.pnAD->toolTip(), form.Button1->text(), form.Button2->text(),
        form.TakeBackButton->text(), form.LevelBox->itemText(0), form.LevelBox->itemText(1),
        form.LevelBox->toolTip(), about.windowTitle(), about.Label1->text(), about.Label3->text()};
}
