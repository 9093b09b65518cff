#include "window_placement.h"

#include <QBasicTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

#ifdef Q_OS_WASM
#include <emscripten/val.h>

#include <string>
#endif

namespace platform {

namespace {

// The top left corner nearest to `corner` for a rectangle of `size` inside `area`; where the
// rectangle is the larger, its corner goes to the area's top or left edge, so that a frame's
// title bar and close box stay on the screen.
QPoint Inside(const QRect& area, QPoint corner, QSize size)
{
    return {std::max(area.left(), std::min(corner.x(), area.right() + 1 - size.width())),
            std::max(area.top(), std::min(corner.y(), area.bottom() + 1 - size.height()))};
}

#ifndef Q_OS_WASM
// The top left corner of a rectangle of `size` centred on the primary screen's usable area.
QPoint CentredCorner(QSize size)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize room = screen.size() - size;
    return Inside(screen, screen.topLeft() + QPoint(room.width() / 2, room.height() / 2), size);
}

// Where the inside of a window of `size` goes for its `frame` to stand centred.
QPoint CentredInside(QSize size, QMargins frame)
{
    return CentredCorner(size.grownBy(frame)) + QPoint(frame.left(), frame.top());
}
#endif

#if !defined(Q_OS_WIN) && !defined(Q_OS_WASM)
// After the window's first show, centres it by its frame for as long as the window manager may
// still be framing it: the frame comes some time after the window is mapped, its size perhaps
// later still, and both are told only in properties that raise no event. The window is placed by
// its inside, at the frame's centred corner plus the frame's left and top, since a move by the
// frame's corner goes by the margins the widget saw first, which may be none. Once the frame is
// known, the window standing anywhere it was not put means the user moved it: it stays there.
// The frame's size told anew while the window stands where it was put centres it anew.
class FrameCentring : public QObject {
  public:
    explicit FrameCentring(QWidget& window) : QObject(&window), window_(window)
    {
        window.installEventFilter(this);
        placed_.push_back(window.geometry().topLeft());
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            window_.removeEventFilter(this);
            ticks_.start(Tick, this);
        }
        return false;
    }

  protected:
    void timerEvent(QTimerEvent* /*event*/) override
    {
        const QWindow* handle = window_.windowHandle();
        if (!handle || ++count_ == Ticks || movedByUser(handle)) {
            ticks_.stop();
            deleteLater();
            return;
        }
        frame_ = handle->frameMargins();
        const QPoint place = CentredInside(window_.size(), frame_);
        if (place != placed_.back()) {
            placed_.push_back(place);
            window_.setGeometry(QRect(place, window_.size()));
        }
    }

  private:
    // How often and how long to watch: long enough for a window manager that frames a window
    // seconds after it is mapped.
    static constexpr int Tick = 50;
    static constexpr int Ticks = 200;

    // Whether the window stands where it was never put since its frame is known: before, the
    // user has no title bar to move it by.
    bool movedByUser(const QWindow* handle) const
    {
        return !frame_.isNull() &&
               std::find(placed_.begin(), placed_.end(), handle->position()) == placed_.end();
    }

    QWidget& window_;
    QBasicTimer ticks_;
    int count_ = 0;
    // The frame's margins at the last tick, and every inside's position the window was put at.
    QMargins frame_;
    std::vector<QPoint> placed_;
};

#endif

// Qt 6.4 leaves a window moved onto a screen of another scale at its old size in device pixels,
// which is another logical size there: a fixed-size window shows only part of its layout. Once
// Qt has taken the new screen's scale, this gives the window its fixed size again (resizing also
// renews the size hints that the window manager holds it to, in the new device pixels), and
// moves it where it shows whole on that screen if it has grown past the screen's edge.
class SizeKeeper : public QObject {
  public:
    explicit SizeKeeper(QWidget& window) : QObject(&window), window_(window)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::ScreenChangeInternal)
            QMetaObject::invokeMethod(this, &SizeKeeper::Restore, Qt::QueuedConnection);
        return false;
    }

  private:
    void Restore()
    {
        if (window_.size() == window_.minimumSize())
            return;
        window_.resize(window_.minimumSize());
        const QRect frame = window_.frameGeometry();
        window_.move(Inside(window_.screen()->availableGeometry(), frame.topLeft(), frame.size()));
    }

    QWidget& window_;
};

} // namespace

void CentreOnScreen(QWidget& window)
{
#if defined(Q_OS_WIN)
    // Windows frames a window as it makes it, so the frame's size is known before it shows.
    window.winId();
    window.setGeometry(
        QRect(CentredInside(window.size(), window.windowHandle()->frameMargins()), window.size()));
#elif defined(Q_OS_WASM)
    // In a web page the screen is the page's canvas, which the page centres. The canvas takes the
    // window's size, and the window fills it, as Qt shows a window in a page, with no title bar;
    // the page takes the window's caption for its title.
    emscripten::val canvas = emscripten::val::module_property("qtContainerElements")[0];
    canvas["style"].set("width", std::to_string(window.width()) + "px");
    canvas["style"].set("height", std::to_string(window.height()) + "px");
    emscripten::val::module_property("qtResizeContainerElement")(canvas);
    emscripten::val::global("document").set("title", window.windowTitle().toStdString());
#else
    window.setGeometry(QRect(CentredCorner(window.size()), window.size()));
    new FrameCentring(window);
#endif
}

void KeepSizeOnEveryScreen(QWidget& window)
{
    new SizeKeeper(window);
}

} // namespace platform
