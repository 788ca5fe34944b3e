// SPDX-License-Identifier: MIT
// End to end: two minutes of random real input (keys, held keys, bursts, clicks, the wheel,
// minimising, restoring and closing windows) on the real program under a real window
// manager. A legitimate end (exit code 0, no sanitizer report) starts the program again; a
// crash, a hang or a state that Escape, Return and p cannot bring back to play fails.
//
// Each run draws a fresh seed and prints it: the timing of a real desktop varies, so a fixed
// seed would not replay a run anyway, and fresh ones explore further. BLOBRUSH_STORM_SEED
// replays a run's inputs (which may meet the program in other states);
// BLOBRUSH_STORM_SECONDS shortens or lengthens the storm; BLOBRUSH_STORM_WM=kwin or xfwm
// runs it under another window manager than Mutter; BLOBRUSH_STORM_VERBOSE=1 prints every
// input as it goes.
#include "support/Desktop.h"
#include "support/Process.h"

#include <QDir>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <iomanip>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include <poll.h>

// Last: Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>

using namespace std::chrono_literals;
using e2e::Desktop;
using Clock = std::chrono::steady_clock;

namespace {

// A window that does not answer a ping for this long hangs: Mutter's own check-alive limit, after which it offers
// to end the program.
constexpr auto kHang = 5s;
// Inputs between two checks that the players' keys still reach the game.
constexpr long kHealthEvery = 40;
// More of xdotool's inputs than this share failing to arrive (a window closing between being found and being
// clicked fails one now and then) means the storm did not deliver the input it counts.
constexpr double kMostFailedInputs = 0.10;
constexpr auto kDefaultLength = 120s;
// Time to start and show a window, under the sanitizers on a busy machine.
constexpr auto kStart = 60s;

// The program writes sanitizer reports to its standard error and ends at the first; it runs as on the desktop
// whose window manager this is.
const QStringList kProgramEnvironment{QStringLiteral("ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:halt_on_error=1"),
    QStringLiteral("UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:abort_on_error=1"),
    QStringLiteral("XDG_CURRENT_DESKTOP=GNOME")};

// Signs in standard error that a sanitizer found a fault.
bool sanitizerReport(const QString& errors)
{
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
             "SUMMARY: AddressSanitizer", "SUMMARY: UndefinedBehaviorSanitizer", "AddressSanitizer:DEADLYSIGNAL"})
        if (errors.contains(QLatin1String(mark)))
            return true;
    return false;
}

std::string tail(const QString& text, int chars = 4000)
{
    return (text.size() > chars ? QStringLiteral("...") + text.right(chars) : text).toStdString();
}

int numberFromEnvironment(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return fallback;
    return std::atoi(value);
}

// Asks a window of the program whether its event loop answers, as window managers do before they call a window
// "not responding": a _NET_WM_PING client message, which the program echoes to the root window from its event
// loop.
class Ping {
public:
    explicit Ping(const QString& display)
    {
        display_ = XOpenDisplay(display.toLocal8Bit().constData());
        if (!display_)
            throw std::runtime_error("cannot open the test desktop's display");
        // A window may vanish between its listing and the ping: an X error then, not a reason to end the test.
        XSetErrorHandler([](Display*, XErrorEvent*) {
            lastError_ = true;
            return 0;
        });
        root_ = DefaultRootWindow(display_);
        // The echo is sent to the root for StructureNotify and SubstructureRedirect listeners; the window manager
        // holds the redirect, we listen for the other.
        XSelectInput(display_, root_, StructureNotifyMask);
        protocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
        ping_ = XInternAtom(display_, "_NET_WM_PING", False);
    }
    ~Ping() { XCloseDisplay(display_); }
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    // The window that holds the X keyboard focus; 0 for none, 1 for the pointer's window.
    unsigned long inputFocus()
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display_, &focus, &revert);
        return focus;
    }

    // A window property of 32-bit items (windows, cardinals, atoms); empty when it is missing.
    std::vector<unsigned long> property32(unsigned long window, const char* name)
    {
        std::vector<unsigned long> values;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        lastError_ = false;
        if (XGetWindowProperty(display_, window, XInternAtom(display_, name, False), 0, 64, False, AnyPropertyType,
                &type, &format, &count, &after, &data)
                == Success
            && data && format == 32) {
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            values.assign(items, items + count);
        }
        if (data)
            XFree(data);
        return values;
    }

    // The window the window manager calls active (_NET_ACTIVE_WINDOW).
    unsigned long activeWindow()
    {
        const std::vector<unsigned long> active = property32(root_, "_NET_ACTIVE_WINDOW");
        return active.empty() ? 0 : active.front();
    }

    // Every top-level window of the program's (its _NET_WM_PID), framed or not, with whether it is mapped and the
    // state the window manager keeps for it (WM_STATE: normal, iconic, or none for withdrawn).
    std::string windowsOf(long pid)
    {
        std::ostringstream text;
        const auto visit = [&](Window w) {
            const std::vector<unsigned long> owner = property32(w, "_NET_WM_PID");
            if (owner.empty() || long(owner.front()) != pid)
                return;
            XWindowAttributes attributes{};
            if (!XGetWindowAttributes(display_, w, &attributes))
                return;
            char* name = nullptr;
            XFetchName(display_, w, &name);
            const std::vector<unsigned long> state = property32(w, "WM_STATE");
            text << "\n    0x" << std::hex << w << std::dec << " \"" << (name ? name : "") << "\" "
                 << (attributes.map_state == IsViewable            ? "mapped"
                            : attributes.map_state == IsUnviewable ? "unviewable"
                                                                   : "unmapped")
                 << ", "
                 << (state.empty()               ? "withdrawn"
                            : state.front() == 1 ? "normal"
                            : state.front() == 3 ? "iconic"
                                                 : "other");
            if (name)
                XFree(name);
        };
        Window rootBack = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, root_, &rootBack, &parent, &children, &count))
            return {};
        for (unsigned int i = 0; i < count; ++i) {
            visit(children[i]);
            // Under a window manager the client sits inside its frame.
            Window* inner = nullptr;
            unsigned int innerCount = 0;
            if (XQueryTree(display_, children[i], &rootBack, &parent, &inner, &innerCount)) {
                for (unsigned int j = 0; j < innerCount; ++j)
                    visit(inner[j]);
                if (inner)
                    XFree(inner);
            }
        }
        if (children)
            XFree(children);
        return text.str();
    }

    enum class Result { Answered, Silent, Gone };
    // Pings `window` and waits up to `deadline` for the echo; `took` says how long it took.
    Result ask(unsigned long window, std::chrono::milliseconds deadline, std::chrono::milliseconds& took)
    {
        const long stamp = ++serial_;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols_;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(ping_);
        event.xclient.data.l[1] = stamp;
        event.xclient.data.l[2] = static_cast<long>(window);
        lastError_ = false;
        const auto start = Clock::now();
        XSendEvent(display_, window, False, NoEventMask, &event);
        XSync(display_, False);
        if (lastError_)
            return Result::Gone;
        for (;;) {
            while (XPending(display_) > 0) {
                XEvent in;
                XNextEvent(display_, &in);
                if (in.type == ClientMessage && in.xclient.message_type == protocols_
                    && static_cast<Atom>(in.xclient.data.l[0]) == ping_ && in.xclient.data.l[1] == stamp
                    && static_cast<unsigned long>(in.xclient.data.l[2]) == window) {
                    took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
                    return Result::Answered;
                }
            }
            const auto left = deadline - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
            if (left <= 0ms) {
                took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
                return Result::Silent;
            }
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            ::poll(&fd, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
        }
    }

private:
    static inline bool lastError_ = false;
    Display* display_ = nullptr;
    unsigned long root_ = 0;
    Atom protocols_ = 0;
    Atom ping_ = 0;
    long serial_ = 0;
};

// Keys a player's hands reach, as xdotool names them.
const std::vector<QString> kGameKeys{QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Up"),
    QStringLiteral("Down"), QStringLiteral("r"), QStringLiteral("f"), QStringLiteral("d"), QStringLiteral("g"),
    QStringLiteral("p")};
const std::vector<QString> kOtherKeys{QStringLiteral("Return"), QStringLiteral("Escape"), QStringLiteral("Tab"),
    QStringLiteral("space"), QStringLiteral("shift+Tab"), QStringLiteral("BackSpace"), QStringLiteral("Home"),
    QStringLiteral("End"), QStringLiteral("Prior"), QStringLiteral("Next"), QStringLiteral("Delete"),
    QStringLiteral("KP_Enter"), QStringLiteral("Menu"), QStringLiteral("F10"), QStringLiteral("F1"),
    QStringLiteral("F2"), QStringLiteral("F3"), QStringLiteral("F4"), QStringLiteral("F5"), QStringLiteral("F6"),
    QStringLiteral("F9"), QStringLiteral("F11"), QStringLiteral("F12"), QStringLiteral("Shift_L"),
    QStringLiteral("Control_L"), QStringLiteral("Alt_L")};
// The menus' access letters and what moves about in them.
const std::vector<QString> kMenuKeys{QStringLiteral("n"), QStringLiteral("o"), QStringLiteral("e"), QStringLiteral("a"),
    QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("y"), QStringLiteral("Down"), QStringLiteral("Up"),
    QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Return"), QStringLiteral("Escape"),
    QStringLiteral("Tab"), QStringLiteral("space")};

class Storm {
public:
    Storm(Desktop& desktop, quint64 seed)
        : desktop_(desktop)
        , seed_(seed)
        , random_(seed)
        , ping_(desktop.display())
    {
    }

    // Random input until `length` has passed; failures are recorded as they come, the storm goes on.
    void run(std::chrono::seconds length)
    {
        start_ = Clock::now();
        restart();
        while (Clock::now() - start_ < length) {
            act();
            check();
            if (actions_ - lastHealth_ >= kHealthEvery)
                checkKeys();
        }
        stormTime_ = Clock::now() - start_;
    }

    // After the storm a player must get back to the game: Escape and Return close whatever is open, then p starts
    // and stops it on the main window.
    void leaveEverything()
    {
        if (!desktop_.programRunning())
            ended();
        const auto until = Clock::now() + 90s;
        std::optional<e2e::Window> main;
        bool escape = true;
        for (int round = 0; Clock::now() < until; ++round) {
            if (!desktop_.programRunning()) {
                ended();
                continue;
            }
            restoreMinimised();
            const std::vector<e2e::Window> all = desktop_.windows();
            main = mainWindow(all);
            if (round == 0)
                leftOpen_ = names(all);
            if (main && all.size() == 1)
                break;
            // The topmost of its windows gets the keyboard, as a click on it would give it.
            const std::vector<unsigned long> order = desktop_.stacking();
            for (auto it = order.rbegin(); it != order.rend(); ++it)
                if (std::any_of(all.begin(), all.end(), [&](const e2e::Window& w) { return w.id == *it; })) {
                    xdo({QStringLiteral("windowactivate"), QString::number(*it)});
                    break;
                }
            // Escape while it closes something; Return where it does not (the splash, a box without a way to
            // cancel), then Escape again: Return alone could open the menu item that Escape left highlighted.
            const QString key = escape ? QStringLiteral("Escape") : QStringLiteral("Return");
            note(QStringLiteral("leaving: ") + key + QStringLiteral(" over ") + names(all));
            // Escape answers No in the end-of-match box; Return may choose the Game menu's Exit.
            (escape ? answerNoAt_ : gameMenuAt_) = actions_;
            xdo({QStringLiteral("key"), key});
            ++leavingKeys_;
            const bool changed
                = e2e::waitUntil([&] { return !desktop_.programRunning() || ids(desktop_.windows()) != ids(all); }, 3s);
            escape = !escape || changed;
        }
        const std::vector<e2e::Window> left = desktop_.windows();
        if (!main || left.size() != 1) {
            const QString shot = keepScreenshot();
            ADD_FAILURE() << "no way out: after Escape and Return for 90 s these windows are still open: "
                          << names(left).toStdString() << "\nscreenshot: " << shot.toStdString() << recent();
            return;
        }
        checkPlayable(*main);
    }

    // Whether the inputs reached the program: a storm whose inputs mostly failed tested nothing.
    void judgeInputs() const
    {
        EXPECT_LE(failedTools_, kMostFailedInputs * double(toolRuns_))
            << failedTools_ << " of " << toolRuns_ << " xdotool and wmctrl runs failed" << recent();
    }

    void report(quint64 seed, bool fresh) const
    {
        std::ostringstream ends;
        int total = 0;
        for (const auto& [cause, count] : ends_) {
            ends << (total ? ", " : "") << cause << " " << count;
            total += count;
        }
        const double minutes = std::chrono::duration<double>(stormTime_).count() / 60;
        std::cout << "[ seed     ] storm: " << seed << (fresh ? " (fresh)" : " (given)")
                  << "; BLOBRUSH_STORM_SEED=" << seed << " replays its inputs\n"
                  << "[ events   ] storm: " << std::fixed << std::setprecision(2) << minutes << " minutes under "
                  << nameOf(desktop_.windowManager()) << ", " << actions_ << " actions, " << inputs() << " inputs ("
                  << keys_ << " keys, " << clicks_ << " clicks, " << wheel_ << " wheel steps, " << windowCommands_
                  << " window commands); " << total << " ends" << (total ? ": " : "") << ends.str() << "; " << starts_
                  << " starts; " << hangs_ << " hangs, " << errorBoxes_ << " error boxes; slowest answer "
                  << slowest_.count() << " ms; " << healthChecks_ << " checks that p reaches the game, " << deafChecks_
                  << " failed; " << failedTools_ << " of " << toolRuns_
                  << " xdotool and wmctrl runs failed; seen open (sampled):";
        for (const auto& [name, count] : opened_)
            std::cout << " \"" << name.toStdString() << "\" " << count;
        std::cout << "\n[ leaving  ] storm: open when it ended: " << leftOpen_.toStdString() << "; closed with "
                  << leavingKeys_ << " presses of Escape or Return" << std::endl;
    }

private:
    long inputs() const { return keys_ + clicks_ + wheel_ + windowCommands_; }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <class T>
    const T& pick(const std::vector<T>& from)
    {
        return from[static_cast<size_t>(pick(static_cast<int>(from.size())))];
    }

    // Runs xdotool or wmctrl on the desktop's display. Failures are normal in a storm (a window closes between
    // being found and being clicked); only the exit code is kept.
    int xdo(const QStringList& arguments, const QString& program = QStringLiteral("xdotool"))
    {
        support::RunOptions options;
        options.environment.insert(QStringLiteral("DISPLAY"), desktop_.display());
        options.deadline = 60s;
        options.merged = true;
        ++toolRuns_;
        const support::Ran ran = support::run(program, arguments, options);
        if (!ran.ended && QStandardPaths::findExecutable(program).isEmpty())
            throw std::runtime_error(QString(program + QStringLiteral(" does not start")).toStdString());
        if (ran.code != 0)
            ++failedTools_;
        return ran.code;
    }

    void note(const QString& what)
    {
        const double at = std::chrono::duration<double>(Clock::now() - start_).count();
        recent_.push_back(QStringLiteral("%1 s  ").arg(at, 7, 'f', 2) + what);
        if (verbose_)
            std::cout << "[ input    ] " << recent_.back().toStdString() << std::endl;
        while (recent_.size() > 40)
            recent_.pop_front();
    }

    std::string recent() const
    {
        std::string text = "\nseed " + std::to_string(seed_) + "; the last inputs, oldest first:";
        for (const QString& line : recent_)
            text += "\n  " + line.toStdString();
        return text;
    }
    static std::set<unsigned long> ids(const std::vector<e2e::Window>& all)
    {
        std::set<unsigned long> set;
        for (const e2e::Window& w : all)
            set.insert(w.id);
        return set;
    }

    static QString names(const std::vector<e2e::Window>& all)
    {
        QStringList list;
        for (const e2e::Window& w : all)
            list << QLatin1Char('"') + w.name + QLatin1Char('"');
        return list.isEmpty() ? QStringLiteral("none") : list.join(QStringLiteral(", "));
    }

    // Menus and the error box are captioned "Blobrush" like the main window; their window types tell them apart.
    enum class Kind { Main, ErrorBox, Menu, Other };
    Kind kindOf(const e2e::Window& w)
    {
        if (w.name != QLatin1String("Blobrush"))
            return Kind::Other;
        const QStringList types
            = desktop_.property(w.id, QStringLiteral("_NET_WM_WINDOW_TYPE")).value_or(QStringList{});
        if (types.contains(QLatin1String("_NET_WM_WINDOW_TYPE_DIALOG")))
            return Kind::ErrorBox;
        if (types.contains(QLatin1String("_NET_WM_WINDOW_TYPE_DROPDOWN_MENU"))
            || types.contains(QLatin1String("_NET_WM_WINDOW_TYPE_POPUP_MENU")))
            return Kind::Menu;
        if (types.isEmpty() || types.contains(QLatin1String("_NET_WM_WINDOW_TYPE_NORMAL")))
            return Kind::Main;
        return Kind::Other;
    }

    std::optional<e2e::Window> mainWindow(const std::vector<e2e::Window>& all)
    {
        for (const e2e::Window& w : all)
            if (kindOf(w) == Kind::Main)
                return w;
        return std::nullopt;
    }

    QString keepScreenshot()
    {
        const QString path = QDir::temp().filePath(QStringLiteral("blobrush-storm-%1-%2.png").arg(seed_).arg(shots_++));
        try {
            desktop_.screenshot().save(path);
        } catch (const std::runtime_error&) {
            return QStringLiteral("(none taken)");
        }
        return path;
    }

    void restart()
    {
        desktop_.startProgram(kProgramEnvironment, true);
        ++starts_;
        mainId_ = 0;
        closedMainAt_ = answerNoAt_ = gameMenuAt_ = -100;
        errorBoxSeen_ = false;
        windows_.clear();
        wasOpen_.clear();
        note(QStringLiteral("program started"));
        const bool shown = e2e::waitUntil(
            [&] {
                if (!desktop_.programRunning())
                    return true;
                windows_ = desktop_.windows();
                return !windows_.empty();
            },
            kStart);
        if (!desktop_.programRunning())
            return; // check() tells how it ended
        if (!shown) {
            ADD_FAILURE() << "the program shows no window within " << kStart.count() << " s of its start" << recent();
            ++ends_["no window after start (failure)"];
            desktop_.stopProgram();
            restart();
        }
    }

    // The program has ended: a legitimate end or a crash, told apart, and it starts again.
    void ended()
    {
        const QString errors = desktop_.programErrors();
        const bool report = sanitizerReport(errors);
        std::string cause;
        if (desktop_.programEndedNormally() && !report) {
            // Told by the inputs that can end the program, as an exit code says no more. An end shows a moment
            // after its input, under the sanitizers a little later: the last few actions count.
            const bool no = actions_ - answerNoAt_ <= kEndDelay;
            const bool exit = actions_ - gameMenuAt_ <= kEndDelay;
            cause = actions_ - closedMainAt_ <= kEndDelay ? "main window closed"
                : no && exit                              ? "No in the end-of-match box or Game > Exit"
                : no                                      ? "No in the end-of-match box"
                : exit                                    ? "Game > Exit"
                                                          : "";
            if (cause.empty()) {
                cause = "no input that ends it (failure)";
                ADD_FAILURE() << "the program ended, though none of the last " << kEndDelay
                              << " actions closed its main window, answered a box or used the Game menu" << recent()
                              << "\nits standard error:\n"
                              << tail(errors);
            }
        } else {
            cause = report ? "sanitizer report (failure)" : "crash (failure)";
            ADD_FAILURE() << "the program crashed: " << (report ? "a sanitizer report" : "a signal or an exit code")
                          << recent() << "\nits standard error:\n"
                          << tail(errors);
        }
        ++ends_[cause];
        std::cout << "[ end      ] storm: " << cause << ", the last inputs:";
        for (size_t i = recent_.size() > 3 ? recent_.size() - 3 : 0; i < recent_.size(); ++i)
            std::cout << "\n  " << recent_[i].toStdString();
        std::cout << std::endl;
        note(QStringLiteral("program ended"));
        restart();
    }

    void refreshWindows()
    {
        windows_ = desktop_.windows();
        // A menu left open takes the next keys: Return may choose Game > Exit.
        if (std::any_of(
                windows_.begin(), windows_.end(), [&](const e2e::Window& w) { return kindOf(w) == Kind::Menu; }))
            gameMenuAt_ = actions_;
        // Which of the program's windows the storm reached, counted as they appear.
        std::set<QString> open;
        for (const e2e::Window& w : windows_)
            if (w.name != QLatin1String("Blobrush"))
                open.insert(w.name.trimmed().isEmpty() ? QStringLiteral("splash") : w.name);
        for (const QString& name : open)
            if (!wasOpen_.count(name))
                ++opened_[name];
        wasOpen_ = open;
        bool errorBox = false;
        for (const e2e::Window& w : windows_)
            switch (kindOf(w)) {
            case Kind::Main: mainId_ = w.id; break;
            case Kind::ErrorBox: errorBox = true; break;
            case Kind::Menu:
            case Kind::Other: break;
            }
        if (errorBox && !errorBoxSeen_) {
            errorBoxSeen_ = true;
            ++errorBoxes_;
            const QString shot = keepScreenshot();
            ADD_FAILURE() << "the error box is open: a handler failed\nscreenshot: " << shot.toStdString() << recent();
        }
    }

    // After each action: has the program ended, does it answer?
    void check()
    {
        if (!desktop_.programRunning()) {
            ended();
            return;
        }
        if (actions_ % 2 == 0)
            refreshWindows();
        unsigned long target = mainId_;
        if (!target && !windows_.empty())
            target = windows_.front().id;
        if (!target)
            return;
        std::chrono::milliseconds took{};
        switch (ping_.ask(target, kHang, took)) {
        case Ping::Result::Gone:
            windows_.clear();
            if (target == mainId_)
                mainId_ = 0;
            return;
        case Ping::Result::Answered: slowest_ = std::max(slowest_, took); return;
        case Ping::Result::Silent: break;
        }
        if (!desktop_.programRunning()) {
            ended();
            return;
        }
        // How long it stays silent, for the report: it may come back.
        std::chrono::milliseconds more{};
        const Ping::Result later = ping_.ask(target, 30s, more);
        if (!desktop_.programRunning()) {
            ended();
            return;
        }
        if (later == Ping::Result::Gone)
            return; // the window closed while it was pinged: the program is busy closing it, not hung
        ++hangs_;
        const QString shot = keepScreenshot();
        ADD_FAILURE() << "the program did not answer for " << kHang.count() << " s; "
                      << (later == Ping::Result::Answered
                                 ? "it answered again after " + std::to_string((kHang + more).count()) + " ms"
                                 : std::string("it still did not answer 30 s later"))
                      << "\nscreenshot: " << shot.toStdString() << recent();
        if (later != Ping::Result::Answered) {
            desktop_.stopProgram();
            ++ends_["killed after a hang (failure)"];
            note(QStringLiteral("program killed"));
            restart();
        }
    }

    // The program's windows that the window manager manages but does not show: minimised by the storm, by a
    // frame's button, or along with another window. A task bar lists them.
    std::vector<unsigned long> hiddenWindows()
    {
        std::vector<unsigned long> hidden;
        const QString pid = QString::number(desktop_.programId());
        for (const unsigned long id : desktop_.stacking()) {
            const std::optional<QStringList> owner = desktop_.property(id, QStringLiteral("_NET_WM_PID"));
            if (owner && owner->value(0) == pid && !desktop_.viewable(id))
                hidden.push_back(id);
        }
        return hidden;
    }

    // Every hidden window back, as a player clicks its task-bar entry.
    void restoreMinimised()
    {
        for (const unsigned long id : hiddenWindows()) {
            note(QStringLiteral("restore %1 from the task bar").arg(id));
            xdo({QStringLiteral("windowactivate"), QString::number(id)});
            ++windowCommands_;
        }
    }

    // A window of the program at random, whole frame, title bar included.
    std::optional<QRect> someWindow(std::optional<e2e::Window>* which = nullptr)
    {
        refreshWindows();
        if (windows_.empty())
            return std::nullopt;
        const e2e::Window& w = pick(windows_);
        if (which)
            *which = w;
        return desktop_.frame(w).value_or(w.geometry);
    }

    QPoint somewhereIn(QRect r)
    {
        return QPoint(r.x() + pick(std::max(1, r.width())), r.y() + pick(std::max(1, r.height())));
    }

    void act()
    {
        // What hands do, and how often, in percent.
        static const std::vector<std::pair<int, void (Storm::*)()>> kActions{{26, &Storm::singleKey},
            {7, &Storm::altChord}, {7, &Storm::menuWalk}, {6, &Storm::openDialog}, {5, &Storm::heldKey},
            {3, &Storm::burst}, {12, &Storm::click}, {6, &Storm::wheel}, {4, &Storm::minimise}, {4, &Storm::restore},
            {4, &Storm::activateOrLeave}, {4, &Storm::closeByManager}, {2, &Storm::closeButton}, {1, &Storm::altF4},
            {5, &Storm::pause}, {4, &Storm::onBlockedMain}};
        ++actions_;
        int roll = pick(100);
        for (const auto& [weight, action] : kActions) {
            if (roll < weight) {
                (this->*action)();
                break;
            }
            roll -= weight;
        }
        // The pace of hands: a few keys or clicks a second, sometimes faster.
        QThread::msleep(static_cast<unsigned long>(pick(120)));
    }

    // Notes what the keys may do beyond the game: open the Game menu, or answer No in the end-of-match box (which
    // may open and be answered within one action).
    void mayEnd(const QStringList& keys)
    {
        for (const QString& key : keys) {
            const QString k = key.toLower();
            if (k == QLatin1String("f10") || (k.startsWith(QLatin1String("alt+")) && k.endsWith(QLatin1String("+g"))))
                gameMenuAt_ = actions_;
            if (k == QLatin1String("escape") || k == QLatin1String("n")
                || (k.startsWith(QLatin1String("alt+")) && k.endsWith(QLatin1String("+n"))))
                answerNoAt_ = actions_;
            if (k == QLatin1String("alt+f4"))
                closedMainAt_ = actions_;
        }
    }

    void sendKeys(const QStringList& keys, int delay, const QString& what)
    {
        note(what);
        mayEnd(keys);
        xdo(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(delay)} + keys);
        keys_ += keys.size();
    }

    void singleKey()
    {
        const QString key = pick(3) > 0 ? pick(kGameKeys) : pick(kOtherKeys);
        sendKeys({key}, 0, QStringLiteral("key ") + key);
    }

    void altChord()
    {
        static const std::vector<QString> with{QStringLiteral("g"), QStringLiteral("h"), QStringLiteral("p"),
            QStringLiteral("r"), QStringLiteral("f"), QStringLiteral("d"), QStringLiteral("n"), QStringLiteral("o"),
            QStringLiteral("x"), QStringLiteral("a"), QStringLiteral("e"), QStringLiteral("y"), QStringLiteral("Left"),
            QStringLiteral("Right"), QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("Return"),
            QStringLiteral("Escape"), QStringLiteral("1"), QStringLiteral("F10")};
        const QString key = (pick(3) == 0 ? QStringLiteral("alt+shift+") : QStringLiteral("alt+")) + pick(with);
        sendKeys({key}, 0, QStringLiteral("key ") + key);
    }

    void menuWalk()
    {
        static const std::vector<QString> openers{
            QStringLiteral("alt+g"), QStringLiteral("alt+h"), QStringLiteral("F10")};
        QStringList keys{pick(openers)};
        for (int n = 1 + pick(4); n > 0; --n)
            keys << pick(kMenuKeys);
        sendKeys(keys, 30 + pick(120), QStringLiteral("keys ") + keys.join(QLatin1Char(' ')));
    }

    // Straight to a dialog or a new match, as a player who knows the menus goes.
    void openDialog()
    {
        static const std::vector<QStringList> routes{{QStringLiteral("alt+g"), QStringLiteral("o")},
            {QStringLiteral("alt+h"), QStringLiteral("a")},
            {QStringLiteral("alt+g"), QStringLiteral("n"), QStringLiteral("Return")},
            {QStringLiteral("alt+g"), QStringLiteral("n"), QStringLiteral("Down"), QStringLiteral("Return")},
            {QStringLiteral("F10"), QStringLiteral("Right"), QStringLiteral("Return")}};
        const QStringList& keys = pick(routes);
        sendKeys(keys, 100, QStringLiteral("keys ") + keys.join(QLatin1Char(' ')));
    }

    void heldKey()
    {
        const QString key = pick(4) > 0 ? pick(kGameKeys) : pick(kOtherKeys);
        const int hold = 200 + pick(1300);
        note(QStringLiteral("key %1 held %2 ms").arg(key).arg(hold));
        mayEnd({key});
        xdo({QStringLiteral("keydown"), key});
        QThread::msleep(static_cast<unsigned long>(hold));
        xdo({QStringLiteral("keyup"), key});
        // The server repeats a held key about 25 times a second after a short delay.
        keys_ += 1 + std::max(0, (hold - 660) / 40);
    }

    void burst()
    {
        QStringList keys;
        const bool withOthers = pick(2) == 0;
        for (int n = 0; n < 1000; ++n)
            keys << (withOthers && pick(20) == 0 ? pick(kOtherKeys) : pick(kGameKeys));
        sendKeys(keys, pick(3),
            QStringLiteral("burst of 1000 keys%1, first %2")
                .arg(withOthers ? QStringLiteral(" with others") : QString())
                .arg(keys.mid(0, 12).join(QLatin1Char(' '))));
    }

    void click()
    {
        std::optional<e2e::Window> which;
        std::optional<QRect> frame = someWindow(&which);
        // Now and then the desktop around the windows.
        const bool desktop = !frame || pick(10) == 0;
        const QPoint at = desktop ? somewhereIn(QRect(QPoint(0, 0), desktop_.screenSize())) : somewhereIn(*frame);
        const int button = pick(10) < 7 ? 1 : (pick(2) == 0 ? 2 : 3);
        const int times = pick(5) == 0 ? 2 : 1;
        note(QStringLiteral("click %1x button %2 at %3,%4 on %5")
                 .arg(times)
                 .arg(button)
                 .arg(at.x())
                 .arg(at.y())
                 .arg(desktop ? QStringLiteral("the desktop") : QLatin1Char('"') + which->name + QLatin1Char('"')));
        clickedMayEnd(which, desktop, at);
        xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
            QStringLiteral("--repeat"), QString::number(times), QString::number(button)});
        clicks_ += times;
    }

    // A click may choose in a menu or answer a box; on the main window's title bar it may close it (its close
    // button, a double click on its menu button, or the window menu it opens).
    void clickedMayEnd(const std::optional<e2e::Window>& which, bool onDesktop, QPoint at)
    {
        gameMenuAt_ = answerNoAt_ = actions_;
        if (!onDesktop && which && which->id == mainId_ && at.y() < which->geometry.top())
            closedMainAt_ = actions_;
    }

    void wheel()
    {
        std::optional<e2e::Window> which;
        const std::optional<QRect> frame = someWindow(&which);
        if (!frame)
            return pause();
        const QPoint at = somewhereIn(*frame);
        const int button = pick(2) == 0 ? 4 : 5;
        const int steps = 1 + pick(10);
        note(QStringLiteral("wheel %1 x%2 at %3,%4 on \"%5\"")
                 .arg(button == 4 ? QStringLiteral("up") : QStringLiteral("down"))
                 .arg(steps)
                 .arg(at.x())
                 .arg(at.y())
                 .arg(which->name));
        xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
            QStringLiteral("--repeat"), QString::number(steps), QStringLiteral("--delay"), QStringLiteral("20"),
            QString::number(button)});
        wheel_ += steps;
    }

    void minimise()
    {
        std::optional<e2e::Window> which;
        if (!someWindow(&which))
            return pause();
        note(QStringLiteral("minimise \"%1\"").arg(which->name));
        xdo({QStringLiteral("windowminimize"), QString::number(which->id)});
        ++windowCommands_;
    }

    void restore()
    {
        const std::vector<unsigned long> hidden = hiddenWindows();
        if (hidden.empty())
            return activateOrLeave();
        const unsigned long id = pick(hidden);
        note(QStringLiteral("restore %1 from the task bar").arg(id));
        xdo({QStringLiteral("windowactivate"), QString::number(id)});
        ++windowCommands_;
    }

    // Another window gets the keyboard, or none does (a click on the bare desktop).
    void activateOrLeave()
    {
        std::optional<e2e::Window> which;
        if (pick(3) == 0 || !someWindow(&which)) {
            note(QStringLiteral("focus to the desktop"));
            xdo({QStringLiteral("mousemove"), QString::number(desktop_.screenSize().width() - 2),
                QString::number(desktop_.screenSize().height() - 2), QStringLiteral("click"), QStringLiteral("1")});
            ++clicks_;
            return;
        }
        note(QStringLiteral("activate \"%1\"").arg(which->name));
        xdo({QStringLiteral("windowactivate"), QString::number(which->id)});
        ++windowCommands_;
    }

    // The close of the title bar, through the window manager: it sends the window WM_DELETE_WINDOW.
    // A window to close: the main window only one time in three that it is chosen, since closing it ends the
    // program and the storm would spend its time starting it again. Nothing when the main window escapes.
    std::optional<e2e::Window> toClose(const std::vector<e2e::Window>& candidates)
    {
        if (candidates.empty())
            return std::nullopt;
        const e2e::Window& which = pick(candidates);
        if (which.id == mainId_ && pick(3) != 0)
            return std::nullopt;
        return which;
    }

    void closeByManager()
    {
        refreshWindows();
        const std::optional<e2e::Window> which = toClose(windows_);
        if (!which)
            return singleKey();
        if (which->id == mainId_)
            closedMainAt_ = actions_;
        note(QStringLiteral("close \"%1\" by the window manager").arg(which->name));
        xdo({QStringLiteral("-i"), QStringLiteral("-c"), QStringLiteral("0x%1").arg(which->id, 0, 16)},
            QStringLiteral("wmctrl"));
        ++windowCommands_;
    }

    // A click on the frame's close button, at the right end of the title bar.
    void closeButton()
    {
        refreshWindows();
        std::vector<e2e::Window> framed;
        for (const e2e::Window& w : windows_)
            if (desktop_.frameExtents(w.id))
                framed.push_back(w);
        if (framed.empty())
            return pause();
        const std::optional<e2e::Window> chosen = toClose(framed);
        if (!chosen)
            return singleKey();
        clickCloseButton(*chosen);
    }

    void clickCloseButton(const e2e::Window& which)
    {
        const std::optional<QPoint> at = desktop_.closeButton(which);
        if (!at)
            return singleKey(); // closed meanwhile
        if (which.id == mainId_)
            closedMainAt_ = actions_;
        note(QStringLiteral("click the close button of \"%1\" at %2,%3").arg(which.name).arg(at->x()).arg(at->y()));
        answerNoAt_ = actions_;
        xdo({QStringLiteral("mousemove"), QString::number(at->x()), QString::number(at->y()), QStringLiteral("click"),
            QStringLiteral("1")});
        ++clicks_;
    }

    // While a dialog is open: clicks or wheel steps on the main window it blocks (under KWin a click there takes
    // the focus from the dialog), and now and then the dialog closed from its title bar afterwards.
    void onBlockedMain()
    {
        refreshWindows();
        const std::optional<e2e::Window> main = mainWindow(windows_);
        std::vector<e2e::Window> dialogs;
        for (const e2e::Window& w : windows_)
            if (kindOf(w) == Kind::Other && desktop_.frameExtents(w.id))
                dialogs.push_back(w);
        if (!main || dialogs.empty())
            return click();
        std::vector<QRect> over;
        for (const e2e::Window& w : dialogs)
            over.push_back(desktop_.frame(w).value_or(w.geometry));
        QPoint at;
        for (int tries = 0; tries < 10; ++tries) {
            at = somewhereIn(main->geometry);
            if (std::none_of(over.begin(), over.end(), [&](const QRect& r) { return r.contains(at); }))
                break;
        }
        const bool wheel = pick(3) == 0;
        const int button = wheel ? 4 + pick(2) : pick(4) == 0 ? 3 : 1;
        const int times = wheel ? 1 + pick(5) : 1;
        note(QStringLiteral("%1 %2x button %3 on the blocked main window at %4,%5")
                 .arg(wheel ? QStringLiteral("wheel") : QStringLiteral("click"))
                 .arg(times)
                 .arg(button)
                 .arg(at.x())
                 .arg(at.y()));
        xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
            QStringLiteral("--repeat"), QString::number(times), QStringLiteral("--delay"), QStringLiteral("20"),
            QString::number(button)});
        (wheel ? wheel_ : clicks_) += times;
        if (pick(2) == 0)
            clickCloseButton(pick(dialogs));
    }

    void altF4()
    {
        if (pick(3) != 0)
            return singleKey();
        closedMainAt_ = actions_;
        sendKeys({QStringLiteral("alt+F4")}, 0, QStringLiteral("key alt+F4"));
    }

    // Hands off for a moment: the game runs, a match may end.
    void pause()
    {
        const int ms = 300 + pick(1700);
        note(QStringLiteral("hands off %1 ms").arg(ms));
        QThread::msleep(static_cast<unsigned long>(ms));
    }

    // Whether the field inside `area` changes between screenshots within `deadline`.
    bool changes(QRect area, std::chrono::milliseconds deadline)
    {
        QImage before = desktop_.screenshot();
        return e2e::waitUntil(
            [&] {
                const QImage now = desktop_.screenshot();
                const bool moved = !e2e::sameInside(before, now, area);
                before = now;
                return moved;
            },
            deadline);
    }

    // Whether nothing inside `area` changes over `span`, across at least three screenshots.
    bool still(QRect area, std::chrono::milliseconds span)
    {
        const QImage first = desktop_.screenshot();
        const auto start = Clock::now();
        for (int shots = 0; shots < 2 || Clock::now() - start < span; ++shots)
            if (!e2e::sameInside(first, desktop_.screenshot(), area))
                return false;
        return true;
    }

    // Now and then in the storm, with the main window alone on the screen: p starts the game or stops it,
    // whichever it was doing. Keys that reach nothing fail the run, saying where X and the window manager see the
    // focus and which windows the program has; the program starts again.
    void checkKeys()
    {
        lastHealth_ = actions_;
        refreshWindows();
        if (windows_.size() != 1 || kindOf(windows_.front()) != Kind::Main)
            return;
        const e2e::Window main = windows_.front();
        ++healthChecks_;
        note(QStringLiteral("check: activate the main window, then p"));
        xdo({QStringLiteral("windowactivate"), QString::number(main.id)});
        ++windowCommands_;
        e2e::waitUntil([&] { return ping_.inputFocus() == main.id; }, 5s);
        // The pointer out of the way, so that no highlight changes under it; a running game is never still for a
        // second, a paused one soon is (once a repaint of what the last input did is over).
        xdo({QStringLiteral("mousemove"), QString::number(desktop_.screenSize().width() - 1),
            QString::number(desktop_.screenSize().height() - 1)});
        const QRect area = main.geometry.adjusted(0, 30, 0, 0);
        const bool running = !e2e::waitUntil([&] { return still(area, 1000ms); }, 4s);
        xdo({QStringLiteral("key"), QStringLiteral("p")});
        ++keys_;
        const bool answered = running ? e2e::waitUntil([&] { return still(area, 1000ms); }, 10s) : changes(area, 10s);
        if (answered) {
            xdo({QStringLiteral("key"), QStringLiteral("p")});
            ++keys_;
            return;
        }
        // Something may have opened meanwhile (the end-of-match box) and taken the key: not judged.
        refreshWindows();
        if (windows_.size() != 1)
            return;
        ++deafChecks_;
        const QString shot = keepScreenshot();
        ADD_FAILURE() << "p does not " << (running ? "stop" : "start") << " the game on the main window 0x" << std::hex
                      << main.id << "; X gives the keyboard to 0x" << ping_.inputFocus()
                      << ", the window manager calls 0x" << ping_.activeWindow() << std::dec
                      << " active; the program's windows:" << ping_.windowsOf(desktop_.programId())
                      << "\nscreenshot: " << shot.toStdString() << recent();
        desktop_.stopProgram();
        ++ends_["keys reach nothing, killed (failure)"];
        note(QStringLiteral("program killed"));
        restart();
    }

    // p on the main window starts the game and p stops it again, whichever it was doing.
    void checkPlayable(const e2e::Window& main)
    {
        xdo({QStringLiteral("windowactivate"), QString::number(main.id)});
        // The pointer out of the way, so that no highlight changes under it.
        xdo({QStringLiteral("mousemove"), QString::number(desktop_.screenSize().width() - 1),
            QString::number(desktop_.screenSize().height() - 1)});
        const std::optional<e2e::Window> now = desktop_.window(main.id);
        ASSERT_TRUE(now) << "the main window is gone";
        // Below the menu bar, whose height does not matter here: the field and the panel beside it.
        const QRect area = now->geometry.adjusted(0, 30, 0, 0);
        const bool running = !e2e::waitUntil([&] { return still(area, 1500ms); }, 6s);
        for (const bool starting : {!running, running}) {
            note(QStringLiteral("leaving: p to ") + (starting ? QStringLiteral("start") : QStringLiteral("stop")));
            xdo({QStringLiteral("key"), QStringLiteral("p")});
            if (starting)
                EXPECT_TRUE(changes(area, 15s)) << "p does not start the game on the main window" << recent();
            else
                EXPECT_TRUE(e2e::waitUntil([&] { return still(area, 1500ms); }, 15s))
                    << "p does not stop the game on the main window" << recent();
        }
    }

    Desktop& desktop_;
    quint64 seed_;
    std::mt19937_64 random_;
    Ping ping_;
    Clock::time_point start_;
    Clock::duration stormTime_{};
    std::deque<QString> recent_;
    const bool verbose_ = numberFromEnvironment("BLOBRUSH_STORM_VERBOSE", 0) != 0;
    std::vector<e2e::Window> windows_;
    unsigned long mainId_ = 0;
    // The last actions whose inputs could end the program: closing the main window (its title bar, Alt+F4, the
    // window manager), answering No in the end-of-match box, or using the Game menu.
    long closedMainAt_ = -100, answerNoAt_ = -100, gameMenuAt_ = -100;
    static constexpr long kEndDelay = 3;
    long lastHealth_ = 0;
    int healthChecks_ = 0, deafChecks_ = 0;
    long toolRuns_ = 0, failedTools_ = 0;
    bool errorBoxSeen_ = false;
    int shots_ = 0;
    long actions_ = 0, keys_ = 0, clicks_ = 0, wheel_ = 0, windowCommands_ = 0;
    int starts_ = 0, hangs_ = 0, errorBoxes_ = 0;
    std::map<std::string, int> ends_;
    std::set<QString> wasOpen_;
    QString leftOpen_;
    int leavingKeys_ = 0;
    std::map<QString, int> opened_;
    std::chrono::milliseconds slowest_{0};
};

TEST(Storm, RandomRealInputNeitherCrashesNorHangsNorTrapsThePlayer)
{
    for (const char* tool : {"xdotool", "wmctrl", "xprop", "xwininfo", "import"})
        ASSERT_FALSE(QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            << tool << " is missing (scripts/deps.sh test installs it)";
    const char* given = std::getenv("BLOBRUSH_STORM_SEED");
    const bool fresh = !given || !*given;
    const quint64 seed = fresh ? (quint64(std::random_device{}()) << 32 | std::random_device{}()) % 1000000000
                               : std::strtoull(given, nullptr, 10);
    const auto length
        = std::chrono::seconds(numberFromEnvironment("BLOBRUSH_STORM_SECONDS", int(kDefaultLength.count())));
    std::cout << "[ seed     ] storm: " << seed << std::endl;

    const QString wm = QString::fromLocal8Bit(qgetenv("BLOBRUSH_STORM_WM")).toLower();
    const e2e::WindowManager manager = wm == QLatin1String("kwin") ? e2e::WindowManager::KWin
        : wm == QLatin1String("xfwm")                              ? e2e::WindowManager::Xfwm
                                                                   : e2e::WindowManager::Mutter;
    Desktop desktop(QSize(1024, 768), manager);
    Storm storm(desktop, seed);
    storm.run(length);
    storm.leaveEverything();
    storm.judgeInputs();
    storm.report(seed, fresh);
}

} // namespace
