// SPDX-License-Identifier: MIT
// Screenshots over an X connection of the test desktop's own: the tests wait for what the screen shows by looking
// again and again, and a tool started for every look would cost more than the program under test.
#include "support/desktop/XConnection.h"

#include <QImage>

namespace e2e::detail {

namespace {

// The bits a pixel of `depth` takes in an image, from the server's own list of formats; 0 if it has none.
int bitsPerPixel(xcb_connection_t* xcb, uint8_t depth)
{
    const xcb_setup_t* setup = xcb_get_setup(xcb);
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == depth)
            return it.data->bits_per_pixel;
    return 0;
}

} // namespace

QImage grabWindow(const QString& display, unsigned long window)
{
    const Connection connection(display);
    xcb_connection_t* xcb = connection.get();
    const xcb_window_t target = window ? window : connection.root();

    xcb_generic_error_t* error = nullptr;
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(xcb, xcb_get_geometry(xcb, target), &error), &std::free);
    std::free(error);
    if (!geometry)
        fail(QStringLiteral("cannot take a screenshot: window 0x%1 is gone").arg(window, 0, 16));

    // What the window holds, as on the screen: with no backing store, the server reads its pixels there, the
    // windows inside it included.
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(xcb,
            xcb_get_image(xcb, XCB_IMAGE_FORMAT_Z_PIXMAP, target, 0, 0, geometry->width, geometry->height, ~0u),
            &error),
        &std::free);
    const int errorCode = error ? error->error_code : 0;
    std::free(error);
    if (!image) {
        // The server reads the pixels from the screen: a window that is not viewable, or not wholly on the
        // screen, has none to give. Say which.
        const Reply<xcb_get_window_attributes_reply_t> attributes
            = connection.answer(xcb_get_window_attributes_reply, xcb_get_window_attributes(xcb, target));
        const Reply<xcb_translate_coordinates_reply_t> at = connection.answer(
            xcb_translate_coordinates_reply, xcb_translate_coordinates(xcb, target, connection.root(), 0, 0));
        fail(QStringLiteral("cannot take a screenshot of window 0x%1: X error %2; the window is %3, %4x%5 at %6,%7")
                 .arg(window, 0, 16)
                 .arg(errorCode)
                 .arg(!attributes                                          ? QStringLiteral("gone")
                         : attributes->map_state == XCB_MAP_STATE_VIEWABLE ? QStringLiteral("viewable")
                         : attributes->map_state == XCB_MAP_STATE_UNVIEWABLE
                         ? QStringLiteral("mapped in an unmapped parent")
                         : QStringLiteral("unmapped"))
                 .arg(geometry->width)
                 .arg(geometry->height)
                 .arg(at ? at->dst_x : 0)
                 .arg(at ? at->dst_y : 0));
    }
    // Xvfb's screens here are 24 bits deep, 32 to a pixel in the machine's byte order: Qt's RGB32 as it stands.
    const int bits = bitsPerPixel(xcb, image->depth);
    if (bits != 32 || xcb_get_setup(xcb)->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || image->depth < 24)
        fail(QStringLiteral("cannot take a screenshot: pixels of depth %1 take %2 bits").arg(image->depth).arg(bits));
    const int width = geometry->width;
    const int height = geometry->height;
    if (xcb_get_image_data_length(image.get()) < width * height * 4)
        fail(QStringLiteral("cannot take a screenshot: the server sent too few pixels"));
    QImage shot(width, height, QImage::Format_RGB32);
    const auto* pixels = reinterpret_cast<const quint32*>(xcb_get_image_data(image.get()));
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<quint32*>(shot.scanLine(y));
        // The server leaves the byte above red undefined; Qt's RGB32 wants it full.
        for (int x = 0; x < width; ++x)
            line[x] = pixels[y * width + x] | 0xff000000u;
    }
    return shot;
}

} // namespace e2e::detail
