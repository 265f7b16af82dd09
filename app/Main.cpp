// Main: the main window; owns the game objects and runs the turn sequencer on its timer.
#include "app/Main.h"

#include "app/About.h"
#include "app/GameStore.h"
#include "app/Narration.h"
#include "app/SavedGame.h"
#include "app/Site.h"
#include "platform/PictureResource.h"
#include "view/BoardAccess.h"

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
    TakeBackButton = MakeButton(tr("вернуть ход"), pnAD);
    TakeBackButton->setEnabled(false);
    LevelBox = new StripControl<QComboBox>(pnAD);
    for (const gammon::LevelRow& row : gammon::Levels())
        LevelBox->addItem(QCoreApplication::translate("Level", row.Label));
    LevelBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    LevelBox->setFixedHeight(ControlHeight);
    LevelBox->setCursor(Qt::ArrowCursor);
    LevelBox->setToolTip(tr("Сила компьютера. Выбранная действует со следующей партии."));
    LevelBox->setAccessibleName(tr("Уровень"));
    LevelBox->setCurrentIndex(LevelIndex(QSettings().value(LevelKey).toString()));
    // Button1 stays at (12, 8); Button2 keeps 11 pixels to the right edge; TakeBackButton and the
    // level stand together in the middle. The window is never narrower than all four side by side.
    auto* buttons = new QHBoxLayout(pnAD);
    buttons->setContentsMargins(12, 8, 11, 8);
    buttons->setSpacing(0);
    buttons->addWidget(Button1);
    buttons->addStretch(1);
    buttons->addWidget(TakeBackButton);
    buttons->addSpacing(MiddleGap);
    buttons->addWidget(LevelBox);
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    setTabOrder(Button1, TakeBackButton);
    setTabOrder(TakeBackButton, LevelBox);
    setTabOrder(LevelBox, Button2);
    connect(Button1, &QPushButton::clicked, this, &TMainForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TMainForm::Button2Click);
    connect(TakeBackButton, &QPushButton::clicked, this, &TMainForm::TakeBackClick);
    connect(LevelBox, &QComboBox::activated, this, &TMainForm::LevelBoxChange);
    auto* takeBackKeys = new QShortcut(this);
    takeBackKeys->setKeys({QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::Key_Backspace)});
    connect(takeBackKeys, &QShortcut::activated, this, &TMainForm::TakeBackClick);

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
    Painter->DrawBoard(Control->Buffer.Canvas(), *Board);
    Control->Bones = Bones.get();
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
    StartGame(gammon::Levels()[LevelBox->currentIndex()].Id);
    Faulted = false;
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
    TfrAbout about;
    about.exec();
}

void TMainForm::TakeBackClick()
{
    if (Control->TakeBack())
        KeepGame();
}

void TMainForm::pnADClick() { OpenSite(this); }

void TMainForm::LevelBoxChange(int index)
{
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
    // Nobody is left to tell if this fails.
    if (Store && !Faulted)
        Store->Save(CaptureGame());
    QSettings().setValue(PlaceKey, normalGeometry());
    QWidget::closeEvent(event);
}

void TMainForm::TimerTimer()
{
    const TurnPhase before = Phase;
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
    if (const QString news = Narrator.After(*this, before); !news.isEmpty())
        Control->Access->Tell(news);
    Control->ShowChanges();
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

void TMainForm::ShowBoardAndDice() { Control->Redraw(); }

void TMainForm::ShowDice() { Painter->DrawDice(Control->Buffer.Canvas(), *Bones); }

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

void TMainForm::BeginHumanTurn() { Control->BeginTurn(); }

bool TMainForm::HumanTurnOver() { return Control->InputState == InputMode::TurnOver; }

bool TMainForm::EndHumanTurn()
{
    const bool played = Control->CanTakeBack();
    Control->ForgetPlayed();
    return played;
}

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
    gammon::SavedGame game = Capture();
    if (Control->InputState == InputMode::Dragging)
        ++game.Board.Points[0][Control->PickedPoint];
    return game;
}

void TMainForm::RestoreGame(const gammon::SavedGame& game)
{
    Control->ResetInput();
    Restore(game);
    Wake();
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

void TMainForm::UpdateTakeBack() { TakeBackButton->setEnabled(Control->CanTakeBack()); }
