// BoardAccessible: the board control as assistive technology sees it: one child per place, the
// dice and the game's latest news.
#pragma once

#include "view/BoardAccess.h"

#include <QAccessibleWidget>
#include <QList>

namespace gammon {

class BoardAccessible : public QAccessibleWidget {
public:
    // Children 0..27 are the places in gammon::PlaceAt's order; then these two, then the
    // control's own child widgets (the move field).
    static constexpr int DiceChild = gammon::DiceChild;
    static constexpr int StatusChild = gammon::StatusChild;
    static constexpr int PartCount = gammon::PartCount;

    explicit BoardAccessible(TGammonControl* control);
    ~BoardAccessible() override;

    // Makes every TGammonControl's accessible object one of these. Called once per process
    // before a control is shown, by whoever gives it its keyboard (BoardAccess); more calls do
    // nothing.
    static void Install();

    TGammonControl* Control() const;
    // A part's texts and state, for the part's own interface.
    QString PartText(int part, QAccessible::Text t) const;
    QAccessible::State PartState(int part) const;
    QRect PartRect(int part) const;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;

private:
    // The parts' interfaces, registered with Qt's cache; made on first asking, freed here.
    mutable QList<QAccessible::Id> Parts;
};

}
