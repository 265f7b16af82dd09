// BoardAccess: the board without the mouse: a cursor moved by the keys, moves typed as text, the
// help page, and the texts a screen reader reads out.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/MoveText.h"
#include "view/GammonControl.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace gammon {

// A place on the screen: a point 1..24, shared by both sides, or one side's bar (25) or tray (0).
struct BoardPlace {
    int32_t Index = TGammonBoard::Bar - 1;
    // The light side's bar or tray; always true for a point.
    bool Light = true;

    bool operator==(const BoardPlace&) const = default;
};

// The places as the board's accessible object lists them: points 1..24, then the light bar, the
// dark bar, the light tray and the dark tray.
constexpr int PlaceCount = 28;
// Then the dice and the game's news.
constexpr int DiceChild = PlaceCount;
constexpr int StatusChild = PlaceCount + 1;
constexpr int PartCount = PlaceCount + 2;
BoardPlace PlaceAt(int child);
int PlaceChild(BoardPlace place);
// Where the place's first checker stands, in picture pixels.
QPoint PlaceAnchor(BoardPlace place);
// The place on screen next to `place` in the arrow key's direction: left and right along its
// half, up and down across to the other half; the place itself at an edge.
BoardPlace NextPlace(BoardPlace place, int key);

// The place's name as a screen reader reads it, with the light and dark checkers on it:
// «13: 5 белых», «7: пусто»; a bar or tray by its owner: «ваш бар: пусто», «бар компьютера:
// 1 шашка», «ваши вынесенные: 3».
QString PlaceName(BoardPlace place, int32_t light, int32_t dark);
// The place's name with the checkers `board` holds on it.
QString PlaceName(const TGammonBoard& board, BoardPlace place);
// The dice left to play, «Кости: 6-4»; «Кости: нет» when none is.
QString DiceName(const TGammonBones& dice);
// Written moves in the notation the move field reads: «13/9 бар/20 6/вне».
QString MovesText(const std::vector<WrittenMove>& moves);
// The human's play, row 0's moves as played from `board`, hits marked as in the computer's news:
// «6/5* 5/3*».
QString PlayText(const TGammonBoard& board, const std::vector<TGammonMove>& play);
// Why written moves can't be played, as told to the player.
QString FaultText(MoveFault fault, WrittenMove move);

// The control's keyboard and its texts for assistive technology. Owned by the control as a Qt
// child; it plays the control's turn through the turn's operations, as the mouse does.
class BoardAccess : public QObject {
    Q_OBJECT

public:
    // Made by whoever shows the control, once; the control frees it.
    explicit BoardAccess(TGammonControl* control);

    // The control's keyboard; nullptr when it has none.
    static BoardAccess* Of(const TGammonControl& control);

    // The keyboard's place, shown by the red marker while the board has the keyboard.
    BoardPlace Cursor;
    // The last text told to the player: the computer's play, the end of the game, a refusal.
    QString Announcement;
    // Opened by typing a move on the board; Enter plays it, Escape closes it. Children of the
    // control, made the first time it opens.
    QWidget* MovePanel = nullptr;
    QLineEdit* MoveField = nullptr;
    // Why the last typed move was refused, under the field.
    QLabel* MoveReason = nullptr;
    bool MoveFieldOpen() const;

    // The place's name as the board stands, a checker lifted by hand counted where it came from.
    QString NameOf(BoardPlace place) const;
    // Sets Announcement, tells assistive technology and emits Announce.
    void Tell(const QString& text);
    // Plays typed moves, all of them or none; false, with the reason told, when they can't be.
    bool PlayTyped(const QString& text);
    // Tells assistive technology of every place and the dice changed since the last call, and
    // shows the cursor when the human's turn has just begun on a board that has the keyboard.
    // Once a checker the keys lifted has left the hand, tells what was played, or that it went
    // back. Called whenever the control shows its picture.
    void Sync();
    // Opens the help page over the window.
    void ShowHelp();

signals:
    // A text for the player: the status line shows it, a screen reader speaks it.
    void Announce(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The parent.
    TGammonControl* Control;
    // The board's frame while it has the keyboard; hidden otherwise, so that the picture is
    // untouched.
    QWidget* FocusFrame = nullptr;
    // What assistive technology was last told: the checkers of each place, and the dice.
    std::array<int32_t, PlaceCount> ToldCounts {};
    std::array<int32_t, TGammonBones::Slots> ToldDice {};
    bool ToldInTurn = false;
    // The lifted checker was lifted by the keys, and is drawn at the cursor.
    bool KeyLifted = false;
    // Announcement is the news of that lift: from where, with how many of the turn's moves
    // played before it.
    bool LiftTold = false;
    int32_t LiftedFrom = 0;
    size_t PlayedBeforeLift = 0;
    // The keyboard brought the focus here or has been used here: the frame and the cursor show
    // only then, not for the player of the mouse whose button handed the focus on.
    bool KeysUsed = false;

    bool HasKeyboard() const;
    void UseKeys();

    bool KeyPress(int key, const QString& text);
    // The picture with the cursor's marker, and a checker lifted by the keys under it.
    void DrawCursor();
    // Draws and shows the cursor when the board has the keyboard in the human's turn.
    void ShowCursor();
    // The picture without the marker, once the board has lost the keyboard.
    void HideCursor();
    void MoveCursor(BoardPlace place);
    // Enter or Space: lifts the checker at the cursor, or drops the lifted one there.
    void LiftOrDrop();
    void PutBack();
    void OpenMoveField(const QString& text);
    void CloseMoveField();
    void FitFrames();
    // The board as it stands, a checker lifted by hand counted where it came from.
    TGammonBoard WholeBoard() const;
    // The turn's moves from History's `first` on, as PlayText writes them.
    QString PlayedSince(size_t first) const;
    // Sends a focus event for the cursor's place.
    void FocusCursor();
};

}
