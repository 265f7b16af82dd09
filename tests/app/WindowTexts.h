// WindowTexts: the texts the main window, its strip and the about window show, in one order
// for the language tests and the probe they start.
#pragma once

#include "windows/About.h"
#include "windows/Main.h"
#include "windows/SettingsWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QStringList>

inline QStringList WindowTexts(TMainForm& form, const TfrAbout& about)
{
    const QComboBox* levels = form.SettingsPanel()->LevelBox;
    return {form.windowTitle(), form.pnAD->toolTip(), form.Button1->text(), form.Button2->text(),
        form.TakeBackButton->text(), levels->itemText(0), levels->itemText(1), levels->toolTip(),
        about.windowTitle(), about.Label1->text(), about.Label3->text()};
}
