// MatchReader: reads back the match files the export writes, as an analysis program would: by the
// roll that opens each play and the column it stands in. Only what the tests compare is kept.
#pragma once

#include "game/MatchText.h"

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

struct ReadMatch {
    std::vector<std::string> Comments;
    int Length = 0;
    int GameNumber = 0;
    std::string Names[2];
    // Dice larger first, as the file has them; hits as marked.
    std::vector<gammon::MatchTurn> Turns;
    std::vector<std::vector<bool>> Hits;
    int Winner = -1;
    // What could not be read; empty when the whole file was.
    std::string Fault;
};

inline ReadMatch ReadMatchText(const std::string& text)
{
    ReadMatch match;
    const std::regex header(R"(^ (\d+) point match$)");
    const std::regex game(R"(^ Game (\d+)$)");
    const std::regex names(R"(^ (.+) : 0 +(.+) : 0$)");
    const std::regex numbered(R"(^ *(\d+)\) (.*)$)");
    const std::regex roll(R"((\d)(\d):)");
    const std::regex move(R"(^(\d+)/(\d+)(\*?)$)");
    std::istringstream lines(text);
    std::string line;
    int expectedNumber = 1;
    while (std::getline(lines, line)) {
        std::smatch found;
        if (line.empty())
            continue;
        if (line[0] == ';') {
            match.Comments.push_back(line.substr(std::min<size_t>(2, line.size())));
        } else if (std::regex_match(line, found, header)) {
            match.Length = std::stoi(found[1]);
        } else if (std::regex_match(line, found, game)) {
            match.GameNumber = std::stoi(found[1]);
        } else if (std::regex_match(line, found, names)) {
            match.Names[0] = found[1];
            match.Names[1] = found[2];
        } else if (std::regex_match(line, found, numbered)) {
            if (std::stoi(found[1]) != expectedNumber++)
                match.Fault = "line out of order: " + line;
            // Each play runs from its roll to the next roll or the line's end.
            std::vector<std::pair<size_t, size_t>> starts;
            for (auto it = std::sregex_iterator(line.begin() + found.position(2), line.end(), roll);
                 it != std::sregex_iterator(); ++it)
                starts.push_back({static_cast<size_t>(it->position()) + found.position(2),
                    static_cast<size_t>(it->length())});
            for (size_t i = 0; i < starts.size(); ++i) {
                gammon::MatchTurn turn;
                turn.Column = starts[i].first >= static_cast<size_t>(gammon::MatchTextColumns[1]);
                turn.Dice[0] = line[starts[i].first] - '0';
                turn.Dice[1] = line[starts[i].first + 1] - '0';
                const size_t end = i + 1 < starts.size() ? starts[i + 1].first : line.size();
                std::istringstream words(
                    line.substr(starts[i].first + starts[i].second, end - starts[i].first - 3));
                std::string word;
                std::vector<bool> hits;
                while (words >> word) {
                    std::smatch parts;
                    if (!std::regex_match(word, parts, move)) {
                        match.Fault = "not a move: " + word;
                        continue;
                    }
                    turn.Moves.push_back({std::stoi(parts[1]), std::stoi(parts[2]), 0});
                    hits.push_back(parts[3].length() > 0);
                }
                match.Turns.push_back(turn);
                match.Hits.push_back(hits);
            }
        } else if (line.find("Wins 1 point") != std::string::npos) {
            match.Winner = line.find("Wins") >= static_cast<size_t>(gammon::MatchTextColumns[1]);
        } else {
            match.Fault = "unknown line: " + line;
        }
    }
    return match;
}
