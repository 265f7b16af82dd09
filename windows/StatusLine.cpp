// StatusLine: the rows under the strip that show the game's status: the turn on the left, the
// level and the pip counts on the right; under them the computer's last play and the coach's word
// and chance.
#include "windows/StatusLine.h"

#include "session/GameSession.h"
#include "session/GameStatus.h"
#include "windows/ReviewWindow.h"

#include <algorithm>
#include <utility>

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLocale>
#include <QPalette>

namespace gammon {

namespace {

// A link of the line: one stop for Tab (a label's own anchor would be a second stop on the same
// place), followed by Enter or Space as by a click.
class LineLink : public QLabel {
public:
    LineLink(QString target, QWidget* parent)
        : QLabel(parent)
        , Target(std::move(target))
    {
        // A right click offered to copy the link's inner name, which means nothing to a player.
        setContextMenuPolicy(Qt::NoContextMenu);
    }

protected:
    bool event(QEvent* event) override
    {
        // The window's Enter and Space shortcuts would take the key before the link saw it.
        if (event->type() == QEvent::ShortcutOverride && Follows(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        return QLabel::event(event);
    }
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (Follows(*event)) {
            emit linkActivated(Target);
            return;
        }
        QLabel::keyPressEvent(event);
    }

private:
    QString Target;

    static bool Follows(const QKeyEvent& key)
    {
        const bool plain
            = key.modifiers() == Qt::NoModifier || key.modifiers() == Qt::KeypadModifier;
        return plain
            && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter
                || key.key() == Qt::Key_Space);
    }
};

constexpr int LeftMargin = 12;
constexpr int RightMargin = 11;
constexpr int Spacing = 14;

// A link reached by Tab is framed in the review link's blue; the frame's room is kept when it
// has not, so that the text stays where it is.
constexpr char LinkFrame[]
    = "QLabel { border: 1px solid transparent; } QLabel:focus { border-color: #78c8ff; }";

int WantedWidth(const QLabel* label) { return label->sizeHint().width(); }

}

QString ChanceText(double chance)
{
    return chance < 0
        ? StatusLine::tr("Шансы: —")
        : StatusLine::tr("Шансы: %1%").arg(QLocale().toString(100.0 * chance, 'f', 1));
}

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
    LevelLabel = new QLabel(this);
    PipsLabel = new QLabel(this);
    PipsLabel->setToolTip(tr("Сумма очков: ваша, затем компьютера"));
    PlayLabel = new QLabel(this);
    VerdictLabel = new LineLink(QStringLiteral("best"), this);
    VerdictLabel->setFont(turnFont);
    VerdictLabel->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // A click follows the link without taking the keyboard, and without the frame.
    VerdictLabel->setFocusPolicy(Qt::TabFocus);
    VerdictLabel->setToolTip(tr("Показать лучший ход"));
    VerdictLabel->setStyleSheet(QLatin1String(LinkFrame));
    VerdictLabel->hide();
    ChanceLabel = new QLabel(this);
    ChanceLabel->hide();
    // Its rich text is laid out when it is first shown: laying it out here would hold up the
    // window's first appearance by a sixth.
    ReviewLink = new LineLink(QStringLiteral("review"), this);
    ReviewLink->setTextInteractionFlags(Qt::TextBrowserInteraction);
    ReviewLink->setFocusPolicy(Qt::TabFocus);
    ReviewLink->setAccessibleName(tr("Разбор партии"));
    ReviewLink->setStyleSheet(QLatin1String(LinkFrame));
    ReviewLink->hide();
    connect(&Status, &GameStatus::Changed, this, &StatusLine::Show);
    Show();
}

QSize StatusLine::sizeHint() const { return {0, Height}; }

QSize StatusLine::minimumSizeHint() const { return {0, Height}; }

bool StatusLine::event(QEvent* event)
{
    // A label's text or size changed from outside.
    if (event->type() == QEvent::LayoutRequest)
        Arrange();
    return QFrame::event(event);
}

void StatusLine::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    Arrange();
}

void StatusLine::Arrange()
{
    const int right = width() - RightMargin;

    // The first row: from the right the pips, the level and the review link, then the turn in
    // the rest. The level, then the pips, give way while the turn would not be read whole.
    const int turnWidth = WantedWidth(TurnLabel);
    const bool review = ReviewLink->isVisibleTo(this);
    bool level = true;
    bool pips = true;
    const auto needed = [&] {
        int room = turnWidth;
        for (const auto& [label, shown] :
            {std::pair {ReviewLink, review}, {LevelLabel, level}, {PipsLabel, pips}})
            if (shown)
                room += Spacing + WantedWidth(label);
        return room;
    };
    if (needed() > right - LeftMargin)
        level = false;
    if (needed() > right - LeftMargin)
        pips = false;
    LevelLabel->setVisible(level);
    PipsLabel->setVisible(pips);
    int end = right;
    for (const auto& [label, shown] :
        {std::pair {PipsLabel, pips}, {LevelLabel, level}, {ReviewLink, review}}) {
        if (!shown)
            continue;
        const int wanted = WantedWidth(label);
        label->setGeometry(end - wanted, 0, wanted, TurnRowHeight);
        end -= wanted + Spacing;
    }
    TurnLabel->setGeometry(LeftMargin, 0, std::max(0, end - LeftMargin), TurnRowHeight);

    // The second row: the chance and the coach's word from the right, the play in the rest.
    end = right;
    for (QLabel* label : {ChanceLabel, VerdictLabel}) {
        if (!label->isVisibleTo(this))
            continue;
        const int wanted = WantedWidth(label);
        label->setGeometry(end - wanted, TurnRowHeight, wanted, PlayRowHeight);
        end -= wanted + Spacing;
    }
    const int playWidth = std::max(0, end - LeftMargin);
    PlayLabel->setGeometry(LeftMargin, TurnRowHeight, playWidth, PlayRowHeight);
    const QString play = Status.LastPlay();
    const QString shown = PlayLabel->fontMetrics().elidedText(play, Qt::ElideRight,
        playWidth - PlayLabel->contentsMargins().left() - PlayLabel->contentsMargins().right());
    if (PlayLabel->text() != shown)
        PlayLabel->setText(shown);
}

void StatusLine::Show()
{
    TurnLabel->setText(Status.Turn());
    LevelLabel->setText(Status.Level());
    PipsLabel->setText(Status.Pips());
    PlayLabel->setToolTip(Status.LastPlay());
    PlayLabel->setAccessibleName(Status.LastPlay());
    setAccessibleName(Status.Text());
    setToolTip(tr("%1 · %2").arg(Status.Level(), Status.Pips()));
    Arrange();
}

void StatusLine::Tell(const QString& news)
{
    TurnLabel->setText(news);
    Arrange();
}

void StatusLine::ShowVerdict(const QString& text, const QColor& colour)
{
    VerdictLabel->setText(
        QStringLiteral("<a href=\"best\" style=\"color: %1; text-decoration: none\">%2</a>")
            .arg(colour.name(), text.toHtmlEscaped()));
    VerdictLabel->setAccessibleName(text);
    VerdictLabel->show();
    Arrange();
}

void StatusLine::HideVerdict()
{
    VerdictLabel->hide();
    Arrange();
}

void StatusLine::ShowReviewLink()
{
    if (ReviewLink->text().isEmpty())
        ReviewLink->setText(QStringLiteral(
            "<a href=\"review\" style=\"color: #78c8ff; text-decoration: none\">%1</a>")
                                .arg(tr("Разбор партии").toHtmlEscaped()));
    ReviewLink->show();
    Arrange();
}

void StatusLine::ShowChance(bool shown)
{
    ChanceLabel->setVisible(shown);
    Arrange();
}

void StatusLine::Follow(const GameSession& game)
{
    connect(&game, &GameSession::PlayJudged, this, [this, &game] {
        if (game.Chosen.JudgePlays && game.LastJudgement)
            ShowVerdict(VerdictText(*game.LastJudgement), VerdictColour(game.LastJudgement->Word));
    });
    connect(&game, &GameSession::VerdictCleared, this, &StatusLine::HideVerdict);
    connect(&game, &GameSession::ChanceChanged, this, [this](double chance) {
        ChanceLabel->setText(ChanceText(chance));
        Arrange();
    });
    connect(&game, &GameSession::GameBegun, this, [this] {
        ReviewLink->hide();
        Arrange();
    });
    connect(&game, &GameSession::GameEnded, this, &StatusLine::ShowReviewLink);
}

}
