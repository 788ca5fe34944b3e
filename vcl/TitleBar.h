// SPDX-License-Identifier: MIT
// The title bar that the program draws itself where the platform would draw its own
// (internal): under a Wayland compositor that leaves the decorations to the client.
#pragma once

#include <QStyle>
#include <QWidget>

class QStyleOptionTitleBar;

namespace vcl {

// A title bar along the top edge of its window, drawn by the desktop's style, with only
// the buttons asked for: close, minimise, or none. A press elsewhere on it moves the
// window, through the compositor; nothing on it maximises the window or changes its size.
class TitleBar : public QWidget {
public:
    // Qt Wayland draws the decorations of a client window itself, and offers maximise on
    // every window, fixed-size ones too; a fixed window put in the maximised state breaks
    // the protocol, and the compositor ends the program. There the window becomes
    // frameless and gets this title bar instead; elsewhere, where the window manager
    // frames it, nothing changes and none is made.
    static TitleBar* Give(QWidget* window);

    // Makes `window` frameless with a title bar of its own, whatever the platform. Whoever
    // sets the window's flags afterwards keeps Qt::FramelessWindowHint among them.
    explicit TitleBar(QWidget* window);
    void SetButtons(bool close, bool minimize);
    bool CloseButton() const { return close_; }
    bool MinimizeButton() const { return minimize_; }
    // Where a button is, in the bar's own coordinates; empty for a button it lacks.
    QRect ButtonRect(QStyle::SubControl button) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitStyleOption(QStyleOptionTitleBar& option) const;
    void FitToWindow();

    QWidget* window_;
    bool close_ = false;
    bool minimize_ = false;
    QStyle::SubControl pressed_ = QStyle::SC_None;
};

} // namespace vcl
