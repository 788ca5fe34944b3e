// SPDX-License-Identifier: MIT
// The program's windows as the storm sees them: which are open and what each is, which the window manager keeps
// off the screen, and bringing those back as a player does from the task bar.
#pragma once

#include "support/desktop/Desktop.h"

#include <QString>

#include <optional>
#include <set>
#include <vector>

namespace storm {

class Ends;
class Log;
class Tools;
struct Tally;

class Windows {
public:
    Windows(e2e::Desktop& desktop, Tools& tools, Log& log, Ends& ends, Tally& tally)
        : desktop_(desktop)
        , tools_(tools)
        , log_(log)
        , ends_(ends)
        , tally_(tally)
    {
    }
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    // Menus and the error box are captioned "Blobrush" like the main window; their window types tell them apart,
    // and for a menu whose type says only "normal", that it is override-redirect.
    enum class Kind { Main, ErrorBox, Menu, Other };
    static std::set<unsigned long> ids(const std::vector<e2e::Window>& all);
    static QString names(const std::vector<e2e::Window>& all);
    Kind kindOf(const e2e::Window& w);
    std::optional<e2e::Window> mainWindow(const std::vector<e2e::Window>& all);

    // The windows as last seen, and the main window's id (0 before it is seen).
    const std::vector<e2e::Window>& all() const { return windows_; }
    unsigned long mainId() const { return mainId_; }
    // Which windows are open now; notes a menu or box that may take the next keys, and fails on the error box.
    void refresh();
    // Which windows are open now, and nothing more: the program's start waits for its first.
    void list() { windows_ = desktop_.windows(); }
    // A new program: none of its windows seen yet.
    void forget();
    // `id` is gone: the windows as seen are out of date, and the main window too if it was that.
    void lost(unsigned long id);

    // The windows that the window manager manages, bottom first where it says which is on top. Xfwm says nothing
    // of the stacking while it manages a single window; its client list stands in, in the order they were mapped.
    std::vector<unsigned long> managed();
    // The program's windows that the window manager manages but does not show: minimised by the storm, by a
    // frame's button, or along with another window, or rolled up into the title bar (Xfwm's title bar has a
    // button for that). A task bar lists them.
    std::vector<unsigned long> hidden();
    // A hidden window back on the screen, as a player clicks its task-bar entry; a rolled-up one also rolled down,
    // as its title bar's button does.
    void bringBack(unsigned long id);
    // Every hidden window back, once the window manager shows them again (for at most 5 s).
    void restoreMinimised();

private:
    e2e::Desktop& desktop_;
    Tools& tools_;
    Log& log_;
    Ends& ends_;
    Tally& tally_;
    std::vector<e2e::Window> windows_;
    unsigned long mainId_ = 0;
    bool errorBoxSeen_ = false;
    std::set<QString> wasOpen_;
};

} // namespace storm
