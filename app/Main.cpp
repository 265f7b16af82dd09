// Main: the main window; owns the game objects and runs the turn sequencer on its timer.
#include "app/Main.h"

#include "app/About.h"
#include "app/GameStore.h"
#include "app/SavedGame.h"
#include "app/Site.h"
#include "platform/JpegImage.h"
#include "platform/PictureResource.h"

#include <QCloseEvent>
#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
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
// Where the window's place is kept between runs.
constexpr char PlaceKey[] = "window/place";
// Where the level for the next game is kept, as "normal" or "strong".
constexpr char LevelKey[] = "game/level";
constexpr int ButtonWidth = 117;
constexpr int ControlHeight = 25;
// Between the take-back button and the level control, which stand together in the middle.
constexpr int MiddleGap = 6;

// A control of the black strip. While it has the keyboard it is framed in the strip's colour, so
// that a key press can't act on it unseen; the style's own focus frame may not show at all.
template <class Control> class StripControl : public Control {
public:
    using Control::Control;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        Control::paintEvent(event);
        if (!this->hasFocus())
            return;
        QPainter painter(this);
        painter.setPen(QPen(Qt::cyan, 2));
        painter.drawRect(QRectF(this->rect()).adjusted(1, 1, -1, -1));
    }
};

// Every size the icon is drawn at, so that a large or high-density one is never enlarged.
QIcon ProgramIcon()
{
    QIcon icon(PictureResourcePath(QStringLiteral("icon")));
    for (const int size : {48, 64, 128, 256, 512})
        icon.addFile(PictureResourcePath(QStringLiteral("icon%1").arg(size)));
    return icon;
}

// The level box's row for a level's name; the first, the default, for any other text.
int LevelIndex(const QString& name)
{
    const auto levels = gammon::Levels();
    for (size_t i = 0; i < levels.size(); ++i)
        if (name == QLatin1String(levels[i].Name))
            return static_cast<int>(i);
    return 0;
}

QPushButton* MakeButton(const QString& caption, QWidget* parent)
{
    auto* button = new StripControl<QPushButton>(caption, parent);
    button->setFixedSize(ButtonWidth, ControlHeight);
    // The panel's hand cursor is for the panel itself.
    button->setCursor(Qt::ArrowCursor);
    return button;
}

}

QString ProgramTitle() { return TMainForm::tr("Нарды Orvik 1.2"); }

TMainForm::TMainForm()
{
    setWindowTitle(ProgramTitle());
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
    pnAD->setToolTip(tr("Нажмите для перехода на сайт мобильных игр"));
    pnAD->installEventFilter(this);

    Button1 = MakeButton(tr("новая партия"), pnAD);
    Button2 = MakeButton(tr("о программе"), pnAD);
    Button3 = MakeButton(tr("вернуть ход"), pnAD);
    Button3->setEnabled(false);
    LevelBox = new StripControl<QComboBox>(pnAD);
    for (const gammon::LevelRow& row : gammon::Levels())
        LevelBox->addItem(QCoreApplication::translate("Level", row.Label));
    LevelBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    LevelBox->setFixedHeight(ControlHeight);
    LevelBox->setCursor(Qt::ArrowCursor);
    LevelBox->setToolTip(tr("Сила компьютера. Выбранная действует со следующей партии."));
    LevelBox->setAccessibleName(tr("Уровень"));
    LevelBox->setCurrentIndex(LevelIndex(QSettings().value(LevelKey).toString()));
    // Button1 stays at (12, 8); Button2 keeps 11 pixels to the right edge; Button3 and the level
    // stand together in the middle. The window is never narrower than all four side by side.
    auto* buttons = new QHBoxLayout(pnAD);
    buttons->setContentsMargins(12, 8, 11, 8);
    buttons->setSpacing(0);
    buttons->addWidget(Button1);
    buttons->addStretch(1);
    buttons->addWidget(Button3);
    buttons->addSpacing(MiddleGap);
    buttons->addWidget(LevelBox);
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    setTabOrder(Button1, Button3);
    setTabOrder(Button3, LevelBox);
    setTabOrder(LevelBox, Button2);
    connect(Button1, &QPushButton::clicked, this, &TMainForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TMainForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TMainForm::Button3Click);
    connect(LevelBox, &QComboBox::activated, this, &TMainForm::LevelBoxChange);
    auto* takeBackKeys = new QShortcut(this);
    takeBackKeys->setKeys({QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::Key_Backspace)});
    connect(takeBackKeys, &QShortcut::activated, this, &TMainForm::Button3Click);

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
    connect(Control.get(), &TGammonControl::PlayedChanged, this, &TMainForm::UpdateTakeBack);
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
    PlayAt(gammon::Levels()[LevelBox->currentIndex()].Id);
    MovePlayed = false;
    HumanToMove = true;
    Phase = TurnPhase::RollPause;
    Tick = 0;
    Faulted = false;
    KeepGame();
}

void TMainForm::Button1Click()
{
    if (!GameUnderWay()) {
        NewGame();
        return;
    }
    // The release of a drag would go to the question; put the checker back now.
    Control->CancelDrag();
    auto* question = new QMessageBox(QMessageBox::Question, ProgramTitle(),
        tr("Начать новую партию?"), QMessageBox::Yes | QMessageBox::No, this);
    QAbstractButton* yes = question->button(QMessageBox::Yes);
    yes->setText(tr("Да"));
    question->button(QMessageBox::No)->setText(tr("Нет"));
    question->setDefaultButton(QMessageBox::No);
    question->setEscapeButton(QMessageBox::No);
    question->setAttribute(Qt::WA_DeleteOnClose);
    connect(question, &QMessageBox::finished, this, [this, question, yes] {
        if (question->clickedButton() == yes)
            NewGame();
    });
    // Window-modal and not waited for: the game goes on behind the question.
    question->open();
}

void TMainForm::Button2Click()
{
    // The release of a drag would go to the modal window: put the checker back now, and show
    // the position as it stands behind the window.
    Control->CancelDrag();
    TfrAbout about;
    about.exec();
}

void TMainForm::Button3Click()
{
    if (Control->TakeBack())
        KeepGame();
}

void TMainForm::pnADClick() { OpenSite(this); }

void TMainForm::LevelBoxChange(int index)
{
    QSettings().setValue(LevelKey, gammon::Levels()[index].Name);
}

void TMainForm::PlayAt(gammon::Level level)
{
    if (Player && GameLevel == level)
        return;
    GameLevel = level;
    Player = gammon::LevelOf(level).Make();
}

void TMainForm::RestorePlace()
{
    const QRect place = QSettings().value(PlaceKey).toRect();
    if (!place.isValid())
        return;
    // A screen may have gone since: a place off every present screen is not restored.
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().contains(place)) {
            setGeometry(place);
            return;
        }
    }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // A click is a release of the left button over the strip.
    if (watched == pnAD && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && pnAD->rect().contains(mouse->position().toPoint()))
            pnADClick();
    }
    return QWidget::eventFilter(watched, event);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // Nobody is left to tell if this fails.
    if (Store && !Faulted)
        Store->Save(CaptureGame());
    QSettings().setValue(PlaceKey, normalGeometry());
    QWidget::closeEvent(event);
}

void TMainForm::TimerTimer()
{
    try {
        PhaseWork();
        KeepGame();
    } catch (...) {
        // Whatever was thrown, the game stops where it stands.
        setWindowTitle(QStringLiteral("ERROR"));
        Timer.stop();
        Faulted = true;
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
        if (Control->InputState == InputMode::TurnOver) {
            // The turn passes on with its moves; none of them can be taken back from here.
            MovePlayed = MovePlayed || Control->CanTakeBack();
            Control->ForgetPlayed();
            EndTurn();
        }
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
    Player->FindBest(*Board, *Bones);
    Plan->Assign(Player->Best);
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
    MovePlayed = true;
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

void TMainForm::KeepGameIn(std::unique_ptr<gammon::GameStore> store, bool startNew)
{
    Store = std::move(store);
    gammon::SavedGame game;
    // Read even for a new game, so that a bad file is moved aside rather than written over.
    const gammon::GameStore::Found found = Store->Load(game);
    if (!startNew && found == gammon::GameStore::Found::Game)
        RestoreGame(game);
    if (!startNew && found == gammon::GameStore::Found::BadFile)
        Notify(tr("Сохранённую партию не удалось восстановить."));
    KeepGame();
}

gammon::SavedGame TMainForm::CaptureGame() const
{
    gammon::SavedGame game;
    game.Board.Assign(*Board);
    game.Dice.Assign(*Bones);
    game.HumanToMove = HumanToMove;
    game.Phase = Phase;
    game.Level = GameLevel;
    if (Control->InputState == InputMode::Dragging)
        ++game.Board.Points[0][Control->PickedPoint];
    int32_t darkCheckers = 0;
    for (int32_t count : Board->Points[1])
        darkCheckers += count;
    const bool flying
        = Phase == TurnPhase::ComputerMoves && darkCheckers < TGammonBoard::CheckersPerSide;
    if (flying)
        ++game.Board.Points[1][CurMove.FromPoint];

    // The game is over with its last checker off, though the sequencer sees it at the turn's end.
    if (game.Board.Points[0][TGammonBoard::Off] == TGammonBoard::CheckersPerSide
        || game.Board.Points[1][TGammonBoard::Off] == TGammonBoard::CheckersPerSide) {
        game.Phase = TurnPhase::GameOver;
    } else if (Phase == TurnPhase::ComputerMoves) {
        game.Plan = Plan->Items;
        game.PlanIndex = flying ? PlanIndex - 1 : PlanIndex;
    }
    return game;
}

void TMainForm::RestoreGame(const gammon::SavedGame& game)
{
    Control->ResetInput();
    Board->Assign(game.Board);
    Bones->Assign(game.Dice);
    HumanToMove = game.HumanToMove;
    Phase = game.Phase;
    Plan->Items = game.Plan;
    PlanIndex = game.PlanIndex;
    PlayAt(game.Level);
    // Kept after every change, so a game away from the initial position has had moves.
    MovePlayed = !(game.Board == TGammonBoard());
    Tick = 1;
    // The dice are on show from the roll to the end of the turn.
    if (Phase == TurnPhase::DiceShown || Phase == TurnPhase::HumanTurn
        || Phase == TurnPhase::ComputerMoves)
        Control->Redraw();
    else
        DrawBoard();
}

void TMainForm::KeepGame()
{
    if (Store && !Faulted && !Store->Save(CaptureGame()))
        Notify(tr("Не удалось сохранить партию. Игра продолжается без сохранения."));
}

void TMainForm::Notify(const QString& text)
{
    if (Notices.contains(text))
        return;
    Notices.append(text);
    // Window-modal and not waited for: the timer goes on and the game with it.
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

bool TMainForm::GameUnderWay() const
{
    return Phase != TurnPhase::GameOver && (MovePlayed || Control->CanTakeBack());
}

void TMainForm::UpdateTakeBack() { Button3->setEnabled(Control->CanTakeBack()); }
