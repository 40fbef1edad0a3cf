// Start-up code of the web page, run before the game's own code (linked with --pre-js). It turns the page's address
// into the game's command line, keeps the data folder on the browser's IndexedDB (SDL itself starts the sound at the
// first tap or key: browsers refuse it before), and shows in the page what the game would have printed on a terminal when it cannot start.

// ?scene=Home&seed=3 is `--scene Home --seed 3`; a name without a value (?help) is a flag. The game's own option
// table (PageOptionTable) refuses what it does not take, with the command line's messages.
Module.arguments = (function () {
  var args = [];
  var query = (typeof location !== 'undefined' ? location.search : '').replace(/^\?/, '');
  query.split('&').forEach(function (part) {
    if (!part) return;
    var eq = part.indexOf('=');
    var name = decodeURIComponent((eq < 0 ? part : part.slice(0, eq)).replace(/\+/g, ' '));
    args.push('--' + name);
    if (eq >= 0) args.push(decodeURIComponent(part.slice(eq + 1).replace(/\+/g, ' ')));
  });
  return args;
})();

// What the game prints, kept so that a refused address can be shown in the page.
Module.vellmoraOutput = [];
Module.print = function (text) {
  Module.vellmoraOutput.push(text);
  console.log(text);
};
Module.printErr = function (text) {
  Module.vellmoraOutput.push(text);
  // The log's errors are the console's errors; the rest of standard error (warnings, refusals) is a warning.
  if (/^\[[^\]]*\] \[[^\]]*\] \[(error|critical)\]/.test(text)) console.error(text);
  else console.warn(text);
};

Module.vellmoraMessage = function (text) {
  var box = document.getElementById('message');
  if (!box) return;
  box.textContent = text;
  box.hidden = !text;
};

// The data folder (saves and settings) lives on IndexedDB: read it back before the game starts...
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // SDL's software renderer, as the desktop game under a software rasterizer: in a browser without a graphics
  // card WebGL falls back to a software rasterizer of its own that holds Loop to about 16 frames a second.
  ENV.SDL_RENDER_DRIVER = 'software';
  // One canvas pixel to a CSS pixel: the browser scales it up on a high-density screen. (SDL's software frame in a
  // high-density canvas would fill only its top-left corner, and three times the pixels would cost three times.)
  ENV.SDL_VIDEO_HIGHDPI_DISABLED = '1';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('vellmora-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('vellmora: the saved data could not be read back (' + error + '); starting afresh');
    removeRunDependency('vellmora-data');
  });
});

// ...and write it out after each save (the game calls this once a save's file is in place). One copy runs at a
// time; a save made meanwhile is written by one more copy once that one has finished.
(function () {
  var writing = false, again = false;
  Module.vellmoraSaved = 0;  // copies finished, for the page's test
  Module.vellmoraPersist = function () {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.warn('vellmora: the saved data could not be stored (' + error + ')');
      else Module.vellmoraSaved++;
      if (again) {
        again = false;
        Module.vellmoraPersist();
      }
    });
  };
})();

// A tab put in the background pauses the game with its menu open, as a window that loses focus does.
document.addEventListener('visibilitychange', function () {
  if (document.hidden && Module.vellmoraRunning) Module._vellmora_page_hidden();
});

Module.vellmoraFirstFrame = function () {
  Module.vellmoraStartMs = performance.now();  // navigation start to the first drawn frame
  Module.vellmoraMessage('');
};

// main returns at once when the game runs (the browser calls its frames); without a first frame by then the game
// refused to start: show what it printed.
Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  Module.vellmoraStarted = true;
  if (!Module.vellmoraRunning) Module.vellmoraMessage(Module.vellmoraOutput.join('\n'));
});
