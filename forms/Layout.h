// SPDX-License-Identifier: MIT
// What the windows' layouts share: their fonts, the program's icon and pictures, and
// labels placed from tables of rows.
#pragma once

#include "game/Rules.h"
#include "res/Resources.h"
#include "vcl/Bitmap.h"
#include "vcl/Vcl.h"

#include <initializer_list>
#include <iterator>
#include <stdexcept>

// The main window round each of the field's two sizes, in the order of rules::kFieldSizes:
// the column of the labels beside the field, and the window's outer size.
struct MainWindowLayout {
    int labelLeft;
    rules::Size window;
};
inline constexpr MainWindowLayout kMainWindowLayouts[] = {{216, {324, 336}}, {592, {710, 545}}};
static_assert(std::size(kMainWindowLayouts) == std::size(rules::kFieldSizes));
inline constexpr const MainWindowLayout& kLargeLayout = kMainWindowLayouts[1];
// The field's top-left corner in the main window, whatever its size.
inline constexpr rules::Place kFieldPlace{8, 8};

// The windows' own font, and their headings'.
inline const vcl::TFont kPlainFont{};
inline const vcl::TFont kBoldFont{QStringLiteral("MS Sans Serif"), 11, true};
inline const vcl::TFont kHeadingFont{QStringLiteral("MS Sans Serif"), 19, true};

struct LabelRow {
    vcl::TLabel* label;
    int left, top;
    const char* caption;
    const vcl::TFont& font;
};

// Puts each label on the parent at its place, in its font, showing its first text.
inline void PlaceLabels(vcl::TWinControl* parent, std::initializer_list<LabelRow> rows)
{
    for (const LabelRow& row : rows) {
        row.label->SetParent(parent);
        row.label->SetFont(row.font);
        row.label->SetLeft(row.left);
        row.label->SetTop(row.top);
        row.label->SetCaption(QString::fromLatin1(row.caption));
    }
}

// Shows one of the pictures that the program carries. A name it does not carry is a
// fault in the program itself, so it is reported, not shown as an empty picture.
inline void LoadPicture(vcl::TImage* image, const QString& name)
{
    if (!image->Picture()->LoadFromResourceName(name))
        throw std::runtime_error("Blobrush carries no picture named " + name.toStdString());
}

// The program's icon, for the application and the main window alike: decoded from the
// bytes the program carries on first use, once.
inline const QImage& ProgramIcon()
{
    static const QImage icon = vcl::DecodeIconImage(res::Find("MAINICON"));
    return icon;
}
