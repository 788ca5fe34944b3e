// SPDX-License-Identifier: MIT
// What the robustness run through the real windows is made of: its seed and length,
// keystrokes and their names, the kinds of modal window, the game's state that a window
// may not change, and the watcher of the whole application.
#pragma once

#include "support/Fixture.h"

#include "game/GameState.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace robustness {

using namespace vcl;

constexpr long kDefaultEvents = 1'000'000;

// A Scout left beyond the walls by a smaller field heads back in by at least 2 pixels
// per Scout tick, and the field shrinks by at most Large less Small.
constexpr int kMaxScoutTicksOutside = (569 - 193) / 2 + 1;

// Paint what moved every so many events, so the windows' repaint code runs too and
// their dirty regions stay small.
constexpr long kRepaintEvery = 16;

// How often, at the least, the keyboard is tried on the main window at rest.
constexpr long kCheckpointEvery = 200;

inline std::uint64_t Seed()
{
    if (const char* given = std::getenv("BLOBRUSH_ROBUSTNESS_SEED"))
        return std::strtoull(given, nullptr, 10);
    return std::random_device{}() * 0x100000000ull + std::random_device{}();
}

inline long EventCount()
{
    if (const char* given = std::getenv("BLOBRUSH_ROBUSTNESS_EVENTS")) {
        const long count = std::strtol(given, nullptr, 10);
        if (count > 0)
            return count;
    }
    return kDefaultEvents;
}

inline bool IsDecimal(const QString& text)
{
    if (text.isEmpty() || text.size() > 9 || (text.size() > 1 && text.at(0) == QLatin1Char('0')))
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

inline bool IsOneOf(std::int32_t value, std::initializer_list<std::int32_t> allowed)
{
    for (std::int32_t a : allowed)
        if (value == a)
            return true;
    return false;
}

inline std::string Describe(const QWidget* widget)
{
    if (!widget)
        return "nothing";
    std::string name = widget->metaObject()->className();
    if (auto* menu = qobject_cast<const QMenu*>(widget))
        name += " \"" + menu->title().toStdString() + "\"";
    else if (!widget->windowTitle().isEmpty())
        name += " \"" + widget->windowTitle().toStdString() + "\"";
    else if (widget->window() != widget && !widget->window()->windowTitle().isEmpty())
        name += " in \"" + widget->window()->windowTitle().toStdString() + "\"";
    return name;
}

// What one key press delivers: the key, the modifiers held and the typed text.
struct Keystroke {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

inline Keystroke Plain(int key, const char* text = "") { return {key, Qt::NoModifier, QString::fromLatin1(text)}; }

// A key as a report names it: "Alt+G \"g\"", "Right", "character 233".
inline std::string NameOf(const Keystroke& k)
{
    if (k.key == Qt::Key_unknown)
        return "character " + std::to_string(k.text.isEmpty() ? 0 : int(k.text.at(0).unicode()));
    std::string name = QKeySequence(QKeyCombination(k.modifiers, Qt::Key(k.key))).toString().toStdString();
    if (k.text.size() == 1 && k.text.at(0).isPrint())
        name += " \"" + k.text.toStdString() + "\"";
    return name;
}

// The modal windows a player meets.
enum class Kind { Splash, About, Options, Confirm, ErrorBox, Unknown };

inline const char* NameOf(Kind kind)
{
    switch (kind) {
    case Kind::Splash: return "splash window";
    case Kind::About: return "About box";
    case Kind::Options: return "Options dialog";
    case Kind::Confirm: return "end-of-match box";
    case Kind::ErrorBox: return "error box";
    default: return "unknown modal window";
    }
}

// What a window that is not the game's own may change: everything the game shows or keeps.
struct GameState {
    std::int32_t p1Speed, p2Speed, scoutDX, scoutDY, p1Dir, p2Dir;
    QRect ball1, ball2, scout, field;
    int windowWidth, windowHeight, labelLeft;
    qint64 picture1, picture2;
    bool screwed;

    static GameState Now()
    {
        const TfrmMain& m = *frmMain;
        auto place = [](const TControl* c) { return QRect(c->Left(), c->Top(), c->Width(), c->Height()); };
        return {P1Speed, P2Speed, ScoutDX, ScoutDY, P1Dir, P2Dir, place(m.ShpBoll1), place(m.ShpBoll2),
            place(m.ShpBoll3), place(m.SB), m.Width(), m.Height(), m.lblPlayer1->Left(),
            m.ShpBoll1->Picture()->Image().cacheKey(), m.ShpBoll2->Picture()->Image().cacheKey(), m.Timer2->Enabled()};
    }

    std::string Differences(const GameState& after) const
    {
        std::ostringstream d;
        auto rect = [](const QRect& r) {
            return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
                + std::to_string(r.height());
        };
        auto num = [&d](const char* what, long long a, long long b) {
            if (a != b)
                d << what << " " << a << " -> " << b << "; ";
        };
        auto box = [&d, &rect](const char* what, const QRect& a, const QRect& b) {
            if (a != b)
                d << what << " " << rect(a) << " -> " << rect(b) << "; ";
        };
        num("P1Speed", p1Speed, after.p1Speed);
        num("P2Speed", p2Speed, after.p2Speed);
        num("ScoutDX", scoutDX, after.scoutDX);
        num("ScoutDY", scoutDY, after.scoutDY);
        num("P1Dir", p1Dir, after.p1Dir);
        num("P2Dir", p2Dir, after.p2Dir);
        box("Player 1's ball", ball1, after.ball1);
        box("Player 2's ball", ball2, after.ball2);
        box("Scout", scout, after.scout);
        box("field", field, after.field);
        num("window width", windowWidth, after.windowWidth);
        num("window height", windowHeight, after.windowHeight);
        num("label column", labelLeft, after.labelLeft);
        if (picture1 != after.picture1)
            d << "Player 1's picture reloaded; ";
        if (picture2 != after.picture2)
            d << "Player 2's picture reloaded; ";
        num("Timer2", screwed, after.screwed);
        return d.str();
    }
};

// What holds the keyboard when a key comes: another program, a modal window, an open
// drop-down menu or list, or the main window. The menu bar never takes the keyboard from
// the main window: Alt tapped alone does not walk it, and a menu closed by Escape leaves it.
enum class Holder { Elsewhere, Modal, Menu, List, MainWindow };

inline const char* NameOf(Holder holder)
{
    switch (holder) {
    case Holder::Elsewhere: return "another program";
    case Holder::Modal: return "a modal window";
    case Holder::Menu: return "an open menu";
    case Holder::List: return "an open list";
    default: return "the main window";
    }
}

// The part of the game that keys steer: the directions, the two timers and the scores.
struct Play {
    std::int32_t p1Dir, p2Dir;
    bool timer1, timer3;
    QString score1, score2;

    static Play Now()
    {
        const TfrmMain& m = *frmMain;
        return {P1Dir, P2Dir, m.Timer1->Enabled(), m.Timer3->Enabled(), m.lblPlayer1pts->Caption(),
            m.lblPlayer2pts->Caption()};
    }

    bool operator==(const Play&) const = default;

    std::string Text() const
    {
        std::ostringstream t;
        t << "directions " << p1Dir << "/" << p2Dir << ", Timer1 " << (timer1 ? "on" : "off") << ", Timer3 "
          << (timer3 ? "on" : "off") << ", scores " << score1.toStdString() << "/" << score2.toStdString();
        return t.str();
    }
};

// What the menus did, counted: a key may pause the game by opening the Game menu, and
// start a fresh board by choosing a New Game item.
struct MenuMarks {
    int gameMenuOpenings = 0;
    int newGames = 0;
    bool operator==(const MenuMarks&) const = default;
};

class Robustness;

// Watches the whole application: drops the real ticks of the game's timers, which the
// run delivers itself so that a seed replays the same run at any machine speed, and
// reports each modal window as it is shown.
class Watcher : public QObject {
public:
    explicit Watcher(Robustness* run)
        : run_(run)
    {
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override;

private:
    Robustness* run_;
};

} // namespace robustness
