// SPDX-License-Identifier: MIT
// A seeded storm of random input through the real windows, delivered as a player's
// keyboard and mouse deliver it: each key goes to the window that has the keyboard focus
// and Qt hands it on to the focused widget or the open menu; clicks land on the window
// under the pointer; the menus open from the menu bar by mouse and by keys (Alt+G, Alt+H,
// Alt alone, F10); the windows lose and regain the focus; timer ticks come in between.
// Every modal window that opens (splash, About box, Options dialog, end-of-match box) is
// played in from inside its own loop until the player closes it. The game's invariants
// are checked after each event, and at rest the keyboard must still steer both balls.
// BLOBRUSH_ROBUSTNESS_SEED replays a run; BLOBRUSH_ROBUSTNESS_EVENTS sets its length.
#include "support/Fixture.h"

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

using namespace vcl;

namespace {

constexpr long kDefaultEvents = 1'000'000;

// A Scout left beyond the walls by a smaller field heads back in by at least 2 pixels
// per Scout tick, and the field shrinks by at most Large less Small.
constexpr int kMaxScoutTicksOutside = (569 - 193) / 2 + 1;

// Paint what moved every so many events, so the windows' repaint code runs too and
// their dirty regions stay small.
constexpr long kRepaintEvery = 16;

// How often, at the least, the keyboard is tried on the main window at rest.
constexpr long kCheckpointEvery = 200;

std::uint64_t Seed()
{
    if (const char* given = std::getenv("BLOBRUSH_ROBUSTNESS_SEED"))
        return std::strtoull(given, nullptr, 10);
    return std::random_device{}() * 0x100000000ull + std::random_device{}();
}

long EventCount()
{
    if (const char* given = std::getenv("BLOBRUSH_ROBUSTNESS_EVENTS")) {
        const long count = std::strtol(given, nullptr, 10);
        if (count > 0)
            return count;
    }
    return kDefaultEvents;
}

bool IsDecimal(const QString& text)
{
    if (text.isEmpty() || text.size() > 9 || (text.size() > 1 && text.at(0) == QLatin1Char('0')))
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool IsOneOf(std::int32_t value, std::initializer_list<std::int32_t> allowed)
{
    for (std::int32_t a : allowed)
        if (value == a)
            return true;
    return false;
}

std::string Describe(const QWidget* widget)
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

Keystroke Plain(int key, const char* text = "") { return {key, Qt::NoModifier, QString::fromLatin1(text)}; }

// A key as a report names it: "Alt+G \"g\"", "Right", "character 233".
std::string NameOf(const Keystroke& k)
{
    if (k.key == Qt::Key_unknown)
        return "character " + std::to_string(k.text.isEmpty() ? 0 : int(k.text.at(0).unicode()));
    std::string name = QKeySequence(QKeyCombination(k.modifiers, Qt::Key(k.key))).toString().toStdString();
    if (k.text.size() == 1 && k.text.at(0).isPrint())
        name += " \"" + k.text.toStdString() + "\"";
    return name;
}

// The modal windows a player meets.
enum class Kind { Splash, About, Options, Confirm, ErrorBox, Unknown };

const char* NameOf(Kind kind)
{
    switch (kind) {
    case Kind::Splash: return "splash window";
    case Kind::About: return "About box";
    case Kind::Options: return "Options dialog";
    case Kind::Confirm: return "end-of-match box";
    case Kind::ErrorBox: return "error box";
    default: return "unknown modal window";
    }
}

// What a window that is not the game's own may change: everything the game shows or keeps.
struct GameState {
    std::int32_t p1Speed, p2Speed, scoutDX, scoutDY, p1Dir, p2Dir;
    QRect ball1, ball2, scout, field;
    int windowWidth, windowHeight, labelLeft;
    qint64 picture1, picture2;
    bool screwed;

    static GameState Now()
    {
        const TfrmMain& m = *frmMain;
        auto place = [](const TControl* c) { return QRect(c->Left(), c->Top(), c->Width(), c->Height()); };
        return {P1Speed, P2Speed, ScoutDX, ScoutDY, P1Dir, P2Dir, place(m.ShpBoll1), place(m.ShpBoll2),
            place(m.ShpBoll3), place(m.SB), m.Width(), m.Height(), m.lblPlayer1->Left(),
            m.ShpBoll1->Picture()->Image().cacheKey(), m.ShpBoll2->Picture()->Image().cacheKey(), m.Timer2->Enabled()};
    }

    std::string Differences(const GameState& after) const
    {
        std::ostringstream d;
        auto rect = [](const QRect& r) {
            return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
                + std::to_string(r.height());
        };
        auto num = [&d](const char* what, long long a, long long b) {
            if (a != b)
                d << what << " " << a << " -> " << b << "; ";
        };
        auto box = [&d, &rect](const char* what, const QRect& a, const QRect& b) {
            if (a != b)
                d << what << " " << rect(a) << " -> " << rect(b) << "; ";
        };
        num("P1Speed", p1Speed, after.p1Speed);
        num("P2Speed", p2Speed, after.p2Speed);
        num("ScoutDX", scoutDX, after.scoutDX);
        num("ScoutDY", scoutDY, after.scoutDY);
        num("P1Dir", p1Dir, after.p1Dir);
        num("P2Dir", p2Dir, after.p2Dir);
        box("Player 1's ball", ball1, after.ball1);
        box("Player 2's ball", ball2, after.ball2);
        box("Scout", scout, after.scout);
        box("field", field, after.field);
        num("window width", windowWidth, after.windowWidth);
        num("window height", windowHeight, after.windowHeight);
        num("label column", labelLeft, after.labelLeft);
        if (picture1 != after.picture1)
            d << "Player 1's picture reloaded; ";
        if (picture2 != after.picture2)
            d << "Player 2's picture reloaded; ";
        num("Timer2", screwed, after.screwed);
        return d.str();
    }
};

class Robustness;

// Watches the whole application: drops the real ticks of the game's timers, which the
// storm delivers itself so that a seed replays the same run at any machine speed, and
// reports each modal window as it is shown.
class Watcher : public QObject {
public:
    explicit Watcher(Robustness* storm)
        : storm_(storm)
    {
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override;

private:
    Robustness* storm_;
};

class Robustness : public ProgramTest {
public:
    void ModalShown(QWidget* window);

protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        seed_ = Seed();
        limit_ = EventCount();
        rng_.seed(seed_);
        std::cout << "[ seed     ] BLOBRUSH_ROBUSTNESS_SEED=" << seed_ << " BLOBRUSH_ROBUSTNESS_EVENTS=" << limit_
                  << std::endl;
        RecordProperty("seed", std::to_string(seed_));
        watcher_ = std::make_unique<Watcher>(this);
        qApp->installEventFilter(watcher_.get());
        // Another program's window, for the game to lose the focus to.
        elsewhere_ = std::make_unique<QWidget>();
        elsewhere_->setWindowTitle(QStringLiteral("another program"));
        elsewhere_->setGeometry(0, 0, 120, 80);
        HookExit();
    }

    void TearDown() override
    {
        qApp->removeEventFilter(watcher_.get());
        elsewhere_.reset();
        ProgramTest::TearDown();
    }

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    bool Going() const { return events_ < limit_ && failure_.empty() && !ended_; }

    void Fail(const std::string& why)
    {
        if (!failure_.empty())
            return;
        std::ostringstream report;
        report << "after event " << events_ << " (" << recent_.back() << "): " << why << "; the events before it:";
        for (std::size_t i = 0; i + 1 < recent_.size(); ++i)
            report << " " << recent_[i] << ";";
        failure_ = report.str();
    }

    // Counts one event and checks every invariant after it; the first breach is kept.
    void Done(std::string what)
    {
        ++events_;
        if (recent_.size() == kRecentKept)
            recent_.pop_front();
        recent_.push_back(std::move(what));
        if (events_ % kRepaintEvery == 0)
            QCoreApplication::sendPostedEvents();
        if (!failure_.empty() || ended_)
            return;
        std::string broken = Broken();
        if (!broken.empty())
            Fail(broken);
    }

    int Limit() const { return Limit100 ? 100 : Limit500 ? 500 : 1000; }

    std::string Broken() const
    {
        const TfrmMain& m = *frmMain;
        std::ostringstream why;
        if (int(Limit100) + int(Limit500) + int(Limit1000) != 1) {
            why << "limit flags " << Limit100 << Limit500 << Limit1000;
            return why.str();
        }
        const int limit = Limit();
        if (m.lblGameEnds2->Caption() != QString::number(limit) + QStringLiteral(" points"))
            why << "limit label \"" << m.lblGameEnds2->Caption().toStdString() << "\" with limit " << limit << "; ";
        const int flagged = limit == 100 ? 0 : limit == 500 ? 1 : 2;
        TMenuItem* const items[] = {m.mnuGameLevel1, m.mnuGameLevel2, m.mnuGameLevel3};
        for (int i = 0; i < 3; ++i)
            if (items[i]->Checked() != (i == flagged) || items[i]->Action()->isChecked() != (i == flagged))
                why << "check mark of item " << i + 1 << " with limit " << limit << "; ";
        if (m.Timer1->Enabled() != m.Timer3->Enabled())
            why << "Timer1 " << m.Timer1->Enabled() << " but Timer3 " << m.Timer3->Enabled() << "; ";
        for (std::int32_t dir : {P1Dir, P2Dir})
            if (dir < 0 || dir > 3)
                why << "direction " << dir << "; ";
        for (std::int32_t step : {P1Speed, P2Speed})
            if (!IsOneOf(step, {2, 4, 8, 16}))
                why << "player step " << step << "; ";
        for (std::int32_t step : {ScoutDX, ScoutDY})
            if (step == 0 || std::abs(step) < 2 || std::abs(step) > 22)
                why << "Scout step " << step << "; ";
        for (const TLabel* score : {m.lblPlayer1pts, m.lblPlayer2pts}) {
            const QString text = score->Caption();
            if (!IsDecimal(text) || text.toInt() > limit)
                why << "score \"" << text.toStdString() << "\" with limit " << limit << "; ";
        }
        if (m.ShpBoll3->Left() <= 0 || m.ShpBoll3->Top() <= 0)
            why << "Scout at " << m.ShpBoll3->Left() << "," << m.ShpBoll3->Top() << " past the left or top wall; ";
        if (scoutTicksOutside_ > kMaxScoutTicksOutside)
            why << "Scout outside the " << m.SB->Width() << " x " << m.SB->Height() << " field for "
                << scoutTicksOutside_ << " Scout ticks, at " << m.ShpBoll3->Left() << "," << m.ShpBoll3->Top() << "; ";
        if (!m.Widget()->isVisible() && !AboutBox2->Widget()->isVisible())
            why << "the main window is hidden; ";
        // A menu of the main window is never open above a modal window.
        if (QWidget* modal = QApplication::activeModalWidget())
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                if (menu->window() != modal && !modal->isAncestorOf(menu))
                    why << "the menu \"" << menu->title().toStdString() << "\" is open above the " << Describe(modal)
                        << "; ";
        return why.str();
    }

    static bool ScoutInside()
    {
        const TImage* scout = frmMain->ShpBoll3;
        return scout->Left() + scout->Width() < frmMain->SB->Width()
            && scout->Top() + scout->Height() < frmMain->SB->Height();
    }

    // ---- The program's life: started as it starts, ended by Exit or by No after a match.

    // Game, Exit ends the program at once. The fixture's stand-in for that end is an
    // exception, which must not cross Qt's own event delivery; so here the item notes
    // the end, and the storm starts the program afresh once the click or key is through.
    void HookExit()
    {
        frmMain->mnuGameExit->OnClick = [this](TObject*) {
            ++exits_;
            ended_ = true;
        };
        for (TMenuItem* item : {frmMain->mnuGameLevel1, frmMain->mnuGameLevel2, frmMain->mnuGameLevel3})
            QObject::connect(item->Action(), &QAction::triggered, [this] { ++newGames_; });
    }

    void StartProgram()
    {
        ++runs_;
        away_ = false;
        // Shown as at start: the splash first, played in like any modal window.
        frmMain->Show();
        Settle();
        if (!ended_ && failure_.empty() && !frmMain->Widget()->isVisible())
            Fail("the main window did not show after the splash window");
    }

    void Restart()
    {
        if (QWidget* modal = QApplication::activeModalWidget())
            Fail("the program ended with the " + Describe(modal) + " still open");
        ProgramTest::TearDown();
        ProgramTest::SetUp();
        HookExit();
        ended_ = false;
        scoutTicksOutside_ = 0;
        StartProgram();
    }

    // ---- Delivery, as the desktop does it.

    // What the window manager does between two inputs: when the window that had the
    // keyboard focus has gone (a closed box, a closed menu), the focus moves to the
    // topmost window left, the open modal window if there is one. While the player is
    // in another program, it stays there.
    void WindowManager()
    {
        if (away_)
            return;
        QWindow* focus = QGuiApplication::focusWindow();
        if (focus && focus->isVisible())
            return;
        QWidget* top = QApplication::activeModalWidget();
        if (!top)
            top = frmMain->Widget();
        if (top->isVisible()) {
            top->activateWindow();
            QCoreApplication::processEvents();
        }
    }

    void Settle()
    {
        QCoreApplication::processEvents();
        WindowManager();
    }

    // One key event from the keyboard: to the window that has the focus, whichever it
    // is (none while another program has it), and from there where Qt sends it.
    void RawKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text, bool repeat)
    {
        qt_handleKeyEvent(nullptr, type, key, modifiers, text, repeat, 1);
        Settle();
    }

    // A press and its release, with the modifiers pressed before the key and released
    // after it, or a key held down: a press, auto-repeats, a release.
    void Press(const Keystroke& k, const char* what, int repeats = -1)
    {
        static const struct {
            Qt::KeyboardModifier modifier;
            int key;
        } modifierKeys[] = {
            {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}};
        Qt::KeyboardModifiers held;
        for (const auto& m : modifierKeys) {
            if ((k.modifiers & m.modifier) && k.key != m.key) {
                RawKey(QEvent::KeyPress, m.key, held, QString(), false);
                held |= m.modifier;
            }
        }
        RawKey(QEvent::KeyPress, k.key, k.modifiers, k.text, false);
        Done(std::string(what) + ": " + NameOf(k));
        if (repeats < 0)
            repeats = Chance(0.1) ? 1 + Below(6) : 0;
        for (int i = 0; i < repeats && !ended_; ++i) {
            RawKey(QEvent::KeyRelease, k.key, k.modifiers, k.text, true);
            RawKey(QEvent::KeyPress, k.key, k.modifiers, k.text, true);
            Done(std::string(what) + ", repeated");
        }
        // A modifier key released on its own reports itself among the modifiers held.
        Qt::KeyboardModifiers releasing = k.modifiers;
        for (const auto& m : modifierKeys)
            if (k.key == m.key)
                releasing |= m.modifier;
        RawKey(QEvent::KeyRelease, k.key, releasing, k.text, false);
        for (auto m = std::rbegin(modifierKeys); m != std::rend(modifierKeys); ++m) {
            if (held & m->modifier) {
                RawKey(QEvent::KeyRelease, m->key, held, QString(), false);
                held &= ~m->modifier;
            }
        }
        Done(std::string(what) + ", released");
    }

    // A left click on a point of a widget, delivered to the window under the pointer.
    // With a click-to-focus window manager the click first brings the program back, and
    // a click on a window that a modal window blocks brings that modal window up.
    void ClickAt(QWidget* widget, QPoint at, const char* what)
    {
        if (away_)
            ComeBack();
        QWidget* top = widget->window();
        QWindow* window = top->windowHandle();
        if (!window || !top->isVisible()) {
            Done(what);
            return;
        }
        if (at.isNull())
            at = QPoint(1, 1);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, at));
        WindowManager();
        Done(what);
    }

    void ClickOn(QWidget* widget, const char* what)
    {
        if (widget)
            ClickAt(widget, widget->rect().center(), what);
        else
            Done(what);
    }

    // The title-bar close button, or Alt+F4 through the window manager.
    void CloseFromTitleBar(QWidget* window, const char* what)
    {
        if (away_)
            ComeBack();
        if (QWindow* handle = window->windowHandle())
            handle->close();
        Settle();
        Done(what);
    }

    // The About box and the Options dialog close from the title bar with the result Cancel.
    void CloseWithCancel(Kind kind, const char* what)
    {
        TForm* form = FormOf(kind);
        CloseFromTitleBar(form->Widget(), what);
        if (form->ModalResult() != mrCancel)
            Fail(std::string("the ") + NameOf(kind) + " closed from its title bar gave the result "
                + std::to_string(form->ModalResult()) + ", not Cancel");
    }

    // ---- The focus: another program takes it, and the player comes back.

    void GoAway()
    {
        ++focusChanges_;
        away_ = true;
        elsewhere_->show();
        elsewhere_->activateWindow();
        QCoreApplication::processEvents();
        Done("focus lost to another program");
    }

    void ComeBack()
    {
        away_ = false;
        QWidget* top = QApplication::activeModalWidget();
        if (!top)
            top = frmMain->Widget();
        top->activateWindow();
        QCoreApplication::processEvents();
        Done("focus regained");
    }

    void FocusChange()
    {
        if (QApplication::activePopupWidget())
            return;
        if (away_)
            ComeBack();
        else
            GoAway();
    }

    // ---- Ticks, as each timer delivers them: only while it is on.

    void Tick(TTimer* timer, const char* what)
    {
        if (!timer->Enabled())
            return;
        if (timer != frmMain->Timer3) {
            timer->OnTimer(timer);
            Done(what);
            return;
        }
        const int endsBefore = matchEnds_;
        const bool aboutOpen = IsOpen(AboutBox->Widget());
        const bool menuOpen = qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
        try {
            timer->OnTimer(timer);
        } catch (const ProgramEnded&) {
            // No: the program ends within the tick.
            ended_ = true;
            ++endsByNo_;
        }
        ++scoutTicks_;
        if (!ended_) {
            scoutTicksOutside_ = ScoutInside() ? 0 : scoutTicksOutside_ + 1;
            // A score that reaches the limit ends the match within its own tick.
            for (const TLabel* score : {frmMain->lblPlayer1pts, frmMain->lblPlayer2pts})
                if (score->Caption().toInt() >= Limit())
                    Fail("a score at the limit outlived its Scout tick: " + score->Caption().toStdString());
            if (matchEnds_ != endsBefore) {
                ++playedOn_;
                endsWithMenuOpen_ += menuOpen;
                AfterMatchEnd(aboutOpen);
            }
        }
        Done(what);
    }

    // Yes, or the box closed from its title bar: a fresh board, paused, and an About box
    // that was open stays open and modal for the players to close.
    void AfterMatchEnd(bool aboutOpen)
    {
        const TfrmMain& m = *frmMain;
        if (m.lblPlayer1pts->Caption() != QStringLiteral("0") || m.lblPlayer2pts->Caption() != QStringLiteral("0"))
            Fail("the board was not reset after the end-of-match box");
        if (m.Timer1->Enabled())
            Fail("the game runs on after the end-of-match box");
        if (aboutOpen) {
            ++endsInAbout_;
            if (!IsOpen(AboutBox->Widget()) || QApplication::activeModalWidget() != AboutBox->Widget())
                Fail("the About box did not stay open and modal after the end-of-match box above it");
        }
    }

    void AnyTick()
    {
        switch (Below(5)) {
        case 0: Tick(frmMain->Timer2, "Timer2 tick"); break;
        case 1:
        case 2: Tick(frmMain->Timer1, "Timer1 tick"); break;
        default: Tick(frmMain->Timer3, "Timer3 tick"); break;
        }
    }

    // ---- Keys.

    // A letter as the keyboard types it with Shift, Caps Lock, Ctrl or Alt in play.
    Keystroke Letter(char lower)
    {
        const int key = Qt::Key_A + (lower - 'a');
        const QString small{QLatin1Char(lower)};
        const QString capital{QLatin1Char(char(lower - 'a' + 'A'))};
        switch (Below(7)) {
        case 0: return {key, Qt::ShiftModifier, capital};
        case 1: return {key, Qt::NoModifier, capital}; // Caps Lock
        case 2: return {key, Qt::ShiftModifier, small}; // Caps Lock and Shift
        case 3: return {key, Qt::ControlModifier, QString(QChar(lower - 'a' + 1))};
        case 4: return {key, Qt::AltModifier, small};
        default: return {key, Qt::NoModifier, small};
        }
    }

    Keystroke AnyKey()
    {
        static const int arrows[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
        static const Qt::KeyboardModifiers held[]
            = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
        static const char game[] = {'r', 'f', 'd', 'g', 'p'};
        static const struct {
            int key;
            const char* text;
        } others[] = {{Qt::Key_Escape, "\x1b"}, {Qt::Key_Space, " "}, {Qt::Key_Return, "\r"}, {Qt::Key_Tab, "\t"},
            {Qt::Key_Backspace, "\b"}, {Qt::Key_F1, ""}, {Qt::Key_F10, ""}, {Qt::Key_F12, ""}, {Qt::Key_Home, ""},
            {Qt::Key_PageDown, ""}, {Qt::Key_Insert, ""}, {Qt::Key_Delete, "\x7f"}, {Qt::Key_Shift, ""},
            {Qt::Key_CapsLock, ""}, {Qt::Key_Control, ""}, {Qt::Key_Alt, ""}, {Qt::Key_Menu, ""}, {Qt::Key_NumLock, ""},
            {Qt::Key_5, "5"}, {Qt::Key_Minus, "-"}, {Qt::Key_unknown, ""}};
        switch (Below(4)) {
        case 0: return {arrows[Below(4)], held[Below(4)], QString()};
        case 1: return Letter(game[Below(5)]);
        case 2: return Letter(char('a' + Below(26)));
        default:
            if (Chance(0.5)) {
                const auto& other = others[Below(int(std::size(others)))];
                return {other.key, held[Below(4)], QString::fromLatin1(other.text)};
            }
            // Any character of the 8-bit set, as a foreign layout might type it.
            return {Qt::Key_unknown, Qt::NoModifier, QString(QChar(1 + Below(255)))};
        }
    }

    // Players who chase the Scout, so that matches end and the end-of-match box opens.
    Keystroke ChaseKey()
    {
        const bool first = Chance(0.5);
        const TImage* ball = first ? frmMain->ShpBoll1 : frmMain->ShpBoll2;
        const TImage* scout = frmMain->ShpBoll3;
        const int dx = scout->Left() + 8 - (ball->Left() + 16);
        const int dy = scout->Top() + 8 - (ball->Top() + 16);
        const int way = std::abs(dx) > std::abs(dy) ? (dx < 0 ? 2 : 3) : (dy < 0 ? 0 : 1);
        static const int arrows[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
        static const char letters[] = {'r', 'f', 'd', 'g'};
        if (first)
            return Plain(arrows[way]);
        return {Qt::Key_A + (letters[way] - 'a'), Qt::NoModifier, QString(QLatin1Char(letters[way]))};
    }

    // A ball one point short of the limit close to the Scout: the moment to open the
    // About box if the match is to end behind it.
    bool AboutToWin() const
    {
        const TImage* scout = frmMain->ShpBoll3;
        for (const auto& [ball, score] : {std::pair{frmMain->ShpBoll1, frmMain->lblPlayer1pts},
                 std::pair{frmMain->ShpBoll2, frmMain->lblPlayer2pts}}) {
            const int dx = ball->Left() + 16 - (scout->Left() + 8);
            const int dy = ball->Top() + 16 - (scout->Top() + 8);
            if (score->Caption().toInt() >= Limit() - 1 && dx * dx + dy * dy <= 48 * 48)
                return true;
        }
        return false;
    }

    // ---- The keyboard at rest.

    // With no menu and no modal window open, the keyboard reaches the main window's key
    // handlers: a letter steers Player 2 and an arrow Player 1, and neither opens a menu.
    static bool AtRest() { return !QApplication::activePopupWidget() && !QApplication::activeModalWidget(); }

    void Checkpoint()
    {
        lastCheckpoint_ = events_;
        checkpointDue_ = false;
        if (away_)
            ComeBack();
        ++checkpoints_;
        static const struct {
            int key;
            const char* text;
            std::int32_t dir;
        } letters[] = {{Qt::Key_G, "g", 3}, {Qt::Key_R, "r", 0}, {Qt::Key_F, "f", 1}, {Qt::Key_D, "d", 2}},
          arrows[] = {
              {Qt::Key_Right, "Right", 3}, {Qt::Key_Up, "Up", 0}, {Qt::Key_Down, "Down", 1}, {Qt::Key_Left, "Left", 2}};
        // g and Right first, unless the ball already heads that way.
        const auto& letter = letters[P2Dir == 3 ? 1 + Below(3) : 0];
        const auto& arrow = arrows[P1Dir == 3 ? 1 + Below(3) : 0];
        const bool running = frmMain->Timer1->Enabled();
        struct Probe {
            Keystroke key;
            const char* name;
            std::int32_t& dir;
            std::int32_t wanted;
        } probes[] = {{Plain(letter.key, letter.text), letter.text, P2Dir, letter.dir},
            {Plain(arrow.key), arrow.text, P1Dir, arrow.dir}};
        for (Probe& p : probes) {
            if (!Going())
                return;
            Press(p.key, "key at a checkpoint", 0);
            QWidget* popup = QApplication::activePopupWidget();
            QWidget* modal = QApplication::activeModalWidget();
            if (p.dir != p.wanted || popup || modal || frmMain->Timer1->Enabled() != running) {
                std::ostringstream why;
                why << "a plain " << p.name << " from the keyboard did not reach the game: direction " << p.dir
                    << " where " << p.wanted << " was due";
                if (popup)
                    why << ", and it opened " << Describe(popup);
                if (modal)
                    why << ", and it opened the " << Describe(modal);
                if (frmMain->Timer1->Enabled() != running)
                    why << ", and the game " << (running ? "paused" : "started");
                why << "; the keyboard focus is on " << Describe(QApplication::focusWidget())
                    << ", the active window is " << Describe(QApplication::activeWindow());
                Fail(why.str());
                return;
            }
        }
    }

    // ---- The menus, by keys and by mouse.

    Keystroke MenuKey()
    {
        static const Keystroke keys[] = {Plain(Qt::Key_Down), Plain(Qt::Key_Down), Plain(Qt::Key_Up),
            Plain(Qt::Key_Left), Plain(Qt::Key_Right), Plain(Qt::Key_Right), Plain(Qt::Key_Return, "\r"),
            Plain(Qt::Key_Return, "\r"), Plain(Qt::Key_Escape, "\x1b"), Plain(Qt::Key_Space, " "), Plain(Qt::Key_Home),
            Plain(Qt::Key_End), Plain(Qt::Key_Tab, "\t"), Plain(Qt::Key_N, "n"), Plain(Qt::Key_O, "o"),
            Plain(Qt::Key_A, "a"), Plain(Qt::Key_G, "g"), Plain(Qt::Key_H, "h"), Plain(Qt::Key_P, "p"),
            Plain(Qt::Key_F10), {Qt::Key_G, Qt::AltModifier, QStringLiteral("g")},
            {Qt::Key_H, Qt::AltModifier, QStringLiteral("h")}, Plain(Qt::Key_Alt)};
        // Exit is chosen now and then, not at every second menu.
        if (Chance(0.003))
            return Plain(Qt::Key_E, "e");
        return keys[Below(int(std::size(keys)))];
    }

    void KeyboardMenu()
    {
        ++menusByKeys_;
        checkpointDue_ = true;
        static const Keystroke openers[]
            = {{Qt::Key_G, Qt::AltModifier, QStringLiteral("g")}, {Qt::Key_G, Qt::AltModifier, QStringLiteral("g")},
                {Qt::Key_H, Qt::AltModifier, QStringLiteral("h")}, Plain(Qt::Key_Alt), Plain(Qt::Key_F10)};
        Press(openers[Below(int(std::size(openers)))], "menu opened by keys", 0);
        const int keys = Below(6);
        for (int i = 0; i < keys && Going(); ++i)
            Press(MenuKey(), "key in the menus", 0);
    }

    // A visible item of an open menu, Exit seldom.
    QAction* AnyItem(QMenu* menu)
    {
        std::vector<QAction*> items;
        for (QAction* action : menu->actions())
            if (action->isVisible() && !action->isSeparator() && action != frmMain->mnuGameExit->Action())
                items.push_back(action);
        if (Chance(0.003) && menu->actions().contains(frmMain->mnuGameExit->Action()))
            return frmMain->mnuGameExit->Action();
        return items.empty() ? nullptr : items[Below(int(items.size()))];
    }

    void ClickCaption(TMenuItem* top, const char* what)
    {
        QMenuBar* bar = frmMain->MainMenu1->Bar();
        ClickAt(bar, bar->actionGeometry(top->Action()).center(), what);
    }

    void MouseMenu()
    {
        ++menusByMouse_;
        checkpointDue_ = true;
        ClickCaption(Chance(0.6) ? frmMain->mnuGame : frmMain->mnuHelp, "menu opened by a click");
        const int clicks = 1 + Below(3);
        for (int i = 0; i < clicks && Going(); ++i) {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            int roll = Below(10);
            // A new game throws the match away: the players think twice before they choose one.
            if (roll < 7 && menu == frmMain->mnuNewGame->Menu() && Chance(0.6))
                roll = 9;
            if (roll < 7) {
                if (QAction* item = AnyItem(menu))
                    ClickAt(menu, menu->actionGeometry(item).center(), "menu item clicked");
            } else if (roll < 8) {
                ClickCaption(Chance(0.5) ? frmMain->mnuGame : frmMain->mnuHelp, "menu bar clicked with a menu open");
            } else if (roll < 9) {
                ClickOn(frmMain->SB->Widget(), "field clicked with a menu open");
            } else {
                Press(Plain(Qt::Key_Escape, "\x1b"), "Escape in a menu", 0);
            }
        }
    }

    // Help, About, by keys or by mouse.
    void OpenAbout()
    {
        checkpointDue_ = true;
        if (Chance(0.5)) {
            Press({Qt::Key_H, Qt::AltModifier, QStringLiteral("h")}, "Alt+H", 0);
            Press(Chance(0.5) ? Plain(Qt::Key_A, "a") : Plain(Qt::Key_Return, "\r"), "About chosen by keys", 0);
        } else {
            ClickCaption(frmMain->mnuHelp, "Help clicked");
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                ClickAt(menu, menu->actionGeometry(frmMain->mnuAboutBlobrush->Action()).center(), "About clicked");
        }
    }

    // ---- Modal windows: each is played in from inside its own loop.

    static Kind KindOf(const QWidget* window)
    {
        if (AboutBox2 && window == AboutBox2->Widget())
            return Kind::Splash;
        if (AboutBox && window == AboutBox->Widget())
            return Kind::About;
        if (AboutBox1 && window == AboutBox1->Widget())
            return Kind::Options;
        if (auto* box = qobject_cast<const QMessageBox*>(window))
            return box->windowTitle() == QStringLiteral("Confirm") && box->icon() == QMessageBox::Question
                ? Kind::Confirm
                : Kind::ErrorBox;
        return Kind::Unknown;
    }

    static TForm* FormOf(Kind kind)
    {
        switch (kind) {
        case Kind::Splash: return AboutBox2;
        case Kind::About: return AboutBox;
        case Kind::Options: return AboutBox1;
        default: return nullptr;
        }
    }

    static QPushButton* OkOf(Kind kind)
    {
        switch (kind) {
        case Kind::Splash: return static_cast<QPushButton*>(AboutBox2->OKButton->Widget());
        case Kind::About: return static_cast<QPushButton*>(AboutBox->OKButton->Widget());
        case Kind::Options: return static_cast<QPushButton*>(AboutBox1->OKButton->Widget());
        default: return nullptr;
        }
    }

    // Open, and not yet answered: a form whose modal result is set is closing, and its
    // loop hides it as soon as the storm returns to that loop.
    static bool IsOpen(const QWidget* window)
    {
        if (!window || !window->isVisible())
            return false;
        const TForm* form = FormOf(KindOf(window));
        return !form || form->ModalResult() == mrNone;
    }

    static QAbstractButton* ButtonOf(QMessageBox* box, const QString& text)
    {
        for (QAbstractButton* button : box->buttons())
            if (button->text() == text)
                return button;
        return nullptr;
    }

    void Session(QPointer<QWidget> window)
    {
        if (!window || !window->isVisible())
            return;
        const Kind kind = KindOf(window);
        if (QApplication::activeModalWidget() != window)
            Fail(std::string("the ") + NameOf(kind) + " did not open modally");
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            Fail(std::string("the menu ") + Describe(menu) + " stayed open when the " + NameOf(kind) + " opened");
        sessions_.push_back(window);
        switch (kind) {
        case Kind::Splash: ++splashSessions_; break;
        case Kind::About: ++aboutSessions_; break;
        case Kind::Options: ++optionsSessions_; break;
        case Kind::Confirm: MatchEnded(static_cast<QMessageBox*>(window.data())); break;
        default: break;
        }
        const int length = kind == Kind::About ? 1 + Below(60) : kind == Kind::Options ? 1 + Below(30) : 1 + Below(6);
        for (int i = 0; i < length && Going() && IsOpen(window); ++i) {
            switch (kind) {
            case Kind::Splash: SplashEvent(); break;
            case Kind::About: AboutEvent(); break;
            case Kind::Options: OptionsEvent(); break;
            case Kind::Confirm: ConfirmEvent(static_cast<QMessageBox*>(window.data())); break;
            default: i = length; break;
            }
        }
        if (IsOpen(window))
            Dismiss(window, kind);
        sessions_.pop_back();
    }

    // Ends a session that is still open by the window's own way out, as a player would.
    void Dismiss(QWidget* window, Kind kind)
    {
        switch (kind) {
        case Kind::Splash:
        case Kind::About:
        case Kind::Options:
            ClickOn(OkOf(kind), "OK clicked");
            if (IsOpen(window) && kind != Kind::Splash)
                CloseFromTitleBar(window, "closed from its title bar");
            break;
        case Kind::Confirm:
            if (QAbstractButton* yes = ButtonOf(static_cast<QMessageBox*>(window), QStringLiteral("&Yes")))
                ClickOn(yes, "Yes clicked");
            break;
        default:
            if (auto* box = qobject_cast<QMessageBox*>(window))
                if (!box->buttons().isEmpty())
                    ClickOn(box->buttons().first(), "message box button clicked");
            if (IsOpen(window))
                CloseFromTitleBar(window, "closed from its title bar");
            break;
        }
        if (!IsOpen(window))
            return;
        Fail(std::string("the ") + NameOf(kind) + " cannot be closed by its OK button or its title bar");
        // Out of the players' reach; end its loop so that the report gets out.
        if (TForm* form = FormOf(kind))
            form->SetModalResult(mrCancel);
        else if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        if (IsOpen(window)) {
            std::cout << "[ FAILED   ] " << failure_ << "; replay with BLOBRUSH_ROBUSTNESS_SEED=" << seed_ << std::endl;
            std::fflush(nullptr);
            std::_Exit(1);
        }
    }

    // Keys in a modal window stay there: the game neither steers nor starts nor stops.
    void KeyInModal(QWidget* window, const Keystroke& k, const char* what)
    {
        const std::int32_t p1 = P1Dir, p2 = P2Dir;
        const bool running = frmMain->Timer1->Enabled();
        Press(k, what);
        if (IsOpen(window) && (P1Dir != p1 || P2Dir != p2 || frmMain->Timer1->Enabled() != running))
            Fail(std::string("a key in the ") + NameOf(KindOf(window)) + " reached the game");
    }

    void SplashEvent()
    {
        QWidget* splash = AboutBox2->Widget();
        const int roll = Below(10);
        if (roll < 5) {
            Keystroke k = AnyKey();
            KeyInModal(splash, k, "key in the splash window");
        } else if (roll < 7) {
            Press(Plain(Qt::Key_Return, "\r"), "Return in the splash window", 0);
        } else if (roll < 8) {
            FocusChange();
        } else {
            ClickOn(OkOf(Kind::Splash), "splash window's OK clicked");
        }
    }

    // Help, About: the game goes on behind the box, and keys go to the box, not the game.
    void AboutEvent()
    {
        QWidget* about = AboutBox->Widget();
        const int roll = Below(100);
        if (roll < 70) {
            AnyTick();
        } else if (roll < 85) {
            Keystroke k = AnyKey();
            // Return presses OK; it comes now and then, not at every other key.
            if (k.key == Qt::Key_Return && Chance(0.7))
                k = Plain(Qt::Key_P, "p");
            KeyInModal(about, k, "key in the About box");
        } else if (roll < 88) {
            // The main window's menus are out of reach while the box is open.
            if (Chance(0.5))
                KeyInModal(about, {Chance(0.5) ? Qt::Key_G : Qt::Key_H, Qt::AltModifier, QStringLiteral("g")},
                    "Alt+G or Alt+H in the About box");
            else
                ClickCaption(
                    Chance(0.5) ? frmMain->mnuGame : frmMain->mnuHelp, "menu bar clicked behind the About box");
        } else if (roll < 92) {
            QPlainTextEdit* memo = AboutBox->Memo1->Edit();
            ClickAt(memo->viewport(),
                QPoint(1 + Below(memo->viewport()->width() - 2), 1 + Below(memo->viewport()->height() - 2)),
                "About box's text clicked");
        } else if (roll < 94) {
            FocusChange();
        } else if (roll < 97) {
            ClickOn(OkOf(Kind::About), "About box's OK clicked");
        } else {
            CloseWithCancel(Kind::About, "About box closed from its title bar");
        }
    }

    // ---- The Options dialog, through its real controls.

    QComboBox* AnyCombo()
    {
        const TAboutBox1& d = *AboutBox1;
        TComboBox* const boxes[] = {d.ComboBox1, d.ComboBox2, d.ComboBox3, d.ComboBox4, d.ComboBox5, d.ComboBox6};
        return (Chance(0.3) ? d.ComboBox6 : boxes[Below(6)])->Box();
    }

    static QComboBox* OpenList()
    {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            return nullptr;
        for (QComboBox* box : AboutBox1->Widget()->findChildren<QComboBox*>())
            if (box->view()->window() == popup)
                return box;
        return nullptr;
    }

    // An event that picks nothing and edits nothing leaves the game as it was: moving the
    // focus, Enter, Escape, clicks beside the lists, the dialog losing the focus.
    void Neutral(const std::function<void()>& event, const char* what)
    {
        const GameState before = GameState::Now();
        event();
        if (ended_)
            return;
        const std::string changed = before.Differences(GameState::Now());
        if (!changed.empty())
            Fail(std::string(what) + " in the Options dialog changed the game: " + changed);
    }

    void OptionsEvent()
    {
        TAboutBox1& d = *AboutBox1;
        QWidget* dialog = d.Widget();
        if (QComboBox* list = OpenList()) {
            // A dropped-down list: an item clicked, keys in it, or a click beside it.
            const int roll = Below(10);
            if (roll < 5) {
                QAbstractItemView* view = list->view();
                const QRect item = view->visualRect(view->model()->index(Below(list->count()), 0));
                if (!item.isEmpty())
                    ClickAt(view->viewport(), item.center(), "list item clicked");
                else
                    Press(Plain(Qt::Key_Down), "arrow key in a list", 0);
            } else if (roll < 8) {
                static const Keystroke keys[] = {Plain(Qt::Key_Down), Plain(Qt::Key_Up), Plain(Qt::Key_Home),
                    Plain(Qt::Key_End), Plain(Qt::Key_PageDown), Plain(Qt::Key_Return, "\r"),
                    Plain(Qt::Key_Escape, "\x1b"), Plain(Qt::Key_Tab, "\t")};
                KeyInModal(dialog, keys[Below(int(std::size(keys)))], "key in a dropped-down list");
            } else {
                ClickOn(d.Panel1->Widget(), "click beside a dropped-down list");
            }
            return;
        }
        const int roll = Below(100);
        if (roll < 12) {
            static const Keystroke moves[] = {Plain(Qt::Key_Tab, "\t"), Plain(Qt::Key_Tab, "\t"),
                {Qt::Key_Backtab, Qt::ShiftModifier, QString()}, Plain(Qt::Key_Escape, "\x1b")};
            const Keystroke k = moves[Below(int(std::size(moves)))];
            Neutral([&] { KeyInModal(dialog, k, "Tab, Shift+Tab or Escape in the Options dialog"); }, "Tab");
        } else if (roll < 15) {
            Neutral([&] { KeyInModal(dialog, Plain(Qt::Key_Return, "\r"), "Return in the Options dialog"); }, "Return");
        } else if (roll < 30) {
            // Keys that pick or edit: arrows, Home, End, Page keys, letters, digits, Space.
            static const Keystroke keys[] = {Plain(Qt::Key_Down), Plain(Qt::Key_Up), Plain(Qt::Key_Home),
                Plain(Qt::Key_End), Plain(Qt::Key_PageUp), Plain(Qt::Key_PageDown), Plain(Qt::Key_Backspace, "\b"),
                Plain(Qt::Key_Delete, "\x7f"), Plain(Qt::Key_Space, " "), Plain(Qt::Key_F4),
                {Qt::Key_Down, Qt::AltModifier, QString()}, {Qt::Key_A, Qt::ControlModifier, QString(QChar(1))},
                Plain(Qt::Key_1, "1"), Plain(Qt::Key_3, "3"), Plain(Qt::Key_L, "L"), Plain(Qt::Key_S, "S"),
                Plain(Qt::Key_B, "B")};
            KeyInModal(dialog, Chance(0.2) ? AnyKey() : keys[Below(int(std::size(keys)))], "key in the Options dialog");
        } else if (roll < 42) {
            TypeOver(AnyCombo());
        } else if (roll < 57) {
            QComboBox* box = AnyCombo();
            Neutral([&] { ClickAt(box, QPoint(box->width() - 5, box->height() / 2), "drop-down arrow clicked"); },
                "a click on a list's arrow");
        } else if (roll < 65) {
            QComboBox* box = AnyCombo();
            Neutral([&] { ClickAt(box->lineEdit(), QPoint(3, box->lineEdit()->height() / 2), "list's text clicked"); },
                "a click into a list's text");
        } else if (roll < 70) {
            Neutral([&] { ClickAt(d.Panel1->Widget(), QPoint(250, 300), "dialog background clicked"); },
                "a click on the background");
        } else if (roll < 76) {
            ClickOn(d.CheckBox1->Widget(), "Totally screwed clicked");
        } else if (roll < 84) {
            Tick(frmMain->Timer2, "Timer2 tick in the Options dialog");
        } else if (roll < 89) {
            Neutral([&] { FocusChange(); }, "the focus leaving or coming back");
        } else if (roll < 93) {
            KeyInModal(dialog, {Chance(0.5) ? Qt::Key_G : Qt::Key_H, Qt::AltModifier, QStringLiteral("g")},
                "Alt+G or Alt+H in the Options dialog");
        } else if (roll < 97) {
            Neutral([&] { ClickOn(OkOf(Kind::Options), "Options dialog's OK clicked"); }, "OK");
        } else {
            Neutral([&] { CloseWithCancel(Kind::Options, "Options dialog closed from its title bar"); },
                "the title-bar close");
        }
    }

    // Typed over by keys: an item's exact text, or text that selects nothing.
    void TypeOver(QComboBox* box)
    {
        ClickAt(box->lineEdit(), QPoint(3, box->lineEdit()->height() / 2), "list's text clicked");
        Press({Qt::Key_A, Qt::ControlModifier, QString(QChar(1))}, "Ctrl+A in a list", 0);
        static const char* const strays[] = {"x", "Blu", "0", "-1", "Larg", " Red", "99", "small", "5 "};
        const QString text = Chance(0.5) ? box->itemText(Below(box->count()))
                                         : QString::fromLatin1(strays[Below(int(std::size(strays)))]);
        for (QChar c : text) {
            if (!Going() || !IsOpen(AboutBox1->Widget()))
                return;
            Press({Qt::Key_unknown, Qt::NoModifier, QString(c)}, "character typed in a list", 0);
        }
    }

    // ---- The end-of-match box: the players answer with the mouse or the keys.

    void MatchEnded(QMessageBox* box)
    {
        ++matchEnds_;
        const QString limit = QString::number(Limit());
        const bool named
            = box->text().startsWith(QStringLiteral("Player 1 WINS! With ") + limit + QStringLiteral(" - "))
            || box->text().startsWith(QStringLiteral("Player 2 WINS! With ") + limit + QStringLiteral(" - "));
        if (!named)
            Fail("end-of-match box \"" + box->text().toStdString() + "\" with limit " + limit.toStdString());
    }

    void ConfirmEvent(QMessageBox* box)
    {
        const int roll = Below(100);
        if (roll < 40) {
            // Keys that answer nothing: steering and pausing must not reach the game.
            static const char game[] = {'r', 'f', 'd', 'g', 'p'};
            static const int arrows[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
            const char letter = game[Below(5)];
            const Keystroke k = Chance(0.5)
                ? Keystroke{Qt::Key_A + (letter - 'a'), Qt::NoModifier, QString(QLatin1Char(letter))}
                : Plain(arrows[Below(4)]);
            KeyInModal(box, k, "key in the end-of-match box");
            return;
        }
        if (roll < 43) {
            FocusChange();
            return;
        }
        // Answering by keys, the players are at the box.
        if (away_)
            ComeBack();
        if (roll < 63) {
            ClickOn(ButtonOf(box, QStringLiteral("&Yes")), "Yes clicked");
        } else if (roll < 75) {
            Press(Plain(Qt::Key_Return, "\r"), "Return in the end-of-match box", 0);
        } else if (roll < 90) {
            CloseFromTitleBar(box, "end-of-match box closed from its title bar");
            if (!box->isVisible())
                ++closedBox_;
        } else if (roll < 94) {
            // Alt+Y presses Yes the way Qt animates it: the box closes a moment later.
            Press({Qt::Key_Y, Qt::AltModifier, QStringLiteral("y")}, "Alt+Y in the end-of-match box", 0);
            if (!QTest::qWaitFor([box] { return !box->isVisible(); }, 5000))
                Fail("Alt+Y did not answer the end-of-match box");
        } else if (roll < 97) {
            ClickOn(ButtonOf(box, QStringLiteral("&No")), "No clicked");
        } else {
            Press(Plain(Qt::Key_Escape, "\x1b"), "Escape in the end-of-match box", 0);
        }
    }

    // ---- One step of play on the main window.

    void Step()
    {
        QWidget* window = frmMain->Widget();
        if (QApplication::activePopupWidget() && Chance(0.2)) {
            // A menu left open is closed again, as often by Escape as by a click beside it.
            if (Chance(0.5))
                Press(Plain(Qt::Key_Escape, "\x1b"), "Escape", 0);
            else
                ClickOn(frmMain->SB->Widget(), "field clicked");
            return;
        }
        if (away_ && Chance(0.1)) {
            // The players come back to the game soon after they left it.
            ComeBack();
            return;
        }
        const bool running = frmMain->Timer1->Enabled();
        if (running && AboutToWin() && Chance(0.2)) {
            // The match may end behind the About box, or with the Help menu open.
            if (Chance(0.7))
                OpenAbout();
            else if (Chance(0.5))
                Press({Qt::Key_H, Qt::AltModifier, QStringLiteral("h")}, "Alt+H", 0);
            else
                ClickCaption(frmMain->mnuHelp, "Help clicked");
            return;
        }
        const int roll = Below(1000);
        if (running) {
            if (roll < 780)
                AnyTick();
            else if (roll < 880)
                Press(ChaseKey(), "chasing key");
            else if (roll < 965)
                Press(AnyKey(), "key");
            else if (roll < 975)
                Press(Letter("prfdg"[Below(5)]), "letter");
            else if (roll < 980)
                ClickAt(window, QPoint(1 + Below(window->width() - 2), 30 + Below(window->height() - 31)),
                    "main window clicked");
            else if (roll < 988)
                FocusChange();
            else if (roll < 992)
                KeyboardMenu();
            else if (roll < 996)
                MouseMenu();
            else
                OpenAbout();
        } else {
            if (roll < 350)
                Press(Plain(Qt::Key_P, "p"), "p");
            else if (roll < 550)
                Tick(frmMain->Timer2, "Timer2 tick");
            else if (roll < 900)
                Press(AnyKey(), "key");
            else if (roll < 920)
                Press(Letter("prfdg"[Below(5)]), "letter");
            else if (roll < 940)
                FocusChange();
            else if (roll < 960)
                KeyboardMenu();
            else if (roll < 985)
                MouseMenu();
            else
                OpenAbout();
        }
    }

    std::uint64_t seed_ = 0;
    long limit_ = kDefaultEvents;
    std::mt19937_64 rng_;
    std::string failure_;
    // The latest events, for the report of a breach.
    static constexpr std::size_t kRecentKept = 12;
    std::deque<std::string> recent_{"start"};
    long events_ = 0;
    long lastCheckpoint_ = 0;
    // Set by every use of the menus: the keyboard is tried as soon as they are closed.
    bool checkpointDue_ = false;
    bool ended_ = false;
    bool away_ = false;
    std::unique_ptr<Watcher> watcher_;
    std::unique_ptr<QWidget> elsewhere_;
    std::vector<QPointer<QWidget>> sessions_;
    int scoutTicksOutside_ = 0;
    long scoutTicks_ = 0;
    int runs_ = 0;
    int exits_ = 0;
    int newGames_ = 0;
    int endsByNo_ = 0;
    int matchEnds_ = 0;
    int endsInAbout_ = 0;
    int endsWithMenuOpen_ = 0;
    int playedOn_ = 0;
    int closedBox_ = 0;
    int splashSessions_ = 0;
    int optionsSessions_ = 0;
    int aboutSessions_ = 0;
    int menusByKeys_ = 0;
    int menusByMouse_ = 0;
    int focusChanges_ = 0;
    int checkpoints_ = 0;

    friend class Watcher;
};

// A modal window has been shown: it may open only above the windows that can hold it,
// and it is played in from inside its loop.
void Robustness::ModalShown(QWidget* window)
{
    away_ = false;
    const Kind kind = KindOf(window);
    if (kind == Kind::ErrorBox || kind == Kind::Unknown) {
        std::string text;
        if (auto* box = qobject_cast<QMessageBox*>(window))
            text = ": \"" + box->text().toStdString() + "\"";
        Fail("the " + Describe(window) + " opened" + text);
    }
    if (!sessions_.empty()) {
        QWidget* below = sessions_.back();
        if (below && !(kind == Kind::Confirm && KindOf(below) == Kind::About))
            Fail(std::string("the ") + NameOf(kind) + " opened while the " + NameOf(KindOf(below)) + " was open");
    }
    QMetaObject::invokeMethod(
        qApp, [this, shown = QPointer<QWidget>(window)] { Session(shown); }, Qt::QueuedConnection);
}

bool Watcher::eventFilter(QObject* target, QEvent* event)
{
    if (event->type() == QEvent::Timer && frmMain) {
        for (const TTimer* timer : {frmMain->Timer1, frmMain->Timer2, frmMain->Timer3})
            if (target == timer->Timer())
                return true;
    } else if (event->type() == QEvent::Show && target->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(target);
        if (widget->isWindow() && widget->isModal())
            storm_->ModalShown(widget);
    }
    return false;
}

TEST_F(Robustness, InvariantsHoldUnderRandomEvents)
{
    StartProgram();
    ASSERT_EQ(failure_, "");
    ASSERT_TRUE(frmMain->Widget()->isVisible());
    ASSERT_EQ(Broken(), "");

    while (events_ < limit_ && failure_.empty()) {
        if (ended_)
            Restart();
        else if ((checkpointDue_ || events_ - lastCheckpoint_ >= kCheckpointEvery) && AtRest())
            Checkpoint();
        else
            Step();
    }

    std::cout << "[ events   ] " << events_ << ", " << scoutTicks_ << " of them Scout ticks; " << matchEnds_
              << " matches ended (" << playedOn_ << " played on, " << closedBox_ << " of them by the title bar, "
              << endsByNo_ << " No; " << endsInAbout_ << " behind the About box, " << endsWithMenuOpen_
              << " with the Help menu open); " << splashSessions_ << " splash, " << optionsSessions_ << " Options and "
              << aboutSessions_ << " About sessions; " << menusByKeys_ << " menus by keys, " << menusByMouse_
              << " by mouse; " << focusChanges_ << " focus changes; " << checkpoints_ << " checkpoints; " << runs_
              << " program runs (" << exits_ << " Exit); " << newGames_ << " new games" << std::endl;
    EXPECT_EQ(failure_, "") << "replay with BLOBRUSH_ROBUSTNESS_SEED=" << seed_;
}

} // namespace
