// StatisticsWindow: the player's record per level and rules with a chart of the winning
// percentage, and the games kept, each of which can be looked back at or exported.
#pragma once

#include "store/GameDatabase.h"
#include "store/GameStatistics.h"

#include <cstdint>
#include <optional>
#include <vector>

#include <QChartView>
#include <QDialog>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>

namespace gammon {

class GameRecorder;

// Everything it shows comes from the recorder's answers, on the window's thread; it asks again
// each time Refresh is called.
class StatisticsWindow : public QDialog {
    Q_OBJECT

public:
    // How many games the chart's moving percentage spans.
    static constexpr int32_t ChartWindow = 20;

    explicit StatisticsWindow(QWidget* parent = nullptr);

    // Borrowed; never freed here. Without one the window shows no game.
    void SetRecorder(GameRecorder* recorder);
    // Asks for the record and the games; each is shown when it comes.
    void Refresh();

    // Children of the window. Tabs: the record (GroupTable, LossText, Chart beside ChartTable,
    // ClearButton), then the games (GamesTable, newest first, and ExportButton).
    QTabWidget* Tabs = nullptr;
    QTableWidget* GroupTable = nullptr;
    QLabel* LossText = nullptr;
    QChartView* Chart = nullptr;
    QLineSeries* Series = nullptr;
    // The chart's points, a row each, for whoever can't see the chart.
    QTableWidget* ChartTable = nullptr;
    QPushButton* ClearButton = nullptr;
    QTableWidget* GamesTable = nullptr;
    QPushButton* ExportButton = nullptr;
    QPushButton* CloseButton = nullptr;
    // The games as GamesTable lists them.
    std::vector<GameRow> Rows;

    // The name a game is offered to be exported as: game-2026-12-15.mat.
    static QString ExportName(const GameRow& row);
    // Where the export's dialog opens: the player's documents folder, his home folder when
    // there is none.
    static QString ExportFolder();

signals:
    // A game of the list was double-clicked, and read whole.
    void ReviewAsked(const gammon::RecordedGame& game);

private:
    GameRecorder* Recorder = nullptr;
    QValueAxis* GamesAxis = nullptr;
    // The game asked for by a double click; 0 when none is awaited.
    qint64 ReviewId = 0;

    void ShowStatistics(const Statistics& statistics, const std::vector<double>& series);
    void ShowGames(const std::vector<GameRow>& rows);
    // Asks first; the games go only on «Да».
    void ClearClick();
    void ExportClick();
    void RowChosen(int row);
    void GameRead(const std::optional<RecordedGame>& game);
    void Exported(bool written, const QString& path);
    void Warn(const QString& text);
};

}
