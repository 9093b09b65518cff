// Keyboard and screen-reader use of the window: every control that takes the focus has a Bulgarian
// accessible name, Tab and Shift+Tab walk the layout's tab order, Space and Enter press only the
// focused button, and the arrow keys move both coordinate lists together.

#include "app/volunde.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <set>

namespace {

// Gives true as soon as one character is of Cyrillic script. An empty text gives false, so a
// control with no name fails the naming test below.
bool HasCyrillic(const QString& text)
{
    for (const QChar c : text)
        if (c.script() == QChar::Script_Cyrillic)
            return true;
    return false;
}

// The name a screen reader reads for `control`, taken from whatever interface Qt's factories make
// for it. It is an empty text when there is no interface.
QString AccessibleName(QWidget* control)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face ? face->text(QAccessible::Name) : QString();
}

// Each test gets a window of its own, already shown and active before the body runs. The key tests
// need the window active, since keys and focus go only to the active window.
class Accessibility : public ::testing::Test {
  protected:
    Accessibility()
    {
        // Checked before the window shows: a new window has no vertices yet, so its drawing's
        // description starts with a count of 0.
        EXPECT_TRUE(window.Picture1.accessibleDescription().startsWith(u"Върхове: 0."));
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // A press of the drawing at pixel (x, y) of its inside.
    void press(int x, int y)
    {
        // Counts from the inside of the drawing, past its frame, so press(0, 0) lands on the
        // drawing's first pixel.
        const QPoint at = window.Picture1.contentsRect().topLeft() + QPoint(x, y);
        QTest::mouseClick(&window.Picture1, Qt::LeftButton, {}, at);
    }

    // Focus on `control`, as far as the window system is concerned.
    void focus(QWidget* control)
    {
        control->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), control);
    }

    Volunde window;
};

// The controls in tab order, with the names a screen reader reads for them.
struct Stop {
    // A function of the window rather than a pointer, since every test has its own window; this
    // lets one static list serve them all.
    std::function<QWidget*(Volunde&)> control;
    const char* name;
};

// The order is the layout's and not the index's: "Чисти" is Command1(2) and comes before
// Command1(1).
const std::vector<Stop>& TabStops()
{
    static const std::vector<Stop> stops = {
        {[](Volunde& w) { return &w.Text1(0); }, "Отчет"},
        {[](Volunde& w) { return &w.Picture1; }, "Поле за чертане"},
        {[](Volunde& w) { return &w.List1(0); }, "Координати X"},
        {[](Volunde& w) { return &w.List1(1); }, "Координати Y"},
        {[](Volunde& w) { return &w.Command1(0); }, "Трапеци"},
        {[](Volunde& w) { return &w.Command1(2); }, "Чисти"},
        {[](Volunde& w) { return &w.Command1(1); }, "Триъгълници"},
    };
    return stops;
}

// Takes the window's own visible controls that accept Tab focus. Each needs a Cyrillic name, a
// description and a name no other control has, and their count must match the seven tab stops.
TEST_F(Accessibility, EveryFocusableControlHasItsOwnBulgarianName)
{
    std::set<QString> names;
    int focusable = 0;
    for (QWidget* control : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Counts only policies that include TabFocus; ClickFocus and NoFocus controls are skipped.
        if (!control->isVisible() || !(control->focusPolicy() & Qt::TabFocus))
            continue;
        ++focusable;
        const QString name = AccessibleName(control);
        EXPECT_TRUE(HasCyrillic(name))
            << control->metaObject()->className() << " '" << name.toStdString() << "'";
        EXPECT_FALSE(control->accessibleDescription().isEmpty()) << name.toStdString();
        // insert's second member is false when the name is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(names.insert(name).second) << "two controls named " << name.toStdString();
    }
    EXPECT_EQ(focusable, static_cast<int>(TabStops().size()));
}

// A screen reader hears the coordinate lists as lists of their texts, the selection among them.
TEST_F(Accessibility, CoordinateListsAreListsOfItemsNamedByTheirTexts)
{
    // Two presses give two vertices, so each list has rows 0 and 1. Row 1 is selected, and the
    // focus is on the X list, so only the X list's row 1 counts as focused.
    press(20, 20);
    press(200, 40);
    window.List1(0).setListIndex(1);
    window.List1(0).setFocus();
    for (int list = 0; list < 2; ++list) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&window.List1(list));
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::List) << list;
        EXPECT_EQ(face->text(QAccessible::Name), AccessibleName(&window.List1(list)));
        ASSERT_EQ(face->childCount(), 2) << list;
        for (int row = 0; row < 2; ++row) {
            QAccessibleInterface* item = face->child(row);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->role(), QAccessible::ListItem);
            // Rows are numbered from 1 in the name: row 0 is read as "Връх 1: " followed by its
            // text.
            EXPECT_EQ(item->text(QAccessible::Name),
                      QStringLiteral("Връх %1: %2").arg(row + 1).arg(window.List1(list).List(row)));
            EXPECT_EQ(item->state().selected, row == 1) << list << " row " << row;
            EXPECT_EQ(item->state().focused, list == 0 && row == 1) << list << " row " << row;
            // Hit-testing at the centre of an item's rectangle must give back that same item.
            const QPoint middle = item->rect().center();
            EXPECT_EQ(face->childAt(middle.x(), middle.y()), item) << list << " row " << row;
            EXPECT_EQ(item->parent(), face);
            EXPECT_EQ(face->indexOfChild(item), row);
        }
        EXPECT_EQ(face->child(2), nullptr);
        // The list itself is not one of its own items, so its index among them is -1.
        EXPECT_EQ(face->indexOfChild(face), -1) << "the list is no item of its own";
    }
    // After "Чисти" the lists have no items to offer, and then a new item its own name.
    QAccessibleInterface* xs = QAccessible::queryAccessibleInterface(&window.List1(0));
    // The first item's id is kept so the check below can see that clearing the list unregisters
    // the item's interface.
    const QAccessible::Id first = QAccessible::uniqueId(xs->child(0));
    QTest::mouseClick(&window.Command1(2), Qt::LeftButton);
    EXPECT_EQ(xs->childCount(), 0);
    EXPECT_EQ(QAccessible::accessibleInterface(first), nullptr) << "the item's interface went";
    press(30, 40);
    ASSERT_EQ(xs->childCount(), 1);
    // After clearing, a new vertex is named from number 1 again.
    EXPECT_EQ(xs->child(0)->text(QAccessible::Name), QStringLiteral("Връх 1: 450"));
}

// A screen reader walks only the controls that show, a menu as a menu, and hears the report's new
// text, but not its description again unchanged.
TEST_F(Accessibility, TreeHoldsOnlyShownControlsAndTheReportTellsItsNewText)
{
    // The menu is a child of the window but a window of its own, so WindowAccessible leaves it out
    // of the window's children.
    QMenu menu(&window); // a window of its own, shown, and no control of the window
    menu.popup({});
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&window);
    // Ten children, all visible, each found again at its own index.
    EXPECT_EQ(face->childCount(), 10);
    for (int i = 0; i < face->childCount(); ++i) {
        EXPECT_TRUE(static_cast<QWidget*>(face->child(i)->object())->isVisible()) << i;
        EXPECT_EQ(face->indexOfChild(face->child(i)), i);
    }
    // Out-of-range indexes give null at both ends.
    EXPECT_FALSE(face->child(-1) || face->child(10));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&menu)->role(), QAccessible::PopupMenu);
    menu.close();
    // Static because installUpdateHandler takes a plain function pointer, and only a lambda that
    // captures nothing converts to one.
    static QStringList told;
    QAccessible::installUpdateHandler([](QAccessibleEvent* e) {
        if (e->type() == QAccessible::DescriptionChanged && e->object()->inherits("QPlainTextEdit"))
            told.append(QStringLiteral("the report's description"));
        if (const auto* update = dynamic_cast<QAccessibleTextUpdateEvent*>(e))
            told.append(QString::number(update->changePosition()) + update->textInserted());
    });
    // Update events reach the handler only while accessibility is active, so it is switched on for
    // this stretch alone.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    for (const QPoint p : {QPoint(20, 20), QPoint(200, 20), QPoint(100, 150)})
        press(p.x(), p.y());
    QTest::mouseClick(&window.Command1(0), Qt::LeftButton);
    // The report's text is shown a second time, unchanged.
    window.Text1(0).showText();
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    QAccessible::installUpdateHandler(nullptr);
    // Exactly one event is expected for the whole run: a text update that inserts the report's
    // final text at position 0. There is no description change, and nothing comes from the
    // repeated showText.
    EXPECT_EQ(told, QStringList{u'0' + window.Text1(0).toPlainText()});
}

TEST_F(Accessibility, TabAndShiftTabWalkTheTabOrderReadingEachName)
{
    const std::vector<Stop>& stops = TabStops();
    // The fixture's activation leaves the focus on the first stop.
    ASSERT_EQ(QApplication::focusWidget(), stops.front().control(window));
    // Forwards through every stop and round to the first again.
    for (std::size_t i = 0; i <= stops.size(); ++i) {
        const Stop& stop = stops[i % stops.size()];
        ASSERT_EQ(QApplication::focusWidget(), stop.control(window)) << "Tab stop " << i;
        EXPECT_EQ(AccessibleName(QApplication::focusWidget()), QString::fromUtf8(stop.name));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The focus is on the second stop now; backwards round to it again.
    for (std::size_t i = stops.size() + 1; i > 0; --i) {
        const Stop& stop = stops[i % stops.size()];
        ASSERT_EQ(QApplication::focusWidget(), stop.control(window)) << "Shift+Tab stop " << i;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    }
}

// A dotted mark a pixel inside the surface's border, over the drawing, for a focus from Tab.
TEST_F(Accessibility, SurfaceMarksAFocusFromTheKeyboardButNotFromAPress)
{
    // A press first, so the drawing has something on it to compare against.
    platform::PictureBox& surface = window.Picture1;
    press(30, 40);
    const QImage drawing = surface.image();
    auto shown = [&] {
        return surface.grab(surface.contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    focus(&window.Text1(0));
    QTest::keyClick(&window.Text1(0), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &surface);
    const QImage marked = shown();
    // Two pixels in from every edge, what shows must equal the drawing; the mark lies only in that
    // border.
    const QRect within = marked.rect().adjusted(2, 2, -2, -2);
    EXPECT_EQ(marked.copy(within), drawing.copy(within));
    int dots = 0;
    for (int x = 0; x < marked.width(); ++x)
        dots += marked.pixel(x, 1) == 0xff000000 && marked.pixel(x, 0) == drawing.pixel(x, 0);
    EXPECT_GT(dots, marked.width() / 3);
    // The mark is only painted on the screen; the drawing's image stays unchanged.
    EXPECT_EQ(surface.image(), drawing);
    // After Tab away, neither the mark nor the cross shown by Right remains on screen.
    QTest::keyClick(&surface, Qt::Key_Right); // the cross, which goes with the focus too
    QTest::keyClick(&surface, Qt::Key_Tab);
    EXPECT_EQ(shown(), drawing);
    focus(&window.Text1(0));
    // A focus from the mouse gives no mark. The press may add a vertex, so the comparison is with
    // the image as it now stands.
    QTest::mouseClick(&surface, Qt::LeftButton, {}, surface.contentsRect().topLeft());
    ASSERT_EQ(QApplication::focusWidget(), &surface);
    EXPECT_EQ(shown(), surface.image());
}

TEST_F(Accessibility, NoButtonIsTheWindowsDefault)
{
    // Neither default nor autoDefault is set, so Return in another control has no button to fall
    // to; PressesNoButtonFromAnotherControl tests exactly that.
    for (int i = 0; i < window.Command1.size(); ++i) {
        EXPECT_FALSE(window.Command1(i).isDefault()) << i;
        EXPECT_FALSE(window.Command1(i).autoDefault()) << i;
    }
}

// A key that presses the focused button.
struct KeyCase {
    const char* label;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Lets gtest print a failing parameter by its label alone.
void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.label;
}

class PressKey : public Accessibility, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PressKey, PressesTheFocusedButtonOnly)
{
    const KeyCase& c = GetParam();
    // Each button is focused in turn, with spies made anew each round, so every count starts at
    // zero.
    for (int pressed = 0; pressed < window.Command1.size(); ++pressed) {
        std::vector<std::unique_ptr<QSignalSpy>> clicks;
        for (int i = 0; i < window.Command1.size(); ++i)
            clicks.push_back(
                std::make_unique<QSignalSpy>(&window.Command1(i), &platform::CommandButton::Click));
        focus(&window.Command1(pressed));
        QTest::keyClick(&window.Command1(pressed), c.key, c.modifiers);
        for (int i = 0; i < window.Command1.size(); ++i)
            EXPECT_EQ(clicks[i]->count(), i == pressed ? 1 : 0)
                << c.label << " on button " << pressed << ", button " << i;
    }
}

TEST_P(PressKey, PressesNoButtonFromAnotherControl)
{
    const KeyCase& c = GetParam();
    std::vector<std::unique_ptr<QSignalSpy>> clicks;
    for (int i = 0; i < window.Command1.size(); ++i)
        clicks.push_back(
            std::make_unique<QSignalSpy>(&window.Command1(i), &platform::CommandButton::Click));
    // The four controls that are not buttons.
    for (QWidget* control :
         {static_cast<QWidget*>(&window.Text1(0)), static_cast<QWidget*>(&window.Picture1),
          static_cast<QWidget*>(&window.List1(0)), static_cast<QWidget*>(&window.List1(1))}) {
        focus(control);
        QTest::keyClick(control, c.key, c.modifiers);
    }
    for (int i = 0; i < window.Command1.size(); ++i)
        EXPECT_EQ(clicks[i]->count(), 0) << c.label << ", button " << i;
}

// The generator names each case by its label, as in
// Keys/PressKey.PressesTheFocusedButtonOnly/Return.
INSTANTIATE_TEST_SUITE_P(
    Keys, PressKey,
    ::testing::Values(KeyCase{"Space", Qt::Key_Space, Qt::NoModifier},
                      KeyCase{"Return", Qt::Key_Return, Qt::NoModifier},
                      KeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.label); });

// With three vertices placed, Return on "Трапеци" must run the method and write its heading into
// the report.
TEST_F(Accessibility, EnterOnAMethodButtonRunsTheMethod)
{
    press(20, 20);
    press(200, 20);
    press(100, 150);
    focus(&window.Command1(0));
    QTest::keyClick(&window.Command1(0), Qt::Key_Return);
    EXPECT_EQ(window.InputState, -1);
    EXPECT_TRUE(window.Text1(0).Text().contains(QStringLiteral("Лице на изпъкнал многоъгълник")));
}

class ArrowKeys : public Accessibility, public ::testing::WithParamInterface<int> {};

// Three vertices give indexes 0 to 2. Down at index 2 stays at 2, and Home and End jump to the
// ends; both lists and the selected vertex follow whichever list has the keys.
TEST_P(ArrowKeys, MoveBothListsAndTheHighlightedVertex)
{
    const int list = GetParam();
    press(20, 20);
    press(200, 20);
    press(100, 150);
    platform::ListBox& box = window.List1(list);
    focus(&box);
    box.setListIndex(0);
    struct Step {
        Qt::Key key;
        int index;
    };
    for (const Step step : {Step{Qt::Key_Down, 1}, Step{Qt::Key_Down, 2}, Step{Qt::Key_Down, 2},
                            Step{Qt::Key_Up, 1}, Step{Qt::Key_Home, 0}, Step{Qt::Key_End, 2}}) {
        QTest::keyClick(&box, step.key);
        EXPECT_EQ(window.List1(0).ListIndex(), step.index) << "key " << step.key;
        EXPECT_EQ(window.List1(1).ListIndex(), step.index) << "key " << step.key;
        EXPECT_EQ(window.SelectedIndex, step.index) << "key " << step.key;
    }
}

INSTANTIATE_TEST_SUITE_P(XAndY, ArrowKeys, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "XList" : "YList");
                         });

// clang-format off
std::string heard; // what a screen reader hears in a short lesson, pinned as a whole

// A text as heard; of several lines, as the report, its first.
std::string Told(const QString& t) { return "«" + t.section(u'\n', 0, 0).toStdString() + "»"; }

// Copies the state's first 64 bits into one word and names bit i by the i-th word of the list.
// Bits past the 35 names are not read: a state with only focusable and focused set gives
// "[focusable, focused]".
std::string States(QAccessible::State state)
{
    static const QStringList names = QStringLiteral(
        "disabled selected focusable focused pressed checkable checked mixed read-only hot default "
        "expanded collapsed busy expandable marqueed animated invisible offscreen sizeable movable "
        "self-voicing selectable linked traversed multi-selectable extended-selectable password "
        "popup modal active invalid editable multi-line selectable-text").split(u' ');
    const auto bits = [&] { quint64 b; std::memcpy(&b, &state, sizeof b); return b; }();
    QStringList set;
    for (int i = 0; i < names.size(); ++i)
        set += bits >> i & 1 ? names.mid(i, 1) : QStringList();
    return "[" + set.join(u", ").toStdString() + "]";
}

// An object as a screen reader knows it: its role, name and states.
std::string Said(QAccessibleInterface* face)
{
    // Null gives "nothing". Otherwise the role comes by its enum key, then the name in guillemets,
    // then the states.
    return !face ? "nothing" : QMetaEnum::fromType<QAccessible::Role>().valueToKey(face->role()) +
                                   (" " + Told(face->text(QAccessible::Name))) + " " +
                                   States(face->state());
}

// Depth-first, parent before children, with two more spaces of indent for each level.
void Tree(QAccessibleInterface* face, const std::string& indent = {})
{
    heard += indent + Said(face) + "\n";
    for (int i = 0; i < face->childCount(); ++i)
        Tree(face->child(i), indent + "  ");
}

// One line per event, indented two spaces. A text update adds the removed text and then the
// inserted lines, each prefixed "    | ".
void Hear(QAccessibleEvent* event)
{
    QAccessibleInterface* face = event->accessibleInterface();
    heard += "  " + std::string(QMetaEnum::fromType<QAccessible::Event>().valueToKey(event->type()))
             + " " + Said(face);
    if (auto* text = dynamic_cast<QAccessibleTextUpdateEvent*>(event))
        heard += ", " + Told(text->textRemoved()) + " gives way to:\n    | "
                 + text->textInserted().replace(u'\n', QStringLiteral("\n    | ")).toStdString();
    else if (event->type() == QAccessible::DescriptionChanged)
        heard += ": " + Told(face->text(QAccessible::Description));
    heard += "\n";
}

// One step of a lesson: what the user does, what is heard, and what the focus tells after it.
void Step(const QString& what, const std::function<void()>& act)
{
    // processEvents lets queued updates reach Hear before the focus line is written, so each
    // step's events come under its own heading.
    heard += "# " + what.toStdString() + "\n";
    act();
    QCoreApplication::processEvents();
    // Relies on some widget holding the focus after every step, since the interface is used
    // without a check.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    heard += "  focus " + Said(face) + " " + Told(face->text(QAccessible::Description)) + " value "
             + Told(face->text(QAccessible::Value)) + ", on " + Said(face->focusChild()) + "\n";
}

// Each space-separated name becomes one step, parsed by QKeySequence, so "Ctrl+Home" is one key
// with its modifier.
void Keys(const QString& keys)
{
    for (const QString& k : keys.split(u' '))
        Step(k, [&] { QTest::keySequence(QApplication::focusWidget(), QKeySequence(k)); });
}

// Pins everything a screen reader hears in a fixed lesson against transcript.txt. With
// VOLUNDE_TRANSCRIPT=write the file is rewritten first. Otherwise a mismatch runs diff -u, which
// prints the change and exits nonzero.
TEST_F(Accessibility, ALessonSoundsAsItsTranscriptBesideThisTest)
{
    QAccessible::installUpdateHandler(Hear);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    const auto tree = [&] { Tree(QAccessible::queryAccessibleInterface(&window)); };
    Step(QStringLiteral("Start"), tree);
    Step(QStringLiteral("Four vertices placed by the mouse"), [&] {
        for (const QPoint p : {QPoint(20, 20), QPoint(200, 30), QPoint(120, 150), QPoint(40, 90)})
            press(p.x(), p.y());
    });
    Keys(QStringLiteral("Tab Down Down Down Up Tab Tab Space")); // Space on "Трапеци"
    Step(QStringLiteral("The whole tree after the method"), tree);
    Keys(QStringLiteral("Tab Tab Tab Down Down Down Down Down Ctrl+Home Tab Tab Tab Tab Tab Tab "
                        "Tab Shift+Tab Shift+Tab Shift+Tab Shift+Tab Shift+Tab Shift+Tab Shift+Tab "
                        "Ctrl+Z Tab Right Right Down Space Ctrl+Z"));
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    QAccessible::installUpdateHandler(nullptr);
    QFile file(QStringLiteral(VOLUNDE_SOURCE_DIR "/tests/desktop/transcript.txt"));
    if (qEnvironmentVariable("VOLUNDE_TRANSCRIPT") == u"write" && file.open(QIODevice::WriteOnly))
        file.write(heard.c_str());
    // Closed and reopened for reading, so a file just written is read back from its start.
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "VOLUNDE_TRANSCRIPT=write writes it";
    // The current run goes to a temporary file, which gives diff a second file to compare against.
    QTemporaryFile now;
    ASSERT_TRUE(now.open() && now.write(heard.c_str()) && now.flush());
    const QString diff = QStringLiteral("diff -u %1 %2").arg(file.fileName(), now.fileName());
    EXPECT_TRUE(file.readAll() == heard.c_str() || std::system(qPrintable(diff)) == 0)
        << "what is heard has changed (diff above); VOLUNDE_TRANSCRIPT=write writes it";
}

// What keys of a kind change on each control, alone and with Shift, Ctrl, Alt (one for all four):
// v vertices, s selection, r report, k its caret, d drawing, x cross, f focus, m menu, c clipboard.
struct KeyRow { const char* keys; std::array<const char*, 7> changes; };
class EveryKey : public ::testing::TestWithParam<KeyRow> {};

// What `key` changes on control `c`, from four vertices, the second selected, the help text in the
// report, and Down and Right pressed on the control: the cross shown, the caret inside a line.
std::string Changes(const QString& key, std::size_t c, Qt::KeyboardModifiers modifiers)
{
    // A new window for every call, so every key, control and modifier starts from the same state:
    // four vertices, the fourth pressed at (100, 9).
    Volunde w;
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    int copies = 0;
    // Counts clipboard changes, which the observation below reports under letter c.
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &w, [&] { ++copies; });
    for (const QPoint p : {QPoint(20, 20), QPoint(200, 30), QPoint(120, 150), QPoint(100, 9)})
        QTest::mouseClick(&w.Picture1, Qt::LeftButton, {}, w.Picture1.contentsRect().topLeft() + p);
    w.List1(0).setListIndex(1);
    // c runs from 0 to 6 in the order of the table's columns.
    QWidget* const control = std::array<QWidget*, 7>{&w.Picture1, &w.List1(0), &w.List1(1),
        &w.Command1(0), &w.Command1(1), &w.Command1(2), &w.Text1(0)}[c];
    control->setFocus(Qt::TabFocusReason);
    // Two key presses, Down then Right, as the comma separates them.
    QTest::keySequence(control, QKeySequence(QStringLiteral("Down, Right")));
    const auto observe = [&] {
        QCoreApplication::processEvents();
        const QTextCursor caret = w.Text1(0).textCursor();
        const QList<int> chosen{w.List1(0).ListIndex(), w.List1(1).ListIndex(), w.SelectedIndex};
        // Nine values, in the same order as the letters "vsrkdxfmc" that name them.
        return std::array<QVariant, 9>{
            QVariant(w.List1(0).List() + w.List1(1).List()), QVariant::fromValue(chosen),
            QVariant(w.Text1(0).Text()), QVariant(QPoint(caret.position(), caret.anchor())),
            QVariant(w.Picture1.Picture()), QVariant::fromValue(w.Picture1.Cross()),
            QVariant::fromValue(static_cast<QObject*>(QApplication::focusWidget())),
            QVariant(QApplication::activePopupWidget() != nullptr), QVariant(copies)};
    };
    const auto before = observe();
    QTest::keyClick(control, QKeySequence(key)[0].key(), modifiers);
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, {}, {}, modifiers);
    // As the window system turns the Menu key into a menu event, and Windows Shift+F10 too.
    const bool windows = QSysInfo::productType() == u"windows";
    // The Menu key, and Shift+F10 on Windows, go as a context-menu event to the window, as the
    // window system would send them.
    if (key == u"Menu" || (windows && key == u"F10" && modifiers == Qt::ShiftModifier))
        QApplication::sendEvent(w.windowHandle(), &menu);
    const auto after = observe(); // a menu opened goes with the window
    std::string changed;
    for (std::size_t i = 0; i < before.size(); ++i)
        changed += before[i] != after[i] ? std::string(1, "vsrkdxfmc"[i]) : "";
    return changed.empty() ? "-" : changed;
}

// A column with one entry holds for all four modifiers, since m % 1 is 0. One with four entries is
// read in the order none, Shift, Ctrl, Alt, so "- - c -" means only Ctrl+C changes the clipboard.
TEST_P(EveryKey, ChangesWhatItsRowSaysOnEveryControl)
{
    const Qt::KeyboardModifiers modifiers[] = {{}, Qt::ShiftModifier, Qt::ControlModifier,
                                               Qt::AltModifier};
    for (const QString& key : QString::fromLatin1(GetParam().keys).split(u' '))
        for (std::size_t c = 0; c < 7; ++c) {
            const QStringList want = QString::fromUtf8(GetParam().changes[c]).split(u' ');
            for (int m = 0; m < 4; ++m)
                EXPECT_EQ(Changes(key, c, modifiers[m]), want[m % want.size()].toStdString())
                    << key.toStdString() << " with modifier " << m << " on control " << c;
        }
}

// Each row lists space-separated keys that must all behave alike, followed by the changes each key
// makes on each of the seven controls.
INSTANTIATE_TEST_SUITE_P(Keys, EveryKey, ::testing::Values(
    //                    surface      X list        Y list        Трапеци Триъгълницци Чисти report
    KeyRow{"C",           {"- - c -",   "- - c -",    "- - c -",    "-", "-", "-", "-"}},
    KeyRow{"1",           {"-",         "sd sd - -",  "sd sd - -",  "-", "-", "-", "-"}},
    KeyRow{"Left Right",  {"x x - -",   "-",          "-",          "-", "-", "-", "k k k -"}},
    KeyRow{"Up Down",     {"x x - -",   "sd sd sd -", "sd sd sd -", "-", "-", "-", "k k - -"}},
    KeyRow{"Home End",    {"-",         "sd sd sd -", "sd sd sd -", "-", "-", "-", "k k k -"}},
    KeyRow{"PgUp PgDown", {"-",         "sd sd sd -", "sd sd sd -", "-", "-", "-", "k k - -"}},
    KeyRow{"Space Return", {"vd - - -", "-", "-", "rd - - -", "rd - - -", "vsrd - - -", "-"}},
    KeyRow{"Esc Del",     {"-",         "-",          "-",          "-", "-", "-", "-"}},
    KeyRow{"Backspace",   {"vdx - - -", "-",          "-",          "-", "-", "-", "-"}},
    KeyRow{"Tab", {"xf xf - -", "f f - -", "f f - -", "f f - -", "f f - -", "f f - -", "f f - -"}},
    KeyRow{"Menu",        {"-",         "-",          "-",          "-", "-", "-", "m"}},
    KeyRow{"F10",         {"-",         "-",          "-",          "-", "-", "-", "- m - -"}}));
// clang-format on

} // namespace
