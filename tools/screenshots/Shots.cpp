// Shots: the README's pictures of the game, drawn the same way on every run.
//   shots FOLDER   writes start.png, takeback.png, ... into FOLDER
#include "app/Language.h"
#include "game/Position.h"
#include "store/GameRecorder.h"
#include "store/Options.h"
#include "view/BoardPainter.h"
#include "windows/About.h"
#include "windows/Main.h"
#include "windows/ReviewWindow.h"
#include "windows/SettingsWindow.h"
#include "windows/StatisticsWindow.h"
#include "windows/StatusLine.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

using gammon::InitialPosition;

TGammonBoard BoardFromText(const char* text)
{
    TGammonBoard board;
    gammon::ReadPosition(text, board);
    return board;
}

// A roll as the sequencer leaves it: a double fills all four slots.
TGammonBones Dice(int32_t a, int32_t b)
{
    TGammonBones dice;
    dice.SetDice(a, b);
    return dice;
}

void Check(bool condition, const std::string& what)
{
    if (!condition)
        throw std::runtime_error(what);
}

// Where the human's checker at an index is picked up and dropped; at scale 1 a pixel of the
// picture is a pixel of the board control.
QPoint Anchor(int32_t index)
{
    return TBoardPainter::ToPixels(TBoardPainter::PointPos(index, true));
}

// The window with another one shown over it, a message box or a popup list, drawn in at the
// place it has on the screen.
QPixmap GrabWith(QWidget& window, QWidget& over)
{
    Check(QTest::qWaitForWindowExposed(&over), "the window over the game is not shown");
    QPixmap shot = window.grab();
    QPainter painter(&shot);
    painter.drawPixmap(over.mapToGlobal(QPoint()) - window.mapToGlobal(QPoint()), over.grab());
    return shot;
}

// A main window on screen whose ticks come only from here. Every throw of the dice is set by
// the scene in place of the roll, so that the pictures never change.
class Game {
public:
    Game()
    {
        Form.Timer.stop();
        Form.show();
        Check(QTest::qWaitForWindowActive(&Form), "the main window is not shown");
        // The window's own size shows the picture pixel for pixel, which Anchor relies on.
        Check(
            Form.Control->size() == QSize(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight)
                && Form.devicePixelRatioF() == 1,
            "the board is not 500 x 400 at scale 1");
    }

    TMainForm Form;

    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            Form.TimerTimer();
    }

    // Ticks until the phase begins.
    void TickTo(TurnPhase phase)
    {
        for (int i = 0; i < 100 && Form.Session.Sequencer.Phase != phase; ++i)
            Form.TimerTimer();
        Check(Form.Session.Sequencer.Phase == phase,
            "the game never reached the phase a scene waits for");
    }

    // The side to move rolls the dice given.
    void Roll(const TGammonBones& dice)
    {
        TickTo(TurnPhase::DiceShown);
        Form.Session.Sequencer.Bones->Assign(dice);
        Form.Control->Redraw();
    }

    // The human's turn on the position with the dice, ready for the mouse.
    void HumanTurn(const std::string& board, const TGammonBones& dice)
    {
        gammon::ReadPosition(board, *Form.Session.Sequencer.Board);
        Roll(dice);
        TickTo(TurnPhase::HumanTurn);
        Ticks(1);
        Check(Form.Control->InputState == InputMode::Picking, "the human has no move");
    }

    // The human's mouse: rest over one place, press, and move to a pixel of the picture,
    // holding the checker.
    void Lift(int32_t from, QPoint to)
    {
        TGammonControl* control = Form.Control.get();
        // Come from the board's middle, where no place is, so that the first move is seen.
        QTest::mouseMove(control, {250, 200});
        QTest::mouseMove(control, Anchor(from));
        QTest::mousePress(control, Qt::LeftButton, {}, Anchor(from));
        QTest::mouseMove(control, to);
        Check(control->InputState == InputMode::Dragging, "no checker was lifted");
    }

    void Drop(int32_t to)
    {
        QTest::mouseRelease(Form.Control.get(), Qt::LeftButton, {}, Anchor(to));
    }

    void Play(int32_t from, int32_t to)
    {
        const int played = static_cast<int>(Form.Control->Turn.History.size());
        Lift(from, Anchor(to));
        Drop(to);
        Check(static_cast<int>(Form.Control->Turn.History.size()) == played + 1,
            "a move was not played");
    }
};

QPixmap Start()
{
    Game game;
    game.HumanTurn(gammon::InitialPosition, Dice(6, 5));
    return game.Form.grab();
}

QPixmap TakeBack()
{
    Game game;
    game.HumanTurn(gammon::InitialPosition, Dice(6, 5));
    game.Play(24, 18);
    Check(game.Form.TakeBackButton->isEnabled(), "take-back is not lit");
    return game.Form.grab();
}

QPixmap Double()
{
    Game game;
    game.HumanTurn(gammon::InitialPosition, Dice(3, 3));
    game.Play(8, 5);
    game.Play(8, 5);
    Check(game.Form.Session.Sequencer.Bones->CountLeft() == 2, "the double has not two moves left");
    return game.Form.grab();
}

QPixmap Question()
{
    Game game;
    game.HumanTurn(gammon::InitialPosition, Dice(6, 5));
    game.Play(24, 18);
    QTest::mouseClick(game.Form.Button1, Qt::LeftButton);
    auto* question = game.Form.findChild<QMessageBox*>();
    Check(question && question->isVisible(), "the new-game question is not shown");
    return GrabWith(game.Form, *question);
}

QPixmap Drag()
{
    Game game;
    game.HumanTurn(gammon::InitialPosition, Dice(6, 5));
    // Held a little below point 18, so that the checker doesn't hide the marker on it.
    game.Lift(24, Anchor(18) + QPoint(0, 40));
    Check(game.Form.Control->HoverPoint == 18, "the checker is not held over point 18");
    const QPixmap shot = game.Form.grab();
    // Let go, so that the next scene's mouse starts with no button held.
    game.Drop(18);
    return shot;
}

QPixmap Flight()
{
    Game game;
    game.HumanTurn(gammon::InitialPosition, Dice(6, 5));
    game.Play(24, 18);
    game.Play(18, 13);
    game.Roll(Dice(6, 5));
    game.TickTo(TurnPhase::ComputerMoves);
    // The first checker half-way: 3 percent a tick.
    game.Ticks(16);
    return game.Form.grab();
}

QPixmap GameOver()
{
    Game game;
    game.HumanTurn("2:1 1:1 off:13 / 20:1 22:2 24:1 off:11", Dice(2, 1));
    game.Play(2, 0);
    game.Play(1, 0);
    game.TickTo(TurnPhase::GameOver);
    // The winner's text shows on the thirtieth tick.
    game.Ticks(30);
    return game.Form.grab();
}

// Every guidance option on, as the settings keep them; the window reads them as it opens.
void ChooseGuidance()
{
    gammon::Options options;
    options.MarkMovable = true;
    options.MarkTargets = true;
    options.PointNumbers = true;
    options.ConfirmTurnEnd = true;
    options.Save();
}

QPixmap Marks()
{
    ChooseGuidance();
    Game game;
    game.HumanTurn(InitialPosition, Dice(6, 5));
    return game.Form.grab();
}

QPixmap Targets()
{
    ChooseGuidance();
    Game game;
    game.HumanTurn(InitialPosition, Dice(3, 1));
    // Held over the middle, away from the discs on 5 and 7.
    game.Lift(8, QPoint(250, 290));
    const QPixmap shot = game.Form.grab();
    game.Drop(8);
    return shot;
}

QPixmap Confirm()
{
    ChooseGuidance();
    Game game;
    game.HumanTurn(InitialPosition, Dice(6, 5));
    game.Play(24, 18);
    game.Play(18, 13);
    Check(game.Form.Control->InputState == InputMode::Confirming, "the turn does not wait");
    return game.Form.grab();
}

QPixmap NoMove()
{
    Game game;
    *game.Form.Session.Sequencer.Board
        = BoardFromText("bar:1 13:14 / 19:2 20:2 21:2 22:2 23:2 24:2 12:3");
    game.TickTo(TurnPhase::DiceShown);
    // The notice is drawn with the roll; the scene's dice are drawn under it again.
    game.Form.Session.Sequencer.Bones->Assign(Dice(5, 2));
    game.Form.Control->Redraw();
    game.Form.Painter->DrawNotice(
        game.Form.Control->Buffer.Canvas(), QCoreApplication::translate("TMainForm", "Нет хода"));
    game.Ticks(1);
    return game.Form.grab();
}

// The window and another one beside it, each where it stands on the screen, on the desktop's grey.
QPixmap GrabBeside(QWidget& window, QWidget& beside)
{
    Check(QTest::qWaitForWindowExposed(&beside), "the window beside the game is not shown");
    const QRect first(window.mapToGlobal(QPoint()), window.size());
    const QRect second(beside.mapToGlobal(QPoint()), beside.size());
    const QRect both = first.united(second);
    QPixmap shot(both.size());
    shot.fill(QColor(96, 96, 96));
    QPainter painter(&shot);
    painter.drawPixmap(first.topLeft() - both.topLeft(), window.grab());
    painter.drawPixmap(second.topLeft() - both.topLeft(), beside.grab());
    return shot;
}

QPixmap Settings()
{
    ChooseGuidance();
    Game game;
    game.HumanTurn(InitialPosition, Dice(6, 5));
    QTest::mouseClick(game.Form.SettingsButton, Qt::LeftButton);
    return GrabBeside(game.Form, *game.Form.Settings);
}

// Long enough for a busy machine; the coach answers in a fraction of a second.
constexpr int CoachDeadline = 60000;

QPixmap Hint()
{
    Game game;
    game.HumanTurn(InitialPosition, Dice(3, 1));
    QSignalSpy shown(&game.Form.Session, &gammon::GameSession::HintShown);
    QTest::mouseClick(game.Form.HintButton, Qt::LeftButton);
    Check(shown.wait(CoachDeadline), "no hint came");
    QTest::mouseClick(game.Form.HintButton, Qt::LeftButton);
    Check(shown.count() == 2, "the next best plays are not shown");
    return game.Form.grab();
}

// The coach's options on, as the settings keep them.
void ChooseCoach()
{
    gammon::Options options;
    options.JudgePlays = true;
    options.ShowChances = true;
    options.Save();
}

QPixmap Judged()
{
    ChooseCoach();
    Game game;
    QSignalSpy judged(&game.Form.Session, &gammon::GameSession::PlayJudged);
    QSignalSpy chances(&game.Form.Session.ChanceCoaching(), &gammon::CoachWorker::answered);
    game.HumanTurn(InitialPosition, Dice(6, 5));
    game.Play(8, 2);
    game.Play(8, 3);
    chances.clear();
    game.Ticks(1);
    Check(judged.wait(CoachDeadline), "the play was not judged");
    Check(!chances.isEmpty() || chances.wait(CoachDeadline), "no chance came");
    QTest::mouseClick(game.Form.StatusBar->VerdictLabel, Qt::LeftButton);
    Check(game.Form.JudgedPopup, "the best play is not shown");
    const QPixmap shot = GrabWith(game.Form, *game.Form.JudgedPopup);
    game.Form.JudgedPopup->close();
    return shot;
}

// Every option on, guidance and coach: the line at the window's own width with all it can hold,
// the hint in the first row, the computer's play, the coach's word and the chance in the second.
QPixmap StatusLine()
{
    ChooseGuidance();
    gammon::Options options = gammon::Options::Load();
    options.JudgePlays = true;
    options.ShowChances = true;
    options.Save();
    Game game;
    QSignalSpy judged(&game.Form.Session, &gammon::GameSession::PlayJudged);
    QSignalSpy chances(&game.Form.Session, &gammon::GameSession::ChanceChanged);
    QSignalSpy hinted(&game.Form.Session, &gammon::GameSession::HintShown);
    game.HumanTurn(InitialPosition, Dice(6, 5));
    game.Play(8, 2);
    game.Play(8, 3);
    game.Form.ConfirmClick();
    chances.clear();
    game.Ticks(1);
    Check(judged.wait(CoachDeadline), "the play was not judged");
    game.Roll(Dice(6, 4));
    game.TickTo(TurnPhase::ComputerMoves);
    chances.clear();
    game.TickTo(TurnPhase::RollPause);
    Check(!chances.isEmpty() || chances.wait(CoachDeadline), "no chance came");
    game.Roll(Dice(3, 1));
    game.TickTo(TurnPhase::HumanTurn);
    game.Ticks(1);
    QTest::mouseClick(game.Form.HintButton, Qt::LeftButton);
    Check(hinted.wait(CoachDeadline), "no hint came");
    Check(!game.Form.Session.Status.LastPlay().isEmpty(), "the computer's play is not kept");
    return game.Form.grab();
}

// Plays the first move listed until the turn is over: a beginner's game, with a blunder or two.
void PlayFirstMoves(Game& game)
{
    while (game.Form.Control->InputState == InputMode::Picking) {
        const TGammonMove move = game.Form.Control->Mover.Moves.Items.front();
        game.Play(move.FromPoint, move.ToPoint);
    }
}

QPixmap Review()
{
    Game game;
    const int32_t rolls[][2] = {{6, 5}, {3, 1}, {4, 2}, {6, 4}, {5, 3}, {2, 1}, {6, 2}, {4, 4},
        {5, 1}, {3, 2}, {6, 3}, {5, 4}, {2, 2}, {6, 1}, {4, 3}, {5, 5}};
    for (std::size_t turn = 0; turn + 1 < std::size(rolls); turn += 2) {
        game.Roll(Dice(rolls[turn][0], rolls[turn][1]));
        game.TickTo(TurnPhase::HumanTurn);
        game.Ticks(1);
        PlayFirstMoves(game);
        game.Ticks(1);
        Check(game.Form.Session.Sequencer.Phase == TurnPhase::RollPause,
            "the human's turn did not end");
        game.Roll(Dice(rolls[turn + 1][0], rolls[turn + 1][1]));
        for (int i = 0; i < 1000
             && !(game.Form.Session.Sequencer.HumanToMove
                 && game.Form.Session.Sequencer.Phase == TurnPhase::RollPause);
             ++i)
            game.Ticks(1);
        Check(game.Form.Session.Sequencer.Phase == TurnPhase::RollPause,
            "the computer's turn did not end");
    }
    game.Form.ReviewClick();
    gammon::ReviewWindow* review = game.Form.Review;
    Check(review, "the review is not open");
    QSignalSpy judged(review, &gammon::ReviewWindow::Judged);
    review->resize(820, 680);
    Check(QTest::qWaitForWindowExposed(review), "the review is not shown");
    Check(!judged.isEmpty() || judged.wait(CoachDeadline), "the turns were not judged");
    // The row of the largest loss.
    int worst = 0;
    for (std::size_t i = 0; i < review->Played.size(); ++i)
        if (review->Played[i].Judged && review->Played[worst].Judged
            && review->Played[i].Judged->Loss > review->Played[worst].Judged->Loss)
            worst = static_cast<int>(i);
    review->Turns->setCurrentCell(worst, 0);
    QCoreApplication::processEvents();
    const QPixmap shot = review->grab();
    review->close();
    return shot;
}

// A games database of this run with a fixed history: mostly the normal level, some strong games by
// the standard rule, one abandoned; every few games a play the coach judged.
QPixmap Records(int tab)
{
    const QTemporaryDir folder;
    Check(folder.isValid(), "no folder for the games database");
    gammon::GameRecorder recorder(folder.path());
    const QDateTime first(QDate(2026, 11, 20), QTime(18, 30), Qt::UTC);
    const char* results = "WLWWLLWWWLWWLWWWLWLWWWLW";
    for (int game = 0; results[game] != 0; ++game) {
        const QDateTime start = first.addSecs(game * 9 * 3600 + 1500 * (game % 3));
        const bool strong = game % 5 == 3;
        recorder.GameStarted(strong ? gammon::Level::Strong : gammon::Level::Normal,
            strong ? QStringLiteral("standard") : QStringLiteral("free"), start);
        // Rolls that can't be played, so that no position is needed: only the count shows.
        const int turns = 24 + (game * 7) % 19;
        for (int turn = 0; turn < turns; ++turn) {
            const bool human = turn % 2 == 0;
            std::optional<double> loss;
            if (human && turn % 6 == 0)
                loss = 0.02 * ((game + turn) % 7);
            recorder.TurnPlayed(human ? gammon::Side::Human : gammon::Side::Computer, 3, 1, {},
                loss, start.addSecs(20 * (turn + 1)));
        }
        const QDateTime end = start.addSecs(20 * (turns + 1));
        if (game == 20)
            recorder.GameAbandoned(end);
        else
            recorder.GameEnded(
                results[game] == 'W' ? gammon::Winner::Human : gammon::Winner::Computer, end);
    }
    gammon::StatisticsWindow window;
    window.SetRecorder(&recorder);
    QSignalSpy statistics(&recorder, &gammon::GameRecorder::StatisticsReady);
    QSignalSpy games(&recorder, &gammon::GameRecorder::GamesListed);
    window.Refresh();
    Check(statistics.wait(30000) && (!games.isEmpty() || games.wait(30000)),
        "the games database does not answer");
    window.show();
    Check(QTest::qWaitForWindowExposed(&window), "the statistics window is not shown");
    window.Tabs->setCurrentIndex(tab);
    if (tab == 1)
        window.GamesTable->selectRow(1);
    return window.grab();
}

QPixmap Statistics() { return Records(0); }
QPixmap Games() { return Records(1); }

QPixmap About()
{
    TfrAbout about;
    about.show();
    Check(QTest::qWaitForWindowExposed(&about), "the about window is not shown");
    return about.grab();
}

struct Scene {
    const char* File;
    const char* Locale;
    QPixmap (*Take)();
};

const Scene Scenes[] = {
    {"start.png", "ru_RU", Start},
    {"start-en.png", "en_US", Start},
    {"takeback.png", "ru_RU", TakeBack},
    {"double.png", "ru_RU", Double},
    {"question.png", "ru_RU", Question},
    {"drag.png", "ru_RU", Drag},
    {"flight.png", "ru_RU", Flight},
    {"gameover.png", "ru_RU", GameOver},
    {"marks.png", "ru_RU", Marks},
    {"marks-en.png", "en_US", Marks},
    {"targets.png", "ru_RU", Targets},
    {"targets-en.png", "en_US", Targets},
    {"confirm.png", "ru_RU", Confirm},
    {"confirm-en.png", "en_US", Confirm},
    {"nomove.png", "ru_RU", NoMove},
    {"nomove-en.png", "en_US", NoMove},
    {"settings.png", "ru_RU", Settings},
    {"settings-en.png", "en_US", Settings},
    {"hint.png", "ru_RU", Hint},
    {"hint-en.png", "en_US", Hint},
    {"judged.png", "ru_RU", Judged},
    {"judged-en.png", "en_US", Judged},
    {"status-ru.png", "ru_RU", StatusLine},
    {"status-en.png", "en_US", StatusLine},
    {"review.png", "ru_RU", Review},
    {"review-en.png", "en_US", Review},
    {"statistics.png", "ru_RU", Statistics},
    {"statistics-en.png", "en_US", Statistics},
    {"games.png", "ru_RU", Games},
    {"games-en.png", "en_US", Games},
    {"about.png", "ru_RU", About},
    {"about-en.png", "en_US", About},
};

}

int main(int argc, char* argv[])
{
    constexpr const char* Usage
        = "usage: shots FOLDER\n"
          "Draws the README's screenshots into FOLDER, the same on every run.\n";
    const std::string argument = argc == 2 ? argv[1] : "";
    if (argument == "--help" || argument == "-h") {
        std::fputs(Usage, stdout);
        return 0;
    }
    // A folder named like an option is a mistyped option, not a place to write pictures.
    if (argc != 2 || argument.empty() || argument[0] == '-') {
        std::fputs(Usage, stderr);
        return 2;
    }
    // Settings, such as the level, go to a folder of this run, never the user's own.
    const QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "shots: no temporary folder\n");
        return 1;
    }
    // A desktop's common screen, where the settings window has room beside the board.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QFile screens(home.filePath(QStringLiteral("screens.json")));
        if (!screens.open(QIODevice::WriteOnly)
            || screens.write(R"({"screens": [{"name": "shots", "x": 0, "y": 0, "width": 1920,)"
                             R"( "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96,)"
                             R"( "dpr": 1}]})")
                < 0) {
            std::fprintf(stderr, "shots: cannot describe the screen\n");
            return 1;
        }
        screens.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("orvik"));
    QCoreApplication::setApplicationName(QStringLiteral("nardy"));
    // The list opens at once rather than sliding out.
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);

    const QDir folder(QString::fromLocal8Bit(argv[1]));
    try {
        Check(folder.mkpath(QStringLiteral(".")), "cannot make the folder");
        for (const Scene& scene : Scenes) {
            // Each scene starts from the default settings, whatever the one before chose.
            QSettings().clear();
            const auto translation = InstallTranslation(QLocale(QString::fromLatin1(scene.Locale)));
            const QString path = folder.filePath(QString::fromLatin1(scene.File));
            Check(scene.Take().save(path, "PNG"), "cannot write " + path.toStdString());
            std::printf("%s\n", path.toLocal8Bit().constData());
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "shots: %s\n", failure.what());
        return 1;
    }
    return 0;
}
