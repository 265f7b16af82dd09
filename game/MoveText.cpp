// MoveText: moves written as text ("13/9 11/7", "bar/20", "6/off") and their check against the
// rules of the human's turn.
#include "game/MoveText.h"

#include "game/HumanTurn.h"

#include <algorithm>

namespace gammon {

namespace {

constexpr int32_t NoPlace = -1;
constexpr int32_t MostRepeats = 4;

// The words each place may be written as, besides the point numbers.
constexpr std::string_view BarWords[] = {"bar", "b", "бар"};
constexpr std::string_view OffWords[] = {"off", "o", "вне"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A place at the start of `text`, which it then leaves behind; NoPlace when there is none.
int32_t ReadPlace(std::string_view& text)
{
    size_t digits = 0;
    while (digits < text.size() && digits < 3 && IsDigit(text[digits]))
        ++digits;
    if (digits > 0) {
        int32_t point = 0;
        for (size_t i = 0; i < digits; ++i)
            point = point * 10 + (text[i] - '0');
        if (digits == 3 || (digits < text.size() && IsDigit(text[digits])) || point < 1
            || point > 24)
            return NoPlace;
        text.remove_prefix(digits);
        return point;
    }
    // The longer words come first: "b" would otherwise take the start of "bar".
    const auto readWord = [&text](const auto& words) {
        for (const std::string_view word : words) {
            if (text.starts_with(word)) {
                text.remove_prefix(word.size());
                return true;
            }
        }
        return false;
    };
    if (readWord(BarWords))
        return TGammonBoard::Bar;
    if (readWord(OffWords))
        return TGammonBoard::Off;
    return NoPlace;
}

// One written token, `24/18*/13(2)`, appended to `moves`; false when it isn't one.
bool ReadToken(std::string_view token, std::vector<WrittenMove>& moves)
{
    std::vector<int32_t> places;
    while (true) {
        const int32_t place = ReadPlace(token);
        if (place == NoPlace)
            return false;
        places.push_back(place);
        if (token.starts_with('*'))
            token.remove_prefix(1);
        if (!token.starts_with('/'))
            break;
        token.remove_prefix(1);
    }
    int32_t repeats = 1;
    if (token.size() == 3 && token[0] == '(' && IsDigit(token[1]) && token[2] == ')') {
        repeats = token[1] - '0';
        token.remove_prefix(3);
    }
    if (!token.empty() || places.size() < 2 || repeats < 1 || repeats > MostRepeats)
        return false;
    // Off is only ever a target, the bar only ever a source.
    for (size_t i = 0; i < places.size(); ++i) {
        if (i > 0 && places[i] == TGammonBoard::Bar)
            return false;
        if (i + 1 < places.size() && places[i] == TGammonBoard::Off)
            return false;
    }
    for (int32_t n = 0; n < repeats; ++n)
        for (size_t i = 0; i + 1 < places.size(); ++i)
            moves.push_back({places[i], places[i + 1]});
    return true;
}

// Why the turn lists no move for `move`, from the rules its generator follows.
MoveFault WhyNot(const TGammonBoard& board, const TGammonBones& dice, WrittenMove move, Rules rules)
{
    const int32_t* own = board.Points[0];
    const int32_t* other = board.Points[1];
    if (!dice.AnyLeft())
        return MoveFault::NoDiceLeft;
    if (move.To != TGammonBoard::Off && move.To >= move.From)
        return MoveFault::Backwards;
    if (own[move.From] == 0)
        return MoveFault::NoChecker;
    if (own[TGammonBoard::Bar] > 0 && move.From != TGammonBoard::Bar)
        return MoveFault::BarFirst;
    if (move.To == TGammonBoard::Off && !board.AllHome())
        return MoveFault::NotAllHome;
    const int32_t length = move.From - move.To;
    const auto& values = dice.Values;
    if (std::find(std::begin(values), std::end(values), length) == std::end(values)) {
        const bool larger = std::any_of(
            std::begin(values), std::end(values), [length](int32_t die) { return die > length; });
        return move.To == TGammonBoard::Off && larger ? MoveFault::HigherPointFirst
                                                      : MoveFault::WrongDie;
    }
    if (move.To != TGammonBoard::Off && other[move.To] >= 2)
        return MoveFault::Blocked;
    if (rules == Rules::Standard) {
        // Free to play, so the standard rule took it out of the list.
        TGammonMover mover;
        mover.Generate(board, dice);
        const auto& all = mover.Moves.Items;
        if (std::any_of(all.begin(), all.end(), [move](const TGammonMove& m) {
                return m.FromPoint == move.From && m.ToPoint == move.To;
            })) {
            const PlayDemand demand = StandardDemand(board, dice);
            return demand.Moves == 1 && demand.Die != 0 ? MoveFault::LargerDie
                                                        : MoveFault::FewerDice;
        }
    }
    return MoveFault::NoMoveLeft;
}

// Row 0's play from `board`, each move in row 0's numbering or, `mirrored`, in row 1's, with a
// `*` where it hits a lone row-1 checker: the one writing of a play, whichever side played it.
std::string WritePlay(TGammonBoard board, const std::vector<TGammonMove>& play, bool mirrored,
    std::string_view bar, std::string_view off)
{
    std::string text;
    for (const TGammonMove& move : play) {
        const bool hit = move.ToPoint != TGammonBoard::Off && board.Points[1][move.ToPoint] == 1;
        board.ApplyMove(move);
        TGammonMove shown = move;
        if (mirrored)
            TGammonMoves::MirrorMove(shown);
        if (!text.empty())
            text += ' ';
        text += PlaceText(shown.FromPoint, bar, off) + '/' + PlaceText(shown.ToPoint, bar, off);
        if (hit)
            text += '*';
    }
    return text;
}

} // namespace

std::optional<std::vector<WrittenMove>> ReadMoves(std::string_view text)
{
    std::vector<WrittenMove> moves;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ' || text[at] == ',' || text[at] == '\t') {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != ',' && text[end] != '\t')
            ++end;
        if (!ReadToken(text.substr(at, end - at), moves))
            return std::nullopt;
        at = end;
    }
    if (moves.empty())
        return std::nullopt;
    return moves;
}

MoveCheck CheckMoves(const TGammonBoard& board, const TGammonBones& dice,
    const std::vector<WrittenMove>& moves, Rules rules)
{
    TGammonBoard trialBoard = board;
    TGammonBones trialDice;
    trialDice.Assign(dice);
    HumanTurn turn;
    turn.PlayRules = rules;
    turn.Begin(trialBoard, trialDice);
    MoveCheck check;
    for (size_t i = 0; i < moves.size(); ++i) {
        TGammonMove listed;
        if (!turn.FindMove(moves[i].From, moves[i].To, listed)) {
            check.Fault = WhyNot(trialBoard, trialDice, moves[i], rules);
            check.Failed = static_cast<int32_t>(i);
            check.Moves.clear();
            return check;
        }
        check.Moves.push_back(listed);
        turn.Play(listed);
    }
    return check;
}

std::string PlaceText(int32_t index, std::string_view bar, std::string_view off)
{
    if (index == TGammonBoard::Bar)
        return std::string(bar);
    if (index == TGammonBoard::Off)
        return std::string(off);
    return std::to_string(index);
}

std::string WriteRowZeroPlay(const TGammonBoard& board, const std::vector<TGammonMove>& play,
    std::string_view bar, std::string_view off)
{
    return WritePlay(board, play, false, bar, off);
}

std::string WriteRowOnePlay(const TGammonBoard& board, const std::vector<TGammonMove>& plan,
    std::string_view bar, std::string_view off)
{
    // Row 1's view: its moves are played as its row 0, and a hit is a lone checker of row 1 here.
    TGammonBoard played = board;
    played.Flip();
    return WritePlay(played, plan, true, bar, off);
}

}
