// SPDX-License-Identifier: MIT
// The yardstick for the game's ticks: a plain Qt widget, none of the form library, that
// shows the game's three pictures (the players' balls and the Scout) on a black field of
// the main field's size and moves them one step at a time, repainting what moved.
#pragma once

#include "res/Resources.h"
#include "vcl/Bitmap.h"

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
    }

    // Moves the pictures in `which` (bits as above) one step and asks for the repaint of where they were and are.
    void Step(int which)
    {
        for (int i = 0; i < 3; ++i) {
            if (!(which & (1 << i)))
                continue;
            const QRect before(places_[i], pictures_[i].size());
            places_[i].rx() = (places_[i].x() + 1) % (width() - pictures_[i].width());
            update(before.united(QRect(places_[i], pictures_[i].size())));
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::black);
        for (int i = 0; i < 3; ++i)
            painter.drawPixmap(places_[i], pictures_[i]);
    }

private:
    std::array<QPixmap, 3> pictures_;
    std::array<QPoint, 3> places_;
};
