#pragma once

class QWidget;

namespace platform {

// Centres the top-level `window` on the primary screen, frame and all: by its inside at once, and
// again by its frame whenever the window manager frames it or tells the frame's size anew, however
// late, until the user moves it; on Windows, where the frame is known before the window shows, by
// its frame at once. A window larger than the screen's usable area keeps its frame's top left
// corner on it. In a web page, where the page centres its canvas, the canvas takes the window's
// size, and the page the window's caption for its title.
void CentreOnScreen(QWidget& window);

// Keeps the fixed-size top-level `window` at its logical size on every screen it is moved to,
// whatever the screen's scale, and the whole of it on that screen where it fits.
void KeepSizeOnEveryScreen(QWidget& window);

} // namespace platform
