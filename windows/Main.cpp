// Main: the main window: lays out the board and the strip, passes the player's input to the game
// session and shows what it says.
#include "windows/Main.h"

#include "platform/PictureResource.h"
#include "store/GameRecorder.h"
#include "view/BoardAccess.h"
#include "view/BoardAccessible.h"
#include "windows/About.h"
#include "windows/JudgedPlay.h"
#include "windows/Notices.h"
#include "windows/ReviewWindow.h"
#include "windows/SettingsWindow.h"
#include "windows/Site.h"
#include "windows/StatisticsWindow.h"
#include "windows/StatusLine.h"
#include "windows/Strip.h"

#include <utility>
#include <vector>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>

namespace {

constexpr int TickInterval = 30; // ms
constexpr int PanelHeight = gammon::Strip::Height;
constexpr int BoardWidth = TBoardPainter::PictureWidth;
constexpr int BoardHeight = TBoardPainter::PictureHeight;
// Where the window's place is kept between runs.
constexpr char PlaceKey[] = "window/place";
// The hint's arrows: the best play on top, the next best ones lighter under it.
const QColor BestArrow(255, 210, 0);
const QColor OtherArrow(255, 255, 255, 170);
constexpr int32_t BestArrowWidth = 4;
constexpr int32_t OtherArrowWidth = 3;

// Qt gives a window made of a plain QWidget the plain widget's role, a client area, which a
// screen reader on Linux hears as a filler: the main window is a frame.
QAccessibleInterface* MakeWindowAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(TMainForm::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

}

QString ProgramTitle() { return TMainForm::tr("Нарды Orvik 1.2"); }

TMainForm::TMainForm()
{
    static const bool framed = [] {
        QAccessible::installFactory(MakeWindowAccessible);
        return true;
    }();
    (void)framed;
    setWindowTitle(ProgramTitle());
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // Read once the event loop runs, after the window has been asked onto the screen: its four
    // pictures would hold that up by a twentieth.
    QTimer::singleShot(0, this, [this] { setWindowIcon(ProgramIcon()); });

    auto* strip = new gammon::Strip(this);
    pnAD = strip;
    Button1 = strip->NewGameButton;
    Button2 = strip->AboutButton;
    TakeBackButton = strip->TakeBackButton;
    SettingsButton = strip->SettingsButton;
    HintButton = strip->HintButton;
    connect(strip, &gammon::Strip::Clicked, this, &TMainForm::pnADClick);
    connect(Button1, &QPushButton::clicked, this, &TMainForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TMainForm::Button2Click);
    connect(TakeBackButton, &QPushButton::clicked, this, &TMainForm::TakeBackClick);
    connect(SettingsButton, &QPushButton::clicked, this, &TMainForm::SettingsClick);
    connect(HintButton, &QToolButton::clicked, this, &TMainForm::HintClick);
    // H on a Russian layout is Р, which no move is typed with either.
    const auto keys = [this](QList<QKeySequence> sequences, void (TMainForm::*slot)()) {
        auto* shortcut = new QShortcut(this);
        shortcut->setKeys(sequences);
        connect(shortcut, &QShortcut::activated, this, slot);
        return shortcut;
    };
    keys({QKeySequence(Qt::Key_H), QKeySequence(QChar(0x0420))}, &TMainForm::HintClick);
    // S on a Russian layout is Ы. A move is never typed with either, and the move field, which
    // takes every letter, keeps them while it is open.
    keys({QKeySequence(Qt::Key_S), QKeySequence(QChar(0x042B))}, &TMainForm::StatisticsClick);
    keys({QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::Key_Backspace)},
        &TMainForm::TakeBackClick);
    ConfirmKeys = keys(
        {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Space)},
        &TMainForm::ConfirmClick);
    ConfirmKeys->setEnabled(false);

    Boxes = new gammon::Notices(this);
    ClientLayout = new QVBoxLayout(this);
    ClientLayout->setContentsMargins(0, 0, 0, 0);
    ClientLayout->setSpacing(0);
    ClientLayout->addWidget(pnAD);
    StatusBar = new gammon::StatusLine(Session.Status, this);
    ClientLayout->addWidget(StatusBar);
    connect(StatusBar->VerdictLabel, &QLabel::linkActivated, this, &TMainForm::VerdictClick);
    connect(StatusBar->ReviewLink, &QLabel::linkActivated, this, &TMainForm::ReviewClick);

    Timer.setInterval(TickInterval);
    connect(&Timer, &QTimer::timeout, this, &TMainForm::TimerTimer);

    FormCreate();

    resize(BoardWidth, BoardHeight + PanelHeight + gammon::StatusLine::Height);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(
            Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
}

TMainForm::~TMainForm() { FormDestroy(); }

void TMainForm::FormCreate()
{
    Painter = std::make_unique<TBoardPainter>();
    Painter->LoadBackground(QStringLiteral("board"));

    Control = std::make_unique<TGammonControl>(Session.Turn, this);
    // Never so small that the mouse can't be scaled into the picture.
    Control->setMinimumSize(BoardWidth / 4, BoardHeight / 4);
    ClientLayout->insertWidget(0, Control.get(), 1);
    Control->Board = Session.Sequencer.Board.get();
    Control->Painter = Painter.get();
    gammon::BoardAccessible::Install();
    Access = new gammon::BoardAccess(Control.get());
    Connect();
    ApplyOptions();
    Painter->DrawBoard(Control->Buffer.Canvas(), *Session.Sequencer.Board);
    Control->Bones = Session.Sequencer.Bones.get();
    NewGame();
    Timer.start();
}

void TMainForm::FormDestroy()
{
    Timer.stop();
    // The window outlives the recorder by a little: it must not ask it anything then.
    if (Records)
        Records->SetRecorder(nullptr);
    Control.reset();
    Painter.reset();
}

void TMainForm::Connect()
{
    using gammon::GameSession;
    GameSession* game = &Session;
    TGammonControl* control = Control.get();
    connect(game, &GameSession::DrawBoard, control, &TGammonControl::ShowBoard);
    connect(game, &GameSession::DrawBoardAndDice, control, &TGammonControl::ShowBoardAndDice);
    connect(game, &GameSession::DrawDice, control, &TGammonControl::ShowDice);
    connect(game, &GameSession::DrawFlight, this, [this](int32_t percent) {
        const gammon::TurnSequencer& turns = Session.Sequencer;
        Control->ShowFlight(turns.CurMove, percent, turns.HumanToMove);
    });
    connect(game, &GameSession::DrawWinner, control, &TGammonControl::ShowWinner);
    connect(game, &GameSession::HumanTurnBegun, control, &TGammonControl::TurnBegun);
    connect(Control.get(), &TGammonControl::PlayedChanged, game, &GameSession::TurnChanged);
    connect(Control.get(), &TGammonControl::TurnConfirmed, game, &GameSession::TurnChanged);
    connect(game, &GameSession::InputChanged, this, &TMainForm::UpdateInput);
    connect(game, &GameSession::Told, Access, &gammon::BoardAccess::Tell);
    connect(Access, &gammon::BoardAccess::Announce, this, [this](const QString& text) {
        if (CoachTelling)
            return;
        GameNews = text;
        NewsPhase = {Session.Sequencer.Phase, Session.Sequencer.HumanToMove};
        StatusBar->Tell(text);
    });
    connect(game, &GameSession::Notice, Boxes, &gammon::Notices::Notify);
    connect(game, &GameSession::SavingChanged, Boxes, &gammon::Notices::SavingChanged);
    connect(game, &GameSession::HintChanged, this, &TMainForm::ShowHint);
    StatusBar->Follow(Session);
    connect(game, &GameSession::PlayJudged, this, [this] {
        if (Session.Chosen.JudgePlays && Session.LastJudgement)
            TellCoach(gammon::VerdictText(*Session.LastJudgement));
    });
    connect(game, &GameSession::ChanceChanged, this, [this](double chance) {
        if (chance >= 0)
            TellCoach(gammon::ChanceText(chance));
    });
    connect(game, &GameSession::GameBegun, this, [this] { GameNews.clear(); });
    connect(game, &GameSession::VerdictCleared, this, [this] {
        if (JudgedPopup)
            JudgedPopup->close();
    });
    connect(game, &GameSession::GameEnded, this, [this] {
        // Asked after the end's write, so the answer counts the game.
        if (Records && Records->isVisible())
            Records->Refresh();
    });
    connect(game, &GameSession::TicksNeeded, this, [this](bool needed) {
        if (needed && Resting) {
            Resting = false;
            Timer.start();
        }
    });
    connect(game, &GameSession::FaultedNow, this, [this] {
        setWindowTitle(QStringLiteral("ERROR"));
        Timer.stop();
        Resting = false;
    });
}

void TMainForm::NewGame() { Session.NewGame(); }

void TMainForm::Button1Click()
{
    if (!Session.UnderWay()) {
        NewGame();
        return;
    }
    // The release of a drag would go to the question; put the checker back now.
    Control->CancelDrag();
    gammon::AskYesNo(this, ProgramTitle(), tr("Начать новую партию?"), [this] { NewGame(); });
}

void TMainForm::Button2Click()
{
    // The release of a drag would go to the modal window: put the checker back now, and show
    // the position as it stands behind the window.
    Control->CancelDrag();
    // A child of the window, so that it opens over the game.
    TfrAbout about(this);
    about.exec();
}

void TMainForm::StatisticsClick()
{
    if (Access->MoveFieldOpen())
        return;
    Control->CancelDrag();
    // Window-modal over the main window, which Settings would block: it gives way.
    if (Settings)
        Settings->close();
    // Made on first use: its chart costs the start of the program more than it is worth there.
    if (!Records) {
        Records = new gammon::StatisticsWindow(this);
        Records->SetRecorder(Session.Recorder.get());
        connect(Records, &gammon::StatisticsWindow::ReviewAsked, this, &TMainForm::ReviewGame);
    }
    Records->Refresh();
    Records->open();
}

void TMainForm::SettingsClick()
{
    // The release of a drag would go to the window: put the checker back now.
    Control->CancelDrag();
    // Beside the board where the screen has room, so that a mark turned on shows at once.
    SettingsPanel()->MoveBeside(*this, QRect(Control->mapToGlobal(QPoint(0, 0)), Control->size()));
    // Window-modal and not waited for: the game goes on behind it.
    Settings->open();
}

gammon::SettingsWindow* TMainForm::SettingsPanel()
{
    // Made on first use: its widgets would add a sixth to the time the window takes to appear.
    if (!Settings) {
        Settings = new gammon::SettingsWindow(this);
        Settings->LevelBox->setCurrentIndex(Session.NextLevel);
        Settings->SetOptions(Session.Chosen);
        connect(Settings->LevelBox, &QComboBox::currentIndexChanged, &Session,
            &gammon::GameSession::SetNextLevel);
        connect(Settings, &gammon::SettingsWindow::OptionsChanged, this, &TMainForm::OptionsChange);
        connect(Settings, &gammon::SettingsWindow::ReviewAsked, this, &TMainForm::ReviewClick);
        connect(
            Settings, &gammon::SettingsWindow::StatisticsAsked, this, &TMainForm::StatisticsClick);
    }
    return Settings;
}

void TMainForm::OptionsChange()
{
    const gammon::Options options = Settings->Chosen();
    // A turn waiting for its confirmation when that is turned off ends as it would have.
    if (!options.ConfirmTurnEnd)
        Control->ConfirmTurn();
    Session.SetOptions(options);
    ApplyOptions();
}

void TMainForm::ApplyOptions()
{
    const gammon::Options& chosen = Session.Chosen;
    Control->MarkMovable = chosen.MarkMovable;
    Control->MarkTargets = chosen.MarkTargets;
    Painter->PointNumbers = chosen.PointNumbers;
    StatusBar->ShowChance(chosen.ShowChances);
    // While the human's turn waits nothing else draws: show the change now.
    if (Control->InputState == InputMode::Picking || Control->InputState == InputMode::Confirming) {
        Control->Redraw();
        Control->ShowChanges();
    }
}

void TMainForm::TellCoach(const QString& text)
{
    // The line shows the word and the chance in places of their own; the news told in this
    // phase of the turn, a play, goes on being heard with them, not cut off by them.
    QString news = text;
    if (!GameNews.isEmpty()
        && NewsPhase == std::pair {Session.Sequencer.Phase, Session.Sequencer.HumanToMove}) {
        QString first = GameNews;
        if (first.endsWith(u'.'))
            first.chop(1);
        news = tr("%1. %2").arg(first, text);
    }
    CoachTelling = true;
    Access->Tell(news);
    CoachTelling = false;
}

void TMainForm::ConfirmClick() { Control->ConfirmTurn(); }

void TMainForm::TakeBackClick() { Control->TakeBack(); }

void TMainForm::HintClick() { Session.Hint(); }

void TMainForm::pnADClick() { OpenSite(this); }

void TMainForm::ShowHint()
{
    std::vector<ShownPlay> arrows;
    for (int i = Session.HintsShown - 1; i >= 0; --i)
        arrows.push_back({Session.HintPlays[static_cast<std::size_t>(i)].Moves,
            i == 0 ? BestArrow : OtherArrow, i == 0 ? BestArrowWidth : OtherArrowWidth});
    // Three plays may not fit the line: the whole text is also its tooltip.
    StatusBar->TurnLabel->setToolTip(Session.HintText());
    if (arrows.empty() && Control->Arrows.empty())
        return;
    Control->Arrows = std::move(arrows);
    if (Control->InputState == InputMode::Picking || Control->InputState == InputMode::Confirming) {
        Control->Redraw();
        Control->ShowChanges();
    }
}

void TMainForm::VerdictClick()
{
    if (!Session.LastJudgement)
        return;
    if (JudgedPopup)
        JudgedPopup->close();
    JudgedPopup
        = gammon::ShowJudgedPlay(this, *Painter, Session, StatusBar->mapToGlobal(QPoint(0, 0)));
}

void TMainForm::ReviewClick()
{
    ReviewGame(Session.Log.Game.Turns.empty() ? Session.LastGame : Session.Log.Game);
}

void TMainForm::ReviewGame(const gammon::RecordedGame& game)
{
    if (Review)
        Review->close();
    // Over the statistics window when it asked, which would otherwise keep it from the mouse.
    QWidget* over = Records && Records->isVisible() ? static_cast<QWidget*>(Records) : this;
    Review = new gammon::ReviewWindow(game, over);
    Review->show();
}

void TMainForm::UpdateInput()
{
    const bool enabled = Session.CanTakeBack();
    // Qt would hand the keyboard on to the next control in the strip, where a stray key would
    // act unseen: the board takes it instead.
    if (!enabled && TakeBackButton->hasFocus())
        Control->setFocus();
    TakeBackButton->setEnabled(enabled);
    ConfirmKeys->setEnabled(Control->InputState == InputMode::Confirming);
    HintButton->setEnabled(Session.CanHint());
}

void TMainForm::RestorePlace()
{
    const QRect kept = QSettings().value(PlaceKey).toRect();
    if (!kept.isValid())
        return;
    // The window can't be smaller than its layout allows: the place it would really take is
    // what must fit, or a sliver kept in a corner opens the window off the screen.
    const QRect place(kept.topLeft(), QLayout::closestAcceptableSize(this, kept.size()));
    // A screen may have gone since: a place off every present screen is not restored.
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().contains(place)) {
            setGeometry(place);
            return;
        }
    }
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    Session.Close();
    QSettings().setValue(PlaceKey, normalGeometry());
    QWidget::closeEvent(event);
}

void TMainForm::TimerTimer()
{
    Session.Tick();
    Control->ShowChanges();
    // Nothing moves until the human acts or a new game begins; a timer stopped from outside
    // stays so.
    if (Timer.isActive() && !Session.NeedsTicks()) {
        Timer.stop();
        Resting = true;
    }
}
