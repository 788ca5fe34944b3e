// SPDX-License-Identifier: MIT
// Motif's rules for what a window's hints leave to the window manager, and the hints' bits by name.
#include "support/desktop/MotifHints.h"

#include <utility>

namespace e2e {

namespace {

// Works out which functions and decorations a window's Motif hints leave in force, and puts such
// bit masks into words. A mask counts only when its bit in flags is set; otherwise everything
// applies. The name methods share namesOf(), which lists names in table order, skips bits the
// table lacks and says "none" when nothing matches.
template <std::size_t n>
std::string namesOf(unsigned bits, const std::pair<unsigned, const char*> (&names)[n])
{
    std::string text;
    for (const auto& [bit, name] : names)
        if (bits & bit)
            text += std::string(text.empty() ? "" : ", ") + name;
    return text.empty() ? "none" : text;
}

} // namespace

unsigned MotifHints::effectiveFunctions() const
{
    constexpr unsigned every = FunctionResize | FunctionMove | FunctionMinimize | FunctionMaximize | FunctionClose;
    if (!(flags & Functions))
        return every;
    // FunctionAll turns the mask's meaning round: the other bits then name what is taken away.
    // FunctionAll with FunctionClose leaves all but close, while FunctionClose alone leaves only
    // close.
    return functions & FunctionAll ? every & ~functions : functions & every;
}

unsigned MotifHints::effectiveDecorations() const
{
    constexpr unsigned every = DecorationBorder | DecorationResizeHandle | DecorationTitle | DecorationMenu
        | DecorationMinimize | DecorationMaximize;
    if (!(flags & Decorations))
        return every;
    // A stated mask of 0 gives no decorations, unlike an unstated one, which gives them all.
    return decorations & DecorationAll ? every & ~decorations : decorations & every;
}

std::string MotifHints::functionNames(unsigned bits)
{
    static const std::pair<unsigned, const char*> names[] = {{FunctionResize, "resize"}, {FunctionMove, "move"},
        {FunctionMinimize, "minimise"}, {FunctionMaximize, "maximise"}, {FunctionClose, "close"}};
    return namesOf(bits, names);
}

std::string MotifHints::decorationNames(unsigned bits)
{
    static const std::pair<unsigned, const char*> names[]
        = {{DecorationBorder, "border"}, {DecorationResizeHandle, "resize handles"}, {DecorationTitle, "title"},
            {DecorationMenu, "system menu"}, {DecorationMinimize, "minimise"}, {DecorationMaximize, "maximise"}};
    return namesOf(bits, names);
}

} // namespace e2e
