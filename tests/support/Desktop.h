// The real program on a private X server: keys, clicks, windows and screenshots, and how to read the game from them.
#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <chrono>
#include <compare>
#include <ostream>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCoreApplication;
class QTemporaryDir;

namespace e2e {

// Deadlines are generous: a loaded two-core machine may take seconds where an idle one takes milliseconds.
inline constexpr std::chrono::milliseconds kPatience{20000};

// Polls `holds` until it is true or the deadline passes; says whether it came true.
bool waitUntil(const std::function<bool()>& holds, std::chrono::milliseconds deadline = kPatience);

struct Window {
    unsigned long id = 0;
    QString name;
    QRect geometry; // on the screen, in device pixels
};

// One Xvfb of its own, the program under test on it, and the tools that drive it. Everything it started
// dies with it, and with the test process should that die first.
class Desktop {
public:
    explicit Desktop(QSize screen = QSize(1024, 768));
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    QSize screenSize() const { return screen_; }

    // `environment` holds extra NAME=value entries for the program, e.g. QT_SCALE_FACTOR=2.
    void startProgram(const QStringList& environment = {});
    bool programRunning();
    bool waitForProgramEnd(std::chrono::milliseconds deadline = kPatience);
    // Only meaningful once the program has ended.
    bool programEndedNormally() const;
    void stopProgram();

    // Keys are xdotool key names ("p", "Right", "alt+g", "Return"); one xdotool call sends them all.
    void key(const QStringList& keys, int delayMs = 40);
    void type(const QString& text);
    void click(QPoint at);

    QImage screenshot();
    // Mapped top-level windows whose title matches the regular expression `name`.
    std::vector<Window> windows(const QString& name = QStringLiteral(".*"));
    std::optional<Window> window(unsigned long id);

private:
    struct Run {
        int code; // -1 when the tool crashed
        QByteArray output;
        QString errors;
    };
    Run run(const QString& program, const QStringList& arguments);
    // Runs a tool that must succeed and gives its output.
    QString tool(const QString& program, const QStringList& arguments);
    void startServer();

    QSize screen_;
    int argc_ = 1;
    char* argv_[2];
    std::unique_ptr<QCoreApplication> app_;
    std::unique_ptr<QTemporaryDir> runtimeDir_;
    QString display_;
    unsigned long root_ = 0;
    std::unique_ptr<QProcess> server_;
    std::unique_ptr<QProcess> program_;
};

// A pixel's colour, compared exactly: the server runs at 24 bits, so what the program painted reads back unchanged.
struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
    friend auto operator<=>(const Rgb&, const Rgb&) = default;
};
void PrintTo(const Rgb& c, std::ostream* out);
Rgb rgbAt(const QImage& shot, QPoint at);
// Whether two screenshots agree everywhere inside `area` except inside the `excluded` rectangles.
bool sameInside(const QImage& a, const QImage& b, QRect area, const std::vector<QRect>& excluded = {});

bool isBluish(Rgb c);
bool isReddish(Rgb c);

// The game as the players see it: its windows on the desktop and the play field inside the main window.
// Places are given as the program lays them out (unscaled); the screen is read in device pixels.
class Game {
public:
    static constexpr int kClientWidth = 704;
    static constexpr int kClientHeight = 501;
    static constexpr QSize kField{569, 485};
    // The field's inner area starts inside its 2-pixel border, at (10, 10) of the client area.
    static constexpr QPoint kInner{10, 10};
    static constexpr QPoint kPlayer1Start{16, 416};
    static constexpr QPoint kPlayer2Start{64, 416};
    static constexpr QPoint kScoutStart{64, 16};

    explicit Game(Desktop& desktop, int scale = 1);

    // Starts the program and waits for its first window, the splash.
    Window launch();
    // Presses Enter on the splash and waits until the main window shows the start position.
    void closeSplash();
    void launchPastSplash();
    // Presses p and waits until the field moves; false if it never does.
    bool startPlaying();

    Desktop& desktop() { return desktop_; }
    int scale() const { return scale_; }
    const Window& mainWindow() const { return main_; }
    // Re-reads the main window's place and size (the field-size option changes them).
    Window refreshMainWindow();
    int menuBarHeight() const { return menuBar_; }

    QPoint onScreen(QPoint client) const;
    QPoint innerOnScreen(QPoint inner) const;
    // The field's inner area at its start size, on the screen.
    QRect fieldOnScreen() const;
    Rgb innerPixel(const QImage& shot, QPoint inner) const;

    // Other windows of the program on the screen (menus, dialogs), to be left out of field comparisons.
    std::vector<QRect> windowsOverMain();
    // The place of the ball whose pixels satisfy `hue`, if its whole 32 x 32 box shows in one piece.
    std::optional<QPoint> ballAt(const QImage& shot, bool (*hue)(Rgb), const std::vector<QRect>& excluded = {}) const;
    // Reads Player 1's place, taking screenshots until one shows the ball whole.
    std::optional<QPoint> player1();

    // The field shows no change over at least `span`.
    bool fieldStill(std::chrono::milliseconds span = std::chrono::milliseconds(1500));
    bool waitUntilStill(std::chrono::milliseconds deadline = kPatience);
    bool waitUntilMoving(std::chrono::milliseconds deadline = kPatience);

    // The field's outer size, measured from its top-left corner to where the window's green begins again.
    QSize measuredField(const QImage& shot) const;
    // Centres of the menu bar's captions, left to right ("Game", "Help").
    std::vector<QPoint> menuCaptions(const QImage& shot) const;

private:
    Desktop& desktop_;
    int scale_;
    Window main_;
    int menuBar_ = 0;
};

} // namespace e2e
