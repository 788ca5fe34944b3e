// SPDX-License-Identifier: MIT
// What every part of the robustness run shares: its seed and length, the match's point limit,
// keystrokes and their names, and how a report names a widget.
#pragma once

#include "support/unit/Fixture.h"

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

// The points that end a match, as the Game menu set them.
inline int Limit() { return Limit100 ? 100 : Limit500 ? 500 : 1000; }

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

} // namespace robustness
