/*
 * Tags live in the combo box's item data; when two items share a tag, selecting by it picks the
 * first.
 */
#include "mfpPopUpButton.h"

void mfpPopUpButton::addItemWithTitle(const QString& title, int tag) {
    addItem(title, tag);
}

bool mfpPopUpButton::selectItemWithTag(int tag) {
    const int index = findData(tag);
    if (index < 0)
        return false;
    setCurrentIndex(index);
    return true;
}

int mfpPopUpButton::tagOfSelectedItem() const {
    const QVariant tag = currentData();
    return tag.isValid() ? tag.toInt() : -1;
}
