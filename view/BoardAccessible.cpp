// BoardAccessible: the board control as assistive technology sees it: one child per place, the
// dice and the game's latest news.
#include "view/BoardAccessible.h"

#include "view/BoardPainter.h"

#include <QCoreApplication>

namespace gammon {

namespace {

// Presents the board to screen readers as a list whose first children are not widgets. Qt calls
// the factory that Install registers and gets a BoardAccessible for a control; that object creates
// the BoardPart children on first request and maps child indexes to places, dice and news. A part
// stores just its board and index and passes text, state and rectangle queries back to the board,
// which reads the control and its BoardAccess afresh, so nothing here needs updating when the game
// changes.
const QSize PictureSize(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight);
// A place's rectangle around its anchor, in picture pixels.
constexpr int PartSide = 30;

// The context string must match the one in the QT_TRANSLATE_NOOP marks below, or the lookup finds
// no translation and returns the source text.
QString Translate(const char* text) { return QCoreApplication::translate("BoardAccessible", text); }

// A part of the board: a place, the dice or the news. It has no object of its own; the board's
// interface answers for it.
class BoardPart : public QAccessibleInterface {
public:
    BoardPart(const BoardAccessible* board, int part)
        : Board(board)
        , Part(part)
    {
    }

    bool isValid() const override { return Board->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Board->window(); }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // Qt's signature wants a non-const pointer, while the parts are created from the const
    // child().
    QAccessibleInterface* parent() const override { return const_cast<BoardAccessible*>(Board); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override { return Board->PartText(Part, t); }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override { return Board->PartRect(Part); }
    QAccessible::Role role() const override
    {
        if (Part == BoardAccessible::DiceChild)
            return QAccessible::StaticText;
        // Read out when its text changes, as a notification.
        if (Part == BoardAccessible::StatusChild)
            return QAccessible::Notification;
        return QAccessible::ListItem;
    }
    QAccessible::State state() const override { return Board->PartState(Part); }

    // The part's index among the board's children, -1 when it is another board's.
    int IndexIn(const BoardAccessible* board) const { return board == Board ? Part : -1; }

private:
    // Borrowed from Qt's cache, which frees the parts through it.
    const BoardAccessible* Board;
    int Part;
};

// Qt asks with a class name from the object's meta-object chain. The name check is what makes the
// static_cast valid; null leaves other classes to Qt's remaining factories.
QAccessibleInterface* MakeBoardAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("TGammonControl") && object && object->isWidgetType())
        return new BoardAccessible(static_cast<TGammonControl*>(object));
    return nullptr;
}

} // namespace

BoardAccessible::BoardAccessible(TGammonControl* control)
    : QAccessibleWidget(control, QAccessible::List)
{
}

BoardAccessible::~BoardAccessible()
{
    // The parts have no QObject whose destruction would clear them from the cache, so they are
    // deleted here by id, while the board they point to still exists.
    for (const QAccessible::Id id : Parts)
        QAccessible::deleteAccessibleInterface(id);
}

void BoardAccessible::Install()
{
    // The initialiser of a local static runs once, so a repeated call cannot register the factory
    // twice.
    static const bool installed = [] {
        QAccessible::installFactory(MakeBoardAccessible);
        return true;
    }();
    (void)installed;
}

TGammonControl* BoardAccessible::Control() const { return static_cast<TGammonControl*>(widget()); }

QString BoardAccessible::PartText(int part, QAccessible::Text t) const
{
    const TGammonControl* control = Control();
    const BoardAccess* access = BoardAccess::Of(*control);
    if (!access)
        return {};
    // The dice and news are dealt with before PlaceAt, since their indexes lie past the places.
    if (part == DiceChild) {
        if (t != QAccessible::Name || !control->Bones)
            return {};
        return DiceName(*control->Bones);
    }
    if (part == StatusChild)
        return t == QAccessible::Name ? access->Announcement : QString();
    const BoardPlace place = PlaceAt(part);
    if (t == QAccessible::Name)
        return access->NameOf(place);
    if (t == QAccessible::Description && place.Index == TGammonBoard::Bar)
        return place.Light ? Translate(QT_TRANSLATE_NOOP("BoardAccessible", "бар белых"))
                           : Translate(QT_TRANSLATE_NOOP("BoardAccessible", "бар чёрных"));
    if (t == QAccessible::Description && place.Index == TGammonBoard::Off)
        return place.Light ? Translate(QT_TRANSLATE_NOOP("BoardAccessible", "выведенные белые"))
                           : Translate(QT_TRANSLATE_NOOP("BoardAccessible", "выведенные чёрные"));
    return {};
}

QAccessible::State BoardAccessible::PartState(int part) const
{
    QAccessible::State state;
    const TGammonControl* control = Control();
    if (part >= PlaceCount) {
        state.readOnly = true;
        return state;
    }
    const BoardPlace place = PlaceAt(part);
    state.focusable = true;
    state.selectable = true;
    const BoardAccess* access = BoardAccess::Of(*control);
    // The cursor's place counts as focused only while the control itself has the keyboard; with
    // the focus in a child widget, no place claims it.
    if (access && control->hasFocus() && access->Cursor == place)
        state.focused = true;
    // PickedPoint is an index without a side, so the Light test keeps the dark bar or tray of the
    // same index from showing as selected.
    if (control->InputState == InputMode::Dragging && place.Light
        && control->PickedPoint == place.Index)
        state.selected = true;
    return state;
}

QRect BoardAccessible::PartRect(int part) const
{
    const TGammonControl* control = Control();
    const qreal ratio = control->devicePixelRatioF();
    // The same fit as TGammonControl::FitBuffer uses, in device pixels, so the rectangles land on
    // the places as drawn at any window size.
    const Placement placement
        = Placement::Fit(PictureSize, (QSizeF(control->size()) * ratio).toSize());
    QRect inPicture;
    if (part < PlaceCount)
        inPicture = QRect(PlaceAnchor(PlaceAt(part)) - QPoint(PartSide / 2, PartSide / 2),
            QSize(PartSide, PartSide));
    else
        inPicture = QRect(QPoint(0, 0), PictureSize);
    const QPoint topLeft = placement.ToDevice(inPicture.topLeft());
    // QRect's bottomRight is the last pixel inside, so one is added to get the outer edge: an
    // anchor at (456, 364) gives a square from (441, 349) to (471, 379).
    const QPoint bottomRight = placement.ToDevice(inPicture.bottomRight() + QPoint(1, 1));
    // Back from device pixels to widget units, which mapToGlobal expects: at a ratio of 2, device
    // x 882 becomes 441.
    const QRect local = QRectF(QPointF(topLeft) / ratio, QPointF(bottomRight) / ratio).toRect();
    return QRect(control->mapToGlobal(local.topLeft()), local.size());
}

int BoardAccessible::childCount() const { return PartCount + QAccessibleWidget::childCount(); }

QAccessibleInterface* BoardAccessible::child(int index) const
{
    if (index < 0)
        return nullptr;
    // Indexes after the parts belong to real child widgets, so the base class gets them counted
    // from 0 again: with 30 parts, index 30 is its child 0.
    if (index >= PartCount)
        return QAccessibleWidget::child(index - PartCount);
    // The whole set is registered at once and in order, so that a part's index is also its
    // position in Parts. The cache owns the interfaces; just their ids are kept.
    if (Parts.isEmpty())
        for (int part = 0; part < PartCount; ++part)
            Parts.append(QAccessible::registerAccessibleInterface(new BoardPart(this, part)));
    return QAccessible::accessibleInterface(Parts[index]);
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (const auto* part = dynamic_cast<const BoardPart*>(child))
        return part->IndexIn(this);
    // The base's -1 must be passed on as it is: adding PartCount would turn "not found" into the
    // index of the last part.
    const int widget = QAccessibleWidget::indexOfChild(child);
    return widget >= 0 ? PartCount + widget : -1;
}

QAccessibleInterface* BoardAccessible::focusChild() const
{
    const TGammonControl* control = Control();
    const BoardAccess* access = BoardAccess::Of(*control);
    // Screen readers follow this to the cursor's place. When a child widget has the focus instead,
    // hasFocus() is false and the base class finds that widget.
    if (control->hasFocus() && access)
        return child(PlaceChild(access->Cursor));
    return QAccessibleWidget::focusChild();
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const
{
    // Stops before the dice and news, whose rectangle is the whole picture and would match at each
    // point of it. Coordinates are global, as PartRect's are; a point on no place is left to the
    // child widgets.
    for (int part = 0; part < PlaceCount; ++part)
        if (PartRect(part).contains(x, y))
            return child(part);
    return QAccessibleWidget::childAt(x, y);
}

QString BoardAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return Translate(QT_TRANSLATE_NOOP("BoardAccessible", "Доска"));
    if (t == QAccessible::Description)
        return Translate(QT_TRANSLATE_NOOP("BoardAccessible",
            "Стрелки — выбор места, Enter — взять или поставить шашку, F1 — справка"));
    return QAccessibleWidget::text(t);
}

}
