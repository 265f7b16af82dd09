// Main: the main window; owns the game objects and runs the turn sequencer on its timer.
#include "app/Main.h"

#include "ai/GammonAI.h"
#include "app/About.h"
#include "platform/PictureResource.h"

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPalette>
#include <QScreen>
#include <QStyle>

namespace {

constexpr int TickInterval = 30; // ms
constexpr int PauseTicks = 15;
constexpr int DiceTicks = 30;
constexpr int FlightTicks = 33;
constexpr int FlightStep = 3; // percent of the way per tick
constexpr int WinnerTicks = 30;
constexpr int PanelHeight = 41;
constexpr int BoardWidth = TBoardPainter::PictureWidth;
constexpr int BoardHeight = TBoardPainter::PictureHeight;

// Every size the icon is drawn at, so that a large or high-density one is never enlarged.
QIcon ProgramIcon()
{
    QIcon icon(PictureResourcePath(QStringLiteral("icon")));
    for (const int size : {48, 64, 128, 256, 512})
        icon.addFile(PictureResourcePath(QStringLiteral("icon%1").arg(size)));
    return icon;
}

QPushButton* MakeButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setFixedSize(117, 25);
    // The panel's hand cursor is for the panel itself.
    button->setCursor(Qt::ArrowCursor);
    return button;
}

}

TMainForm::TMainForm()
{
    setWindowTitle(QStringLiteral("Нарды Orvik 1.2"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setWindowIcon(ProgramIcon());

    pnAD = new QFrame(this);
    pnAD->setFixedHeight(PanelHeight);
    pnAD->setAutoFillBackground(true);
    QPalette panelColours = pnAD->palette();
    panelColours.setColor(QPalette::Window, Qt::black);
    panelColours.setColor(QPalette::WindowText, Qt::cyan);
    pnAD->setPalette(panelColours);
    QFont panelFont(QStringLiteral("Tahoma"), 10, QFont::Bold);
    panelFont.setStyleHint(QFont::SansSerif);
    pnAD->setFont(panelFont);
    pnAD->setCursor(Qt::PointingHandCursor);
    pnAD->setToolTip(QStringLiteral("Нажмите для перехода на сайт мобильных игр"));
    pnAD->installEventFilter(this);

    Button1 = MakeButton(QStringLiteral("новая партия"), pnAD);
    Button2 = MakeButton(QStringLiteral("о программе"), pnAD);
    // Button1 stays at (12, 8); Button2 keeps 11 pixels to the right edge.
    auto* buttons = new QHBoxLayout(pnAD);
    buttons->setContentsMargins(12, 8, 11, 8);
    buttons->setSpacing(0);
    buttons->addWidget(Button1);
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    setTabOrder(Button1, Button2);
    connect(Button1, &QPushButton::clicked, this, &TMainForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TMainForm::Button2Click);

    ClientLayout = new QVBoxLayout(this);
    ClientLayout->setContentsMargins(0, 0, 0, 0);
    ClientLayout->setSpacing(0);
    ClientLayout->addWidget(pnAD);

    Timer.setInterval(TickInterval);
    connect(&Timer, &QTimer::timeout, this, &TMainForm::TimerTimer);

    FormCreate();

    resize(BoardWidth, BoardHeight + PanelHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(
            Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
}

TMainForm::~TMainForm() { FormDestroy(); }

void TMainForm::FormCreate()
{
    Board = std::make_unique<TGammonBoard>();
    Painter = std::make_unique<TBoardPainter>();
    Painter->LoadBackground(QStringLiteral("board"));

    Control = std::make_unique<TGammonControl>(this);
    // Never so small that the mouse can't be scaled into the picture.
    Control->setMinimumSize(BoardWidth / 4, BoardHeight / 4);
    ClientLayout->insertWidget(0, Control.get(), 1);
    Control->Board = Board.get();
    Control->Painter = Painter.get();
    Painter->DrawBoard(Control->Buffer.Canvas(), *Board);

    Bones = std::make_unique<TGammonBones>();
    Control->Bones = Bones.get();
    // Never shown: the first roll on screen is the sequencer's.
    Bones->Roll();

    Plan = std::make_unique<TGammonMoves>();
    NewGame();
    Timer.start();
}

void TMainForm::FormDestroy()
{
    Timer.stop();
    Control.reset();
    Plan.reset();
    Bones.reset();
    Painter.reset();
    Board.reset();
}

void TMainForm::NewGame()
{
    // A lifted checker goes back to the old position first, and no move listed for it can
    // reach the new one.
    Control->ResetInput();
    Board->Setup();
    HumanToMove = true;
    Phase = TurnPhase::RollPause;
    Tick = 0;
}

void TMainForm::Button1Click() { NewGame(); }

void TMainForm::Button2Click()
{
    // The release of a drag would go to the modal window; put the checker back now.
    if (Control->InputState == InputMode::Dragging) {
        Control->ResetInput();
        Control->BeginTurn();
    }
    TfrAbout about;
    about.exec();
}

void TMainForm::pnADClick() { }

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pnAD && event->type() == QEvent::MouseButtonRelease)
        pnADClick();
    return QWidget::eventFilter(watched, event);
}

void TMainForm::TimerTimer()
{
    try {
        PhaseWork();
    } catch (...) {
        // Whatever was thrown, the game stops where it stands.
        setWindowTitle(QStringLiteral("ERROR"));
        Timer.stop();
    }
    ++Tick;
    Control->ShowChanges();
}

void TMainForm::PhaseWork()
{
    switch (Phase) {
    case TurnPhase::None:
        // NewGame runs before the timer starts, so no tick comes before a game.
        break;

    case TurnPhase::RollPause:
        // The bare board once, on the pause's first tick (Tick 0 after NewGame, 1 after a
        // turn); nothing else draws until the roll.
        if (Tick <= 1 || Tick == PauseTicks)
            DrawBoard();
        if (Tick == PauseTicks) {
            Bones->Roll();
            Phase = TurnPhase::DiceShown;
            Tick = 0;
            Painter->DrawDice(Control->Buffer.Canvas(), *Bones);
        }
        break;

    case TurnPhase::DiceShown:
        if (Tick == DiceTicks) {
            if (!HumanToMove) {
                // Flip so the search always plays row 0.
                Board->Flip();
                PlanComputerMove();
                Board->Flip();
            }
            Phase = HumanToMove ? TurnPhase::HumanTurn : TurnPhase::ComputerMoves;
            Tick = 0;
        }
        break;

    case TurnPhase::HumanTurn:
        if (Tick == 1)
            Control->BeginTurn();
        if (Control->InputState == InputMode::TurnOver)
            EndTurn();
        break;

    case TurnPhase::ComputerMoves:
        if (Tick == 1 && PlanIndex >= Plan->Count()) {
            // Played out, or empty: the position as it stands, and the human rolls next.
            PlanIndex = -1;
            EndTurn();
            Control->Redraw();
            break;
        }
        if (Tick == 1)
            TakeNextMove();
        FlyMove();
        if (Tick == FlightTicks)
            LandMove();
        break;

    case TurnPhase::GameOver:
        if (Tick % WinnerTicks == 0) {
            DrawBoard();
            Painter->DrawWinner(Control->Buffer.Canvas(), *Board);
        }
        break;
    }
}

void TMainForm::PlanComputerMove()
{
    auto ai = std::make_unique<TGammonAI>();
    ai->FindBest(*Board, *Bones);
    Plan->Assign(ai->Best);
    PlanIndex = 0;
}

void TMainForm::TakeNextMove()
{
    CurMove = Plan->Items[PlanIndex];
    TGammonMoves::MirrorMove(CurMove);
    ++PlanIndex;
    --Board->Points[1][CurMove.FromPoint];
}

void TMainForm::FlyMove()
{
    Control->Redraw();
    Painter->DrawFlyingChecker(
        Control->Buffer.Canvas(), *Board, CurMove, Tick * FlightStep, HumanToMove);
}

void TMainForm::LandMove()
{
    ++Board->Points[1][CurMove.FromPoint];
    TGammonMoves::MirrorMove(CurMove);
    // Flip so the move is played as the computer's row 0, hits included.
    Board->Flip();
    Board->ApplyMove(CurMove);
    Board->Flip();
    Tick = 0;
    Control->Redraw();
}

void TMainForm::EndTurn()
{
    HumanToMove = !HumanToMove;
    Phase = TurnPhase::RollPause;
    Tick = 0;
    CheckGameOver();
}

void TMainForm::CheckGameOver()
{
    if (Board->Points[0][TGammonBoard::Off] == TGammonBoard::CheckersPerSide
        || Board->Points[1][TGammonBoard::Off] == TGammonBoard::CheckersPerSide)
        Phase = TurnPhase::GameOver;
}

void TMainForm::DrawBoard() { Painter->DrawBoard(Control->Buffer.Canvas(), *Board); }
