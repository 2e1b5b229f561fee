#pragma once

#include <QList>
#include <QPointer>

class AnimButton;

// An exclusive group of animated buttons: selecting one switches it on and every other member off,
// touching only members whose state must change.
class RadioGroup {
public:
    void addButton(AnimButton* button);
    void select(AnimButton* button);
    AnimButton* selectedButton() const { return _selectedButton; }
    QList<AnimButton*> buttons() const;

private:
    QList<QPointer<AnimButton>> _buttons;
    QPointer<AnimButton> _selectedButton;
};
