// SPDX-License-Identifier: MIT
// The storm's hands on the mouse: clicks and the wheel anywhere, on the main window a dialog blocks too, and what
// a title bar and a task bar do (minimise, bring back, activate, close); and hands off for a while. Where there is
// no window to act on, the hands press a key or rest instead.
#pragma once

#include "desktops/random/Keyboard.h"
#include "desktops/random/Scene.h"

#include <QPoint>
#include <QRect>

#include <optional>
#include <vector>

namespace storm {

class Mouse {
public:
    Mouse(Scene& scene, Keyboard& keyboard)
        : scene_(scene)
        , keyboard_(keyboard)
    {
    }
    void click();
    void wheel();
    // While a dialog is open: clicks or wheel steps on the main window it blocks (under KWin a click there takes
    // the focus from the dialog), and now and then the dialog closed from its title bar afterwards.
    void onBlockedMain();
    // A click on the frame's close button, at the right end of the title bar.
    void closeButton();
    // The close of the title bar, through the window manager: it sends the window WM_DELETE_WINDOW.
    void closeByManager();
    void minimise();
    void restore();
    // Another window gets the keyboard, or none does (a click on the bare desktop).
    void activateOrLeave();
    // Hands off for a moment: the game runs, a match may end.
    void pause();

private:
    // A window of the program at random, whole frame, title bar included.
    std::optional<QRect> someWindow(std::optional<e2e::Window>* which = nullptr);
    QPoint somewhereIn(QRect r);
    // A window to close: the main window only one time in three that it is chosen, since closing it ends the
    // program and the storm would spend its time starting it again. Nothing when the main window escapes.
    std::optional<e2e::Window> toClose(const std::vector<e2e::Window>& candidates);
    void clickCloseButton(const e2e::Window& which);

    Scene& scene_;
    Keyboard& keyboard_;
};

} // namespace storm
