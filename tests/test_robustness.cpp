// A seeded storm of random events through the real windows: timer ticks, every kind of
// key, the menu commands, the Options dialog, the About box and the end-of-match box,
// with the game's invariants checked after each one. BLOBRUSH_ROBUSTNESS_SEED replays a run.
#include "support/Fixture.h"

#include "game/GameState.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

using namespace vcl;

namespace {

constexpr long kEvents = 200'000;

// A Scout left beyond the walls by a smaller field heads back in by at least 2 pixels
// per Scout tick, and the field shrinks by at most Large less Small.
constexpr int kMaxScoutTicksOutside = (569 - 193) / 2 + 1;

// Paint what moved every so many events, so the windows' repaint code runs too and
// their dirty regions stay small.
constexpr long kRepaintEvery = 16;

std::uint64_t Seed()
{
    if (const char* given = std::getenv("BLOBRUSH_ROBUSTNESS_SEED"))
        return std::strtoull(given, nullptr, 10);
    return std::random_device{}() * 0x100000000ull + std::random_device{}();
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

// What one key press delivers: the key, the modifiers held and the typed text.
struct Keystroke {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

void Send(QWidget* target, QEvent::Type type, const Keystroke& k, bool autoRepeat)
{
    QKeyEvent event(type, k.key, k.modifiers, k.text, autoRepeat);
    QApplication::sendEvent(target, &event);
}

class Robustness : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        seed_ = Seed();
        rng_.seed(seed_);
        std::cout << "[ seed     ] BLOBRUSH_ROBUSTNESS_SEED=" << seed_ << std::endl;
        RecordProperty("seed", std::to_string(seed_));
    }

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    // Counts one event and checks every invariant after it; the first breach is kept.
    void Done(const char* what)
    {
        ++events_;
        if (events_ % kRepaintEvery == 0)
            QCoreApplication::sendPostedEvents();
        if (!failure_.empty())
            return;
        std::string broken = Broken();
        if (!broken.empty()) {
            std::ostringstream report;
            report << "after event " << events_ << " (" << what << "): " << broken;
            failure_ = report.str();
        }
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
        return why.str();
    }

    static bool ScoutInside()
    {
        const TImage* scout = frmMain->ShpBoll3;
        return scout->Left() + scout->Width() < frmMain->SB->Width()
            && scout->Top() + scout->Height() < frmMain->SB->Height();
    }

    // ---- Ticks, as each timer delivers them: only while it is on.

    void Tick(TTimer* timer, const char* what)
    {
        if (!timer->Enabled())
            return;
        timer->OnTimer(timer);
        if (timer == frmMain->Timer3) {
            ++scoutTicks_;
            scoutTicksOutside_ = ScoutInside() ? 0 : scoutTicksOutside_ + 1;
            // A score that reaches the limit ends the match within its own tick.
            for (const TLabel* score : {frmMain->lblPlayer1pts, frmMain->lblPlayer2pts})
                if (failure_.empty() && score->Caption().toInt() >= Limit())
                    failure_ = "a score at the limit outlived its Scout tick: " + score->Caption().toStdString();
        }
        Done(what);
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

    // A letter as the keyboard types it with Shift, Caps Lock or Ctrl in play.
    Keystroke Letter(char lower)
    {
        const int key = Qt::Key_A + (lower - 'a');
        const QString small{QLatin1Char(lower)};
        const QString capital{QLatin1Char(char(lower - 'a' + 'A'))};
        switch (Below(6)) {
        case 0: return {key, Qt::ShiftModifier, capital};
        case 1: return {key, Qt::NoModifier, capital}; // Caps Lock
        case 2: return {key, Qt::ShiftModifier, small}; // Caps Lock and Shift
        case 3: return {key, Qt::ControlModifier, QString(QChar(lower - 'a' + 1))};
        default: return {key, Qt::NoModifier, small};
        }
    }

    Keystroke AnyKey()
    {
        static const int arrows[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
        static const Qt::KeyboardModifiers held[] = {
            Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
        static const char game[] = {'r', 'f', 'd', 'g', 'p'};
        static const struct {
            int key;
            const char* text;
        } others[] = {{Qt::Key_Escape, "\x1b"}, {Qt::Key_Space, " "}, {Qt::Key_Return, "\r"}, {Qt::Key_Tab, "\t"},
            {Qt::Key_Backspace, "\b"}, {Qt::Key_F1, ""}, {Qt::Key_F12, ""}, {Qt::Key_Home, ""},
            {Qt::Key_PageDown, ""}, {Qt::Key_Insert, ""}, {Qt::Key_Delete, "\x7f"}, {Qt::Key_Shift, ""},
            {Qt::Key_CapsLock, ""}, {Qt::Key_Control, ""}, {Qt::Key_Menu, ""}, {Qt::Key_NumLock, ""},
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
            return {arrows[way], Qt::NoModifier, QString()};
        return {Qt::Key_A + (letters[way] - 'a'), Qt::NoModifier, QString(QLatin1Char(letters[way]))};
    }

    // A press and its release, or a key held down: a press, auto-repeats, a release.
    void Press(QWidget* window, const Keystroke& k, const char* what)
    {
        Send(window, QEvent::KeyPress, k, false);
        Done(what);
        const int repeats = Chance(0.1) ? 1 + Below(6) : 0;
        for (int i = 0; i < repeats; ++i) {
            Send(window, QEvent::KeyRelease, k, true);
            Send(window, QEvent::KeyPress, k, true);
            Done("auto-repeat");
        }
        Send(window, QEvent::KeyRelease, k, false);
        Done("key release");
    }

    // ---- The end-of-match box: answered Yes or closed from its title bar, never No.

    void WatchForMatchEnd()
    {
        WhenModalOpens([this](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                AnswerMatchEnd(box);
            // Other modal windows are the sessions' own; go on watching.
            WatchForMatchEnd();
        });
    }

    void AnswerMatchEnd(QMessageBox* box)
    {
        ++matchEnds_;
        const QString limit = QString::number(Limit());
        const bool named = box->text().startsWith(QStringLiteral("Player 1 WINS! With ") + limit + QStringLiteral(" - "))
            || box->text().startsWith(QStringLiteral("Player 2 WINS! With ") + limit + QStringLiteral(" - "));
        if (failure_.empty() && (box->windowTitle() != QStringLiteral("Confirm") || !named))
            failure_ = "end-of-match box \"" + box->windowTitle().toStdString() + "\": \"" + box->text().toStdString()
                + "\" with limit " + limit.toStdString();
        QAbstractButton* yes = nullptr;
        for (QAbstractButton* button : box->buttons())
            if (button->text() == QStringLiteral("&Yes"))
                yes = button;
        if (yes && Chance(0.5)) {
            ++answeredYes_;
            yes->click();
        } else {
            ++closedBox_;
            box->close();
        }
    }

    // ---- The menus.

    void GameMenu()
    {
        frmMain->mnuGame->OnClick(frmMain->mnuGame);
        Done("Game menu opened");
        // New games are rare enough for matches to be played out to their end, and
        // mostly to 100 points.
        TMenuItem* const newGame[] = {
            frmMain->mnuGameLevel1, frmMain->mnuGameLevel1, frmMain->mnuGameLevel2, frmMain->mnuGameLevel3};
        const int choice = Below(40);
        if (choice < int(std::size(newGame))) {
            newGame[choice]->Action()->trigger();
            Done("New Game item chosen");
        } else if (choice < 28) {
            Options();
        }
        // Otherwise closed again without a choice.
    }

    // Runs `session` inside the modal loop of the window that `open` shows.
    void InModal(TForm* window, const std::function<void()>& open, const std::function<void()>& session)
    {
        bool ran = false;
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                ran = true;
                if (QApplication::activeModalWidget() != window->Widget()) {
                    if (failure_.empty())
                        failure_ = "the " + window->Caption().toStdString() + " window did not open modally";
                    window->SetModalResult(mrCancel);
                    return;
                }
                session();
            },
            Qt::QueuedConnection);
        open();
        if (!ran)
            QCoreApplication::removePostedEvents(qApp, QEvent::MetaCall);
        if (!ran && failure_.empty())
            failure_ = "the " + window->Caption().toStdString() + " window never ran its loop";
    }

    void Close(TForm* window, TButton* ok)
    {
        if (Chance(0.5))
            static_cast<QPushButton*>(ok->Widget())->click();
        else
            window->Close();
    }

    void Options()
    {
        ++optionsSessions_;
        InModal(
            AboutBox1, [] { frmMain->mnuGameOptions->Action()->trigger(); },
            [this] {
                const int count = 1 + Below(12);
                for (int i = 0; i < count && failure_.empty(); ++i)
                    OptionsEvent();
                Close(AboutBox1, AboutBox1->OKButton);
            });
        Done("Options dialog closed");
    }

    void OptionsEvent()
    {
        TAboutBox1& d = *AboutBox1;
        TComboBox* const boxes[] = {d.ComboBox1, d.ComboBox2, d.ComboBox3, d.ComboBox4, d.ComboBox5, d.ComboBox6};
        TComboBox* combo = Chance(0.3) ? d.ComboBox6 : boxes[Below(6)];
        QComboBox* box = combo->Box();
        switch (Below(6)) {
        case 0:
        case 1: {
            // A list item picked from the drop-down.
            const int index = Below(box->count());
            box->setCurrentIndex(index);
            Q_EMIT box->activated(index);
            Done("list item picked");
            break;
        }
        case 2: {
            const Keystroke k{Chance(0.5) ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier, QString()};
            Send(box, QEvent::KeyPress, k, false);
            Send(box, QEvent::KeyRelease, k, false);
            Done("arrow key in a list");
            break;
        }
        case 3: {
            // Typed over: an item's exact text, or text that selects nothing (index -1).
            QLineEdit* edit = box->lineEdit();
            const Keystroke all{Qt::Key_A, Qt::ControlModifier, QString(QChar(1))};
            Send(edit, QEvent::KeyPress, all, false);
            Send(edit, QEvent::KeyRelease, all, false);
            static const char* const strays[] = {"x", "Blu", "0", "-1", "Larg", " Red", "99", "small", "5 "};
            const QString text = Chance(0.5) ? box->itemText(Below(box->count()))
                                             : QString::fromLatin1(strays[Below(int(std::size(strays)))]);
            for (QChar c : text) {
                const Keystroke k{Qt::Key_unknown, Qt::NoModifier, QString(c)};
                Send(edit, QEvent::KeyPress, k, false);
                Send(edit, QEvent::KeyRelease, k, false);
                Done("character typed in a list");
            }
            break;
        }
        case 4: {
            const Keystroke k{Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")};
            Send(box->lineEdit(), QEvent::KeyPress, k, false);
            Send(box->lineEdit(), QEvent::KeyRelease, k, false);
            Done("backspace in a list");
            break;
        }
        default: {
            const Keystroke space{Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")};
            Send(d.CheckBox1->Widget(), QEvent::KeyPress, space, false);
            Send(d.CheckBox1->Widget(), QEvent::KeyRelease, space, false);
            Done("Totally screwed toggled");
            Tick(frmMain->Timer2, "Timer2 tick in the Options dialog");
            break;
        }
        }
    }

    // Help, About: the game goes on behind the box, and keys go to the box, not the game.
    void About()
    {
        ++aboutSessions_;
        InModal(
            AboutBox, [] { frmMain->mnuAboutBlobrush->Action()->trigger(); },
            [this] {
                const int count = 1 + Below(30);
                for (int i = 0; i < count && failure_.empty() && AboutBox->Widget()->isVisible(); ++i) {
                    if (Chance(0.7)) {
                        AnyTick();
                        continue;
                    }
                    const std::int32_t p1 = P1Dir, p2 = P2Dir;
                    const bool running = frmMain->Timer1->Enabled();
                    Keystroke k = AnyKey();
                    if (k.key == Qt::Key_Return)
                        k = {Qt::Key_P, Qt::NoModifier, QStringLiteral("p")};
                    Press(AboutBox->Widget(), k, "key in the About box");
                    if (failure_.empty() && (P1Dir != p1 || P2Dir != p2 || frmMain->Timer1->Enabled() != running))
                        failure_ = "a key in the About box reached the game";
                }
                if (AboutBox->Widget()->isVisible())
                    Close(AboutBox, AboutBox->OKButton);
            });
        Done("About box closed");
    }

    // ---- One step of play.

    void Step()
    {
        QWidget* window = frmMain->Widget();
        const bool running = frmMain->Timer1->Enabled();
        const int roll = Below(1000);
        if (running) {
            if (roll < 800)
                AnyTick();
            else if (roll < 900)
                Press(window, ChaseKey(), "chasing key");
            else if (roll < 997)
                Press(window, AnyKey(), "key");
            else if (roll < 999)
                GameMenu();
            else
                About();
        } else {
            if (roll < 400)
                Press(window, {Qt::Key_P, Qt::NoModifier, QStringLiteral("p")}, "p");
            else if (roll < 600)
                Tick(frmMain->Timer2, "Timer2 tick");
            else if (roll < 980)
                Press(window, AnyKey(), "key");
            else if (roll < 995)
                GameMenu();
            else
                About();
        }
    }

    std::uint64_t seed_ = 0;
    std::mt19937_64 rng_;
    std::string failure_;
    long events_ = 0;
    int scoutTicksOutside_ = 0;
    long scoutTicks_ = 0;
    int matchEnds_ = 0;
    int answeredYes_ = 0;
    int closedBox_ = 0;
    int optionsSessions_ = 0;
    int aboutSessions_ = 0;
};

TEST_F(Robustness, InvariantsHoldUnderRandomEvents)
{
    // Started as the program starts: the splash first, closed with its OK button.
    InModal(AboutBox2, [] { frmMain->Show(); }, [] { static_cast<QPushButton*>(AboutBox2->OKButton->Widget())->click(); });
    ASSERT_EQ(failure_, "");
    ASSERT_TRUE(frmMain->Widget()->isVisible());
    ASSERT_EQ(Broken(), "");
    WatchForMatchEnd();

    while (events_ < kEvents && failure_.empty())
        Step();

    std::cout << "[ events   ] " << events_ << ", " << scoutTicks_ << " of them Scout ticks; " << matchEnds_
              << " matches ended (" << answeredYes_ << " Yes, " << closedBox_ << " closed); " << optionsSessions_
              << " Options and " << aboutSessions_ << " About sessions" << std::endl;
    EXPECT_EQ(failure_, "") << "replay with BLOBRUSH_ROBUSTNESS_SEED=" << seed_;
}

} // namespace
