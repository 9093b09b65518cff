#include "window_system.h"

#include <QByteArray>
#ifdef Q_OS_WASM
#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#endif

namespace platform {

#ifdef Q_OS_WASM
namespace {

// Liberation Serif stands in for Times New Roman with the same metrics, as on Linux.
void AddWindowFonts()
{
    for (const char* face : {"Regular", "Bold"})
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSerif-%1.ttf")
                                              .arg(QLatin1StringView(face)));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}

} // namespace

// In a web page the window system is the browser's, through the page's canvas. The page sees
// none of the system's fonts: the window's own, which come with the program, are added as soon
// as Qt starts, before the window is made.
void ChooseWindowSystem()
{
    qAddPreRoutine(AddWindowFonts);
}
#else
// Where a Wayland session also runs an X server (XWayland), the window goes through X: the
// desktop's window manager then frames it as on X11, with the close box alone and the title
// shortened as on its other windows, holds its fixed size, and puts it where it asks to be.
// Through Wayland, on compositors that leave the frame to the program (GNOME, weston), Qt 6.4
// draws one with a minimise and a maximise button whatever the window's flags say, and Qt
// offers no public way to choose them; weston has nothing to bring a minimised window back
// with, and places the window where it likes. The price of X is a window the compositor scales
// on a dense screen instead of one drawn at the screen's density. A platform the user names for
// Qt is kept; Wayland remains the way when the X server cannot be reached, and where none runs.
// On Windows the window system is Windows' own, whatever DISPLAY says: there it names an X
// server for other programs (one for WSL, or Wine's).
void ChooseWindowSystem()
{
#ifndef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
#endif
}
#endif

} // namespace platform
