// SPDX-License-Identifier: MIT
// What the windows' layouts share: their fonts, and labels placed from tables of rows.
#pragma once

#include "vcl/Vcl.h"

#include <initializer_list>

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
