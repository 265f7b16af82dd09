// Main: the main window; owns the game objects and runs the turn sequencer on its timer.
#include "windows/Main.h"

#include "windows/About.h"
#include "store/GameRecorder.h"
#include "store/GameStore.h"
#include "store/GameWriter.h"
#include "session/Narration.h"
#include "windows/ReviewWindow.h"
#include "store/SavedGame.h"
#include "windows/SettingsWindow.h"
#include "windows/Site.h"
#include "windows/StatisticsWindow.h"
#include "windows/StatusLine.h"
#include "platform/PictureResource.h"
#include "view/BoardAccess.h"
#include "view/PlayView.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QCloseEvent>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>

namespace {

constexpr int TickInterval = 30; // ms
constexpr int PanelHeight = 41;
constexpr int BoardWidth = TBoardPainter::PictureWidth;
constexpr int BoardHeight = TBoardPainter::PictureHeight;
// Where the window's place is kept between runs.
constexpr char PlaceKey[] = "window/place";
// Where the level for the next game is kept, as "normal" or "strong".
constexpr char LevelKey[] = "game/level";
constexpr int ButtonWidth = 108;
constexpr int ControlHeight = 25;
// Between the buttons that stand together in the middle: take-back, hint and settings.
constexpr int MiddleGap = 4;
// The hint's button is a small square with a question mark.
constexpr int HintWidth = 26;
// The hint's arrows: the best play on top, the next best ones lighter under it.
const QColor BestArrow(255, 210, 0);
const QColor OtherArrow(255, 255, 255, 170);
constexpr int32_t BestArrowWidth = 4;
constexpr int32_t OtherArrowWidth = 3;
// The judged play beside the best one.
const QColor MadeArrow(235, 60, 60);
const QColor JudgedBestArrow(60, 225, 60);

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

// The sizes a title bar, task bar or window switcher draws the window's icon at, twice over for
// a high-density screen, so that none is enlarged. Each is decoded and sent to the X server
// before the window is mapped: 256 and 512 took a tenth of the start, and the menus and docks
// that draw icons that large take them from the installed icon theme.
QIcon ProgramIcon()
{
    // As pictures read by their bytes: a file name would have Qt look through its icon and
    // image plug-ins and the MIME database first.
    QIcon icon;
    for (const QString& name : {QStringLiteral("icon"), QStringLiteral("icon48"),
             QStringLiteral("icon64"), QStringLiteral("icon128")})
        icon.addPixmap(QPixmap::fromImage(ReadPictureResource(name)));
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

// Why a kept game couldn't be taken up, in the player's words.
QString FaultReason(gammon::SavedGame::Fault fault)
{
    using Fault = gammon::SavedGame::Fault;
    switch (fault) {
    case Fault::None:
    case Fault::Syntax:
        return TMainForm::tr("файл повреждён");
    case Fault::Version:
        return TMainForm::tr("файл записан другой версией программы");
    case Fault::Field:
        return TMainForm::tr("в файле не хватает данных");
    case Fault::Checkers:
    case Fault::SharedPoint:
    case Fault::Dice:
    case Fault::Phase:
    case Fault::Plan:
        return TMainForm::tr("в файле позиция, которой не бывает в игре");
    }
    return {};
}

// What the player is told when a write failed with the system's error number: what happened,
// and what can be done about it.
QString SaveFailure(int error, const QString& folder)
{
    const QString shown = QDir::toNativeSeparators(folder);
    QString reason;
    QString remedy;
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        reason = TMainForm::tr("на диске нет места");
        remedy = TMainForm::tr("Освободите место на диске с папкой «%1».").arg(shown);
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        reason = TMainForm::tr("в папку «%1» нельзя писать").arg(shown);
        remedy = TMainForm::tr("Разрешите запись в эту папку.");
        break;
    case ENOTDIR:
    case ENOENT:
        reason = TMainForm::tr("папку «%1» не удаётся создать").arg(shown);
        remedy = TMainForm::tr("Проверьте, что на её пути нет файла с тем же именем.");
        break;
    default:
        reason = QString::fromLocal8Bit(std::strerror(error));
        remedy = TMainForm::tr("Проверьте диск и папку «%1».").arg(shown);
        break;
    }
    return TMainForm::tr("Не удалось сохранить партию: %1. Пока это так, партия не сохраняется; "
                         "игра продолжается.\n\n%2 Игра попробует снова после следующего хода и "
                         "при закрытии окна и скажет, когда сохранение заработает.")
        .arg(reason, remedy);
}

QPushButton* MakeButton(const QString& caption, QWidget* parent)
{
    auto* button = new StripControl<QPushButton>(caption, parent);
    button->setFixedSize(ButtonWidth, ControlHeight);
    // The panel's hand cursor is for the panel itself.
    button->setCursor(Qt::ArrowCursor);
    return button;
}

// A play's moves as the move field reads them; the words for a roll that can't be played.
QString PlayText(const std::vector<TGammonMove>& moves)
{
    if (moves.empty())
        return TMainForm::tr("хода нет");
    std::vector<gammon::WrittenMove> written;
    for (const TGammonMove& move : moves)
        written.push_back({move.FromPoint, move.ToPoint});
    return gammon::MovesText(written);
}

QString Percent(double chance) { return QString::number(100.0 * chance, 'f', 1); }

}

QString ProgramTitle() { return TMainForm::tr("Нарды Orvik 1.2"); }

TMainForm::TMainForm()
{
    setWindowTitle(ProgramTitle());
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // Read once the event loop runs, after the window has been asked onto the screen: its four
    // pictures would hold that up by a twentieth.
    QTimer::singleShot(0, this, [this] { setWindowIcon(ProgramIcon()); });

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
    TakeBackButton = MakeButton(tr("вернуть ход"), pnAD);
    TakeBackButton->setEnabled(false);
    SettingsButton = MakeButton(tr("настройки"), pnAD);
    HintButton = new StripControl<QToolButton>(pnAD);
    HintButton->setText(QStringLiteral("?"));
    HintButton->setFixedSize(HintWidth, ControlHeight);
    HintButton->setCursor(Qt::ArrowCursor);
    HintButton->setToolTip(tr("подсказка (H)"));
    HintButton->setAccessibleName(tr("подсказка"));
    HintButton->setEnabled(false);
    NextLevel = LevelIndex(QSettings().value(LevelKey).toString());
    Chosen = gammon::Options::Load();
    // Button1 stays at (12, 8); Button2 keeps 11 pixels to the right edge; TakeBackButton,
    // HintButton and SettingsButton stand together in the middle. The window is never narrower
    // than all of them side by side.
    auto* buttons = new QHBoxLayout(pnAD);
    buttons->setContentsMargins(12, 8, 11, 8);
    buttons->setSpacing(0);
    buttons->addWidget(Button1);
    buttons->addStretch(1);
    buttons->addWidget(TakeBackButton);
    buttons->addSpacing(MiddleGap);
    buttons->addWidget(HintButton);
    buttons->addSpacing(MiddleGap);
    buttons->addWidget(SettingsButton);
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    setTabOrder(Button1, TakeBackButton);
    setTabOrder(TakeBackButton, HintButton);
    setTabOrder(HintButton, SettingsButton);
    setTabOrder(SettingsButton, Button2);
    connect(Button1, &QPushButton::clicked, this, &TMainForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TMainForm::Button2Click);
    connect(TakeBackButton, &QPushButton::clicked, this, &TMainForm::TakeBackClick);
    connect(SettingsButton, &QPushButton::clicked, this, &TMainForm::SettingsClick);
    connect(HintButton, &QToolButton::clicked, this, &TMainForm::HintClick);
    // H on a Russian layout is Р, which no move is typed with either.
    auto* hintKey = new QShortcut(this);
    hintKey->setKeys({QKeySequence(Qt::Key_H), QKeySequence(QChar(0x0420))});
    connect(hintKey, &QShortcut::activated, this, &TMainForm::HintClick);
    // S on a Russian layout is Ы. A move is never typed with either, and the move field, which
    // takes every letter, keeps them while it is open.
    auto* statisticsKeys = new QShortcut(this);
    statisticsKeys->setKeys({QKeySequence(Qt::Key_S), QKeySequence(QChar(0x042B))});
    connect(statisticsKeys, &QShortcut::activated, this, &TMainForm::StatisticsClick);
    ConfirmKeys = new QShortcut(this);
    ConfirmKeys->setKeys(
        {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Space)});
    ConfirmKeys->setEnabled(false);
    connect(ConfirmKeys, &QShortcut::activated, this, &TMainForm::ConfirmClick);
    auto* takeBackKeys = new QShortcut(this);
    takeBackKeys->setKeys({QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::Key_Backspace)});
    connect(takeBackKeys, &QShortcut::activated, this, &TMainForm::TakeBackClick);

    ClientLayout = new QVBoxLayout(this);
    ClientLayout->setContentsMargins(0, 0, 0, 0);
    ClientLayout->setSpacing(0);
    ClientLayout->addWidget(pnAD);
    StatusBar = new gammon::StatusLine(Status, this);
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

    Control = std::make_unique<TGammonControl>(this);
    // Never so small that the mouse can't be scaled into the picture.
    Control->setMinimumSize(BoardWidth / 4, BoardHeight / 4);
    ClientLayout->insertWidget(0, Control.get(), 1);
    Control->Board = Board.get();
    Control->Painter = Painter.get();
    connect(Control.get(), &TGammonControl::PlayedChanged, this, &TMainForm::UpdateTakeBack);
    connect(Control.get(), &TGammonControl::PlayedChanged, this, &TMainForm::Wake);
    connect(Control.get(), &TGammonControl::PlayedChanged, this, &TMainForm::UpdateStatus);
    connect(Control.get(), &TGammonControl::PlayedChanged, this, [this] {
        ClearHint();
        if (Control->CanTakeBack())
            ClearVerdict();
    });
    connect(Control.get(), &TGammonControl::TurnConfirmed, this, &TMainForm::UpdateTakeBack);
    connect(Control.get(), &TGammonControl::TurnConfirmed, this, &TMainForm::Wake);
    connect(Control->Access, &gammon::BoardAccess::Announce, StatusBar, &gammon::StatusLine::Tell);
    ApplyOptions();
    Painter->DrawBoard(Control->Buffer.Canvas(), *Board);
    Control->Bones = Bones.get();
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
    if (Recorder && RecorderHasGame && Log.Open())
        Recorder->GameAbandoned();
    if (!Log.Game.Turns.empty())
        LastGame = Log.Game;
    StartGame(gammon::Levels()[NextLevel].Id, Chosen.NextRules);
    Log.Start(GameLevel, GameRules, QDateTime::currentDateTimeUtc());
    RecorderHasGame = false;
    ResumedMidTurn.reset();
    ResumedPlayed.reset();
    Faulted = false;
    ForgetCoaching();
    AskChance(false);
    UpdateStatus();
    KeepGame();
    Wake();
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
    // A child of the window, so that it opens over the game.
    TfrAbout about(this);
    about.exec();
}

void TMainForm::StatisticsClick()
{
    if (Control->Access->MoveFieldOpen())
        return;
    Control->CancelDrag();
    // Window-modal over the main window, which Settings would block: it gives way.
    if (Settings)
        Settings->close();
    // Made on first use: its chart costs the start of the program more than it is worth there.
    if (!Records) {
        Records = new gammon::StatisticsWindow(this);
        Records->SetRecorder(Recorder.get());
        connect(Records, &gammon::StatisticsWindow::ReviewAsked, this, &TMainForm::ReviewGame);
    }
    Records->Refresh();
    Records->open();
}

void TMainForm::JudgeTurn(int32_t humanTurn, double loss)
{
    if (Log.Judged(humanTurn, loss) && Recorder && RecorderHasGame)
        Recorder->TurnJudged(humanTurn, loss);
}

void TMainForm::RecordHint()
{
    if (!Log.Open())
        return;
    ++Log.Game.Hints;
    // Before the game's first turn the recorder has no game yet; RecordTurn hands it the hints.
    if (Recorder && RecorderHasGame)
        Recorder->HintUsed();
}

void TMainForm::SettingsClick()
{
    // The release of a drag would go to the window: put the checker back now.
    Control->CancelDrag();
    // Window-modal and not waited for: the game goes on behind it.
    SettingsPanel()->open();
}

gammon::SettingsWindow* TMainForm::SettingsPanel()
{
    // Made on first use: its widgets would add a sixth to the time the window takes to appear.
    if (!Settings) {
        Settings = new gammon::SettingsWindow(this);
        Settings->LevelBox->setCurrentIndex(NextLevel);
        Settings->SetOptions(Chosen);
        connect(
            Settings->LevelBox, &QComboBox::currentIndexChanged, this, &TMainForm::LevelBoxChange);
        connect(Settings, &gammon::SettingsWindow::OptionsChanged, this, &TMainForm::OptionsChange);
        connect(Settings, &gammon::SettingsWindow::ReviewAsked, this, &TMainForm::ReviewClick);
        connect(
            Settings, &gammon::SettingsWindow::StatisticsAsked, this, &TMainForm::StatisticsClick);
    }
    return Settings;
}

void TMainForm::OptionsChange()
{
    const bool chances = Chosen.ShowChances;
    Chosen = Settings->Chosen();
    Chosen.Save();
    ApplyOptions();
    if (Chosen.ShowChances && !chances) {
        StatusBar->ChanceLabel->setText(tr("Шансы: —"));
        if (Phase == TurnPhase::RollPause)
            AskChance(!HumanToMove);
    }
    if (!Chosen.JudgePlays)
        ClearVerdict();
}

void TMainForm::ApplyOptions()
{
    Control->MarkMovable = Chosen.MarkMovable;
    Control->MarkTargets = Chosen.MarkTargets;
    Control->ConfirmTurnEnd = Chosen.ConfirmTurnEnd;
    Painter->PointNumbers = Chosen.PointNumbers;
    StatusBar->ChanceLabel->setVisible(Chosen.ShowChances);
    // A turn waiting for its confirmation when that is turned off ends as it would have.
    if (!Chosen.ConfirmTurnEnd)
        Control->ConfirmTurn();
    // While the human's turn waits nothing else draws: show the change now.
    if (Control->InputState == InputMode::Picking || Control->InputState == InputMode::Confirming) {
        Control->Redraw();
        Control->ShowChanges();
    }
}

void TMainForm::ConfirmClick() { Control->ConfirmTurn(); }

void TMainForm::TakeBackClick()
{
    if (Control->TakeBack())
        KeepGame();
}

void TMainForm::pnADClick() { OpenSite(this); }

void TMainForm::LevelBoxChange(int index)
{
    NextLevel = index;
    QSettings().setValue(LevelKey, gammon::Levels()[index].Name);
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
    // A game the last write failed to keep is tried again, and the window waits for it.
    if (Writer && !Faulted && !Writer->WriteNow(CaptureGame()))
        std::fprintf(stderr, "%s\n",
            tr("gammon: партию не удалось сохранить при закрытии.").toLocal8Bit().constData());
    if (Writer)
        Writer->Finish();
    QSettings().setValue(PlaceKey, normalGeometry());
    QWidget::closeEvent(event);
}

void TMainForm::TimerTimer()
{
    const TurnPhase before = Phase;
    try {
        PhaseWork();
        RecordTick(before);
        KeepGame();
    } catch (...) {
        // Whatever was thrown, the game stops where it stands.
        setWindowTitle(QStringLiteral("ERROR"));
        Timer.stop();
        Faulted = true;
    }
    ++Tick;
    if (before == TurnPhase::ComputerMoves && Phase != TurnPhase::ComputerMoves && !Faulted)
        AskChance(false);
    if (Phase == TurnPhase::GameOver && before != TurnPhase::GameOver)
        StatusBar->ShowReviewLink();
    if (const QString news = Narrator.After(*this, before); !news.isEmpty())
        Control->Access->Tell(news);
    Control->ShowChanges();
    UpdateStatus();
    // Nothing moves until the human acts; a timer stopped from outside stays so.
    if (Timer.isActive() && WaitsForHuman()) {
        Timer.stop();
        Resting = true;
    }
}

void TMainForm::Wake()
{
    if (!Resting)
        return;
    Resting = false;
    Timer.start();
}

void TMainForm::ShowBoard() { Painter->DrawBoard(Control->Buffer.Canvas(), *Board); }

void TMainForm::ShowBoardAndDice()
{
    Control->Redraw();
    if (ShowsBlockedRoll())
        Painter->DrawNotice(Control->Buffer.Canvas(), tr("Нет хода"));
}

void TMainForm::ShowDice()
{
    Painter->DrawDice(Control->Buffer.Canvas(), *Bones);
    if (ShowsBlockedRoll())
        Painter->DrawNotice(Control->Buffer.Canvas(), tr("Нет хода"));
}

bool TMainForm::ShowsBlockedRoll() const
{
    // The computer's roll that could not be played is still on show for the tick that passes
    // its turn on.
    const bool computerPassed = Phase == TurnPhase::RollPause && PlanIndex == -1
        && Plan->Count() == 0 && Bones->Values[0] > 0;
    if (Phase != TurnPhase::DiceShown && !computerPassed)
        return false;
    return gammon::GameStatus::RollBlocked(*Board, *Bones, computerPassed ? false : HumanToMove);
}

void TMainForm::ShowFlight(int32_t percent)
{
    Control->Redraw();
    Painter->DrawFlyingChecker(Control->Buffer.Canvas(), *Board, CurMove, percent, HumanToMove);
}

void TMainForm::ShowWinner()
{
    ShowBoard();
    Painter->DrawWinner(Control->Buffer.Canvas(), *Board);
}

void TMainForm::BeginHumanTurn()
{
    TurnStartBoard = *Board;
    TurnStartRoll = *Bones;
    Control->Turn.PlayRules = GameRules;
    Control->BeginTurn();
}

bool TMainForm::HumanTurnOver() { return Control->InputState == InputMode::TurnOver; }

bool TMainForm::EndHumanTurn()
{
    const bool played = Control->CanTakeBack();
    std::vector<TGammonMove> moves;
    // The dice as rolled are those the first move was played from.
    TGammonBones rolled
        = Control->Turn.History.empty() ? *Bones : Control->Turn.History.front().Dice;
    // A turn taken up after a kill begins with the moves played before it; the coach judges only
    // a turn played whole in this run.
    const bool whole = !ResumedPlayed;
    if (ResumedPlayed) {
        moves = ResumedPlayed->Moves;
        rolled = ResumedPlayed->Rolled;
        ResumedPlayed.reset();
    }
    for (const gammon::HumanTurn::Played& move : Control->Turn.History)
        moves.push_back(move.Move);
    if (whole && Chosen.JudgePlays && !moves.empty())
        JudgesAsked.emplace_back(
            Coaching().AskJudge(TurnStartBoard, TurnStartRoll, moves), Log.HumanTurns() + 1);
    RecordTurn(gammon::Side::Human, rolled, std::move(moves));
    Control->ForgetPlayed();
    ClearHint();
    AskChance(true);
    return played;
}

void TMainForm::HintClick()
{
    if (Phase != TurnPhase::HumanTurn || Control->InputState != InputMode::Picking)
        return;
    if (!HintPlays.empty()) {
        const int all = static_cast<int>(HintPlays.size());
        if (HintsShown < all) {
            HintsShown = all;
            ShowHint();
        }
        return;
    }
    if (HintAsked != 0) {
        HintWanted = 2;
        return;
    }
    HintWanted = 1;
    Coaching().SetPosition(*Board, *Bones);
    HintAsked = Coaching().AskHint();
}

void TMainForm::CoachAnswered(const gammon::CoachAnswer& answer)
{
    switch (answer.Request.What) {
    case gammon::CoachRequest::Kind::Evaluate:
        break;
    case gammon::CoachRequest::Kind::Hint:
        if (answer.Request.Id != HintAsked || answer.Hints.empty())
            return;
        HintAsked = 0;
        HintPlays = answer.Hints;
        HintsShown = HintWanted == 2 ? static_cast<int>(HintPlays.size()) : 1;
        HintWanted = 0;
        ShowHint();
        break;
    case gammon::CoachRequest::Kind::Judge: {
        const auto asked = std::find_if(JudgesAsked.begin(), JudgesAsked.end(),
            [&answer](const auto& entry) { return entry.first == answer.Request.Id; });
        if (asked == JudgesAsked.end())
            return;
        const int32_t turn = asked->second;
        JudgesAsked.erase(asked);
        if (!answer.Judged)
            return;
        LastJudgement = answer.Judged;
        JudgedBoard = answer.Request.Board;
        JudgedRoll = answer.Request.Dice;
        JudgedPlay = answer.Request.Play;
        JudgeTurn(turn, answer.Judged->Loss);
        if (Chosen.JudgePlays)
            StatusBar->ShowVerdict(
                gammon::VerdictText(*answer.Judged), gammon::VerdictColour(answer.Judged->Word));
        emit PlayJudged(turn, answer.Judged->Loss);
        break;
    }
    }
}

void TMainForm::ShowHint()
{
    std::vector<ShownPlay> arrows;
    for (int i = HintsShown - 1; i >= 0; --i)
        arrows.push_back({HintPlays[static_cast<std::size_t>(i)].Moves,
            i == 0 ? BestArrow : OtherArrow, i == 0 ? BestArrowWidth : OtherArrowWidth});
    Control->Arrows = std::move(arrows);
    Control->Redraw();
    Control->ShowChanges();
    QStringList plays;
    for (int i = 0; i < HintsShown; ++i) {
        const gammon::HintPlay& play = HintPlays[static_cast<std::size_t>(i)];
        plays.append(tr("%1, %2%").arg(PlayText(play.Moves), Percent(play.Chance)));
    }
    const QString told = tr("Подсказка: %1").arg(plays.join(QStringLiteral("; ")));
    Control->Access->Tell(told);
    // Three plays may not fit the line: the whole text is also its tooltip.
    StatusBar->TurnLabel->setToolTip(told);
    ++HintsUsed;
    RecordHint();
    KeepGame();
    emit HintShown();
}

void TMainForm::ClearHint()
{
    HintAsked = 0;
    HintWanted = 0;
    HintPlays.clear();
    HintsShown = 0;
    StatusBar->TurnLabel->setToolTip({});
    // A hint asked for the position as it was is dropped by the coach, not only here.
    if (Coach)
        Coach->SetPosition(CaptureGame().Board, *Bones);
    if (Control->Arrows.empty())
        return;
    Control->Arrows.clear();
    if (Control->InputState == InputMode::Picking || Control->InputState == InputMode::Confirming) {
        Control->Redraw();
        Control->ShowChanges();
    }
}

void TMainForm::ClearVerdict()
{
    LastJudgement.reset();
    StatusBar->HideVerdict();
    if (JudgedPopup)
        JudgedPopup->close();
}

void TMainForm::VerdictClick()
{
    if (!LastJudgement)
        return;
    if (JudgedPopup)
        JudgedPopup->close();
    auto* popup = new QFrame(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::Box);
    auto* rows = new QVBoxLayout(popup);
    auto* view = new gammon::PlayView(*Painter, popup);
    view->setFixedSize(BoardWidth / 2, BoardHeight / 2);
    view->Show(JudgedBoard, JudgedRoll,
        {{LastJudgement->Best.Moves, JudgedBestArrow, 3}, {JudgedPlay, MadeArrow, 3}});
    rows->addWidget(view);
    auto* caption = new QLabel(
        tr("Ваш ход (красный): %1, %2%\nЛучший (зелёный): %3, %4%")
            .arg(PlayText(JudgedPlay), Percent(LastJudgement->Chance),
                PlayText(LastJudgement->Best.Moves), Percent(LastJudgement->Best.Chance)),
        popup);
    rows->addWidget(caption);
    popup->adjustSize();
    const QPoint corner = StatusBar->mapToGlobal(QPoint(0, 0));
    popup->move(corner.x(), corner.y() - popup->height());
    JudgedPopup = popup;
    popup->show();
}

void TMainForm::ReviewClick() { ReviewGame(Log.Game.Turns.empty() ? LastGame : Log.Game); }

void TMainForm::ReviewGame(const gammon::RecordedGame& game)
{
    if (Review)
        Review->close();
    // Over the statistics window when it asked, which would otherwise keep it from the mouse.
    QWidget* over = Records && Records->isVisible() ? static_cast<QWidget*>(Records) : this;
    Review = new gammon::ReviewWindow(game, over);
    Review->show();
}

void TMainForm::AskChance(bool computerToMove)
{
    if (!Chosen.ShowChances)
        return;
    TGammonBoard board = CaptureGame().Board;
    if (computerToMove)
        board.Flip();
    ChanceCoaching().SetPosition(board, TGammonBones());
    ChanceAsked = ChanceCoaching().AskEvaluate();
    ChanceOfComputer = computerToMove;
}

// The coaches are made on first use: their threads are not needed for the window to appear.
std::unique_ptr<gammon::CoachWorker> TMainForm::NewCoach() const
{
    auto coach = std::make_unique<gammon::CoachWorker>();
    coach->SetRules(GameRules);
    return coach;
}

gammon::CoachWorker& TMainForm::Coaching()
{
    if (!Coach) {
        Coach = NewCoach();
        connect(Coach.get(), &gammon::CoachWorker::answered, this, &TMainForm::CoachAnswered);
    }
    return *Coach;
}

gammon::CoachWorker& TMainForm::ChanceCoaching()
{
    if (!ChanceCoach) {
        ChanceCoach = NewCoach();
        connect(ChanceCoach.get(), &gammon::CoachWorker::answered, this,
            [this](const gammon::CoachAnswer& answer) {
                if (answer.Request.Id != ChanceAsked || !Chosen.ShowChances)
                    return;
                HumanChance = ChanceOfComputer ? 1.0 - answer.Chance : answer.Chance;
                StatusBar->ChanceLabel->setText(tr("Шансы: %1%").arg(Percent(HumanChance)));
            });
    }
    return *ChanceCoach;
}

void TMainForm::ForgetCoaching()
{
    for (gammon::CoachWorker* coach : {Coach.get(), ChanceCoach.get()})
        if (coach) {
            coach->Forget();
            coach->SetRules(GameRules);
        }
    JudgesAsked.clear();
    ClearHint();
    ClearVerdict();
    StatusBar->ReviewLink->hide();
}

void TMainForm::UpdateHintButton()
{
    HintButton->setEnabled(
        Phase == TurnPhase::HumanTurn && Control->InputState == InputMode::Picking);
}

void TMainForm::KeepGameIn(std::unique_ptr<gammon::GameStore> store, bool startNew)
{
    gammon::SavedGame game;
    // Read even for a new game, so that a bad file is moved aside rather than written over.
    const gammon::GameStore::Found found = store->Load(game);
    if (!startNew && found == gammon::GameStore::Found::Game)
        RestoreGame(game);
    const QString reason = FaultReason(store->LastFault);
    const QString file = QDir::toNativeSeparators(store->FilePath());
    if (found == gammon::GameStore::Found::BadFile && store->HeldBack())
        Notify(tr("Сохранённую партию не удалось восстановить: %1. Файл «%2» не удалось "
                  "переименовать, и чтобы не затереть его, игра не будет сохраняться. Переместите "
                  "или удалите этот файл и запустите игру заново.")
                   .arg(reason, file));
    else if (!startNew && found == gammon::GameStore::Found::BadFile)
        Notify(tr("Сохранённую партию не удалось восстановить: %1. Файл оставлен как «%2». "
                  "Начата новая партия, она сохраняется как обычно. Старый файл можно удалить.")
                   .arg(reason, QDir::toNativeSeparators(store->KeptAs)));
    const QString folder = store->FolderPath();
    Writer = std::make_unique<gammon::GameWriter>(std::move(store));
    connect(Writer.get(), &gammon::GameWriter::Written, this, &TMainForm::SaveDone);
    KeepGame();

    Recorder = std::make_unique<gammon::GameRecorder>(folder);
    connect(Recorder.get(), &gammon::GameRecorder::Notice, this, &TMainForm::RecordNotice);
    connect(Recorder.get(), &gammon::GameRecorder::Resumed, this, &TMainForm::GameTakenUp);
    if (Records)
        Records->SetRecorder(Recorder.get());
    // A kept game with no move played may never have reached the database: it is started there
    // with its first turn, as a new one is.
    RecorderHasGame = false;
    if (!startNew && found == gammon::GameStore::Found::Game && (MovePlayed || !Log.Open())) {
        Recorder->GameResumed();
        RecorderHasGame = true;
        // Killed between the last turn and the end's write.
        if (Log.Game.Result)
            Recorder->GameEnded(*Log.Game.Result);
    }
}

void TMainForm::GameTakenUp(const gammon::RecordedGame& earlier)
{
    Log.Resume(earlier);
    if (!ResumedMidTurn)
        return;
    // The position at the turn's start, from the turns the database kept.
    TGammonBoard start;
    start.Setup();
    for (const gammon::RecordedTurn& turn : earlier.Turns) {
        // The computer's moves are in its numbering: played as row 0 of the turned board.
        if (turn.Mover == gammon::Side::Computer)
            start.Flip();
        for (const TGammonMove& move : turn.Moves)
            start.ApplyMove(move);
        if (turn.Mover == gammon::Side::Computer)
            start.Flip();
    }
    ResumedPlayed = gammon::FindPlayedMoves(
        start, ResumedMidTurn->Board, ResumedMidTurn->Dice, ResumedMidTurn->Rules);
    ResumedMidTurn.reset();
}

void TMainForm::RecordTick(TurnPhase before)
{
    // The computer's moves leave its dice as they were rolled.
    if (before == TurnPhase::ComputerMoves && Phase != TurnPhase::ComputerMoves)
        RecordTurn(gammon::Side::Computer, *Bones, Plan->Items);
    if (before != TurnPhase::GameOver && Phase == TurnPhase::GameOver && Log.Open()) {
        const auto winner = Board->HasWon(0) ? gammon::Winner::Human : gammon::Winner::Computer;
        Log.Ended(winner, QDateTime::currentDateTimeUtc());
        if (Recorder && RecorderHasGame)
            Recorder->GameEnded(winner, Log.Game.Ended);
        // Asked after the end's write, so the answer counts the game.
        if (Records && Records->isVisible())
            Records->Refresh();
    }
}

void TMainForm::RecordTurn(
    gammon::Side side, const TGammonBones& dice, std::vector<TGammonMove> moves)
{
    if (!Log.Open())
        return;
    const gammon::RecordedTurn& turn
        = Log.Played(side, dice, std::move(moves), QDateTime::currentDateTimeUtc());
    if (!Recorder)
        return;
    if (!RecorderHasGame) {
        Recorder->GameStarted(
            GameLevel, QString::fromUtf8(gammon::RulesName(GameRules)), Log.Game.Started);
        for (int32_t i = 0; i < Log.Game.Hints; ++i)
            Recorder->HintUsed();
        RecorderHasGame = true;
    }
    Recorder->TurnPlayed(side, turn.Dice[0], turn.Dice[1], turn.Moves, turn.Loss, turn.Played);
}

gammon::SavedGame TMainForm::CaptureGame() const
{
    gammon::SavedGame game = Capture();
    if (Control->InputState == InputMode::Dragging)
        ++game.Board.Points[0][Control->PickedPoint];
    return game;
}

void TMainForm::RestoreGame(const gammon::SavedGame& game)
{
    Control->ResetInput();
    Restore(game);
    // The database knows when it began, and its turns: the recorder tells once it is resumed.
    Log.Start(GameLevel, GameRules, QDateTime::currentDateTimeUtc());
    ResumedMidTurn.reset();
    ResumedPlayed.reset();
    // A spent die leaves its slot 0; a double fills all four and is spent from slot 0 on.
    const int32_t* left = Bones->Values;
    const bool rollWhole = left[0] > 0 && left[1] > 0 && (left[0] != left[1] || left[3] > 0);
    if (Phase == TurnPhase::HumanTurn && !rollWhole)
        ResumedMidTurn = game;
    if (Phase == TurnPhase::GameOver)
        Log.Ended(Board->HasWon(0) ? gammon::Winner::Human : gammon::Winner::Computer,
            QDateTime::currentDateTimeUtc());
    RecorderHasGame = false;
    ForgetCoaching();
    UpdateStatus();
    Wake();
}

void TMainForm::KeepGame()
{
    if (Writer && !Faulted)
        Writer->Write(CaptureGame());
}

void TMainForm::RecordNotice(const QString& text)
{
    if (text.isEmpty())
        return;
    if (!SaveAnswered)
        HeldRecordNotice = text;
    else if (!SaveFailing)
        Notify(text);
}

void TMainForm::SaveDone(bool saved, int error)
{
    if (!SaveAnswered) {
        SaveAnswered = true;
        if (saved || error == 0)
            RecordNotice(HeldRecordNotice);
        HeldRecordNotice.clear();
    }
    // Held back for a bad file in the way: the player was told at the start.
    if (!saved && error == 0)
        return;
    if (saved == !SaveFailing)
        return;
    SaveFailing = !saved;
    // Only the newest state is worth telling; one not yet shown is dropped.
    Notices.removeOne(SaveNotice);
    SaveNotice.clear();
    if (SaveFailing == ToldSaveFailing)
        return;
    SaveNotice = SaveFailing ? SaveFailure(error, Writer->FolderPath())
                             : tr("Партия снова сохраняется. Больше ничего делать не нужно.");
    Notify(SaveNotice);
}

void TMainForm::Notify(const QString& text)
{
    if (Notices.contains(text) || (NoticeBox && NoticeBox->text() == text))
        return;
    Notices.append(text);
    if (!NoticeBox)
        ShowNextNotice();
}

void TMainForm::ShowNextNotice()
{
    if (Notices.isEmpty())
        return;
    const QString text = Notices.takeFirst();
    if (text == SaveNotice) {
        ToldSaveFailing = SaveFailing;
        SaveNotice.clear();
    }
    // Window-modal and not waited for: the timer goes on and the game with it.
    NoticeBox = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    NoticeBox->setAttribute(Qt::WA_DeleteOnClose);
    connect(NoticeBox, &QMessageBox::finished, this, [this] {
        NoticeBox = nullptr;
        ShowNextNotice();
    });
    NoticeBox->open();
}

bool TMainForm::GameUnderWay() const
{
    return Phase != TurnPhase::GameOver && (MovePlayed || Control->CanTakeBack());
}

void TMainForm::UpdateTakeBack()
{
    const bool enabled = Control->CanTakeBack();
    // Qt would hand the keyboard on to the next control in the strip, where a stray key would
    // act unseen: the board takes it instead.
    if (!enabled && TakeBackButton->hasFocus())
        Control->setFocus();
    TakeBackButton->setEnabled(enabled);
    ConfirmKeys->setEnabled(Control->InputState == InputMode::Confirming);
}

void TMainForm::UpdateStatus()
{
    const auto wait = Control->InputState == InputMode::Confirming
        ? gammon::GameStatus::HumanWait::Confirmation
        : gammon::GameStatus::HumanWait::Move;
    Status.Update(*this, CaptureGame().Board, wait);
    UpdateHintButton();
}
