// ReviewWindow: a game played, turn by turn as the coach judges the human's plays: the list of
// his turns, the position and both plays of the one chosen, his chance over the game.
#pragma once

#include "ai/Coach.h"
#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "session/CoachWorker.h"
#include "store/GameDatabase.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <QColor>
#include <QDialogButtonBox>
#include <QLabel>
#include <QString>
#include <QTableWidget>
#include <QWidget>

class TBoardPainter;
class QChartView;
class QLineSeries;
class QScatterSeries;

namespace gammon {

class PlayView;

// The coach's word for a play, as the player reads it, and its colour: green, grey, yellow, red.
QString VerdictWord(Verdict word);
QColor VerdictColour(Verdict word);
// The loss and the word: «−2.3 · неточность».
QString VerdictText(const Judgement& judgement);
// Points and percentages as every window writes them: in the locale's digits, to one decimal.
QString PointsText(double points);
QString PercentText(double percent);

class ReviewWindow : public QWidget {
    Q_OBJECT

public:
    // Columns of Turns. ChanceColumn holds the chart's points, for whoever can't see it.
    enum Column {
        TurnColumn,
        RollColumn,
        PlayColumn,
        BestColumn,
        LossColumn,
        WordColumn,
        ChanceColumn
    };

    // Replays the game from the initial position and asks its own coach to judge each of the
    // human's plays (not a roll that left no move); the rows fill in as the answers come.
    explicit ReviewWindow(const RecordedGame& game, QWidget* parent = nullptr);
    ~ReviewWindow() override;

    // One row per human turn, in order.
    QTableWidget* Turns = nullptr;
    // The chosen turn's position; a screen reader reads its places as on the main board.
    PlayView* Board = nullptr;
    QChartView* Chart = nullptr;
    // The count of each word and the average loss per play judged.
    QLabel* Summary = nullptr;
    // Said after the summary when the game's record begins where a kept game was taken up.
    QString TakenUpNote;
    QDialogButtonBox* Buttons = nullptr;
    // The human's turns: the position (display orientation) and roll it was played from, the
    // moves, and the coach's judgement once it came.
    struct Turn {
        TGammonBoard Before;
        TGammonBones Roll;
        std::vector<TGammonMove> Moves;
        std::optional<Judgement> Judged;
    };
    std::vector<Turn> Played;
    // Judgements waiting, by human turn.
    int Waiting = 0;

signals:
    // Every judgement asked has come.
    void Judged();

private:
    std::unique_ptr<TBoardPainter> Painter;
    std::unique_ptr<CoachWorker> Coach;
    std::map<uint64_t, std::size_t> Asked;
    QLineSeries* ChanceLine = nullptr;
    QScatterSeries* Errors = nullptr;

    void Answered(const CoachAnswer& answer);
    void ShowRow(int row);
    void UpdateChart();
    void UpdateSummary();
};

}
