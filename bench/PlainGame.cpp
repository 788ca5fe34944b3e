// SPDX-License-Identifier: MIT
// bench_plaingame: the yardstick for the real program's memory, a plain Qt Widgets program
// with none of the form library that has what the game must have: a splash window shown
// modally before anything else, then the main window of the game's size with its menus,
// labels and field, and an About box and an Options dialog made hidden at start with the
// same controls, texts and pictures as the game's. Enter closes the splash; p in the main
// window starts and stops the field's two 10 ms timers. bench_launch plays it as it plays
// the game. It runs with the game's platform settings (Platform.h) and takes no arguments.
#include "PlainField.h"
#include "Platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

namespace {

QFont Font(int pixels, bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QLabel* Label(QWidget* parent, int left, int top, const char* text, int pixels = 11, bool bold = false)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setFont(Font(pixels, bold));
    label->move(left, top);
    label->adjustSize();
    return label;
}

QLabel* Picture(QWidget* parent, QRect place, const char* name)
{
    auto* picture = new QLabel(parent);
    picture->setPixmap(QPixmap::fromImage(vcl::DecodeDib(res::Find(name))));
    picture->setGeometry(place);
    return picture;
}

QPushButton* Ok(QDialog* dialog, QRect place)
{
    auto* button = new QPushButton(QStringLiteral("OK"), dialog);
    button->setGeometry(place);
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
    return button;
}

// A dialog window with a title bar and a close button, of the given inner size, on green.
void Dress(QDialog* dialog, const char* title, int width, int height)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog->setWindowTitle(QString::fromLatin1(title));
    dialog->setFixedSize(width, height);
    dialog->setFont(Font(11, false));
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, Qt::darkGreen);
    dialog->setPalette(palette);
}

QFrame* Panel(QDialog* dialog, QRect place)
{
    auto* panel = new QFrame(dialog);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAutoFillBackground(true);
    panel->setGeometry(place);
    return panel;
}

class Splash : public QDialog {
public:
    Splash()
    {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setWindowTitle(QStringLiteral(" "));
        setFixedSize(233, 63);
        setFont(Font(11, false));
        Picture(this, {0, 0, 64, 64}, "SPLASHLOGO");
        Label(this, 72, 4, "Presents");
        Label(this, 76, 20, "Blobrush", 19, true);
        Label(this, 80, 48, "a 21th century freeware");
        Ok(this, {207, 0, 26, 64})->setFocusPolicy(Qt::NoFocus);
    }
};

class About : public QDialog {
public:
    About()
    {
        Dress(this, "About Blobrush", 316, 272);
        QFrame* panel = Panel(this, {8, 8, 297, 73});
        Label(panel, 106, 14, "Blobrush", 19, true);
        Label(panel, 60, 40, "Written by the Blobrush developers");
        auto* memo = new QPlainTextEdit(this);
        memo->setGeometry(8, 96, 297, 129);
        memo->setReadOnly(true);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // A help text of the game's length: 66 lines of some 50 characters.
        QStringList lines;
        for (int i = 1; i <= 66; ++i)
            lines << QStringLiteral("Line %1 of the help text, as long as the game's lines").arg(i);
        memo->setPlainText(lines.join(QLatin1Char('\n')));
        Ok(this, {119, 236, 75, 25});
    }
};

class Options : public QDialog {
public:
    Options()
    {
        Dress(this, "Options", 316, 376);
        QFrame* panel = Panel(this, {8, 8, 297, 329});
        for (int column : {0, 144}) {
            Label(panel, 12 + column, 20, column ? "Player 2" : "Player 1", 19, true);
            Label(panel, 12 + column, 48, "Color");
            Label(panel, 12 + column, 96, "Speed");
        }
        Label(panel, 12, 156, "Scout", 19, true);
        Label(panel, 12, 184, "Speed");
        Label(panel, 156, 156, "Game", 19, true);
        Label(panel, 156, 184, "Size");
        const QStringList colours{QStringLiteral("Blue"), QStringLiteral("Red"), QStringLiteral("Yellow"),
            QStringLiteral("Green"), QStringLiteral("Brown"), QStringLiteral("Purple"), QStringLiteral("Black")};
        const QStringList speeds{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
        const QStringList scoutSpeeds = speeds + QStringList{QStringLiteral("5")};
        const QStringList sizes{QStringLiteral("Small"), QStringLiteral("Large")};
        const struct {
            int left, top;
            const QStringList& items;
            const char* text;
        } boxes[] = {{8, 64, colours, "Blue"}, {152, 64, colours, "Red"}, {8, 112, speeds, "2"},
            {152, 112, speeds, "2"}, {8, 200, scoutSpeeds, "2"}, {152, 200, sizes, "Large"}};
        for (const auto& row : boxes) {
            auto* box = new QComboBox(panel);
            box->setEditable(true);
            box->completer()->setCompletionMode(QCompleter::InlineCompletion);
            box->addItems(row.items);
            box->setEditText(QString::fromLatin1(row.text));
            box->setGeometry(row.left, row.top, 89, 21);
            box->setToolTip(QStringLiteral("Changes a setting of the game"));
        }
        auto* screwed = new QCheckBox(QStringLiteral("Totally screwed"), panel);
        screwed->setGeometry(8, 234, 97, 17);
        screwed->setToolTip(QStringLiteral("The white ball starts changing direciton every two seconds"));
        Picture(panel, {104, 59, 32, 32}, "BOLL1");
        Picture(panel, {248, 59, 32, 32}, "BOLL2");
        Ok(this, {119, 344, 75, 25});
    }
};

// The main window: p starts and stops the field's two timers, as it runs and pauses the game.
class Main : public PlainWindow {
public:
    Main()
    {
        setWindowTitle(QStringLiteral("Blobrush"));
        for (auto [timer, which] :
            {std::pair{&movement_, PlainField::kPlayers}, std::pair{&scout_, PlainField::kScout}}) {
            timer->setTimerType(Qt::PreciseTimer);
            timer->setInterval(10);
            QObject::connect(timer, &QTimer::timeout, field, [this, which = which] { field->Step(which); });
        }
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->text() != QStringLiteral("p"))
            return PlainWindow::keyPressEvent(event);
        for (QTimer* timer : {&movement_, &scout_})
            timer->isActive() ? timer->stop() : timer->start();
    }

private:
    QTimer movement_;
    QTimer scout_;
};

} // namespace

int main(int argc, char** argv)
{
    bench::TalkToTheDisplayAsTheGame();
    QApplication app(argc, argv);
    bench::LookAsTheGame();
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(vcl::DecodeIconImage(res::Find("MAINICON")))));
    Main window;
    About about;
    Options options;
    Splash splash;
    splash.exec();
    window.show();
    return QApplication::exec();
}
