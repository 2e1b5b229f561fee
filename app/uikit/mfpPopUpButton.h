#pragma once

#include "Showable.h"

#include <QComboBox>

// A pop-up of the older pages whose items are identified by tags.
class mfpPopUpButton : public qlr::Showable<QComboBox> {
public:
    explicit mfpPopUpButton(QWidget* parent = nullptr) : Showable<QComboBox>(parent) {}

    void addItemWithTitle(const QString& title, int tag);
    // False (selection unchanged) when no item has the tag.
    bool selectItemWithTag(int tag);
    // -1 when nothing is selected.
    int tagOfSelectedItem() const;
};
