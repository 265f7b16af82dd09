// The Qt test programs run inside one QApplication, off screen unless told otherwise.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QtMessageHandler QtHandler = nullptr;

// The off-screen platform says so on every window resize; a fuzz run would print it thousands
// of times and bury the one line that matters.
void DropPlatformChatter(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    QtHandler(type, context, text);
}

}

int main(int argc, char* argv[])
{
    // Listing the tests at build time runs this too, with no display to talk to.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings, such as the window's place, go to a folder of this run, never the user's own.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QtHandler = qInstallMessageHandler(DropPlatformChatter);
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("orvik"));
    QCoreApplication::setApplicationName(QStringLiteral("nardy"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
