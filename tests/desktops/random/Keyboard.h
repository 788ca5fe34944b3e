// SPDX-License-Identifier: MIT
// The storm's hands on the keyboard: single keys, Alt chords, walks through the menus, the ways to a dialog, held
// keys, bursts, and Alt+F4.
#pragma once

#include "desktops/random/Scene.h"

#include <QString>
#include <QStringList>

namespace storm {

class Keyboard {
public:
    explicit Keyboard(Scene& scene)
        : scene_(scene)
    {
    }
    // `keys` one after another, `delay` ms apart, noted as `what`.
    void send(const QStringList& keys, int delay, const QString& what);
    void singleKey();
    void altChord();
    void menuWalk();
    // Straight to a dialog or a new match, as a player who knows the menus goes.
    void openDialog();
    void heldKey();
    void burst();
    void altF4();

private:
    Scene& scene_;
};

} // namespace storm
