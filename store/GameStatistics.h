// GameStatistics: the player's record worked out from summaries of the games kept, per level and
// rules; plain C++, so that any list of games can be checked without a database.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gammon {

// How a kept game stands for the human.
enum class GameResult : uint8_t { Won, Lost, Abandoned, Unfinished };

struct GameSummary {
    // A name of ai/Levels.h and the rules' name ("free", "standard").
    std::string Level;
    std::string Rules;
    GameResult Result = GameResult::Unfinished;
    // The human's plays the coach judged in this game, and their losses added up, in points.
    int32_t JudgedPlays = 0;
    double Loss = 0.0;

    bool operator==(const GameSummary&) const = default;
};

// One level and rules. Played counts finished games only: an abandoned or unfinished game is
// neither won nor lost, and does not break a streak.
struct GroupStatistics {
    std::string Level;
    std::string Rules;
    int32_t Played = 0;
    int32_t Won = 0;
    // Of finished games; 0 before the first.
    double WonPercent = 0.0;
    // Wins since the last lost game, and the longest run of wins.
    int32_t CurrentStreak = 0;
    int32_t LongestStreak = 0;
    int32_t Abandoned = 0;
    int32_t JudgedPlays = 0;
    // The mean loss of a judged play; none before the first.
    std::optional<double> AverageLoss;

    bool operator==(const GroupStatistics&) const = default;
};

struct Statistics {
    // The levels in the order of ai/Levels.h (any other name after them, by name), each level's
    // rules by name; only groups that have a game.
    std::vector<GroupStatistics> Groups;
    // Over every game.
    int32_t JudgedPlays = 0;
    std::optional<double> AverageLoss;

    bool operator==(const Statistics&) const = default;
};

// `games` in the order they were started.
Statistics ComputeStatistics(std::span<const GameSummary> games);

// One point per finished game, in order: the percentage of wins among it and the finished games
// before it, at most `window` games in all. Pass the games of one group to chart just that group.
std::vector<double> WinningSeries(std::span<const GameSummary> games, int32_t window);

}
