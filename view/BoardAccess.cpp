// BoardAccess: the board without the mouse: a cursor moved by the keys, moves typed as text, the
// help page, and the texts a screen reader reads out.
#include "view/BoardAccess.h"

#include "view/BoardPainter.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QPainter>
#include <QPen>
#include <QShortcut>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

namespace gammon {

namespace {

constexpr int32_t Bar = TGammonBoard::Bar;
constexpr int32_t Off = TGammonBoard::Off;
const QSize PictureSize(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight);
// The move field's width and its distance from the picture's bottom edge, in widget pixels.
constexpr int MovePanelWidth = 260;
constexpr int MovePanelMargin = 12;
constexpr int FrameWidth = 2;

// The places as the screen shows them, left to right: the top half, then the bottom half.
constexpr int Columns = 14;
constexpr BoardPlace ScreenPlaces[2][Columns] = {
    {{13}, {14}, {15}, {16}, {17}, {18}, {Bar, false}, {19}, {20}, {21}, {22}, {23}, {24},
        {Off, false}},
    {{12}, {11}, {10}, {9}, {8}, {7}, {Bar, true}, {6}, {5}, {4}, {3}, {2}, {1}, {Off, true}},
};

QString Translate(const char* text) { return QCoreApplication::translate("BoardAccess", text); }

// The Russian plural form of a count: 0 for 1, 21; 1 for 2-4, 22-24; 2 for 5-20, 25.
int PluralForm(int32_t count)
{
    const int32_t lastTwo = count % 100;
    const int32_t last = count % 10;
    if (last == 1 && lastTwo != 11)
        return 0;
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return 1;
    return 2;
}

// n checkers of a side on a point: «1 белая», «3 белые», «5 белых». English gives all three
// forms the same text.
QString CheckersText(int32_t count, bool light)
{
    static const char* const forms[2][3] = {
        {QT_TRANSLATE_NOOP("BoardAccess", "%1 белая"), QT_TRANSLATE_NOOP("BoardAccess", "%1 белые"),
            QT_TRANSLATE_NOOP("BoardAccess", "%1 белых")},
        {QT_TRANSLATE_NOOP("BoardAccess", "%1 чёрная"),
            QT_TRANSLATE_NOOP("BoardAccess", "%1 чёрные"),
            QT_TRANSLATE_NOOP("BoardAccess", "%1 чёрных")},
    };
    return Translate(forms[light ? 0 : 1][PluralForm(count)]).arg(count);
}

// n checkers on a bar, whose name says whose they are: «1 шашка», «2 шашки», «5 шашек».
QString BarCheckersText(int32_t count)
{
    static const char* const forms[3] = {QT_TRANSLATE_NOOP("BoardAccess", "%1 шашка"),
        QT_TRANSLATE_NOOP("BoardAccess", "%1 шашки"), QT_TRANSLATE_NOOP("BoardAccess", "%1 шашек")};
    return Translate(forms[PluralForm(count)]).arg(count);
}

QString BarWord() { return Translate(QT_TRANSLATE_NOOP("BoardAccess", "бар")); }
QString OffWord() { return Translate(QT_TRANSLATE_NOOP("BoardAccess", "вне")); }

QString PlaceLabel(int32_t index)
{
    return QString::fromStdString(
        PlaceText(index, BarWord().toStdString(), OffWord().toStdString()));
}

// The checkers of the place's own side on the board.
int32_t CountAt(const TGammonBoard& board, BoardPlace place)
{
    return board.Points[place.Light ? 0 : 1][place.Index];
}

// The light and dark checkers on the place: a point holds either side's, a bar or tray only its
// own side's.
std::pair<int32_t, int32_t> CountsAt(const TGammonBoard& board, BoardPlace place)
{
    if (place.Index >= 1 && place.Index <= 24)
        return {CountAt(board, place), CountAt(board, {place.Index, false})};
    if (place.Light)
        return {CountAt(board, place), 0};
    return {0, CountAt(board, place)};
}

// The board's edge while it has the keyboard: a frame over the picture that lets the mouse
// through.
class FocusFrameWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::cyan, FrameWidth));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

} // namespace

BoardPlace PlaceAt(int child)
{
    if (child < 24)
        return {child + 1, true};
    constexpr BoardPlace others[] = {{Bar, true}, {Bar, false}, {Off, true}, {Off, false}};
    return others[child - 24];
}

int PlaceChild(BoardPlace place)
{
    if (place.Index >= 1 && place.Index <= 24)
        return place.Index - 1;
    return 24 + (place.Index == Off ? 2 : 0) + (place.Light ? 0 : 1);
}

QPoint PlaceAnchor(BoardPlace place)
{
    return TBoardPainter::ToPixels(TBoardPainter::PointPos(place.Index, place.Light));
}

BoardPlace NextPlace(BoardPlace place, int key)
{
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < Columns; ++column) {
            if (ScreenPlaces[row][column] != place)
                continue;
            switch (key) {
            case Qt::Key_Left:
                return ScreenPlaces[row][std::max(column - 1, 0)];
            case Qt::Key_Right:
                return ScreenPlaces[row][std::min(column + 1, Columns - 1)];
            case Qt::Key_Up:
                return ScreenPlaces[0][column];
            case Qt::Key_Down:
                return ScreenPlaces[1][column];
            default:
                return place;
            }
        }
    }
    return place;
}

QString PlaceName(BoardPlace place, int32_t light, int32_t dark)
{
    // The two bars and the two trays are told apart by their owner, not by the checkers' colour.
    const int32_t own = place.Light ? light : dark;
    if (place.Index == Bar && own == 0)
        return place.Light ? Translate(QT_TRANSLATE_NOOP("BoardAccess", "ваш бар: пусто"))
                           : Translate(QT_TRANSLATE_NOOP("BoardAccess", "бар компьютера: пусто"));
    if (place.Index == Bar)
        return (place.Light ? Translate(QT_TRANSLATE_NOOP("BoardAccess", "ваш бар: %1"))
                            : Translate(QT_TRANSLATE_NOOP("BoardAccess", "бар компьютера: %1")))
            .arg(BarCheckersText(own));
    if (place.Index == Off)
        return (place.Light
                ? Translate(QT_TRANSLATE_NOOP("BoardAccess", "ваши вынесенные: %1"))
                : Translate(QT_TRANSLATE_NOOP("BoardAccess", "вынесенные компьютера: %1")))
            .arg(own);
    const QString label = PlaceLabel(place.Index);
    // A point holds one side's checkers at most.
    if (light > 0)
        return Translate(QT_TRANSLATE_NOOP("BoardAccess", "%1: %2"))
            .arg(label, CheckersText(light, true));
    if (dark > 0)
        return Translate(QT_TRANSLATE_NOOP("BoardAccess", "%1: %2"))
            .arg(label, CheckersText(dark, false));
    return Translate(QT_TRANSLATE_NOOP("BoardAccess", "%1: пусто")).arg(label);
}

QString PlaceName(const TGammonBoard& board, BoardPlace place)
{
    const auto [light, dark] = CountsAt(board, place);
    return PlaceName(place, light, dark);
}

QString DiceName(const TGammonBones& dice)
{
    QStringList values;
    for (const int32_t value : dice.Values)
        if (value > 0)
            values.append(QString::number(value));
    if (values.isEmpty())
        return Translate(QT_TRANSLATE_NOOP("BoardAccess", "Кости: нет"));
    return Translate(QT_TRANSLATE_NOOP("BoardAccess", "Кости: %1")).arg(values.join(u'-'));
}

QString MovesText(const std::vector<WrittenMove>& moves)
{
    QStringList written;
    for (const WrittenMove& move : moves)
        written.append(PlaceLabel(move.From) + u'/' + PlaceLabel(move.To));
    return written.join(u' ');
}

QString PlayText(const TGammonBoard& board, const std::vector<TGammonMove>& play)
{
    return QString::fromStdString(
        WriteRowZeroPlay(board, play, BarWord().toStdString(), OffWord().toStdString()));
}

QString FaultText(MoveFault fault, WrittenMove move)
{
    QString reason;
    switch (fault) {
    case MoveFault::None:
        return {};
    case MoveFault::NoDiceLeft:
        reason = Translate(QT_TRANSLATE_NOOP("BoardAccess", "кости сыграны"));
        break;
    case MoveFault::NoMoveLeft:
        reason = Translate(QT_TRANSLATE_NOOP("BoardAccess", "ходов больше нет"));
        break;
    case MoveFault::Backwards:
        reason = Translate(QT_TRANSLATE_NOOP("BoardAccess", "ваши шашки идут к пункту 1"));
        break;
    case MoveFault::NoChecker:
        reason = move.From == Bar
            ? Translate(QT_TRANSLATE_NOOP("BoardAccess", "на баре нет ваших шашек"))
            : Translate(QT_TRANSLATE_NOOP("BoardAccess", "на %1 нет ваших шашек"))
                  .arg(PlaceLabel(move.From));
        break;
    case MoveFault::BarFirst:
        reason = Translate(QT_TRANSLATE_NOOP("BoardAccess", "сначала войдите с бара"));
        break;
    case MoveFault::NotAllHome:
        reason = Translate(QT_TRANSLATE_NOOP(
            "BoardAccess", "выводить можно, только когда все ваши шашки дома (6–1)"));
        break;
    case MoveFault::HigherPointFirst:
        reason = Translate(QT_TRANSLATE_NOOP(
            "BoardAccess", "большей костью выводят только с самого дальнего пункта"));
        break;
    case MoveFault::WrongDie:
        reason
            = Translate(QT_TRANSLATE_NOOP("BoardAccess", "нет кости %1")).arg(move.From - move.To);
        break;
    case MoveFault::Blocked:
        reason = Translate(QT_TRANSLATE_NOOP("BoardAccess", "пункт %1 занят")).arg(move.To);
        break;
    case MoveFault::FewerDice:
        reason = Translate(QT_TRANSLATE_NOOP(
            "BoardAccess", "по стандартному правилу играют столько костей, сколько можно"));
        break;
    case MoveFault::LargerDie:
        reason = Translate(QT_TRANSLATE_NOOP("BoardAccess",
            "по стандартному правилу, если можно сыграть лишь одну кость, играют большую"));
        break;
    case MoveFault::NotYourTurn:
        // Not about the move: told as it always was.
        return BoardAccess::tr("Сейчас не ваш ход");
    }
    return Translate(QT_TRANSLATE_NOOP("BoardAccess", "Ход %1 не сыгран: %2"))
        .arg(MovesText({move}), reason);
}

BoardAccess::BoardAccess(TGammonControl* control)
    : QObject(control)
    , Control(control)
{
    connect(Control, &TGammonControl::AboutToShow, this, &BoardAccess::Sync);
    // Tab reaches the board; a click does not take the keyboard from where it is.
    Control->setFocusPolicy(Qt::TabFocus);
    Control->installEventFilter(this);

    FocusFrame = new FocusFrameWidget(Control);
    FocusFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    FocusFrame->hide();

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), Control);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, &BoardAccess::ShowHelp);
}

BoardAccess* BoardAccess::Of(const TGammonControl& control)
{
    return control.findChild<BoardAccess*>(QString(), Qt::FindDirectChildrenOnly);
}

void BoardAccess::Tell(const QString& text)
{
    Announcement = text;
    LiftTold = false;
    if (QAccessible::isActive()) {
        // The status object changes its text and shows itself anew, as a notification does.
        QAccessibleEvent name(Control, QAccessible::NameChanged);
        name.setChild(StatusChild);
        QAccessible::updateAccessibility(&name);
        QAccessibleEvent shown(Control, QAccessible::ObjectShow);
        shown.setChild(StatusChild);
        QAccessible::updateAccessibility(&shown);
    }
    emit Announce(text);
}

TGammonBoard BoardAccess::WholeBoard() const
{
    if (!Control->Board) {
        // No position yet: every place empty.
        TGammonBoard empty;
        for (int32_t(&row)[26] : empty.Points)
            std::fill(std::begin(row), std::end(row), 0);
        return empty;
    }
    return Control->InputState == InputMode::Dragging ? Control->Turn.WholeBoard()
                                                      : *Control->Board;
}

QString BoardAccess::NameOf(BoardPlace place) const { return PlaceName(WholeBoard(), place); }

void BoardAccess::Sync()
{
    const InputMode state = Control->InputState;
    const bool inTurn = state == InputMode::Picking || state == InputMode::Dragging;
    const bool turnBegun = inTurn && !ToldInTurn;
    ToldInTurn = inTurn;

    bool boardChanged = false;
    const bool tell = QAccessible::isActive();
    const TGammonBoard board = WholeBoard();
    for (int child = 0; child < PlaceCount; ++child) {
        const auto [light, dark] = CountsAt(board, PlaceAt(child));
        // Both sides' counts in one number: a point may change from one side's to the other's.
        const int32_t counts = light * 32 + dark;
        if (counts == ToldCounts[child])
            continue;
        ToldCounts[child] = counts;
        boardChanged = true;
        if (tell) {
            QAccessibleEvent event(Control, QAccessible::NameChanged);
            event.setChild(child);
            QAccessible::updateAccessibility(&event);
        }
    }
    if (Control->Bones) {
        std::array<int32_t, TGammonBones::Slots> dice {};
        std::copy(
            std::begin(Control->Bones->Values), std::end(Control->Bones->Values), dice.begin());
        if (dice != ToldDice) {
            ToldDice = dice;
            if (tell) {
                QAccessibleEvent event(Control, QAccessible::NameChanged);
                event.setChild(DiceChild);
                QAccessible::updateAccessibility(&event);
            }
        }
    }
    // The news of a checker the keys lifted is stale once it has left the hand, whoever took it
    // from there: it says where the checker went.
    if (LiftTold && state != InputMode::Dragging) {
        const std::vector<HumanTurn::Played>& history = Control->Turn.History;
        if (history.size() > PlayedBeforeLift)
            Tell(tr("Сыграно: %1").arg(PlayedSince(PlayedBeforeLift)));
        else
            Tell(LiftedFrom == Bar ? tr("Шашка возвращена на бар")
                                   : tr("Шашка возвращена на %1").arg(LiftedFrom));
    }
    // A checker lifted by the mouse is drawn under the mouse, not at the cursor.
    const bool mouseHeld = state == InputMode::Dragging && !KeyLifted;
    if (HasKeyboard() && !mouseHeld && (turnBegun || (inTurn && boardChanged)))
        DrawCursor();
}

bool BoardAccess::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MoveField && event->type() == QEvent::KeyPress) {
        // Handled here: the field passes Enter on to its parents, which would take it as the
        // board's Enter.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            CloseMoveField();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (PlayTyped(MoveField->text()))
                CloseMoveField();
            else
                MoveField->selectAll();
            return true;
        }
    }
    if (watched != Control)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            break;
        UseKeys();
        return KeyPress(key->key(), key->text());
    }
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason)
            KeysUsed = true;
        FitFrames();
        FocusFrame->setVisible(KeysUsed);
        ShowCursor();
        // After the widget's own focus event, which Qt sends once this one is handled.
        QTimer::singleShot(0, this, &BoardAccess::FocusCursor);
        break;
    }
    case QEvent::FocusOut:
        FocusFrame->hide();
        if (KeyLifted && Control->InputState == InputMode::Dragging)
            PutBack();
        // Once back in the event loop: a control losing the keyboard as it is destroyed has no
        // picture left to draw, and this object goes with it.
        QTimer::singleShot(0, this, &BoardAccess::HideCursor);
        break;
    case QEvent::Resize:
        FitFrames();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool BoardAccess::KeyPress(int key, const QString& text)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        MoveCursor(NextPlace(Cursor, key));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        LiftOrDrop();
        return true;
    case Qt::Key_Escape:
        if (Control->InputState != InputMode::Dragging)
            return false;
        PutBack();
        return true;
    default:
        break;
    }
    // Moves are written starting with a point or the bar, in either language's letters: b, o,
    // and the Cyrillic be and ve of «бар» and «вне».
    constexpr char16_t Be = 0x0431;
    constexpr char16_t Ve = 0x0432;
    const QString first = text.left(1).toLower();
    if (!first.isEmpty()
        && (first[0].isDigit() || first[0] == u'b' || first[0] == u'o' || first[0] == Be
            || first[0] == Ve)) {
        OpenMoveField(text);
        return true;
    }
    return false;
}

bool BoardAccess::HasKeyboard() const { return KeysUsed && Control->hasFocus(); }

void BoardAccess::UseKeys()
{
    if (KeysUsed)
        return;
    KeysUsed = true;
    FocusFrame->show();
    ShowCursor();
}

void BoardAccess::DrawCursor()
{
    if (!Control->Painter || !Control->Board || !Control->Bones)
        return;
    Control->Redraw();
    TCanvas& canvas = Control->Buffer.Canvas();
    const QPoint anchor = PlaceAnchor(Cursor);
    if (Control->InputState == InputMode::Dragging)
        Control->Painter->DrawDraggedChecker(canvas, anchor);
    Control->Painter->DrawMarker(canvas, anchor);
}

void BoardAccess::ShowCursor()
{
    const InputMode state = Control->InputState;
    if (!HasKeyboard() || (state != InputMode::Picking && state != InputMode::Dragging))
        return;
    DrawCursor();
    Control->ShowChanges();
}

void BoardAccess::HideCursor()
{
    // In the other states the sequencer owns the picture.
    if (Control->hasFocus() || Control->InputState != InputMode::Picking)
        return;
    Control->Redraw();
    Control->ShowChanges();
}

void BoardAccess::MoveCursor(BoardPlace place)
{
    Cursor = place;
    ShowCursor();
    FocusCursor();
}

void BoardAccess::FocusCursor()
{
    if (!QAccessible::isActive() || !Control->hasFocus())
        return;
    QAccessibleEvent event(Control, QAccessible::Focus);
    event.setChild(PlaceChild(Cursor));
    QAccessible::updateAccessibility(&event);
}

void BoardAccess::LiftOrDrop()
{
    TGammonControl& control = *Control;
    HumanTurn& turn = control.Turn;
    if (turn.InputState == InputMode::Picking) {
        const bool fromBar = Cursor.Index == Bar;
        if (!Cursor.Light || !turn.Lift(Cursor.Index)) {
            Tell(fromBar ? tr("С бара хода нет")
                         : tr("С %1 хода нет").arg(PlaceLabel(Cursor.Index)));
            return;
        }
        KeyLifted = true;
        ShowCursor();
        Tell(fromBar ? tr("Шашка с бара поднята") : tr("Шашка с %1 поднята").arg(Cursor.Index));
        LiftTold = true;
        LiftedFrom = Cursor.Index;
        PlayedBeforeLift = turn.History.size();
        return;
    }
    // As a click on the dice does; the main window's own keys take it first where there is one.
    if (turn.InputState == InputMode::Confirming) {
        control.ConfirmTurn();
        return;
    }
    if (turn.InputState != InputMode::Dragging) {
        Tell(tr("Сейчас не ваш ход"));
        return;
    }
    if (Cursor == BoardPlace {turn.PickedPoint, true}) {
        PutBack();
        return;
    }
    if (!Cursor.Light || !control.CanDrop(Cursor.Index)) {
        // Refused as the mouse would be; the checker stays lifted for another place.
        const WrittenMove move {turn.PickedPoint, Cursor.Index};
        const MoveCheck check = Cursor.Light
            ? CheckMoves(turn.WholeBoard(), *control.Bones, {move}, turn.PlayRules)
            : MoveCheck {MoveFault::Backwards, 0, {}};
        Tell(FaultText(check.Fault, move));
        return;
    }
    KeyLifted = false;
    turn.Drop(Cursor.Index);
    // The cursor is drawn over the position as it is shown, while the turn takes moves.
    control.ShowPlayed();
}

void BoardAccess::PutBack()
{
    if (Control->InputState != InputMode::Dragging)
        return;
    Control->Turn.PutBack();
    KeyLifted = false;
    ShowCursor();
}

bool BoardAccess::PlayTyped(const QString& text)
{
    const auto refuse = [this](const QString& reason) {
        MoveReason->setText(reason);
        MoveReason->show();
        FitFrames();
        Tell(reason);
        return false;
    };
    const std::optional<std::vector<WrittenMove>> moves = ReadMoves(text.toLower().toStdString());
    if (!moves)
        return refuse(
            tr("Не понял ход «%1». Пишите так: 13/9 11/7, бар/20, 6/вне").arg(text.trimmed()));
    // A checker lifted by the keys or the mouse goes back first, whatever comes of the moves;
    // the news of it gives way to theirs.
    KeyLifted = false;
    LiftTold = false;
    const size_t playedBefore = Control->Turn.History.size();
    const MoveCheck check = Control->Turn.PlayWritten(*moves);
    if (check.Fault != MoveFault::None)
        return refuse(FaultText(check.Fault, (*moves)[check.Failed]));
    MoveReason->clear();
    // The board's changes reach a screen reader before the news of the play.
    Control->Redraw();
    Control->ShowChanges();
    Tell(tr("Сыграно: %1").arg(PlayedSince(playedBefore)));
    Control->ShowPlayed();
    return true;
}

QString BoardAccess::PlayedSince(size_t first) const
{
    const std::vector<HumanTurn::Played>& history = Control->Turn.History;
    std::vector<TGammonMove> play;
    for (size_t i = first; i < history.size(); ++i)
        play.push_back(history[i].Move);
    return PlayText(history[first].Board, play);
}

bool BoardAccess::MoveFieldOpen() const { return MovePanel && MovePanel->isVisible(); }

void BoardAccess::OpenMoveField(const QString& text)
{
    // Made when first typed into: a line edit lays out its text as it is made, which loads the
    // fonts, and that would hold up the window's first appearance.
    if (!MovePanel) {
        MovePanel = new QWidget(Control);
        MovePanel->setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(MovePanel);
        layout->setContentsMargins(4, 4, 4, 4);
        MoveField = new QLineEdit(MovePanel);
        MoveField->setAccessibleName(tr("Ход"));
        MoveField->setPlaceholderText(tr("13/9 11/7"));
        MoveReason = new QLabel(MovePanel);
        MoveReason->setWordWrap(true);
        layout->addWidget(MoveField);
        layout->addWidget(MoveReason);
        MoveField->installEventFilter(this);
    }
    FitFrames();
    MoveReason->clear();
    MoveReason->hide();
    MovePanel->adjustSize();
    FitFrames();
    MovePanel->show();
    MovePanel->raise();
    MoveField->setText(text);
    MoveField->setFocus(Qt::OtherFocusReason);
}

void BoardAccess::CloseMoveField()
{
    MovePanel->hide();
    Control->setFocus(Qt::OtherFocusReason);
}

void BoardAccess::FitFrames()
{
    const qreal ratio = Control->devicePixelRatioF();
    const QSize device = (QSizeF(Control->size()) * ratio).toSize();
    const QRect area = Placement::Fit(PictureSize, device).Area();
    const QRect picture
        = QRectF(area.x() / ratio, area.y() / ratio, area.width() / ratio, area.height() / ratio)
              .toAlignedRect();
    FocusFrame->setGeometry(picture);
    if (!MovePanel)
        return;
    const int width = std::min(MovePanelWidth, picture.width());
    // The reason under the field wraps: the panel is as tall as its text needs at this width.
    const int height = MovePanel->hasHeightForWidth() ? MovePanel->heightForWidth(width)
                                                      : MovePanel->sizeHint().height();
    MovePanel->setGeometry(picture.center().x() - width / 2,
        picture.bottom() - MovePanelMargin - height, width, height);
}

void BoardAccess::ShowHelp()
{
    auto* box = new QMessageBox(QMessageBox::NoIcon, tr("Справка"),
        tr("Доска и клавиши\n"
           "Tab — к доске и от неё к кнопкам; на доске рамка.\n"
           "Стрелки — красная метка по местам доски: влево и вправо вдоль половины, вверх и "
           "вниз на другую половину. Бары и лотки — тоже места.\n"
           "Enter или пробел — взять шашку под меткой; ещё раз — поставить её туда, где стоит "
           "метка.\n"
           "Escape — вернуть взятую шашку на место.\n"
           "Ctrl+Z или Backspace — вернуть ход.\n"
           "H (Р) — подсказка: лучшие ходы словами и стрелками на доске.\n"
           "S (Ы) — статистика партий.\n"
           "F1 — эта справка.\n\n"
           "Кнопки под доской\n"
           "Tab — от кнопки к кнопке; у кнопки с клавиатурой рамка. Enter или пробел — нажать "
           "её.\n\n"
           "Ход текстом\n"
           "Наберите на доске цифру, b или o: откроется поле хода. Пишите ходы через пробел, "
           "каждый на одну кость: 13/9 11/7, бар/20 (bar/20), 6/вне (6/off), 8/4(2) — дважды. "
           "Enter играет их по порядку; если хоть один невозможен, позиция не меняется и "
           "сказано почему. Escape закрывает поле.\n\n"
           "Вы играете белыми от 24 к 1; бар — сбитые шашки, «вне» — выведенные."),
        QMessageBox::Ok, Control->window());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}
