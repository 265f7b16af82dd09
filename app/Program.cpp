// Program: the entry point; one main window and Qt's event loop until it closes.
#include "app/GameStore.h"
#include "app/Language.h"
#include "app/Main.h"
#include "app/SavedGame.h"
#include "platform/PictureResource.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include <QApplication>
#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QString>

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

void Say(const QString& line) { std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData()); }

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        Say(Translated(
            QT_TRANSLATE_NOOP("Program",
                "gammon: не удаётся открыть окно: нет доступного дисплея "
                "(DISPLAY=«%1», WAYLAND_DISPLAY=«%2», QT_QPA_PLATFORM=«%3»). "
                "Задайте DISPLAY или WAYLAND_DISPLAY; для тестов — QT_QPA_PLATFORM=offscreen."))
                .arg(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"),
                    qEnvironmentVariable("QT_QPA_PLATFORM")));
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

// On stderr always, and in a message box as well when there is a screen to show it on.
void ReportBrokenPicture(const PictureError& failure)
{
    Say(QCoreApplication::translate("Program", "gammon: не удалось загрузить картинку «%1» (%2).")
            .arg(failure.Picture, QString::fromStdString(failure.what())));
    const QString platform = QGuiApplication::platformName();
    if (platform == QStringLiteral("offscreen") || platform == QStringLiteral("minimal"))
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
    const QtMessageHandler qtHandler = qInstallMessageHandler(HoldMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(qtHandler);
    ReleaseHeld(qtHandler);
    // Before any other text is made: the options and windows take their texts as they are built.
    if (translation)
        QCoreApplication::installTranslator(translation.get());
    // The game is kept in ~/.local/share/orvik/nardy/, settings such as the window's place in
    // ~/.config/orvik/nardy.conf.
    QCoreApplication::setOrganizationName(QStringLiteral("orvik"));
    QCoreApplication::setApplicationName(QStringLiteral("nardy"));

    QCommandLineParser options;
    options.setApplicationDescription(ProgramTitle());
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("Program", "Показать эту справку."));
    const QCommandLineOption newGame(QStringLiteral("new"),
        QCoreApplication::translate(
            "Program", "Начать новую партию, не восстанавливая сохранённую."));
    const QCommandLineOption printState(QStringLiteral("print-state"),
        QCoreApplication::translate(
            "Program", "Вывести партию, с которой игра начинает, в виде файла сохранения."));
    options.addOptions({help, newGame, printState});
    options.process(application);
    if (options.isSet(help))
        options.showHelp();

    std::unique_ptr<TMainForm> mainForm;
    try {
        mainForm = std::make_unique<TMainForm>();
    } catch (const PictureError& failure) {
        ReportBrokenPicture(failure);
        return 1;
    }
    mainForm->RestorePlace();
    mainForm->show();
    mainForm->KeepGameIn(std::make_unique<gammon::GameStore>(gammon::GameStore::DefaultFolder()),
        options.isSet(newGame));
    if (options.isSet(printState)) {
        const QByteArray state = mainForm->CaptureGame().ToJson();
        std::fwrite(state.constData(), 1, state.size(), stdout);
        std::fflush(stdout);
    }
    return application.exec();
}
