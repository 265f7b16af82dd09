// MatchText: one game in the plain-text match format of backgammon analysis programs.
#include "game/MatchText.h"

#include "game/GammonBoard.h"

#include <algorithm>
#include <utility>

namespace gammon {

namespace {

constexpr const char* FreeRuleWarning
    = "Played under the free rule: a turn could end with a die the standard rule would have "
      "had played, so some plays may be illegal under the standard rule.";

// The line's text padded with spaces to `column`; at least one space when it already reaches it.
void PadTo(std::string& line, int column)
{
    const size_t width = static_cast<size_t>(column);
    line.append(line.size() < width ? width - line.size() : 1, ' ');
}

// "  1) " for line 1: the number right-aligned in three places.
std::string LineNumber(size_t number)
{
    std::string text = std::to_string(number) + ")";
    while (text.size() < 4)
        text.insert(text.begin(), ' ');
    return text;
}

}

std::string PlayText(
    const TGammonBoard& board, const int32_t (&dice)[2], const std::vector<TGammonMove>& moves)
{
    std::string text = std::to_string(std::max(dice[0], dice[1]))
        + std::to_string(std::min(dice[0], dice[1])) + ":";
    TGammonBoard played = board;
    for (const TGammonMove& move : moves) {
        text += " " + std::to_string(move.FromPoint) + "/" + std::to_string(move.ToPoint);
        // Index 0 is off for row 1 too: its borne-off checkers are no blot.
        if (move.ToPoint != TGammonBoard::Off && played.Points[1][move.ToPoint] == 1)
            text += "*";
        played.ApplyMove(move);
    }
    return text;
}

std::string MatchText(const MatchGame& game)
{
    std::string text;
    for (const std::string& comment : game.Comments)
        text += "; " + comment + "\n";
    if (game.FreeRule)
        text += std::string("; ") + FreeRuleWarning + "\n";
    text += " 1 point match\n\n Game 1\n";

    std::string names = " " + game.Names[0] + " : 0";
    PadTo(names, MatchTextColumns[1]);
    text += names + game.Names[1] + " : 0\n";

    // The board stands with the side to move as row 0; the start is the same from either side.
    TGammonBoard board;
    int32_t rowZero = game.Turns.empty() ? 0 : game.Turns.front().Column;
    // Each line holds a play of the left column, then one of the right.
    std::vector<std::string> cells[2];
    for (const MatchTurn& turn : game.Turns) {
        if (turn.Column != rowZero) {
            board.Flip();
            rowZero = turn.Column;
        }
        std::string play = PlayText(board, turn.Dice, turn.Moves);
        for (const TGammonMove& move : turn.Moves)
            board.ApplyMove(move);
        // A left play opens a line; a right play closes the open line, or stands alone on one.
        const bool newLine = turn.Column == 0 || cells[1].empty() || !cells[1].back().empty();
        if (newLine) {
            cells[0].emplace_back();
            cells[1].emplace_back();
        }
        cells[turn.Column].back() = std::move(play);
    }
    for (size_t i = 0; i < cells[0].size(); ++i) {
        std::string line = LineNumber(i + 1);
        PadTo(line, MatchTextColumns[0]);
        line += cells[0][i];
        if (!cells[1][i].empty()) {
            PadTo(line, MatchTextColumns[1]);
            line += cells[1][i];
        }
        text += line + "\n";
    }
    if (game.Winner == 0 || game.Winner == 1)
        text += std::string(static_cast<size_t>(MatchTextColumns[game.Winner]), ' ')
            + "Wins 1 point\n";
    return text;
}

}
