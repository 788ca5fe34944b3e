// SPDX-License-Identifier: MIT
// Which windows an X server holds, what they are called, where they stand, and which has the keyboard, asked over a
// connection of the tests' own. A search reads the tree one level at a time, every question of a level sent before
// the first answer is read.
#include "support/desktop/XConnection.h"

#include <QByteArray>

#include <regex.h>

namespace e2e::detail {

namespace {

// A regular expression as xdotool's searches took it: POSIX extended, case ignored.
class Pattern {
public:
    // Compiled once and then tried on many names. REG_NOSUB drops the match positions, since
    // matches() only answers yes or no.
    explicit Pattern(const QString& text)
    {
        if (regcomp(&compiled_, text.toUtf8().constData(), REG_EXTENDED | REG_ICASE | REG_NOSUB) != 0)
            fail(QStringLiteral("not a regular expression: ") + text);
    }
    ~Pattern() { regfree(&compiled_); }
    // A copy would share the compiled buffer, and both destructors would free it.
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;

    // The match may lie anywhere in the text unless the pattern has anchors. regexec stops at the
    // first null byte, which is why nameMatches splits a list of strings before asking.
    bool matches(const QByteArray& text) const { return regexec(&compiled_, text.constData(), 0, nullptr, 0) == 0; }

private:
    regex_t compiled_;
};

// Copies the bytes, so the result may outlive the reply.
QByteArray bytesOf(const xcb_get_property_reply_t* reply)
{
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
}

// Whether any of the strings of a WM_NAME matches, in UTF-8; a window without one has the empty name.
bool nameMatches(const xcb_get_property_reply_t* name, const Pattern& pattern)
{
    if (!name || name->type == XCB_NONE || xcb_get_property_value_length(name) == 0)
        return pattern.matches(QByteArray());
    QByteArray text = bytesOf(name);
    // The pattern was compiled from UTF-8, so Latin-1 text must be converted before the bytes can
    // be compared: é is the single byte E9 in one and C3 A9 in the other.
    if (name->type == XCB_ATOM_STRING)
        text = QString::fromLatin1(text).toUtf8();
    for (const QByteArray& part : text.split('\0'))
        if (pattern.matches(part))
            return true;
    return false;
}

// The format and length are checked before the value is read as a 32-bit number; a window without
// the property never matches.
bool pidMatches(const xcb_get_property_reply_t* pid, qint64 wanted)
{
    return pid && pid->format == 32 && xcb_get_property_value_length(pid) >= 4
        && *static_cast<const uint32_t*>(xcb_get_property_value(pid)) == wanted;
}

} // namespace

// Finds the viewable windows that match the name and, if one is given, the process id. The first
// loop reads the tree level by level to save round trips; the second walks the stored nodes depth
// first, so the result lists a parent before its descendants, whatever order the answers came in.
std::vector<unsigned long> searchWindows(const QString& display, const WindowSearch& search)
{
    const Connection x(display);
    xcb_connection_t* c = x.get();
    const Pattern pattern(search.name);
    const xcb_atom_t pidAtom = search.pid ? x.atom("_NET_WM_PID") : XCB_NONE;
    if (search.pid && pidAtom == XCB_NONE)
        return {};

    // Children are kept as indexes into `nodes`, because that vector grows while the tree is read
    // and pointers to its elements would become invalid.
    struct Node {
        xcb_window_t id;
        bool taken = false;
        std::vector<std::size_t> children;
    };
    struct Asked {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_property_cookie_t pid;
        xcb_get_property_cookie_t name;
        xcb_query_tree_cookie_t tree;
    };
    std::vector<Node> nodes{Node{x.root(), false, {}}};
    std::vector<std::size_t> level{0};
    for (int depth = 0; !level.empty(); ++depth) {
        // The root is depth 0: a maxDepth of 0 looks at the root alone, 1 adds its children, and a
        // negative one sets no limit.
        const bool deeper = search.maxDepth < 0 || depth < search.maxDepth;
        std::vector<Asked> asked;
        for (const std::size_t i : level) {
            const xcb_window_t w = nodes[i].id;
            // Zeroed because the pid and tree cookies stay unset when those questions are not
            // sent; the reading loop below repeats the same conditions before it uses them.
            Asked a{};
            a.attributes = xcb_get_window_attributes(c, w);
            if (search.pid)
                a.pid = xcb_get_property(c, 0, w, pidAtom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1);
            // The length counts units of four bytes, so up to 4096 bytes of the name are read.
            a.name = xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
            if (deeper)
                a.tree = xcb_query_tree(c, w);
            asked.push_back(a);
        }
        std::vector<std::size_t> next;
        for (std::size_t k = 0; k < level.size(); ++k) {
            const Reply<xcb_get_window_attributes_reply_t> attributes
                = x.answer(xcb_get_window_attributes_reply, asked[k].attributes);
            const Reply<xcb_get_property_reply_t> pid = search.pid
                ? x.answer(xcb_get_property_reply, asked[k].pid)
                : Reply<xcb_get_property_reply_t>(nullptr, &std::free);
            const Reply<xcb_get_property_reply_t> name = x.answer(xcb_get_property_reply, asked[k].name);
            // A window that went between two questions is simply no longer there.
            nodes[level[k]].taken = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE
                && (!search.pid || pidMatches(pid.get(), search.pid)) && nameMatches(name.get(), pattern);
            if (!deeper)
                continue;
            const Reply<xcb_query_tree_reply_t> tree = x.answer(xcb_query_tree_reply, asked[k].tree);
            // A window that has gone is treated as a leaf; the rest of its level is still read.
            if (!tree)
                continue;
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            for (int n = 0; n < xcb_query_tree_children_length(tree.get()); ++n) {
                // The size before push_back is the index that the child is about to get, so both
                // lists must record it first. The parent is looked up by index each time, as
                // push_back may move the nodes.
                nodes[level[k]].children.push_back(nodes.size());
                next.push_back(nodes.size());
                nodes.push_back(Node{children[n], false, {}});
            }
        }
        level = std::move(next);
    }

    std::vector<unsigned long> found;
    std::vector<std::size_t> stack{0};
    while (!stack.empty()) {
        const Node& node = nodes[stack.back()];
        stack.pop_back();
        if (node.taken)
            found.push_back(node.id);
        // Pushed in reverse so that the first child is popped first. If the root has children A
        // and B, and A has a child C, the order is root, A, C, B.
        stack.insert(stack.end(), node.children.rbegin(), node.children.rend());
    }
    return found;
}

// Gives nothing if the window goes before its geometry, attributes or position are answered. A
// missing name is no failure: _NET_WM_NAME is preferred, WM_NAME is the fallback, and with neither
// the name stays as WindowFacts starts it.
std::optional<WindowFacts> describeWindow(const QString& display, unsigned long window)
{
    const Connection x(display);
    xcb_connection_t* c = x.get();
    const xcb_atom_t netName = x.atom("_NET_WM_NAME");
    const auto netCookie = xcb_get_property(c, 0, window, netName, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    const auto nameCookie = xcb_get_property(c, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    const auto geometryCookie = xcb_get_geometry(c, window);
    const auto attributesCookie = xcb_get_window_attributes(c, window);
    const Reply<xcb_get_property_reply_t> net = x.answer(xcb_get_property_reply, netCookie);
    const Reply<xcb_get_property_reply_t> name = x.answer(xcb_get_property_reply, nameCookie);
    const Reply<xcb_get_geometry_reply_t> geometry = x.answer(xcb_get_geometry_reply, geometryCookie);
    const Reply<xcb_get_window_attributes_reply_t> attributes
        = x.answer(xcb_get_window_attributes_reply, attributesCookie);
    if (!geometry || !attributes)
        return std::nullopt;
    // Where its outer corner stands on the screen, however deep a window manager has put it.
    const int16_t border = static_cast<int16_t>(geometry->border_width);
    // A window's origin lies inside its border, so the outer corner is at minus the border width:
    // with a border of 2 and the origin at 102,52 on the screen, the answer is 100,50. This needs
    // the geometry's answer, so it cannot be sent along with the earlier questions.
    const Reply<xcb_translate_coordinates_reply_t> corner = x.answer(
        xcb_translate_coordinates_reply, xcb_translate_coordinates(c, window, geometry->root, -border, -border));
    if (!corner)
        return std::nullopt;
    WindowFacts facts;
    if (net && net->type != XCB_NONE && xcb_get_property_value_length(net.get()) > 0)
        facts.name = QString::fromUtf8(bytesOf(net.get()));
    else if (name && name->type != XCB_NONE)
        facts.name = name->type == XCB_ATOM_STRING ? QString::fromLatin1(bytesOf(name.get()))
                                                   : QString::fromUtf8(bytesOf(name.get()));
    facts.geometry = QRect(corner->dst_x, corner->dst_y, geometry->width, geometry->height);
    facts.overrideRedirect = attributes->override_redirect != 0;
    return facts;
}

// Viewable means that the window and all its ancestors are mapped, so a mapped window inside an
// unmapped frame gives false, as does one that no longer exists.
bool isViewable(const QString& display, unsigned long window)
{
    const Connection x(display);
    const Reply<xcb_get_window_attributes_reply_t> attributes
        = x.answer(xcb_get_window_attributes_reply, xcb_get_window_attributes(x.get(), window));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

QPoint pointerOn(const QString& display)
{
    const Connection x(display);
    const Reply<xcb_query_pointer_reply_t> pointer
        = x.answer(xcb_query_pointer_reply, xcb_query_pointer(x.get(), x.root()));
    if (!pointer)
        fail(QStringLiteral("X server %1 tells no pointer").arg(display));
    return QPoint(pointer->root_x, pointer->root_y);
}

unsigned long rootOf(const QString& display) { return Connection(display).root(); }

// The keyboard may be held by a window nested inside the program's top-level one, so this climbs
// from the focused window to the nearest one that carries WM_STATE, which window managers put on
// the client windows they manage.
unsigned long focusedClient(const QString& display)
{
    const Connection x(display);
    xcb_connection_t* c = x.get();
    const Reply<xcb_get_input_focus_reply_t> focus = x.answer(xcb_get_input_focus_reply, xcb_get_input_focus(c));
    // None and PointerRoot are no windows.
    if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return 0;
    const xcb_atom_t wmState = x.atom("WM_STATE");
    // The root has no parent.
    for (xcb_window_t w = focus->focus; w != XCB_NONE && wmState != XCB_NONE;) {
        const Reply<xcb_get_property_reply_t> state
            = x.answer(xcb_get_property_reply, xcb_get_property(c, 0, w, wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 1));
        if (state && state->type != XCB_NONE)
            return w;
        const Reply<xcb_query_tree_reply_t> tree = x.answer(xcb_query_tree_reply, xcb_query_tree(c, w));
        // The window went during the climb; the search ends and the focused window itself is the
        // answer.
        if (!tree)
            break;
        w = tree->parent;
    }
    // Reached when no window on the way up carries WM_STATE, as on a server without a window
    // manager.
    return focus->focus;
}

} // namespace e2e::detail
