/*
 * Drives the real window with random mouse presses, list clicks, arrow keys, surface keys, the
 * three commands and undo/redo shortcuts, while keeping a Model of what the window must hold and
 * updating it by hand after each event. Step rolls the kind of event, and every event first logs
 * itself with Note, which also clears the previous event's expectations. Events that can change
 * the window go through Start and Finish: Start takes a copy of the model and a hash of the
 * drawing, the event is sent, and Finish applies the model effect and records the change on
 * changes_. Undo moves recorded changes onto undone_ and restores their snapshot, and redo replays
 * the stored effect. Check then runs Invariants against the window and, on failure, appends the
 * last twelve events.
 */
#include "window_driver.h"

#include "app/static_texts.h"
#include "geometry/trapezoids.h"
#include "geometry/triangles.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLocale>
#include <QMessageBox>
#include <QTest>

#include <sstream>

namespace random_use {

namespace {

// Converts between surface pixels and model twips: pixel (10, 4) is twips (150, 60), and PixelIs
// divides by it again.
constexpr int TwipsPerPixel = 15;
// Opaque ARGB values in the form QImage::pixel returns, compared exactly in PixelIs and in the
// blank check.
constexpr QRgb Black = 0xFF000000;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb White = 0xFFFFFFFF;
// The outer height of the drawing surface, down to which the trapezoid legs run.
constexpr float SurfaceHeight = 3000.0F;

std::string Text(const QString& text)
{
    return text.toStdString();
}

// Drawings are compared by a hash of their pixels, so that a long history costs little memory.
size_t HashOf(const QImage& image)
{
    // Every byte of the image goes into the hash, so two drawings are taken as equal only when
    // their stored bytes match.
    return qHashBits(image.constBits(), static_cast<size_t>(image.sizeInBytes()));
}

// Only feeds the event log, so every button other than left and right is logged as middle.
const char* ButtonName(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return "left";
    case Qt::RightButton:
        return "right";
    default:
        return "middle";
    }
}

// Each name carries a leading plus so that it follows the button or key name, as in
// "left+shift+ctrl".
std::string ModifierNames(Qt::KeyboardModifiers modifiers)
{
    std::string names;
    if (modifiers & Qt::ShiftModifier)
        names += "+shift";
    if (modifiers & Qt::ControlModifier)
        names += "+ctrl";
    if (modifiers & Qt::AltModifier)
        names += "+alt";
    return names;
}

} // namespace

WindowDriver::WindowDriver(Volunde& window, uint64_t seed) : w_(window), rng_(seed)
{
    // The window starts with the help text in its report box, so the first check expects that
    // text.
    model_.report = texts::HelpText();
}

// count must be at least 1, and the result lies in [0, count).
int WindowDriver::Pick(int count)
{
    return static_cast<int>(rng_() % static_cast<uint64_t>(count));
}

void WindowDriver::Note(std::string what)
{
    // Each event starts with nothing drawn that must be checked.
    expectedPixels_.clear();
    expectBlank_ = false;
    expectedCross_.reset();
    expectedDrawing_.reset();
    // Entries look like "#37 press left at (12, 7)". Only the last twelve are kept, for the
    // failure report.
    recent_.push_back("#" + std::to_string(events_) + " " + what);
    if (recent_.size() > 12)
        recent_.pop_front();
}

std::string WindowDriver::Step()
{
    ++events_;
    // Starting with event 1, every 500 events there is a one-in-four chance to enter a building
    // stretch. In that stretch only 4 rolls in 1000 run a command instead of 70, so polygons grow
    // larger before they are closed.
    if (events_ % 500 == 1)
        building_ = Pick(4) == 0;
    const int commands = building_ ? 4 : 70;
    // Undo and redo come in runs, so that several changes are made again in a row before a new
    // change drops them.
    const int roll = undoRun_ > 0 ? commands : Pick(1000);
    // With commands = 70 the thousand rolls split into 70 commands, 20 undo/redo, 100 surface
    // keys, 60 list clicks, 150 list arrow keys and 600 presses. While undoRun_ is positive the
    // roll is forced to commands, which lands in the undo/redo branch.
    if (roll < commands)
        RandomCommand();
    else if (roll < commands + 20)
        RandomUndoOrRedo();
    else if (roll < commands + 120)
        RandomSurfaceKey();
    else if (roll < commands + 180)
        RandomListClick();
    else if (roll < commands + 330)
        RandomKey();
    else
        RandomPress();
    // Lets work that the window left for the event loop run every 64 events, so the checks also
    // see its results.
    if (events_ % 64 == 0)
        QCoreApplication::processEvents();
    return Check();
}

void WindowDriver::RandomPress()
{
    // contentsRect is the inner drawing area inside the sunken border; rect includes the border.
    const QRect inside = w_.Picture1.contentsRect();
    const QRect outer = w_.Picture1.rect();
    QPoint at;
    const int where = Pick(100);
    // 80 in 100 presses fall anywhere inside, 8 on an inner corner, 6 on the border and 6 beyond
    // the surface.
    if (where < 80) {
        // Pick(width) gives offsets 0 to width-1, so every inner pixel can be hit.
        at = QPoint(inside.left() + Pick(inside.width()), inside.top() + Pick(inside.height()));
    } else if (where < 88) {
        const QPoint corners[] = {inside.topLeft(), inside.topRight(), inside.bottomLeft(),
                                  inside.bottomRight()};
        at = corners[Pick(4)];
    } else if (where < 94) {
        // On the sunken border, just outside the inner corners and edges.
        const int band = Pick(4);
        const int x = inside.left() + Pick(inside.width());
        const int y = inside.top() + Pick(inside.height());
        // Bands 0 to 3 are above, below, left of and right of the inner area. Each offset stays
        // within the border's thickness on that side.
        at = band == 0   ? QPoint(x, inside.top() - 1 - Pick(inside.top()))
             : band == 1 ? QPoint(x, inside.bottom() + 1 + Pick(outer.bottom() - inside.bottom()))
             : band == 2 ? QPoint(inside.left() - 1 - Pick(inside.left()), y)
                         : QPoint(inside.right() + 1 + Pick(outer.right() - inside.right()), y);
    } else {
        // Beyond the surface altogether.
        at = QPoint(Pick(2) ? -1 - Pick(40) : outer.right() + 1 + Pick(40),
                    -40 + Pick(outer.height() + 80));
    }
    // The left button is picked three times in five, right and middle once each.
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::LeftButton,
                                       Qt::RightButton, Qt::MiddleButton};
    Qt::KeyboardModifiers modifiers;
    // One press in three gets modifiers, each of shift, ctrl and alt added with an even chance.
    // Such a press can still end up with none.
    if (Pick(3) == 0) {
        const Qt::KeyboardModifier keys[] = {Qt::ShiftModifier, Qt::ControlModifier,
                                             Qt::AltModifier};
        for (Qt::KeyboardModifier key : keys)
            if (Pick(2))
                modifiers |= key;
    }
    PressAt(at, buttons[Pick(5)], modifiers);
}

void WindowDriver::PressAt(QPoint local, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    const QRect inside = w_.Picture1.contentsRect();
    Note("press " + std::string(ButtonName(button)) + ModifierNames(modifiers) + " at (" +
         std::to_string(local.x()) + ", " + std::to_string(local.y()) + ")");
    const Done start = Start();
    QTest::mousePress(&w_.Picture1, button, modifiers, local);
    QTest::mouseRelease(&w_.Picture1, button, modifiers, local);
    // A vertex is expected for any button and modifier, as long as the press falls inside the
    // inner area. Twips are measured from the inner top-left: with that corner at (2, 2), a press
    // at (12, 7) becomes (150, 75).
    Finish(start, Place(inside.contains(local), (local - inside.topLeft()) * TwipsPerPixel));
}

// Brings the model along with a vertex placed at `twips`, where `wanted` and entry is open.
std::function<void()> WindowDriver::Place(bool wanted, QPoint twips)
{
    // Returned as a closure so that Finish runs it after the event and a redo can run it again.
    // Nothing is added once the polygon is closed or MaxVertices is reached. After a vertex is
    // added the pen width is 1 and its dot must be black.
    return [this, wanted, twips] {
        if (wanted && !model_.closed &&
            static_cast<int>(model_.vertices.size()) < Volunde::MaxVertices) {
            model_.vertices.push_back(twips);
            model_.penWidth = 1;
            expectedPixels_.emplace_back(twips, Black);
        }
    };
}

void WindowDriver::RandomListClick()
{
    const int list = Pick(2);
    const int count = static_cast<int>(model_.vertices.size());
    Qt::MouseButton button = Qt::LeftButton;
    // One click in six uses the right or middle button; ctrl and shift each come one time in
    // eight.
    if (Pick(6) == 0)
        button = Pick(2) ? Qt::RightButton : Qt::MiddleButton;
    Qt::KeyboardModifiers modifiers;
    const int modifier = Pick(8);
    if (modifier == 0)
        modifiers = Qt::ControlModifier;
    else if (modifier == 1)
        modifiers = Qt::ShiftModifier;
    // Now and then the selected entry again.
    const int row = count == 0                             ? -1
                    : model_.selected >= 0 && Pick(4) == 0 ? model_.selected
                                                           : Pick(count);
    ClickItem(list, row, button, modifiers);
}

void WindowDriver::ClickItem(int list, int row, Qt::MouseButton button,
                             Qt::KeyboardModifiers modifiers)
{
    platform::ListBox& box = w_.List1(list);
    Note("click " + std::string(ButtonName(button)) + ModifierNames(modifiers) + " list " +
         std::to_string(list) + " row " + std::to_string(row));
    // With no items, the click goes to the viewport's centre and no change is expected.
    if (row < 0) {
        QTest::mouseClick(box.viewport(), button, modifiers, box.viewport()->rect().center());
        return;
    }
    const QModelIndex item = box.model()->index(row, 0);
    // Scrolling first and clipping the item's rectangle to the viewport keep the click point on
    // the visible part of the item.
    box.scrollTo(item);
    const QRect visible = box.visualRect(item) & box.viewport()->rect();
    QTest::mouseClick(box.viewport(), button, modifiers, visible.center());
    if (button != Qt::LeftButton)
        return; // only the left button selects
    // The model takes any left click as selecting that row, whatever the modifiers. The selected
    // vertex's dot must turn red.
    model_.selected = row;
    model_.penWidth = 1;
    expectedPixels_.emplace_back(model_.vertices[static_cast<std::size_t>(row)], Red);
}

void WindowDriver::RandomKey()
{
    // Either list, up or down with even chance.
    Key(Pick(2), Pick(2) ? Qt::Key_Down : Qt::Key_Up);
}

void WindowDriver::Key(int list, int key)
{
    Note(std::string(key == Qt::Key_Down ? "down" : "up") + " in list " + std::to_string(list));
    QTest::keyClick(&w_.List1(list), static_cast<Qt::Key>(key));
    const int count = static_cast<int>(model_.vertices.size());
    if (count == 0)
        return;
    // Example: with 5 entries and entry 2 selected, down selects 3. With entry 0 selected, up
    // stays at 0, so nothing new is expected.
    const int from = model_.selected;
    int to = 0; // with nothing selected either key selects the first entry
    if (from >= 0)
        to = std::clamp(from + (key == Qt::Key_Down ? 1 : -1), 0, count - 1);
    if (to != from) {
        model_.selected = to;
        model_.penWidth = 1;
        expectedPixels_.emplace_back(model_.vertices[static_cast<std::size_t>(to)], Red);
    }
}

void WindowDriver::RandomSurfaceKey()
{
    // Twelve rolls in twenty send an arrow key, shifted one time in three; five send space or
    // return; three send backspace.
    const int roll = Pick(20);
    const Qt::Key arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
    if (roll < 12) {
        SurfaceKey(arrows[Pick(4)], Pick(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
    } else if (roll < 17) {
        SurfaceKey(Pick(2) ? Qt::Key_Space : Qt::Key_Return, {});
    } else {
        SurfaceKey(Qt::Key_Backspace, {});
    }
}

WindowDriver::Done WindowDriver::Start()
{
    // drawingAfter and effect are left empty here; Finish fills them in once the event has
    // happened.
    return {model_, HashOf(w_.Picture1.image()), 0, {}};
}

// After a change's event: `effect` brings the model along, and the change is recorded if it
// changed anything. A new change drops what could have been redone, one made again keeps it.
void WindowDriver::Finish(Done done, std::function<void()> effect, bool redoing)
{
    // The effect updates only the model and the expectations. The drawing hash is read from the
    // window after the event.
    effect();
    done.drawingAfter = HashOf(w_.Picture1.image());
    // An event that changed neither the model nor the drawing is not recorded, so an undo skips
    // past it.
    if (model_ == done.before && done.drawingAfter == done.drawingBefore)
        return;
    done.effect = std::move(effect);
    changes_.push_back(std::move(done));
    // The window keeps this many changes on polygons of this size.
    if (static_cast<int>(changes_.size()) > History::MaxSteps)
        changes_.pop_front();
    // A new change empties undone_, so redo afterwards has nothing to replay.
    if (!redoing)
        undone_.clear();
}

// Ctrl+Z to undo, or Ctrl+Y or Ctrl+Shift+Z to redo, sent to any control of the window.
void WindowDriver::RandomUndoOrRedo()
{
    // When no run is under way, 0 to 4 more undo/redo events are set to follow this one.
    undoRun_ = undoRun_ > 0 ? undoRun_ - 1 : Pick(5);
    QWidget* targets[] = {&w_.Picture1, &w_.List1(0), &w_.List1(1), &w_.Text1(0)};
    QWidget* target = targets[Pick(4)];
    // Undo three times in five. Redo is split evenly between Ctrl+Shift+Z and Ctrl+Y.
    const bool undo = Pick(5) < 3;
    const QKeyCombination key = undo           ? Qt::ControlModifier | Qt::Key_Z
                                : Pick(2) == 0 ? Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z
                                               : Qt::ControlModifier | Qt::Key_Y;
    Note("key " + Text(QKeySequence(key).toString()) + " on " + target->metaObject()->className());
    const Done start = Start();
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
    std::deque<Done>& from = undo ? changes_ : undone_;
    // The shortcuts belong to the window: they need it active.
    if (!w_.isActiveWindow() || from.empty()) {
        // When the shortcut has no effect, the drawing must stay exactly as it was before the key.
        expectedDrawing_ = start.drawingBefore;
        return;
    }
    Done done = std::move(from.back());
    from.pop_back();
    if (undo) {
        // The model is restored to its snapshot, and the drawing must hash as it did before the
        // change. The change then waits on undone_ for a redo.
        model_ = done.before;
        expectedDrawing_ = done.drawingBefore;
        undone_.push_back(std::move(done));
        return;
    }
    // Made again on the state it was undone to, the change has the same result as the first time.
    if (start.before == done.before && start.drawingBefore == done.drawingBefore)
        expectedDrawing_ = done.drawingAfter;
    // Replaying through Finish records the change again on changes_, and redoing = true keeps the
    // rest of undone_.
    Finish(start, std::move(done.effect), true);
}

void WindowDriver::SurfaceKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    Note("key " + Text(QKeySequence(key | modifiers).toString()) + " on the surface");
    // Where the cross stands before the key: where it is shown, or else where it starts.
    const QSize inside = w_.Picture1.contentsRect().size();
    // With no cross shown and no vertices, the cross starts at the centre of the inner area.
    QPoint from(inside.width() / 2, inside.height() / 2);
    const bool shown = w_.Picture1.CrossShown();
    if (shown)
        from = w_.Picture1.Cross()->toPoint() / TwipsPerPixel;
    else if (!model_.vertices.empty())
        from = model_.vertices.back() / TwipsPerPixel;
    // Focus is set so that the key goes to the surface rather than to a list.
    w_.Picture1.setFocus();
    const Done start = Start();
    QTest::keyClick(&w_.Picture1, key, modifiers);

    // Shift moves ten pixels. Example: from (5, 5), Shift+Left gives -5, which is clamped to
    // column 0.
    const int step = modifiers & Qt::ShiftModifier ? 10 : 1;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const QPoint move = key == Qt::Key_Left    ? QPoint(-step, 0)
                            : key == Qt::Key_Right ? QPoint(step, 0)
                            : key == Qt::Key_Up    ? QPoint(0, -step)
                                                   : QPoint(0, step);
        expectedCross_ = QPoint(std::clamp(from.x() + move.x(), 0, inside.width() - 1),
                                std::clamp(from.y() + move.y(), 0, inside.height() - 1));
        return;
    }
    case Qt::Key_Space:
    case Qt::Key_Return:
        // With no cross shown the key only shows it.
        Finish(start, Place(shown, from * TwipsPerPixel));
        // Whether or not a vertex was placed, the cross must stand at the point it was taken from.
        expectedCross_ = from;
        return;
    default:
        // Backspace takes back the last vertex only while the polygon is open and has vertices.
        // The selection is cleared when it was on the vertex removed.
        Finish(start, [this] {
            if (model_.closed || model_.vertices.empty())
                return;
            const QPoint gone = model_.vertices.back();
            model_.vertices.pop_back();
            if (model_.selected == static_cast<int>(model_.vertices.size()))
                model_.selected = -1;
            model_.penWidth = 1;
            // Its dot is gone, unless another dot covers the spot.
            const bool covered =
                std::any_of(model_.vertices.begin(), model_.vertices.end(), [&](QPoint v) {
                    // A vertex within 4 pixels on both axes may keep the spot painted. For
                    // example, a difference of (60, 45) twips is (4, 3) pixels and counts as
                    // covered, so then no white is expected.
                    const QPoint d = (v - gone) / TwipsPerPixel;
                    return std::abs(d.x()) <= 4 && std::abs(d.y()) <= 4;
                });
            if (!covered)
                expectedPixels_.emplace_back(gone, White);
        });
    }
}

void WindowDriver::RandomCommand()
{
    // One of the three commands, sent half the time by a mouse click and otherwise by emitting the
    // button's Click signal.
    Command(Pick(3), Pick(2) == 0);
}

void WindowDriver::Command(int index, bool byMouse)
{
    Note("command " + std::to_string(index) + (byMouse ? " by mouse" : " by its event"));
    const Done start = Start();
    if (byMouse)
        QTest::mouseClick(&w_.Command1(index), Qt::LeftButton);
    else
        emit w_.Command1(index).Click();
    // The report box shows its text at the next turn of the event loop.
    QCoreApplication::processEvents();
    // The effect is wrapped in a closure so that a redo runs the same command effect again.
    Finish(start, [this, index] { CommandEffect(index); });
}

void WindowDriver::CommandEffect(int index)
{
    const int count = static_cast<int>(model_.vertices.size());
    if (index == 2) {
        // Command 2 resets everything but the line style: no vertices, nothing selected, open,
        // empty report, pen width 5. The whole surface must then be white.
        model_ = Model{{}, -1, false, QString(), 5, model_.drawStyle};
        expectBlank_ = true;
        return;
    }
    // Commands 0 and 1 clear the report and redraw every dot in black with pen width 1. With fewer
    // than three vertices they stop there and the polygon stays open.
    model_.penWidth = 1;
    model_.report.clear();
    for (const QPoint& vertex : model_.vertices)
        expectedPixels_.emplace_back(vertex, Black);
    if (count < 3)
        return;
    // The coordinates are passed as the integer texts the lists hold, together with the current
    // locale's decimal point. The expected report is whatever the geometry core produces for them.
    QStringList x;
    QStringList y;
    for (const QPoint& vertex : model_.vertices) {
        x.append(QString::number(vertex.x()));
        y.append(QString::number(vertex.y()));
    }
    const QChar point = QLocale().decimalPoint().front();
    const geometry::Construction run =
        index == 0 ? geometry::ByTrapezoids({x, y}, count, SurfaceHeight, point)
                   : geometry::ByTriangles({x, y}, count, point);
    model_.report = run.report;
    model_.closed = true;
    // After command 0 (trapezoids) the line style must be 2, after command 1 (triangles) it must
    // be 0.
    model_.drawStyle = index == 0 ? 2 : 0;
}

std::string WindowDriver::PixelIs(QPoint twips, QRgb colour, const char* what)
{
    const QImage& image = w_.Picture1.image();
    // Vertex twips are whole multiples of 15, so the division lands exactly on the pixel that was
    // pressed.
    const QPoint pixel = twips / TwipsPerPixel;
    const QRgb found = image.pixel(pixel);
    if (found == colour)
        return {};
    std::ostringstream out;
    // The colours are printed in hex, such as ff000000 for black.
    out << what << " at twips (" << twips.x() << ", " << twips.y() << ") has colour " << std::hex
        << found << ", not " << colour;
    return out.str();
}

std::string WindowDriver::Check()
{
    std::string failure = Invariants();
    if (failure.empty())
        return failure;
    std::string history;
    for (const std::string& event : recent_)
        history += "\n  " + event;
    return "after event #" + std::to_string(events_) + ": " + failure + "\nlast events:" + history;
}

std::string WindowDriver::Invariants()
{
    // The checks run in a fixed order, and only the first failure is reported.
    const auto count = static_cast<int>(model_.vertices.size());
    if (w_.PointCount != count)
        return "PointCount " + std::to_string(w_.PointCount) + ", expected " +
               std::to_string(count);
    for (int list = 0; list < 2; ++list) {
        const platform::ListBox& box = w_.List1(list);
        if (box.ListCount() != count)
            return "list " + std::to_string(list) + " holds " + std::to_string(box.ListCount()) +
                   " items, expected " + std::to_string(count);
        for (int k = 0; k < count; ++k) {
            const QPoint& vertex = model_.vertices[static_cast<std::size_t>(k)];
            // List 0 must hold each vertex's x and list 1 its y, as plain integers in vertex
            // order.
            const QString expected = QString::number(list == 0 ? vertex.x() : vertex.y());
            if (box.List(k) != expected)
                return "list " + std::to_string(list) + " item " + std::to_string(k) + " is \"" +
                       Text(box.List(k)) + "\", expected " + Text(expected);
        }
        if (box.ListIndex() != model_.selected)
            return "list " + std::to_string(list) + " shows entry " +
                   std::to_string(box.ListIndex()) + ", expected " +
                   std::to_string(model_.selected);
        // Besides ListIndex, the highlighted rows must match: none with nothing selected,
        // otherwise exactly the selected row.
        const QModelIndexList shown = box.selectionModel()->selectedIndexes();
        const bool shownRight = model_.selected < 0
                                    ? shown.isEmpty()
                                    : shown.size() == 1 && shown.front().row() == model_.selected;
        if (!shownRight)
            return "list " + std::to_string(list) + " highlights other entries than " +
                   std::to_string(model_.selected);
    }
    // InputState is -1 once the polygon is closed and 0 while it is open.
    if (w_.InputState != (model_.closed ? -1 : 0))
        return "InputState " + std::to_string(w_.InputState) + ", expected " +
               (model_.closed ? "-1" : "0");
    if (w_.SelectedIndex != model_.selected)
        return "SelectedIndex " + std::to_string(w_.SelectedIndex) + ", expected " +
               std::to_string(model_.selected);
    if (w_.Text1(0).Text() != model_.report)
        return "the report differs from the core's:\n" + Text(w_.Text1(0).Text()) +
               "\n--- expected ---\n" + Text(model_.report);
    // Under a locale whose decimal point is a comma, the report of a closed polygon must contain
    // no period.
    if (QLocale().decimalPoint() == u"," && model_.closed && w_.Text1(0).Text().contains(u'.'))
        return "a decimal point in the report under a locale with a decimal comma";
    if (w_.Picture1.DrawWidth() != model_.penWidth)
        return "pen width " + std::to_string(w_.Picture1.DrawWidth()) + ", expected " +
               std::to_string(model_.penWidth);
    if (w_.Picture1.DrawStyle() != model_.drawStyle)
        return "line style " + std::to_string(w_.Picture1.DrawStyle()) + ", expected " +
               std::to_string(model_.drawStyle);
    // Checked only after a surface key has set where the cross must be.
    if (expectedCross_ && w_.Picture1.Cross() != QPointF(*expectedCross_ * TwipsPerPixel))
        return "the cross is not at pixel (" + std::to_string(expectedCross_->x()) + ", " +
               std::to_string(expectedCross_->y()) + ")";
    // The surface's accessible description must begin with the fixed text that holds the vertex
    // count.
    if (!w_.Picture1.accessibleDescription().startsWith(QStringLiteral("Върхове: %1.").arg(count)))
        return "the surface's description says " + Text(w_.Picture1.accessibleDescription());
    if (w_.findChild<QMessageBox*>(QStringLiteral("runTimeErrorBox")))
        return "a run-time error was shown";
    // The history's running byte count must equal a fresh recount, and both the number of undoable
    // steps and the byte count must stay within their limits.
    if (const History& kept = w_.history(); kept.Recount() != kept.Bytes() ||
                                            kept.Undoable() > History::MaxSteps ||
                                            kept.Bytes() > History::MaxBytes)
        return "the history counts " + std::to_string(kept.Bytes()) + " bytes, afresh " +
               std::to_string(kept.Recount()) + ", in " + std::to_string(kept.Undoable());
    // The colour also selects how the failing dot is described in the message.
    for (const auto& [twips, colour] : expectedPixels_) {
        std::string failure = PixelIs(twips, colour,
                                      colour == Red     ? "the selected vertex"
                                      : colour == White ? "the vertex taken back"
                                                        : "a vertex dot");
        if (!failure.empty())
            return failure;
    }
    if (expectedDrawing_ && HashOf(w_.Picture1.image()) != *expectedDrawing_)
        return "the drawing is not the one recorded for this state";
    // Set only by the clear command: every pixel of the image must be white.
    if (expectBlank_) {
        const QImage& image = w_.Picture1.image();
        for (int row = 0; row < image.height(); ++row) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
            for (int column = 0; column < image.width(); ++column)
                if (line[column] != White)
                    return "the surface is not blank after the clear command at pixel (" +
                           std::to_string(column) + ", " + std::to_string(row) + ")";
        }
    }
    return {};
}

} // namespace random_use
