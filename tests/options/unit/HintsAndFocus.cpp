// SPDX-License-Identifier: MIT
// The Options dialog under the pointer and the keyboard: the hints its controls show, where
// the focus starts and the order Tab takes it round.
#include "options/unit/Kit.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

#include <vector>

using namespace vcl;
using namespace options;

namespace {

// Resting the pointer on a control shows its hint: on the seven choice controls, and
// nowhere else.
TEST_F(Options, HintsOnChoiceControlsOnly)
{
    const TAboutBox1& d = *AboutBox1;
    // Those without a hint first, while no tip from an earlier control is still fading.
    const std::pair<TControl*, const char*> controls[] = {
        {d.Panel1, nullptr},
        {d.OKButton, nullptr},
        {d.lblOptPlayer1, nullptr},
        {d.lblOptP1Color, nullptr},
        {d.lblOptP1Speed, nullptr},
        {d.lblOptPlayer2, nullptr},
        {d.lblOptP2Color, nullptr},
        {d.lblOptP2Speed, nullptr},
        {d.lblOptScout, nullptr},
        {d.lblOptScoutSpeed, nullptr},
        {d.lblOptGame, nullptr},
        {d.lblOptGameSize, nullptr},
        {d.imgPreBoll1, nullptr},
        {d.imgPreBoll2, nullptr},
        {d.ComboBox1, "Changes the color of Player1's ball"},
        {d.ComboBox2, "Changes the color of Player2's ball"},
        {d.ComboBox3, "Changes Player1's speed"},
        {d.ComboBox4, "Changes Player2's speed"},
        {d.ComboBox5, "Changes the white ball's speed"},
        {d.ComboBox6, "Changes the size of the play field"},
        {d.CheckBox1, "The white ball starts changing direciton every two seconds"},
    };
    InDialog([&](QWidget*) {
        for (const auto& [control, hint] : controls) {
            SCOPED_TRACE(hint ? hint : "no hint");
            // A picture has no window of its own: the pointer rests on the panel under it.
            QWidget* widget = control->Widget() ? control->Widget() : control->Parent()->ClientWidget();
            const QPoint rest = control->Widget()
                ? widget->rect().center()
                : QPoint(control->Left() + control->Width() / 2, control->Top() + control->Height() / 2);
            QWidget* under = widget->childAt(rest) ? widget->childAt(rest) : widget;
            const QPoint local = under->mapFrom(widget, rest);
            QHelpEvent event(QEvent::ToolTip, local, under->mapToGlobal(local));
            QApplication::sendEvent(under, &event);
            EXPECT_EQ(QToolTip::isVisible(), hint != nullptr);
            if (hint) {
                EXPECT_EQ(QToolTip::text(), QString::fromUtf8(hint));
            }
        }
    });
}

TEST_F(Options, FocusOnFirstOpenAndTabOrder)
{
    const TAboutBox1& d = *AboutBox1;
    const std::vector<TWinControl*> order{
        d.ComboBox1, d.ComboBox2, d.ComboBox3, d.ComboBox4, d.ComboBox5, d.ComboBox6, d.CheckBox1, d.OKButton};
    InDialog([&](QWidget*) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == d.ComboBox1->Widget(); }, 2000));
        for (std::size_t i = 1; i <= order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), order[i % order.size()]->Widget()) << "after Tab " << i;
        }
    });
}

} // namespace
