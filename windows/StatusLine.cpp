// StatusLine: the row under the strip that shows the game's status: the turn on the left, the
// level and the pip counts on the right.
#include "windows/StatusLine.h"

#include "session/GameSession.h"
#include "session/GameStatus.h"
#include "windows/ReviewWindow.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPalette>
#include <QSizePolicy>

namespace gammon {

StatusLine::StatusLine(const GameStatus& status, QWidget* parent)
    : QFrame(parent)
    , Status(status)
{
    setFixedHeight(Height);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(32, 32, 32));
    colours.setColor(QPalette::WindowText, QColor(240, 240, 240));
    setPalette(colours);
    QFont lineFont(QStringLiteral("Tahoma"), 9);
    lineFont.setStyleHint(QFont::SansSerif);
    setFont(lineFont);

    TurnLabel = new QLabel(this);
    QFont turnFont = lineFont;
    turnFont.setBold(true);
    TurnLabel->setFont(turnFont);
    // The line never makes the window wider: the turn's text gives way first.
    TurnLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    LevelLabel = new QLabel(this);
    PipsLabel = new QLabel(this);
    PipsLabel->setToolTip(tr("Сумма очков: ваша, затем компьютера"));
    VerdictLabel = new QLabel(this);
    VerdictLabel->setFont(turnFont);
    VerdictLabel->setTextInteractionFlags(Qt::TextBrowserInteraction);
    VerdictLabel->setToolTip(tr("Показать лучший ход"));
    VerdictLabel->hide();
    ChanceLabel = new QLabel(this);
    ChanceLabel->hide();
    // Its rich text is laid out when it is first shown: laying it out here would hold up the
    // window's first appearance by a sixth.
    ReviewLink = new QLabel(this);
    ReviewLink->setTextInteractionFlags(Qt::TextBrowserInteraction);
    ReviewLink->setAccessibleName(tr("Разбор партии"));
    ReviewLink->hide();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 11, 0);
    row->setSpacing(14);
    row->addWidget(TurnLabel, 1);
    row->addWidget(VerdictLabel);
    row->addWidget(ReviewLink);
    row->addWidget(ChanceLabel);
    row->addWidget(LevelLabel);
    row->addWidget(PipsLabel);
    connect(&Status, &GameStatus::Changed, this, &StatusLine::Show);
    Show();
}

void StatusLine::Show()
{
    TurnLabel->setText(Status.Turn());
    LevelLabel->setText(Status.Level());
    PipsLabel->setText(Status.Pips());
    setAccessibleName(Status.Text());
}

void StatusLine::Tell(const QString& news) { TurnLabel->setText(news); }

void StatusLine::ShowVerdict(const QString& text, const QColor& colour)
{
    VerdictLabel->setText(
        QStringLiteral("<a href=\"best\" style=\"color: %1; text-decoration: none\">%2</a>")
            .arg(colour.name(), text.toHtmlEscaped()));
    VerdictLabel->setAccessibleName(text);
    VerdictLabel->show();
}

void StatusLine::HideVerdict() { VerdictLabel->hide(); }

void StatusLine::ShowReviewLink()
{
    if (ReviewLink->text().isEmpty())
        ReviewLink->setText(QStringLiteral(
            "<a href=\"review\" style=\"color: #78c8ff; text-decoration: none\">%1</a>")
                                .arg(tr("Разбор партии").toHtmlEscaped()));
    ReviewLink->show();
}

void StatusLine::Follow(const GameSession& game)
{
    connect(&game, &GameSession::PlayJudged, this, [this, &game] {
        if (game.Chosen.JudgePlays && game.LastJudgement)
            ShowVerdict(VerdictText(*game.LastJudgement), VerdictColour(game.LastJudgement->Word));
    });
    connect(&game, &GameSession::VerdictCleared, this, &StatusLine::HideVerdict);
    connect(&game, &GameSession::ChanceChanged, this, [this](double chance) {
        ChanceLabel->setText(chance < 0
                ? tr("Шансы: —")
                : tr("Шансы: %1%").arg(QString::number(100.0 * chance, 'f', 1)));
    });
    connect(&game, &GameSession::GameBegun, ReviewLink, &QWidget::hide);
    connect(&game, &GameSession::GameEnded, this, &StatusLine::ShowReviewLink);
}

}
