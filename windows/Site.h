// Site: the program's web site, shown by the about window and opened from it and from the strip.
#pragma once

#include <QString>
#include <QUrl>

class QWidget;

// Scheme and host with the root path, as the about window writes it.
QString SiteAddress();
// The address opened: the site's root with "?f=zerdak".
QUrl SiteLink();
// Asks the desktop to open SiteLink. When it can't, a small message over the window says so and
// shows the address, selectable for copying; it is not waited for.
void OpenSite(QWidget* window);
