// Program: the entry point; one main window and Qt's event loop until it closes.
#include "app/Language.h"
#include "app/RunningGame.h"
#include "platform/Bitmap.h"
#include "platform/PictureResource.h"
#include "store/GameStore.h"
#include "store/SavedGame.h"
#include "windows/Main.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace {

// Qt's messages while the application object is built. Without a display Qt ends the process
// there with advice to reinstall, after two lines of its own: so they are held until it is known
// whether the start succeeded, and a failure prints one line of ours instead.
struct HeldMessage {
    QtMsgType Type;
    QByteArray Category;
    QString Text;
};
std::mutex HeldLock;
std::vector<HeldMessage> Held;

// The player's language, loaded before the application object exists, whose construction may
// already have to say that no window can be opened; null for Russian. Borrowed from main.
const QTranslator* Translation = nullptr;

// A text of this file marked with QT_TRANSLATE_NOOP, in the player's language even before the
// application object can translate.
QString Translated(const char* text)
{
    const QString translated = Translation ? Translation->translate("Program", text) : QString();
    return translated.isEmpty() ? QString::fromUtf8(text) : translated;
}

void Say(const QString& line, std::FILE* to = stderr)
{
    std::fprintf(to, "%s\n", line.toLocal8Bit().constData());
}

// Whether a message box can be seen: not on the platforms without a screen.
bool CanShowBoxes()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QStringLiteral("offscreen") && platform != QStringLiteral("minimal");
}

// ProgramTitle(), before the application object can translate.
QString Title()
{
    const char* const title = "Нарды Orvik 1.2";
    const QString translated = Translation ? Translation->translate("TMainForm", title) : QString();
    return translated.isEmpty() ? QString::fromUtf8(title) : translated;
}

void PrintHelp()
{
    Say(Translated(
            QT_TRANSLATE_NOOP("Program",
                "Использование: gammon [параметры]\n"
                "%1: нарды против компьютера. Партия сохраняется сама и продолжается при следующем "
                "запуске.\n"
                "\n"
                "  -h, --help       показать эту справку\n"
                "  --version        показать название и версию программы\n"
                "  --new            начать новую партию, не восстанавливая сохранённую\n"
                "  --print-state    вывести партию, с которой игра начинает, в виде файла "
                "сохранения"))
            .arg(Title()),
        stdout);
}

// Why a command line can't be followed.
enum class Refusal : uint8_t {
    UnknownOption,
    StrayArgument,
    MissingValue,
};

// A command line the program can't follow: one line naming what is wrong, and the way to help.
int RefuseArgument(const QString& argument, Refusal why)
{
    switch (why) {
    case Refusal::UnknownOption:
        Say(Translated(QT_TRANSLATE_NOOP("Program",
                           "gammon: неизвестный параметр «%1». Список параметров: gammon --help"))
                .arg(argument));
        break;
    case Refusal::StrayArgument:
        Say(Translated(
            QT_TRANSLATE_NOOP("Program",
                "gammon: лишний аргумент «%1»: игра не открывает файлов. Список параметров: "
                "gammon --help"))
                .arg(argument));
        break;
    case Refusal::MissingValue:
        Say(Translated(
            QT_TRANSLATE_NOOP("Program",
                "gammon: параметру «%1» нужно значение. Список параметров: gammon --help"))
                .arg(argument));
        break;
    }
    return 2;
}

// Qt's own options, which the application object takes out of the arguments; one with a value
// takes the next argument, or its own after '=' where Qt reads that form too. Qt also takes
// them spelt with two dashes.
struct QtOption {
    std::string_view Name;
    bool TakesValue;
    bool TakesJoinedValue = false;
};
constexpr QtOption QtOptions[] = {
    {"-platform", true},
    {"-platformpluginpath", true},
    {"-platformtheme", true},
    {"-plugin", true},
    {"-qwindowgeometry", true},
    {"-qwindowtitle", true},
    {"-qwindowicon", true},
    {"-geometry", true},
    {"-title", true},
    {"-icon", true},
    {"-session", true},
    {"-reverse", false},
    {"-testability", false},
    {"-style", true, true},
    {"-stylesheet", true, true},
    {"-widgetcount", false},
    {"-qdevel", false},
    {"-qdebug", false},
    {"-qmljsdebugger", true, true},
    // The X11 platform's.
    {"-display", true},
    {"-name", true},
    {"-visual", true},
    {"-nograb", false},
    {"-dograb", false},
};

// What the command line asks of the game.
struct CommandLine {
    bool StartNew = false;
    bool PrintState = false;
};

// Reads the arguments as they are given, before the application object looks for a display, so
// that a command line refused needs none. Returns the refusal's exit status, or 0.
int ReadCommandLine(int argc, char* argv[], CommandLine& line)
{
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const QString shown = QString::fromLocal8Bit(argv[i]);
        if (optionsEnd || !argument.starts_with('-'))
            return RefuseArgument(shown, Refusal::StrayArgument);
        if (argument == "--new") {
            line.StartNew = true;
            continue;
        }
        if (argument == "--print-state") {
            line.PrintState = true;
            continue;
        }
        if (argument == "--") {
            optionsEnd = true;
            continue;
        }
        const std::string_view name = argument.starts_with("--") ? argument.substr(1) : argument;
        const auto qt = std::find_if(
            std::begin(QtOptions), std::end(QtOptions), [name](const QtOption& option) {
                return name == option.Name
                    || (option.TakesJoinedValue && name.starts_with(option.Name)
                        && name.substr(option.Name.size()).starts_with('='));
            });
        if (qt == std::end(QtOptions))
            return RefuseArgument(shown, Refusal::UnknownOption);
        // Qt would start without the value, and without a word.
        if (qt->TakesValue && name == qt->Name && ++i == argc)
            return RefuseArgument(shown, Refusal::MissingValue);
    }
    return 0;
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        QString line
            = Translated(
                QT_TRANSLATE_NOOP("Program",
                    "gammon: не удаётся открыть окно: нет доступного дисплея "
                    "(DISPLAY=«%1», WAYLAND_DISPLAY=«%2», QT_QPA_PLATFORM=«%3»). "
                    "Задайте DISPLAY или WAYLAND_DISPLAY; для тестов — QT_QPA_PLATFORM=offscreen."))
                  .arg(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"),
                      qEnvironmentVariable("QT_QPA_PLATFORM"));
        // With a display named, why it could not be used is Qt's first word.
        {
            const std::lock_guard<std::mutex> lock(HeldLock);
            const bool named = qEnvironmentVariableIsSet("DISPLAY")
                || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
            if (named && !Held.empty())
                line += QStringLiteral(" (Qt: %1)").arg(Held.front().Text.simplified());
        }
        Say(line);
        // Nothing can be run down safely from inside the application object's constructor.
        std::fflush(stderr);
        std::_Exit(1);
    }
    const std::lock_guard<std::mutex> lock(HeldLock);
    Held.push_back({type, context.category, text});
}

// Hands the held messages to Qt's own handler, as they would have gone.
void ReleaseHeld(QtMessageHandler handler)
{
    const std::lock_guard<std::mutex> lock(HeldLock);
    for (const HeldMessage& message : Held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.Category.constData());
        handler(message.Type, context, message.Text);
    }
    Held.clear();
}

// The first of the files QSettings reads for this program that is there but isn't a regular
// file; empty when there is none.
QString UnreadableSettings()
{
    const QString organization = QCoreApplication::organizationName();
    const QString names[] = {
        organization + u'/' + QCoreApplication::applicationName() + QStringLiteral(".conf"),
        organization + QStringLiteral(".conf"),
    };
    for (const QString& folder :
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        for (const QString& name : names) {
            const QFileInfo file(QDir(folder).filePath(name));
            if (file.exists() && !file.isFile())
                return file.filePath();
        }
    }
    return {};
}

// On stderr always, and in a message box as well when there is a screen to show it on.
void ReportBrokenPicture(const PictureError& failure)
{
    Say(QCoreApplication::translate("Program", "gammon: не удалось загрузить картинку «%1» (%2).")
            .arg(failure.Picture, QString::fromStdString(failure.what())));
    if (!CanShowBoxes())
        return;
    QMessageBox::critical(nullptr, ProgramTitle(),
        QCoreApplication::translate(
            "Program", "Не удалось загрузить картинку «%1». Игра не может начаться.")
            .arg(failure.Picture));
}

}

int main(int argc, char* argv[])
{
    const std::unique_ptr<QTranslator> translation = LoadTranslation(QLocale::system());
    Translation = translation.get();
    // Help and the version need no display, so they are answered before Qt looks for one.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            break;
        if (argument == "-h" || argument == "--help") {
            PrintHelp();
            return 0;
        }
        if (argument == "--version") {
            Say(QStringLiteral("gammon %1 (%2)").arg(QStringLiteral(GAMMON_VERSION), Title()),
                stdout);
            return 0;
        }
    }
    CommandLine line;
    if (const int refused = ReadCommandLine(argc, argv, line); refused != 0)
        return refused;
    // The board's picture is the start's one long decode; the second core does it meanwhile.
    TBitmap::ReadAhead(QStringLiteral("board"));
    const QtMessageHandler qtHandler = qInstallMessageHandler(HoldMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(qtHandler);
    ReleaseHeld(qtHandler);
    // Before any other text is made: the windows take their texts as they are built.
    if (translation)
        QCoreApplication::installTranslator(translation.get());
    // The game is kept in ~/.local/share/orvik/nardy/, settings such as the window's place in
    // ~/.config/orvik/nardy.conf.
    QCoreApplication::setOrganizationName(QStringLiteral("orvik"));
    QCoreApplication::setApplicationName(QStringLiteral("nardy"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GAMMON_VERSION));
    // QSettings opens its files blocking, and a FIFO in their place would hold the start for good
    // with no window. Then this run's settings live in a folder of its own and go with it. Said on
    // stderr: the game plays as ever, and a box would hold up the start for a lesser matter.
    std::unique_ptr<QTemporaryDir> settingsStandIn;
    if (const QString refused = UnreadableSettings(); !refused.isEmpty()) {
        settingsStandIn = std::make_unique<QTemporaryDir>();
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
                QSettings::setPath(format, scope, settingsStandIn->path());
        Say(Translated(
            QT_TRANSLATE_NOOP("Program",
                "gammon: «%1» — не обычный файл, настройки из него не читаются: игра начинает с "
                "настройками по умолчанию и не сохранит их изменений."))
                .arg(QDir::toNativeSeparators(refused)));
    }

    // One game per data folder: a second start shows the first one's window and leaves.
    const QString folder = gammon::GameStore::DefaultFolder();
    gammon::RunningGame running(folder);
    const gammon::RunningGame::Claim claim = running.Take();
    if (claim == gammon::RunningGame::Claim::Unguarded)
        Say(Translated(
            QT_TRANSLATE_NOOP("Program",
                "gammon: в папке данных («%1») не удаётся взять замок game.lock: второй запуск "
                "с этой папкой не будет замечен."))
                .arg(QDir::toNativeSeparators(folder)));
    if (claim == gammon::RunningGame::Claim::Taken) {
        QString refusal;
        switch (running.AskHolder(line.StartNew)) {
        case gammon::RunningGame::Reply::Shown:
            Say(Translated(QT_TRANSLATE_NOOP(
                "Program", "gammon: игра уже запущена; её окно выведено на передний план.")));
            return 0;
        case gammon::RunningGame::Reply::Silent:
            refusal = Translated(QT_TRANSLATE_NOOP("Program",
                "Игра уже запущена с той же папкой данных («%1»), но не отвечает. Второе окно не "
                "открыто, сохранённая партия не тронута. Закройте ту игру и запустите эту снова."));
            break;
        case gammon::RunningGame::Reply::Unreachable:
            refusal = Translated(QT_TRANSLATE_NOOP("Program",
                "Игра уже запущена с той же папкой данных («%1»), но связаться с ней не удалось, "
                "и её окно не выведено вперёд. Второе окно не открыто, сохранённая партия не "
                "тронута. Перейдите в окно той игры сами или закройте её и запустите эту снова."));
            break;
        }
        refusal = refusal.arg(QDir::toNativeSeparators(folder));
        Say(QStringLiteral("gammon: ") + refusal);
        if (CanShowBoxes())
            QMessageBox::warning(nullptr, ProgramTitle(), refusal);
        return 1;
    }

    std::unique_ptr<TMainForm> mainForm;
    try {
        mainForm = std::make_unique<TMainForm>();
    } catch (const PictureError& failure) {
        ReportBrokenPicture(failure);
        return 1;
    }
    QObject::connect(&running, &gammon::RunningGame::ShowAsked, mainForm.get(),
        [form = mainForm.get()](bool offerNewGame) {
            form->setWindowState((form->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
            form->show();
            form->raise();
            form->activateWindow();
            if (offerNewGame)
                form->Button1Click();
        });
    mainForm->RestorePlace();
    mainForm->show();
    mainForm->Session.KeepGameIn(std::make_unique<gammon::GameStore>(folder), line.StartNew);
    if (line.PrintState) {
        const QByteArray state = mainForm->Session.CaptureGame().ToJson();
        std::fwrite(state.constData(), 1, state.size(), stdout);
        std::fflush(stdout);
    }
    return application.exec();
}
