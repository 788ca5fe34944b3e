// SPDX-License-Identifier: MIT
// The yardstick for the game's ticks: a plain Qt widget, none of the form library, that
// shows the game's three pictures (the players' balls and the Scout) on a black field of
// the main field's size and moves them as far per step as the game does at its starting
// speeds, turning back at the edges, repainting what moved; and the window it sits in.
#pragma once

#include "game/Rules.h"
#include "res/Resources.h"
#include "vcl/Bitmap.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <array>

class PlainField : public QWidget {
public:
    // The pictures in the order the game moves them: Player 1, Player 2 (each movement tick), the Scout.
    static constexpr int kPlayers = 0b011;
    static constexpr int kScout = 0b100;

    PlainField()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(565, 481);
        const char* names[] = {"BOLL1", "BOLL2", "SCOUT"};
        for (int i = 0; i < 3; ++i) {
            // Transparent where the picture shows its bottom-left colour, as the game shows it.
            QImage image = vcl::DecodeDib(res::Find(names[i])).convertToFormat(QImage::Format_ARGB32);
            const QRgb hole = image.pixel(0, image.height() - 1);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) == hole)
                        image.setPixel(x, y, 0);
            pictures_[i] = QPixmap::fromImage(image);
        }
        places_ = {QPoint(16, 416), QPoint(64, 416), QPoint(64, 16)};
        // Player 1 down and Player 2 to the right, as the tick benchmarks steer them; the Scout on a diagonal.
        steps_ = {QPoint(0, rules::kStartPlayerStep), QPoint(rules::kStartPlayerStep, 0),
            QPoint(rules::kStartScoutStep, rules::kStartScoutStep)};
    }

    // Moves the pictures in `which` (bits as above) one step and asks for the repaint of where they were and are.
    void Step(int which)
    {
        for (int i = 0; i < 3; ++i) {
            if (!(which & (1 << i)))
                continue;
            const QRect before(places_[i], pictures_[i].size());
            TurnAtEdge(before.left(), before.width(), steps_[i].rx(), width());
            TurnAtEdge(before.top(), before.height(), steps_[i].ry(), height());
            places_[i] += steps_[i];
            update(before.united(QRect(places_[i], pictures_[i].size())));
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        for (const QRect& rect : event->region())
            painter.fillRect(rect, Qt::black);
        for (int i = 0; i < 3; ++i)
            painter.drawPixmap(places_[i], pictures_[i]);
    }

private:
    // Along one axis: a step that would cross an edge goes the other way.
    static void TurnAtEdge(int at, int size, int& step, int room)
    {
        if (at + step < 0 || at + size + step > room)
            step = -step;
    }

    std::array<QPixmap, 3> pictures_;
    std::array<QPoint, 3> places_;
    std::array<QPoint, 3> steps_;
};

// The field where a plain Qt program puts it, in a window built as the game's main window
// is: a window of the same size and font with the same menus, a filled face below them, a
// sunken frame on the face, the field inside the frame, the labels beside it. Each level
// between the field and its window costs every repaint a little, so the field sits as deep
// as the game's does.
class PlainWindow : public QWidget {
public:
    PlainWindow()
    {
        setFixedSize(704, 519);
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPixelSize(11);
        setFont(font);
        auto* bar = new QMenuBar(this);
        QMenu* game = bar->addMenu(QStringLiteral("&Game"));
        QMenu* newGame = game->addMenu(QStringLiteral("&New Game"));
        for (const char* limit : {"100 points", "500 points", "1000 points"})
            newGame->addAction(QString::fromLatin1(limit))->setCheckable(true);
        newGame->actions().first()->setChecked(true);
        game->addAction(QStringLiteral("&Options"));
        game->addSeparator();
        game->addAction(QStringLiteral("&Exit"));
        bar->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About..."));
        const int barHeight = bar->sizeHint().height();
        bar->setGeometry(0, 0, width(), barHeight);
        auto* face = new QWidget(this);
        face->setAutoFillBackground(true);
        face->setGeometry(0, barHeight, width(), height() - barHeight);
        auto* frame = new QFrame(face);
        frame->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        frame->setGeometry(8, 8, 569, 485);
        field = new PlainField;
        field->setParent(frame);
        field->move(frame->contentsRect().topLeft());
        // The players' names and scores and the limit beside the field, as the game writes them.
        const struct {
            int top;
            const char* text;
            int pixels;
        } labels[] = {{16, "Player 1:", 19}, {56, "0", 11}, {88, "Player 2:", 19}, {128, "0", 11},
            {160, "Game ends at:", 11}, {176, "100 points", 11}};
        for (const auto& row : labels) {
            auto* label = new QLabel(QString::fromLatin1(row.text), face);
            QFont bold = font;
            bold.setPixelSize(row.pixels);
            bold.setBold(true);
            label->setFont(bold);
            label->move(592, row.top);
            label->adjustSize();
        }
    }

    PlainField* field;
};
