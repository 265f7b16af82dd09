// SavedGame: the game as it is kept between runs, its file text and the rules a file must keep.
#include "store/SavedGame.h"

#include "game/GammonMover.h"
#include "game/Position.h"
#include "store/GameDatabase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace gammon {

namespace {

// A side's row is indexed from 0 up to and including Bar, hence one more than Bar.
constexpr int32_t PlaceCount = TGammonBoard::Bar + 1;
constexpr int32_t DiceSlots = TGammonBones::Slots;
constexpr int32_t LargestDie = TGammonBones::LargestDie;
// Every move spends a die slot.
constexpr size_t LongestPlay = DiceSlots;

// A phase is written by name, so the enum's values can be reordered without changing what a file
// means.
struct PhaseName {
    TurnPhase Phase;
    const char* Name;
};

// Each phase needs a row here: ToJson writes an empty name for one that has none, and FromJson
// refuses that file with Fault::Field.
constexpr PhaseName PhaseNames[] = {
    {TurnPhase::RollPause, "roll-pause"},
    {TurnPhase::DiceShown, "dice-shown"},
    {TurnPhase::HumanTurn, "human-turn"},
    {TurnPhase::ComputerMoves, "computer-moves"},
    {TurnPhase::GameOver, "game-over"},
};

QByteArray Numbers(const int32_t* values, int32_t count)
{
    QByteArray text = "[";
    for (int32_t i = 0; i < count; ++i)
        text += (i ? ", " : "") + QByteArray::number(values[i]);
    return text + "]";
}

// A JSON number that is a whole 32-bit integer.
bool ReadInt(const QJsonValue& value, int32_t& result)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // The range is tested before the cast, since converting a double that doesn't fit is
    // undefined. The negated form also turns away NaN, which fails every comparison. 5.0 passes,
    // 5.5 doesn't.
    if (!(number >= std::numeric_limits<int32_t>::min()
            && number <= std::numeric_limits<int32_t>::max() && number == std::trunc(number)))
        return false;
    result = static_cast<int32_t>(number);
    return true;
}

// An array of exactly `count` whole numbers.
bool ReadInts(const QJsonValue& value, int32_t* result, int32_t count)
{
    // toArray gives an empty array for any other type, so isArray is asked as well. The numbers go
    // straight into `result`: a failure part way leaves the earlier ones changed.
    const QJsonArray array = value.toArray();
    if (!value.isArray() || array.size() != count)
        return false;
    for (int32_t i = 0; i < count; ++i)
        if (!ReadInt(array[i], result[i]))
            return false;
    return true;
}

// A spent slot holds 0, so the answer means a playable die only for a value of 1 or more;
// LegalRestOfPlay tests that first.
bool Holds(const TGammonBones& dice, int32_t value)
{
    return std::find(std::begin(dice.Values), std::end(dice.Values), value)
        != std::end(dice.Values);
}

// Dice as a roll leaves them once some of it is played: a non-double's two values in slots 0
// and 1, each there or struck off; a double's value in slots 0..3, struck off from slot 0 on.
bool LeftByARoll(const TGammonBones& dice)
{
    const int32_t* values = dice.Values;
    if (std::any_of(values, values + DiceSlots, [](int32_t v) { return v < 0 || v > LargestDie; }))
        return false;
    // A non-double, or nothing left: {5, 3, 0, 0}, {0, 3, 0, 0} and {0, 0, 0, 0} pass. {4, 4, 0,
    // 0} goes on to the double's test and fails there, because a double is spent from slot 0 and
    // would stand as {0, 0, 4, 4}.
    if (values[2] == 0 && values[3] == 0 && (values[0] != values[1] || values[0] == 0))
        return true;
    // `first` stops at a filled slot, as the all-empty case has returned above. From there on
    // every slot must hold the same value: {0, 4, 4, 4} passes, {4, 0, 4, 4} and {4, 4, 4, 0}
    // don't.
    int32_t first = 0;
    while (first < DiceSlots && values[first] == 0)
        ++first;
    return std::all_of(
        values + first, values + DiceSlots, [&](int32_t v) { return v == values[first]; });
}

// The plan's landed moves spent dice of the roll; the rest, played from the position as it
// stands, must each be legal and together use every die that can still be played.
bool LegalRestOfPlay(const SavedGame& game)
{
    // PlanIndex counts the moves that have landed, so it may equal the plan's size: then all have
    // landed and only the last test below is left.
    const std::vector<TGammonMove>& plan = game.Plan;
    if (plan.size() > LongestPlay || game.PlanIndex < 0
        || game.PlanIndex > static_cast<int32_t>(plan.size()))
        return false;
    // The saved dice stay whole while the computer moves, so the landed moves' dice are taken from
    // a copy.
    TGammonBones left;
    left.Assign(game.Dice);
    for (int32_t i = 0; i < game.PlanIndex; ++i) {
        const TGammonMove move = plan[i];
        // The position they were played from is gone; their shape and their dice are left.
        const bool shaped = move.FromPoint >= 1 && move.FromPoint <= TGammonBoard::Bar
            && move.Die >= 1 && move.Die <= LargestDie
            && move.ToPoint == std::max(move.FromPoint - move.Die, 0);
        // Taking each die as it is used stops one from paying for two moves: with a roll of 5 and
        // 3, a second landed move by 5 fails here.
        if (!shaped || !Holds(left, move.Die))
            return false;
        left.UseDie(move.Die);
    }

    // The plan is in the computer's numbering.
    TGammonBoard board;
    // The board already has the landed moves on it, so only the remaining ones are played, on a
    // flipped copy.
    board.Assign(game.Board);
    board.Flip();
    TGammonMover mover;
    for (size_t i = game.PlanIndex; i < plan.size(); ++i) {
        // Generated again before each move, because what is legal depends on the board and dice
        // the previous move left.
        mover.Generate(board, left);
        const std::vector<TGammonMove>& legal = mover.Moves.Items;
        if (std::find(legal.begin(), legal.end(), plan[i]) == legal.end())
            return false;
        board.ApplyMove(plan[i]);
        left.UseDie(plan[i].Die);
    }
    // A side plays on while any die it has left can be played.
    mover.Generate(board, left);
    // A plan that stops early while a die is still playable is refused. An empty plan passes only
    // when the roll allows no move at all.
    return mover.Moves.Count() == 0;
}

}

// Fields that hold their default are left out, and FromJson gives a missing field that same
// default; the two must be changed together, or a game won't read back as it was saved.
QByteArray SavedGame::ToJson() const
{
    const auto named = std::find_if(std::begin(PhaseNames), std::end(PhaseNames),
        [this](const PhaseName& entry) { return entry.Phase == Phase; });
    const QByteArray phase = named != std::end(PhaseNames) ? named->Name : "";

    QByteArray text = "{\n";
    text += "    \"version\": " + QByteArray::number(Version) + ",\n";
    text += "    \"phase\": \"" + phase + "\",\n";
    text += "    \"humanToMove\": " + QByteArray(HumanToMove ? "true" : "false") + ",\n";
    text += "    \"movePlayed\": " + QByteArray(MovePlayed ? "true" : "false") + ",\n";
    text += "    \"light\": " + Numbers(Board.Points[0], PlaceCount) + ",\n";
    text += "    \"dark\": " + Numbers(Board.Points[1], PlaceCount) + ",\n";
    text += "    \"dice\": " + Numbers(Dice.Values, DiceSlots);
    // The plan means something only in this phase; in the others FromJson leaves it empty, as
    // Check demands.
    if (Phase == TurnPhase::ComputerMoves) {
        text += ",\n    \"plan\": [";
        for (size_t i = 0; i < Plan.size(); ++i) {
            const int32_t move[] = {Plan[i].FromPoint, Plan[i].ToPoint, Plan[i].Die};
            text += (i ? ", " : "") + Numbers(move, 3);
        }
        text += "],\n    \"planIndex\": " + QByteArray::number(PlanIndex);
    }
    if (Level != gammon::Level::Normal)
        text += ",\n    \"level\": \"" + QByteArray(LevelOf(Level).Name) + "\"";
    if (Rules != gammon::Rules::Free)
        text += ",\n    \"rules\": \"" + QByteArray(RulesName(Rules)) + "\"";
    if (HintsUsed > 0)
        text += ",\n    \"hints\": " + QByteArray::number(HintsUsed);
    // Written in UTC, so the text names the same instant when it is read in another time zone.
    if (Started.isValid())
        text += ",\n    \"started\": \"" + Started.toUTC().toString(Qt::ISODateWithMs).toLatin1()
            + "\"";
    if (StartBoard)
        text += ",\n    \"from\": \"" + QByteArray::fromStdString(PositionText(*StartBoard)) + "\"";
    // A game without a record has no "turns" field, while a record with no turns yet is written as
    // an empty array; ReadRecordFields keeps the two apart.
    if (Turns) {
        text += ",\n    \"turns\": [";
        for (size_t i = 0; i < Turns->size(); ++i) {
            const RecordedTurn& turn = (*Turns)[i];
            text += (i ? ", [\"" : "[\"")
                + QByteArray(turn.Mover == Side::Human ? "human" : "computer") + "\", "
                + QByteArray::number(turn.Dice[0]) + ", " + QByteArray::number(turn.Dice[1])
                + ", \"" + GameDatabase::StoredMovesText(turn.Moves).toLatin1() + "\"]";
        }
        text += "]";
    }
    return text + "\n}\n";
}

// Fills this object as it reads, so after a fault it may hold a mix of old and new fields: use it
// only when the result is Fault::None. Types and shapes are tested here, and Check then judges
// whether the values make a possible game.
SavedGame::Fault SavedGame::FromJson(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return Fault::Syntax;
    const QJsonObject file = document.object();

    // Tested before the other fields, so that a file of another format is reported as
    // Fault::Version and not as a bad field.
    int32_t version = 0;
    if (!ReadInt(file.value(QLatin1String("version")), version) || version != Version)
        return Fault::Version;

    const QString phase = file.value(QLatin1String("phase")).toString();
    const auto named = std::find_if(std::begin(PhaseNames), std::end(PhaseNames),
        [&](const PhaseName& entry) { return phase == QLatin1String(entry.Name); });
    if (named == std::end(PhaseNames))
        return Fault::Field;
    Phase = named->Phase;

    // toBool would turn a missing field or a wrong type into false, so the type is tested first.
    const QJsonValue humanToMove = file.value(QLatin1String("humanToMove"));
    if (!humanToMove.isBool())
        return Fault::Field;
    HumanToMove = humanToMove.toBool();

    if (!ReadInts(file.value(QLatin1String("light")), Board.Points[0], PlaceCount)
        || !ReadInts(file.value(QLatin1String("dark")), Board.Points[1], PlaceCount)
        || !ReadInts(file.value(QLatin1String("dice")), Dice.Values, DiceSlots))
        return Fault::Field;

    // Emptied for every phase, since this object may hold an earlier game's plan.
    Plan.clear();
    PlanIndex = 0;
    if (Phase == TurnPhase::ComputerMoves) {
        const QJsonValue plan = file.value(QLatin1String("plan"));
        if (!plan.isArray())
            return Fault::Field;
        // Each move is read as from, to and die, the order ToJson writes. Whether it can be played
        // is left to LegalRestOfPlay.
        for (const QJsonValue& item : plan.toArray()) {
            int32_t move[3];
            if (!ReadInts(item, move, 3))
                return Fault::Field;
            Plan.push_back({move[0], move[1], move[2]});
        }
        if (!ReadInt(file.value(QLatin1String("planIndex")), PlanIndex))
            return Fault::Field;
    }
    const QJsonValue movePlayed = file.value(QLatin1String("movePlayed"));
    if (!movePlayed.isUndefined() && !movePlayed.isBool())
        return Fault::Field;
    // Without the field the answer comes from the board, true when it differs from a newly
    // constructed one, so the board must have been read by now.
    MovePlayed = movePlayed.isBool() ? movePlayed.toBool() : !(Board == TGammonBoard());
    const QJsonValue level = file.value(QLatin1String("level"));
    Level = gammon::Level::Normal;
    // A missing level is Normal, but a name that isn't known is a fault: the game isn't quietly
    // carried on at another level. The rules below are read the same way.
    if (!level.isUndefined()) {
        const LevelRow* row
            = level.isString() ? LevelNamed(level.toString().toStdString()) : nullptr;
        if (!row)
            return Fault::Field;
        Level = row->Id;
    }
    const QJsonValue rules = file.value(QLatin1String("rules"));
    Rules = gammon::Rules::Free;
    if (!rules.isUndefined()) {
        const auto named
            = rules.isString() ? RulesNamed(rules.toString().toStdString()) : std::nullopt;
        if (!named)
            return Fault::Field;
        Rules = *named;
    }
    const QJsonValue hints = file.value(QLatin1String("hints"));
    HintsUsed = 0;
    if (!hints.isUndefined()) {
        // A whole number that fits; a fraction or a negative count is no count of hints.
        const double count = hints.toDouble(-1.0);
        // The limit of 1e9 is below the largest int32_t, so the cast that follows can't overflow.
        if (!hints.isDouble() || count < 0 || count > 1e9 || count != std::floor(count))
            return Fault::Field;
        HintsUsed = static_cast<int32_t>(count);
    }
    if (!ReadRecordFields(file))
        return Fault::Field;
    return Check();
}

// Reads the three optional fields of the game's record. They are reset first, so that a field
// missing from the file doesn't keep an earlier game's value.
bool SavedGame::ReadRecordFields(const QJsonObject& file)
{
    Started = QDateTime();
    StartBoard.reset();
    Turns.reset();
    const QJsonValue started = file.value(QLatin1String("started"));
    if (!started.isUndefined()) {
        Started = QDateTime::fromString(started.toString(), Qt::ISODateWithMs);
        if (!started.isString() || !Started.isValid())
            return false;
    }
    const QJsonValue from = file.value(QLatin1String("from"));
    if (!from.isUndefined()) {
        // Read into a board of its own, so StartBoard is set only when the text was accepted;
        // ReadPlayedPosition returns an empty text for that.
        TGammonBoard board;
        if (!from.isString() || !ReadPlayedPosition(from.toString().toStdString(), board).empty())
            return false;
        StartBoard = board;
    }
    const QJsonValue turns = file.value(QLatin1String("turns"));
    if (turns.isUndefined())
        return true;
    if (!turns.isArray())
        return false;
    // Made before the loop, so an empty array gives an empty record and not none.
    Turns.emplace();
    for (const QJsonValue& item : turns.toArray()) {
        const QJsonArray fields = item.toArray();
        if (!item.isArray() || fields.size() != 4 || !fields[3].isString())
            return false;
        RecordedTurn turn;
        const QString side = fields[0].toString();
        if (side != QLatin1String("human") && side != QLatin1String("computer"))
            return false;
        turn.Mover = side == QLatin1String("human") ? Side::Human : Side::Computer;
        // Only the form is tested here. Whether the dice are in range and the moves make a whole
        // play is decided when ReplayTurn plays the turn.
        if (!ReadInt(fields[1], turn.Dice[0]) || !ReadInt(fields[2], turn.Dice[1])
            || !GameDatabase::ReadStoredMoves(fields[3].toString(), turn.Moves))
            return false;
        Turns->push_back(std::move(turn));
    }
    return true;
}

// The order matters: the plan is judged last, by generating moves from a board and dice that have
// already passed. The first fault found is the one returned.
SavedGame::Fault SavedGame::Check() const
{
    switch (CheckPosition(Board)) {
    case PositionFault::None:
        break;
    case PositionFault::Checkers:
        return Fault::Checkers;
    case PositionFault::SharedPoint:
        return Fault::SharedPoint;
    }
    if (!LeftByARoll(Dice))
        return Fault::Dice;

    // This relies on RollPause being the lowest phase and GameOver the highest; a phase added
    // outside them would be refused.
    if (Phase < TurnPhase::RollPause || Phase > TurnPhase::GameOver)
        return Fault::Phase;
    // The test below works both ways: a won board in any phase but GameOver is refused, and so is
    // GameOver with no winner.
    const bool lightWon = Board.HasWon(0);
    const bool darkWon = Board.HasWon(1);
    // The game ends the moment a side bears off its last checker, and nothing follows it.
    if ((Phase == TurnPhase::GameOver) != (lightWon || darkWon) || (lightWon && darkWon))
        return Fault::Phase;
    // Only these two phases belong to one side; the others are accepted with either side to move.
    if ((Phase == TurnPhase::HumanTurn && !HumanToMove)
        || (Phase == TurnPhase::ComputerMoves && HumanToMove))
        return Fault::Phase;
    // The roll is on show whole, and the computer's moves spend none of its dice.
    if ((Phase == TurnPhase::DiceShown || Phase == TurnPhase::ComputerMoves)
        && (Dice.Values[0] == 0 || Dice.Values[1] == 0))
        return Fault::Phase;

    // Elsewhere a leftover plan or index is a fault, as ToJson would drop it and the game read
    // back would differ.
    if (Phase != TurnPhase::ComputerMoves)
        return Plan.empty() && PlanIndex == 0 ? Fault::None : Fault::Plan;
    return LegalRestOfPlay(*this) ? Fault::None : Fault::Plan;
}

// GameStore::Save and GameWriter::Write skip a game equal to the last one. A field added to the
// file must be compared here too, or a change in that field alone would never reach the disk.
bool SavedGame::operator==(const SavedGame& other) const
{
    return Board == other.Board
        && std::equal(std::begin(Dice.Values), std::end(Dice.Values), other.Dice.Values)
        && HumanToMove == other.HumanToMove && Phase == other.Phase && Plan == other.Plan
        && PlanIndex == other.PlanIndex && Level == other.Level && Rules == other.Rules
        && MovePlayed == other.MovePlayed && HintsUsed == other.HintsUsed
        && Started == other.Started && StartBoard == other.StartBoard && Turns == other.Turns;
}

}
