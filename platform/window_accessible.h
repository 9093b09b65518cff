#pragma once

namespace platform {

// Presents a plain top-level window to assistive technology with only the controls it does not
// hide: a control that is never shown is nothing a screen reader should walk into. Installed once,
// by the first window that asks.
void InstallWindowAccessibility();

} // namespace platform
