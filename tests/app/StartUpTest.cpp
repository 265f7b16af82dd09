// The program's start when it can't go on, run as a process: its exit status and what it says.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct StartCase {
    const char* Name;
    const char* Program;
    // Environment variables set, and those taken away, before the start.
    QStringList Set;
    QStringList Unset;
    // What the one line on stderr must name.
    QStringList Names;
};

}

// Without a display Qt ended the process with SIGABRT (status 134) after advising to reinstall
// the application; a picture that failed to load ended in an uncaught exception the same way.
TEST(StartUp, FailsWithOneLineAndStatusOne)
{
    const QStringList remedy {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
        QStringLiteral("QT_QPA_PLATFORM=offscreen")};
    const StartCase cases[] = {
        {"no display named", GAMMON_PROGRAM, {},
            {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("XDG_SESSION_TYPE")},
            remedy},
        {"a display that isn't there", GAMMON_PROGRAM, {QStringLiteral("DISPLAY=:1087")},
            {QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("QT_QPA_PLATFORM"),
                QStringLiteral("XDG_SESSION_TYPE")},
            remedy + QStringList {QStringLiteral(":1087")}},
        // Off screen there is no one to see a message box: stderr only.
        {"a picture missing", GAMMON_PROGRAM_WITHOUT_DARK,
            {QStringLiteral("QT_QPA_PLATFORM=offscreen")}, {}, {QStringLiteral("«ZB»")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Somewhere of its own for settings and runtime files, so that Qt has nothing else to say.
        const QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        // In Russian, whatever the machine's language: the picture's name is in «».
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("ru_RU.UTF-8"));
        for (const QString& name : c.Unset)
            environment.remove(name);
        for (const QString& setting : c.Set)
            environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));

        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QString::fromUtf8(c.Program), {});
        ASSERT_TRUE(program.waitForFinished(30000));
        const QString said = QString::fromUtf8(program.readAllStandardError());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        EXPECT_EQ(said.count(u'\n'), 1) << said.toStdString();
        EXPECT_TRUE(said.startsWith(QStringLiteral("gammon: "))) << said.toStdString();
        for (const QString& name : c.Names)
            EXPECT_TRUE(said.contains(name)) << name.toStdString() << " in " << said.toStdString();
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
    }
}
