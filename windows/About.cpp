// About: the modal window with the title, the two pictures and the link to the web site.
#include "windows/About.h"

#include "platform/Bitmap.h"
#include "windows/Site.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPixmap>

namespace {

// The title keeps the pictures' 16-pixel margin on the right.
constexpr int TitleLeft = 104;
constexpr int TitleRight = 349 - 16;

// The picture drawn for the screen's device pixel ratio, from its set for that ratio.
QPixmap Picture(const QString& name, qreal ratio)
{
    TBitmap bitmap;
    bitmap.LoadFromResourceName(name);
    QPixmap pixmap = QPixmap::fromImage(bitmap.AtScale(ratio));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// The site's link. It takes the keyboard by Tab, and while it has it a dotted frame in the link's
// colour shows round it.
class LinkLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

QLabel* MakeLabel(const QString& text, int x, int y, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QLabel* MakeImage(const QString& picture, const QRect& frame, QWidget* parent)
{
    auto* image = new QLabel(parent);
    image->setGeometry(frame);
    image->setAlignment(Qt::AlignCenter);
    image->setPixmap(Picture(picture, parent->devicePixelRatioF()));
    return image;
}

}

TfrAbout::TfrAbout(QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frAbout"));
    setWindowTitle(tr("О программе"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(349, 303);

    Image1 = MakeImage(QStringLiteral("about_board"), QRect(16, 16, 69, 69), this);

    const QString title = tr("Нарды Orvik 1.2");
    Label1 = new QLabel(title, this);
    QFont titleFont(QStringLiteral("Tahoma"), 20, QFont::Bold);
    titleFont.setStyleHint(QFont::SansSerif);
    // A wider face standing in for Tahoma would run out of the window; shrink it until it fits.
    while (titleFont.pointSize() > 8
        && TitleLeft + QFontMetrics(titleFont).horizontalAdvance(title) > TitleRight)
        titleFont.setPointSize(titleFont.pointSize() - 1);
    Label1->setFont(titleFont);
    Label1->move(TitleLeft, 20);
    Label1->adjustSize();

    // Full width along the bottom, under the title and the link. Its picture spells the name
    // too: the English one wherever the title is shown translated.
    const bool russian = title == QStringLiteral("Нарды Orvik 1.2");
    Image2 = MakeImage(russian ? QStringLiteral("promo") : QStringLiteral("promo_en"),
        QRect(0, 93, 349, 210), this);

    Label2 = new LinkLabel(SiteAddress(), this);
    Label2->move(208, 64);
    Label2->adjustSize();
    Label2->setFocusPolicy(Qt::TabFocus);
    Label2->setAccessibleDescription(tr("Ссылка: Enter открывает сайт в браузере"));
    QFont linkFont = font();
    linkFont.setUnderline(true);
    Label2->setFont(linkFont);
    QPalette linkColours = Label2->palette();
    linkColours.setColor(QPalette::WindowText, Qt::blue);
    Label2->setPalette(linkColours);
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->installEventFilter(this);

    Label3 = MakeLabel(tr("Сайт программы:"), 104, 64, this);
}

void TfrAbout::Label2Click() { OpenSite(this); }

bool TfrAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Enter, the keypad's too, or Space on the link that has the keyboard, as on a button.
    if (watched == Label2 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
                || key->key() == Qt::Key_Space)
            && modifiers == Qt::NoModifier) {
            if (!key->isAutoRepeat())
                Label2Click();
            return true;
        }
    }
    // A click is a release of the left button over the label.
    if (watched == Label2 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton
            && Label2->rect().contains(mouse->position().toPoint()))
            Label2Click();
    }
    return QDialog::eventFilter(watched, event);
}
