// Site: the program's web site, shown by the about window and opened from it and from the strip.
#include "windows/Site.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QWidget>

namespace {

// Scheme and host, checked at configure time to have no path.
constexpr char SiteRoot[] = GAMMON_SITE_URL;

}

QString SiteAddress() { return QString::fromLatin1(SiteRoot) + u'/'; }

QUrl SiteLink() { return QUrl(SiteAddress() + QStringLiteral("?f=zerdak")); }

void OpenSite(QWidget* window)
{
    if (QDesktopServices::openUrl(SiteLink()))
        return;
    auto* message = new QMessageBox(QMessageBox::Information, window->window()->windowTitle(),
        QCoreApplication::translate("Site", "Не удалось открыть сайт в браузере. Адрес сайта:\n%1")
            .arg(SiteLink().toString()),
        QMessageBox::Ok, window);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message->setAttribute(Qt::WA_DeleteOnClose);
    // Window-modal and not waited for, so the game goes on behind it.
    message->open();
}
