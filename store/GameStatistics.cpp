// GameStatistics: the player's record worked out from summaries of the games kept.
#include "store/GameStatistics.h"

#include "ai/Levels.h"

#include <algorithm>
#include <cassert>
#include <tuple>

namespace gammon {

namespace {

// Where a level's groups stand in the list: the table's order, unknown names after it.
size_t LevelRank(const std::string& name)
{
    // A name that isn't in the table leaves `row` at the end, so its rank is the number of levels,
    // one past the last row. All unknown names share that rank, and ComputeStatistics then orders
    // them by name.
    const auto levels = Levels();
    const auto row = std::find_if(levels.begin(), levels.end(),
        [&name](const LevelRow& level) { return name == level.Name; });
    return static_cast<size_t>(row - levels.begin());
}

// With nothing to divide by the result is 0, so a group of abandoned games alone shows 0 and not
// NaN. 3 of 4 gives 75.
double Percent(int32_t part, int32_t whole)
{
    return whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

// None keeps "no play judged yet" apart from a true mean loss of 0.
std::optional<double> Average(double sum, int32_t count)
{
    if (count == 0)
        return std::nullopt;
    return sum / static_cast<double>(count);
}

}

Statistics ComputeStatistics(std::span<const GameSummary> games)
{
    // The losses are summed beside the group, which has room only for their mean; that can be
    // taken once every game is in.
    struct Sums {
        GroupStatistics Group;
        double Loss = 0.0;
    };
    std::vector<Sums> groups;
    Statistics result;
    double loss = 0.0;
    for (const GameSummary& game : games) {
        auto found = std::find_if(groups.begin(), groups.end(), [&game](const Sums& sums) {
            return sums.Group.Level == game.Level && sums.Group.Rules == game.Rules;
        });
        if (found == groups.end()) {
            groups.push_back({});
            // The new element may have moved the vector's storage, so the iterator is taken
            // afresh.
            found = groups.end() - 1;
            found->Group.Level = game.Level;
            found->Group.Rules = game.Rules;
        }
        GroupStatistics& group = found->Group;
        switch (game.Result) {
        // Streaks follow the order of `games`: won, won, lost, won ends with a current streak of 1
        // and a longest of 2.
        case GameResult::Won:
            ++group.Played;
            ++group.Won;
            ++group.CurrentStreak;
            group.LongestStreak = std::max(group.LongestStreak, group.CurrentStreak);
            break;
        case GameResult::Lost:
            ++group.Played;
            group.CurrentStreak = 0;
            break;
        case GameResult::Abandoned:
            ++group.Abandoned;
            break;
        // Counts as no game, yet it has made its group, and its judged plays are still added
        // below.
        case GameResult::Unfinished:
            break;
        }
        group.JudgedPlays += game.JudgedPlays;
        found->Loss += game.Loss;
        result.JudgedPlays += game.JudgedPlays;
        loss += game.Loss;
    }

    std::sort(groups.begin(), groups.end(), [](const Sums& a, const Sums& b) {
        return std::make_tuple(LevelRank(a.Group.Level), a.Group.Level, a.Group.Rules)
            < std::make_tuple(LevelRank(b.Group.Level), b.Group.Level, b.Group.Rules);
    });
    for (Sums& sums : groups) {
        sums.Group.WonPercent = Percent(sums.Group.Won, sums.Group.Played);
        sums.Group.AverageLoss = Average(sums.Loss, sums.Group.JudgedPlays);
        result.Groups.push_back(std::move(sums.Group));
    }
    // Weighted by plays, not by groups: losses of 1.0 over 2 plays and 1.0 over 8 give 0.2, where
    // the mean of the two averages would be 0.3125.
    result.AverageLoss = Average(loss, result.JudgedPlays);
    return result;
}

// Keeps a running count of wins instead of recounting each window. With a window of 2, won, lost,
// won gives 100, 50, 50: at the third game the first win drops out as the new one comes in.
std::vector<double> WinningSeries(std::span<const GameSummary> games, int32_t window)
{
    assert(window > 0);
    std::vector<bool> finished;
    std::vector<double> series;
    int32_t won = 0;
    for (const GameSummary& game : games) {
        if (game.Result != GameResult::Won && game.Result != GameResult::Lost)
            continue;
        finished.push_back(game.Result == GameResult::Won);
        won += finished.back() ? 1 : 0;
        // The game that falls out of the window no longer counts.
        if (finished.size() > static_cast<size_t>(window))
            won -= finished[finished.size() - 1 - static_cast<size_t>(window)] ? 1 : 0;
        const int32_t counted
            = static_cast<int32_t>(std::min(finished.size(), static_cast<size_t>(window)));
        series.push_back(Percent(won, counted));
    }
    return series;
}

}
