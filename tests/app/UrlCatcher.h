// UrlCatcher: stands in for the browser, so that no test starts a real one.
#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

namespace testing_app {

// The desktop hands it every web address it is asked to open. A refusing catcher stands for a
// desktop with no browser: it names no slot it has, so the desktop's request fails.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    explicit UrlCatcher(bool refuse = false)
    {
        const char* slot = refuse ? "NoBrowser" : "Open";
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, slot);
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, slot);
    }
    ~UrlCatcher() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    QList<QUrl> Opened;

public slots:
    void Open(const QUrl& url) { Opened.append(url); }
};

}
