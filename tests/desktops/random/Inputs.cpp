// SPDX-License-Identifier: MIT
// The choice of the storm's next action and its pace.
#include "desktops/random/Inputs.h"

#include <QThread>

namespace storm {

Inputs::Inputs(Scene& scene)
    : scene_(scene)
    , keyboard_(scene)
    , mouse_(scene, keyboard_)
    , actions_{{26, [this] { keyboard_.singleKey(); }}, {7, [this] { keyboard_.altChord(); }},
          {7, [this] { keyboard_.menuWalk(); }}, {6, [this] { keyboard_.openDialog(); }},
          {5, [this] { keyboard_.heldKey(); }}, {3, [this] { keyboard_.burst(); }}, {12, [this] { mouse_.click(); }},
          {6, [this] { mouse_.wheel(); }}, {4, [this] { mouse_.minimise(); }}, {4, [this] { mouse_.restore(); }},
          {4, [this] { mouse_.activateOrLeave(); }}, {4, [this] { mouse_.closeByManager(); }},
          {2, [this] { mouse_.closeButton(); }}, {1, [this] { keyboard_.altF4(); }}, {5, [this] { mouse_.pause(); }},
          {4, [this] { mouse_.onBlockedMain(); }}}
{
}

void Inputs::act()
{
    ++scene_.tally.actions;
    int roll = scene_.dice.pick(100);
    for (const auto& [weight, action] : actions_) {
        if (roll < weight) {
            action();
            break;
        }
        roll -= weight;
    }
    // The pace of hands: a few keys or clicks a second, sometimes faster.
    QThread::msleep(static_cast<unsigned long>(scene_.dice.pick(120)));
}

} // namespace storm
