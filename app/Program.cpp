// Program: the entry point; one main window and Qt's event loop until it closes.
#include "app/GameStore.h"
#include "app/Main.h"
#include "app/SavedGame.h"

#include <cstdio>
#include <memory>

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The game is kept in ~/.local/share/orvik/nardy/.
    QCoreApplication::setOrganizationName(QStringLiteral("orvik"));
    QCoreApplication::setApplicationName(QStringLiteral("nardy"));

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Нарды Orvik 1.2"));
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Показать эту справку."));
    const QCommandLineOption newGame(QStringLiteral("new"),
        QStringLiteral("Начать новую партию, не восстанавливая сохранённую."));
    const QCommandLineOption printState(QStringLiteral("print-state"),
        QStringLiteral("Вывести партию, с которой игра начинает, в виде файла сохранения."));
    options.addOptions({help, newGame, printState});
    options.process(application);
    if (options.isSet(help))
        options.showHelp();

    TMainForm mainForm;
    mainForm.show();
    mainForm.KeepGameIn(std::make_unique<gammon::GameStore>(gammon::GameStore::DefaultFolder()),
        options.isSet(newGame));
    if (options.isSet(printState)) {
        const QByteArray state = mainForm.CaptureGame().ToJson();
        std::fwrite(state.constData(), 1, state.size(), stdout);
        std::fflush(stdout);
    }
    return application.exec();
}
