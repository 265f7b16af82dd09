// Strip: the black strip under the board with the game's buttons.
#include "windows/Strip.h"

#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPen>

namespace gammon {

namespace {

constexpr int ButtonWidth = 108;
constexpr int ControlHeight = 25;
// Between the buttons that stand together in the middle: take-back, hint and settings.
constexpr int MiddleGap = 4;
// The hint's button is a small square with a question mark.
constexpr int HintWidth = 26;

// A control of the black strip. While it has the keyboard it is framed in the strip's colour, so
// that a key press can't act on it unseen; the style's own focus frame may not show at all.
// Enter presses it as Space does: a button outside a dialog takes only Space by itself.
template <class Control> class StripControl : public Control {
public:
    using Control::Control;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && modifiers == Qt::NoModifier) {
            if (!event->isAutoRepeat())
                this->click();
            return;
        }
        Control::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent* event) override
    {
        Control::paintEvent(event);
        if (!this->hasFocus())
            return;
        QPainter painter(this);
        painter.setPen(QPen(Qt::cyan, 2));
        painter.drawRect(QRectF(this->rect()).adjusted(1, 1, -1, -1));
    }
};

QPushButton* MakeButton(const QString& caption, QWidget* parent)
{
    auto* button = new StripControl<QPushButton>(caption, parent);
    button->setFixedSize(ButtonWidth, ControlHeight);
    // The panel's hand cursor is for the panel itself.
    button->setCursor(Qt::ArrowCursor);
    return button;
}

}

Strip::Strip(QWidget* parent)
    : QFrame(parent)
{
    setFixedHeight(Height);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::cyan);
    setPalette(colours);
    QFont stripFont(QStringLiteral("Tahoma"), 10, QFont::Bold);
    stripFont.setStyleHint(QFont::SansSerif);
    setFont(stripFont);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tr("Нажмите для перехода на сайт мобильных игр"));
    // The tooltip is the mouse's invitation; without a description of its own a screen reader
    // would read it out as what the strip is.
    setAccessibleName(tr("Кнопки"));
    setAccessibleDescription(tr("Tab — к следующей кнопке, Enter или пробел — нажать её"));

    NewGameButton = MakeButton(tr("новая партия"), this);
    AboutButton = MakeButton(tr("о программе"), this);
    TakeBackButton = MakeButton(tr("вернуть ход"), this);
    TakeBackButton->setEnabled(false);
    SettingsButton = MakeButton(tr("настройки"), this);
    HintButton = new StripControl<QToolButton>(this);
    HintButton->setText(QStringLiteral("?"));
    HintButton->setFixedSize(HintWidth, ControlHeight);
    HintButton->setCursor(Qt::ArrowCursor);
    HintButton->setToolTip(tr("подсказка (H)"));
    HintButton->setAccessibleName(tr("подсказка"));
    HintButton->setEnabled(false);
    // New game stays at (12, 8); about keeps 11 pixels to the right edge.
    auto* buttons = new QHBoxLayout(this);
    buttons->setContentsMargins(12, 8, 11, 8);
    buttons->setSpacing(0);
    buttons->addWidget(NewGameButton);
    buttons->addStretch(1);
    buttons->addWidget(TakeBackButton);
    buttons->addSpacing(MiddleGap);
    buttons->addWidget(HintButton);
    buttons->addSpacing(MiddleGap);
    buttons->addWidget(SettingsButton);
    buttons->addStretch(1);
    buttons->addWidget(AboutButton);
    setTabOrder(NewGameButton, TakeBackButton);
    setTabOrder(TakeBackButton, HintButton);
    setTabOrder(HintButton, SettingsButton);
    setTabOrder(SettingsButton, AboutButton);
}

void Strip::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
    QFrame::mouseReleaseEvent(event);
}

}
