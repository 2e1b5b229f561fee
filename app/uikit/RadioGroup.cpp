/*
 * Keeps at most one selected button: select gives state 1 to the chosen member and 0 to the
 * others, so a null button switches them all off.
 */
#include "RadioGroup.h"

#include "AnimButton.h"

void RadioGroup::addButton(AnimButton* button) {
    if (button)
        _buttons.append(button);
}

void RadioGroup::select(AnimButton* button) {
    _selectedButton = button;
    for (const QPointer<AnimButton>& member : _buttons) {
        // Deleted buttons stay in the list as null pointers and are skipped.
        if (!member)
            continue;
        const int target = member.data() == button ? 1 : 0;
        if (member->state() != target)
            member->setState(target);
    }
}

QList<AnimButton*> RadioGroup::buttons() const {
    QList<AnimButton*> out;
    for (const QPointer<AnimButton>& member : _buttons)
        if (member)
            out.append(member.data());
    return out;
}
