// ScreenFit: a window's size that fits the screen it opens on.
#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QSize>
#include <QWidget>

namespace gammon {

// `wanted`, made smaller where the screen under `window` (or the main screen) is: at a large
// scale factor a window of fixed size would open partly off the screen.
inline QSize FitScreen(const QWidget& window, QSize wanted)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? wanted.boundedTo(screen->availableGeometry().size()) : wanted;
}

}
