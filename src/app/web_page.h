#pragma once
// The game in a web page (Emscripten builds only): the browser runs the frame loop, and the page's start-up code
// (web/startup.js) and its test read the game through the hooks in web_page.cpp.
#include "engine/object/frame_stats.h"

/// The page's frame statistics since the start or the last vellmora_reset_frame_stats().
engine::FrameStats& PageFrameStats();

/// Hands the frame loop to the browser: one frame each time it draws the page (requestAnimationFrame), none while
/// the tab is hidden. Returns at once; the game lives on in the page.
void RunInPage();
