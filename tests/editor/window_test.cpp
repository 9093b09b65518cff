// The window at rest: layout, captions, colours, font, static texts and the state after start.

#include "editor_fixture.h"
#include "platform/window_system.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>

#include <functional>

namespace {

using namespace editor_testing;

using WindowTest = EditorTest;

// One row of the layout table: a name used in failure traces, an accessor that picks the control
// out of a given window, its rectangle in twips and whether it should be visible after start. The
// accessor is a function so the table can be built once and applied to each test's own window.
struct Placement {
    const char* name;
    std::function<QWidget*(Volunde&)> control;
    // All four values are in twips; the tests divide them by 15 to get pixels, so a left of 5760
    // twips means pixel column 384.
    int left, top, width, height; // twips
    bool visible;
};

// Built on first call as a function-local static and shared by the placement and font tests; the
// order of rows is only the order of the checks.
const std::vector<Placement>& Layout()
{
    static const std::vector<Placement> layout = {
        {"Command1(1)", [](Volunde& w) { return &w.Command1(1); }, 5760, 3600, 1695, 375, true},
        {"List2(3)", [](Volunde& w) { return &w.List2(3); }, 4680, 360, 1335, 630, false},
        {"List2(2)", [](Volunde& w) { return &w.List2(2); }, 3360, 360, 1335, 630, false},
        {"List2(1)", [](Volunde& w) { return &w.List2(1); }, 1440, 360, 1335, 630, false},
        {"List2(0)", [](Volunde& w) { return &w.List2(0); }, 120, 360, 1335, 630, false},
        {"Command1(2)", [](Volunde& w) { return &w.Command1(2); }, 6600, 0, 855, 375, true},
        {"Command1(0)", [](Volunde& w) { return &w.Command1(0); }, 3840, 3600, 1455, 375, true},
        {"List1(1)", [](Volunde& w) { return &w.List1(1); }, 2400, 3600, 1215, 345, true},
        {"List1(0)", [](Volunde& w) { return &w.List1(0); }, 600, 3600, 1095, 345, true},
        {"Picture1", [](Volunde& w) { return &w.Picture1; }, 120, 480, 7365, 3000, true},
        {"Text1(1)", [](Volunde& w) { return &w.Text1(1); }, 600, 4680, 6735, 1815, false},
        {"Text1(0)", [](Volunde& w) { return &w.Text1(0); }, 120, 4080, 7335, 2175, true},
        {"Label1(2)", [](Volunde& w) { return &w.Label1(2); }, 1920, 3600, 495, 375, true},
        {"Label1(1)", [](Volunde& w) { return &w.Label1(1); }, 120, 3600, 495, 375, true},
        {"Label1(0)", [](Volunde& w) { return &w.Label1(0); }, 840, 0, 5415, 375, true},
    };
    return layout;
}

// Each control must be a direct child of the window, and its geometry must equal the twip values
// integer-divided by 15. For example, Picture1 at 120, 480 with size 7365 by 3000 becomes QRect(8,
// 32, 491, 200). Truncation matters: 1695 / 15 gives 113.
TEST_F(WindowTest, EveryControlStandsAtItsPlaceInPixelsOfFifteenTwips)
{
    for (const Placement& p : Layout()) {
        SCOPED_TRACE(p.name);
        QWidget* control = p.control(window);
        EXPECT_EQ(control->parentWidget(), &window);
        EXPECT_EQ(control->geometry(), QRect(p.left / 15, p.top / 15, p.width / 15, p.height / 15));
        // The four List2 boxes and Text1(1) must report hidden, and every other control shown.
        EXPECT_EQ(control->isVisible(), p.visible);
    }
}

TEST_F(WindowTest, FixedSizeCentredWithoutMinimiseOrMaximise)
{
    // Equal size, minimum and maximum pin the window at 509 by 424, so the user cannot resize it.
    EXPECT_EQ(window.size(), QSize(509, 424));
    EXPECT_EQ(window.minimumSize(), QSize(509, 424));
    EXPECT_EQ(window.maximumSize(), QSize(509, 424));
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    // Where the user names Qt's platform, that is the window system, an X server running or not.
    const QByteArray named = qgetenv("QT_QPA_PLATFORM");
    // DISPLAY is set before ChooseWindowSystem so an X display appears to be present; the platform
    // name read beforehand must come out unchanged.
    qputenv("DISPLAY", ":9");
    platform::ChooseWindowSystem();
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), named);
    const QRect screen = window.screen()->availableGeometry();
    // Centred means the window's centre lies within 2 pixels, by x offset plus y offset, of the
    // centre of the screen's available area.
    EXPECT_LE((window.geometry().center() - screen.center()).manhattanLength(), 2);
    // Left at another size as it moves onto a screen of another scale, it takes its own again.
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The maximum is lifted first so this resize takes effect; under the fixed maximum it would be
    // clamped and the check after the event would prove nothing.
    window.resize(600, 500);
    // The screen-change event is sent directly to stand for a move to another screen, and
    // processEvents lets any handling it queues finish before the size is read.
    QEvent moved(QEvent::ScreenChangeInternal);
    QApplication::sendEvent(&window, &moved);
    QApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(509, 424));
}

TEST_F(WindowTest, CaptionsExactly)
{
    EXPECT_EQ(window.Command1(0).text(), QStringLiteral("Трапеци"));
    EXPECT_EQ(window.Command1(1).text(), QStringLiteral("Триъгълницци"));
    EXPECT_EQ(window.Command1(2).text(), QStringLiteral("Чисти"));
    EXPECT_EQ(window.Label1(0).text(),
              QStringLiteral("Геометрия - лице на N-ъгълник, метод на трапеци"));
    EXPECT_EQ(window.Label1(1).text(), QStringLiteral("X"));
    EXPECT_EQ(window.Label1(2).text(), QStringLiteral("Y"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(window.Label1(i).alignment().testFlag(Qt::AlignHCenter)) << i;

    const QString title = window.windowTitle();
    const QString suffix = QStringLiteral(" Геометрия - лице на неправилен N-ъгълник");
    ASSERT_TRUE(title.endsWith(suffix)) << title.toStdString();
    // The title is split into a fixed suffix and the text before it. Only the shape of that first
    // part is checked: its start, its ending and that it contains no blank.
    const QString address = title.left(title.size() - suffix.size());
    EXPECT_TRUE(address.startsWith(QStringLiteral("www."))) << address.toStdString();
    EXPECT_TRUE(address.endsWith(QStringLiteral(".example"))) << address.toStdString();
    EXPECT_FALSE(address.contains(u' '));
}

TEST_F(WindowTest, ColoursOfTheWindowLabelsButtonsAndSurface)
{
    auto colour = [](QWidget& w, QPalette::ColorRole role) {
        // QColor::rgb() always reports full alpha, so results compare directly with qRgb values.
        return w.palette().color(role).rgb();
    };
    EXPECT_EQ(colour(window, QPalette::Window), qRgb(192, 192, 255));
    EXPECT_EQ(colour(window.Picture1, QPalette::Window), White);
    EXPECT_EQ(window.Picture1.ForeColor().rgb(), Black);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(colour(window.Label1(i), QPalette::Window), qRgb(255, 192, 128)) << i;
    EXPECT_EQ(colour(window.Command1(0), QPalette::Button), qRgb(128, 255, 128));
    EXPECT_EQ(colour(window.Command1(1), QPalette::Button), qRgb(0, 192, 0));
    EXPECT_EQ(colour(window.Command1(2), QPalette::Button), qRgb(255, 0, 0));
    // The Button role of a list is the colour its scroll bars are drawn with.
    EXPECT_EQ(colour(window.List1(0), QPalette::Button), qRgb(212, 208, 200)) << "scroll bars";
    EXPECT_EQ(window.palette().color(QPalette::Disabled, QPalette::Text).rgb(),
              qRgb(128, 128, 128));

    // What is painted: the window's background, a label's corner, and each button's face near
    // its left end, where no caption stands. The style shades a face, so its hue is compared.
    const QImage shown = window.grab().toImage();
    // Pixel (3, 3) lies clear of every visible control, so it can only show the window background.
    EXPECT_EQ(shown.pixel(3, 3), qRgb(192, 192, 255));
    // Label1(0) occupies (56, 0) with size 361 by 25, so 57, 23 sits one pixel inside its left
    // edge and two above its bottom. That corner is away from the centred caption.
    EXPECT_EQ(shown.pixel(840 / 15 + 1, 375 / 15 - 2), qRgb(255, 192, 128));
    auto face = [&](int index) {
        const QRect g = window.Command1(index).geometry();
        return shown.pixelColor(g.left() + 5, g.center().y());
    };
    const QColor faces[] = {face(0), face(1), face(2)};
    // Both greens, (128, 255, 128) and (0, 192, 0), have hue 120 and the red has hue 0. A
    // tolerance of 5 degrees and a saturation of at least 60 out of 255 keep a grey or shaded face
    // from passing.
    const int hues[] = {120, 120, 0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(faces[i].name().toStdString());
        EXPECT_LE(std::abs(faces[i].hsvHue() - hues[i]), 5) << "button " << i;
        EXPECT_GE(faces[i].hsvSaturation(), 60) << "button " << i;
    }
    EXPECT_GT(faces[0].lightness(), faces[1].lightness()) << "light green left, green right";
}

TEST_F(WindowTest, OneFontForEveryControl)
{
    const QFont font = window.font();
    EXPECT_EQ(font.family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(font.pixelSize(), 16);
    EXPECT_FALSE(font.bold());
    EXPECT_FALSE(font.italic());
    EXPECT_FALSE(font.underline());
    EXPECT_FALSE(font.strikeOut());
    for (const Placement& p : Layout()) {
        QWidget* control = p.control(window);
        // A control without WA_SetFont inherits the window's font; the equality check then shows
        // that nothing else replaced it.
        EXPECT_FALSE(control->testAttribute(Qt::WA_SetFont)) << p.name << " has a font of its own";
        EXPECT_EQ(control->font(), font) << p.name;
    }
}

TEST_F(WindowTest, IconIsThirtyTwoPixelsWithATransparentSurround)
{
    const QIcon icon = window.windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage image = icon.pixmap(32, 32).toImage();
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_TRUE(image.hasAlphaChannel());
    // Both corners must be fully transparent and the centre fully opaque.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(31, 31)), 0);
    EXPECT_EQ(qAlpha(image.pixel(16, 16)), 255);
}

TEST_F(WindowTest, HelpTextHasFifteenLinesEachEndedByCrLf)
{
    const QString help = window.Text1(0).Text();
    ASSERT_TRUE(help.endsWith(QStringLiteral("\r\n")));
    // Removing the final CRLF before splitting keeps it from yielding a trailing empty element.
    // Fifteen lines are then expected, and only the seventh, at index 6, may be empty.
    const QStringList lines = help.chopped(2).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 15);
    for (int i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_FALSE(lines[i].contains(u'\r') || lines[i].contains(u'\n'));
        EXPECT_EQ(lines[i].isEmpty(), i == 6);
        if (i != 6) {
            EXPECT_EQ(lines[i], lines[i].trimmed());
        }
    }
    EXPECT_EQ(lines[7], QStringLiteral("Алгоритъм за изчисляване на лице по метода на трапеците."));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("метод на трапеците")));
}

TEST_F(WindowTest, AphorismHasThreeLinesEachEndingInABlankAndCrLf)
{
    const QString aphorism = window.Text1(1).Text();
    // The text ends with CRLF, so the split yields three lines plus one empty element after them.
    const QStringList lines = aphorism.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[3].isEmpty());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(lines[i].endsWith(u' ')) << i;
        EXPECT_FALSE(lines[i].trimmed().isEmpty()) << i;
        EXPECT_FALSE(lines[i].contains(u'\n')) << i;
    }
}

TEST_F(WindowTest, ReportBoxShowsTheHelpTextFromTheTop)
{
    // processEvents lets the box lay out its text first. Its plain text uses a bare line feed
    // where Text() keeps CRLF, so the expected text is converted before comparing.
    QCoreApplication::processEvents();
    platform::TextBox& report = window.Text1(0);
    EXPECT_EQ(report.toPlainText(),
              QString(report.Text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(report.verticalScrollBar()->value(), 0);
    // A maximum above zero means the help text is taller than the box, so the zero value shows it
    // starts at the top.
    EXPECT_GT(report.verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(report.verticalScrollBar()->isVisible());
    EXPECT_TRUE(report.isReadOnly());
}

TEST_F(WindowTest, TabOrderStartsInTheReportBoxAndSkipsHiddenControlsAndLabels)
{
    // The window must be active for focusWidget to be set. There are eight stops for seven
    // controls: the last stop checks that Tab wraps back to the report box. The buttons are
    // visited 0, 2, 1, and hidden controls and labels never take focus.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const std::vector<QWidget*> expected = {
        &window.Text1(0),    &window.Picture1,    &window.List1(0),    &window.List1(1),
        &window.Command1(0), &window.Command1(2), &window.Command1(1), &window.Text1(0)};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(QApplication::focusWidget(), expected[i]) << "stop " << i;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

TEST_F(WindowTest, StateAfterFormLoad)
{
    EXPECT_EQ(window.PointCount, 0);
    // A SelectedIndex of -1 is the value after load, alongside zero points and input state 0.
    EXPECT_EQ(window.SelectedIndex, -1);
    EXPECT_EQ(window.InputState, 0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(window.List1(i).ListCount(), 0) << i;
        EXPECT_EQ(window.List1(i).ListIndex(), -1) << i;
        EXPECT_TRUE(window.List1(i).verticalScrollBar()->isVisible()) << "also when empty";
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(window.List2(i).ListCount(), 0) << i;
    EXPECT_TRUE(window.Picture1.AutoRedraw());
    EXPECT_EQ(window.Picture1.DrawWidth(), 5);
    EXPECT_EQ(window.Picture1.DrawStyle(), platform::PictureBox::Solid);
    EXPECT_EQ(window.Picture1.Height(), 3000.0f);
    const QImage& surface = window.Picture1.image();
    // The fixture's count of White must equal the whole pixel total, so the surface starts
    // completely white.
    EXPECT_EQ(count(White), surface.width() * surface.height());
    // The inside is the box less a thin border.
    EXPECT_GE(surface.width(), 7365 / 15 - 6);
    // The lower bounds work out to 485 by 194 pixels: the box in pixels less 6 for its border.
    EXPECT_GE(surface.height(), 3000 / 15 - 6);
    EXPECT_EQ(errorBox(), nullptr);
}

} // namespace
