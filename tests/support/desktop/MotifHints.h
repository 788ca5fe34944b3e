// SPDX-License-Identifier: MIT
// What a window asks of the window manager's frame, as it reads in the window's _MOTIF_WM_HINTS property.
#pragma once

#include <string>

namespace e2e {

// _MOTIF_WM_HINTS as a window asks for it: its title-bar buttons, its frame, and what the manager may do with it.
struct MotifHints {
    enum Flag : unsigned { Functions = 1, Decorations = 2 };
    enum Function : unsigned {
        FunctionAll = 1,
        FunctionResize = 2,
        FunctionMove = 4,
        FunctionMinimize = 8,
        FunctionMaximize = 16,
        FunctionClose = 32
    };
    enum Decoration : unsigned {
        DecorationAll = 1,
        DecorationBorder = 2,
        DecorationResizeHandle = 4,
        DecorationTitle = 8,
        DecorationMenu = 16,
        DecorationMinimize = 32,
        DecorationMaximize = 64
    };
    unsigned flags = 0;
    unsigned functions = 0;
    unsigned decorations = 0;

    // What is asked for once Motif's rules are applied: a field that `flags` leaves out leaves everything to the
    // manager (all bits), and the "all" bit turns the other bits into exceptions.
    unsigned effectiveFunctions() const;
    unsigned effectiveDecorations() const;

    // The bits set in `bits`, by name, for a failure message: "minimise, close", or "none".
    static std::string functionNames(unsigned bits);
    static std::string decorationNames(unsigned bits);
};

} // namespace e2e
