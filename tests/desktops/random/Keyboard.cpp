// SPDX-License-Identifier: MIT
// The storm's keys: which a player's hands reach, and how they come.
#include "desktops/random/Keyboard.h"

#include <QThread>

#include <algorithm>

namespace storm {

namespace {

// Keys a player's hands reach, as xdotool names them.
const std::vector<QString> kGameKeys{QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Up"),
    QStringLiteral("Down"), QStringLiteral("r"), QStringLiteral("f"), QStringLiteral("d"), QStringLiteral("g"),
    QStringLiteral("p")};

// Ends::keys() compares these names in lower case, so a key added here that can open a menu,
// answer a box or close a window needs its case there, or an end it brings about goes unexplained.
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

} // namespace

// The keys go out in one xdotool run, with delay in milliseconds between them. Ends hears of them
// first, so that an end during the run already has its input on record. A chord such as alt+g is
// one entry and counts as one key.
void Keyboard::send(const QStringList& keys, int delay, const QString& what)
{
    scene_.log.note(what);
    scene_.ends.keys(keys);
    scene_.tools.run(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(delay)} + keys);
    scene_.tally.keys += keys.size();
}

void Keyboard::singleKey()
{
    Dice& dice = scene_.dice;
    // Two times in three a game key: each of the 9 comes up about 7 times in 100, each of the 26
    // others about once.
    const QString key = dice.pick(3) > 0 ? dice.pick(kGameKeys) : dice.pick(kOtherKeys);
    send({key}, 0, QStringLiteral("key ") + key);
}

void Keyboard::altChord()
{
    static const std::vector<QString> with{QStringLiteral("g"), QStringLiteral("h"), QStringLiteral("p"),
        QStringLiteral("r"), QStringLiteral("f"), QStringLiteral("d"), QStringLiteral("n"), QStringLiteral("o"),
        QStringLiteral("x"), QStringLiteral("a"), QStringLiteral("e"), QStringLiteral("y"), QStringLiteral("Left"),
        QStringLiteral("Right"), QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("Return"),
        QStringLiteral("Escape"), QStringLiteral("1"), QStringLiteral("F10")};
    Dice& dice = scene_.dice;
    // One chord in three adds Shift. It stands before the last key, so alt+shift+g still begins
    // with alt+ and ends with +g, which is how Ends::keys() knows a menu opener.
    const QString key = (dice.pick(3) == 0 ? QStringLiteral("alt+shift+") : QStringLiteral("alt+")) + dice.pick(with);
    send({key}, 0, QStringLiteral("key ") + key);
}

void Keyboard::menuWalk()
{
    static const std::vector<QString> openers{QStringLiteral("alt+g"), QStringLiteral("alt+h"), QStringLiteral("F10")};
    Dice& dice = scene_.dice;
    QStringList keys{dice.pick(openers)};
    // One to four keys follow the opener. They are sent as one list because Ends::keys() reads
    // them together: in alt+h Down Return, the first counts as using the Game menu, and Return
    // after Down as a possible No.
    for (int n = 1 + dice.pick(4); n > 0; --n)
        keys << dice.pick(kMenuKeys);
    send(keys, 30 + dice.pick(120), QStringLiteral("keys ") + keys.join(QLatin1Char(' ')));
}

void Keyboard::openDialog()
{
    static const std::vector<QStringList> routes{{QStringLiteral("alt+g"), QStringLiteral("o")},
        {QStringLiteral("alt+h"), QStringLiteral("a")},
        {QStringLiteral("alt+g"), QStringLiteral("n"), QStringLiteral("Return")},
        {QStringLiteral("alt+g"), QStringLiteral("n"), QStringLiteral("Down"), QStringLiteral("Return")},
        {QStringLiteral("F10"), QStringLiteral("Right"), QStringLiteral("Return")}};
    const QStringList& keys = scene_.dice.pick(routes);
    // The 100 ms between keys leave a menu time to open before its letter arrives.
    send(keys, 100, QStringLiteral("keys ") + keys.join(QLatin1Char(' ')));
}

void Keyboard::heldKey()
{
    Dice& dice = scene_.dice;
    const QString key = dice.pick(4) > 0 ? dice.pick(kGameKeys) : dice.pick(kOtherKeys);
    // From 200 to 1499 ms. The tally below adds one key for the press and one per full 40 ms
    // beyond 660: 699 ms counts 1, 700 ms counts 2, and 1499 ms counts 21.
    const int hold = 200 + dice.pick(1300);
    scene_.log.note(QStringLiteral("key %1 held %2 ms").arg(key).arg(hold));
    scene_.ends.keys({key});
    scene_.tools.run({QStringLiteral("keydown"), key});
    QThread::msleep(static_cast<unsigned long>(hold));
    // The release is a run of its own, after the sleep; without it the key would stay down and mix
    // into the actions that follow.
    scene_.tools.run({QStringLiteral("keyup"), key});
    // The server repeats a held key about 25 times a second after a short delay.
    scene_.tally.keys += 1 + std::max(0, (hold - 660) / 40);
}

void Keyboard::burst()
{
    Dice& dice = scene_.dice;
    QStringList keys;
    const bool withOthers = dice.pick(2) == 0;
    // With others, about 50 of the 1000 keys come from kOtherKeys. Without them there are only
    // arrows and letters that Ends::keys() does not take for a way out, so such a burst explains
    // no end.
    for (int n = 0; n < 1000; ++n)
        keys << (withOthers && dice.pick(20) == 0 ? dice.pick(kOtherKeys) : dice.pick(kGameKeys));
    // At 0 to 2 ms apart the keys come far faster than hands. The log keeps just the first 12, and
    // the seed gives the rest again.
    send(keys, dice.pick(3),
        QStringLiteral("burst of 1000 keys%1, first %2")
            .arg(withOthers ? QStringLiteral(" with others") : QString())
            .arg(keys.mid(0, 12).join(QLatin1Char(' '))));
}

// Two times in three this is an ordinary key. As Inputs draws it once in 100 actions, Alt+F4 comes
// from here about once in 300.
void Keyboard::altF4()
{
    if (scene_.dice.pick(3) != 0)
        return singleKey();
    scene_.ends.closedMain();
    send({QStringLiteral("alt+F4")}, 0, QStringLiteral("key alt+F4"));
}

} // namespace storm
