// The web page's test in a real browser: Debian's chromium, headless, driven by playwright-core (which downloads
// no browser of its own), against a local server of the built page.
//
//   node web/browser-test.mjs --page build/web --sim build/release/src/app/vellmora-sim \
//                             --game build/release/src/app/vellmora [--out build/web-test]
//
// It checks what a player meets: the page loads with no console error and nothing from another host, the privacy
// consent is given by a tap, the hub matches the desktop's (a headless screenshot of the same scene and seed),
// keys and a two-finger touch move the player, the consent survives a reload, a damaged stored file is kept aside
// as on the desktop, a hidden tab pauses the game, and a refused address says why in the page. It reports the download size, the
// start time and Loop's frame figures beside the desktop's (results.json in the output folder); timings are
// reported, never asserted.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

const argv = process.argv.slice(2);
const option = (name, fallback) => {
  const i = argv.indexOf(name);
  return i >= 0 && i + 1 < argv.length ? argv[i + 1] : fallback;
};
const pageDir = path.resolve(option('--page', 'build/web'));
const simProgram = path.resolve(option('--sim', 'build/release/src/app/vellmora-sim'));
const gameProgram = path.resolve(option('--game', 'build/release/src/app/vellmora'));
const outDir = path.resolve(option('--out', 'build/web-test'));
fs.mkdirSync(outDir, { recursive: true });

const results = {};
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
}

// ---- the page, served as a static host would, and its size as the browser downloads it (gzip) ----
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  const file = path.join(pageDir, name);
  if (!file.startsWith(pageDir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

let compressed = 0;
for (const name of fs.readdirSync(pageDir)) compressed += zlib.gzipSync(fs.readFileSync(path.join(pageDir, name)), { level: 9 }).length;
results.downloadMB = +(compressed / 1e6).toFixed(2);
check(compressed <= 12e6, `the page's download is ${results.downloadMB} MB compressed (at most 12 MB)`);

// ---- the browser: Debian's chromium from PATH ----
const which = spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).stdout.trim();
if (!which) {
  console.error('error: no chromium on PATH (bash scripts/install-deps.sh --web installs Debian\'s)');
  process.exit(1);
}
const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
const browser = await chromium.launch({ executablePath: which, headless: true, args: asRoot ? ['--no-sandbox'] : [] });

// A fresh profile (its own IndexedDB) that records console errors and anything asked of another host.
async function openProfile() {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
  const record = { errors: [], warnings: [], foreign: [] };
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (url.startsWith(origin + '/') || url.startsWith('data:')) return route.continue();
    record.foreign.push(url);
    return route.abort();
  });
  const page = await context.newPage();
  page.on('console', (m) => {
    if (m.type() === 'error') record.errors.push(m.text());
    if (m.type() === 'warning') record.warnings.push(m.text());
  });
  page.on('pageerror', (e) => record.errors.push(e.message));
  return { context, page, record };
}

const state = (page) => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._vellmora_debug_state())));
async function load(page, query = '') {
  await page.goto(`${origin}/index.html${query}`);
  await page.waitForFunction(() => Module.vellmoraStartMs !== undefined, null, { timeout: 60000 });
  return page.evaluate(() => Module.vellmoraStartMs);
}
async function waitForScene(page, scene, timeout = 15000) {
  try {
    await page.waitForFunction((s) => JSON.parse(Module.UTF8ToString(Module._vellmora_debug_state())).scene === s,
                               scene, { timeout, polling: 100 });
    return true;
  } catch {
    return false;
  }
}
const audioState = (page) => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
const savedCopies = (page) => page.evaluate(() => Module.vellmoraSaved);
const dataFiles = (page) => page.evaluate(() => FS.readdir('/data').filter((n) => n !== '.' && n !== '..'));

try {
  // ---- a player's first visit: privacy -> tap to consent -> start screen -> login -> hub ----
  {
    const { context, page, record } = await openProfile();
    results.startMs = Math.round(await load(page));
    check(await waitForScene(page, 'privacy'), 'a first visit opens on the privacy consent');
    await page.waitForTimeout(500);
    await page.screenshot({ path: path.join(outDir, 'privacy.png') });
    results.audioBeforeTap = await audioState(page);
    await page.keyboard.press('End');  // read to the end: agree and refuse appear
    await page.waitForTimeout(800);
    await page.touchscreen.tap(780, 653);  // 同意
    check(await waitForScene(page, 'show'), 'a tap on 同意 gives consent and goes on to the start screen');
    results.audioAfterTap = await audioState(page);
    // (headless chromium lets a page sound before any gesture, so only the state after the tap is asked for)
    check(results.audioAfterTap === 'running', `sound runs after the first tap (${results.audioBeforeTap} before, ${results.audioAfterTap} after)`);
    await page.waitForFunction(() => Module.vellmoraSaved > 0, null, { timeout: 5000 }).catch(() => {});
    check((await dataFiles(page)).includes('playerPrivacyData.json') && (await savedCopies(page)) > 0,
          'the consent is saved in the data folder and handed to IndexedDB');
    await page.waitForTimeout(500);
    await page.touchscreen.tap(640, 532);  // 登录
    check(await waitForScene(page, 'Home'), 'a tap on 登录 logs in and opens the hub');
    await page.waitForTimeout(1500);

    // keys move the player: D to the right, then A back to the left
    const before = (await state(page)).player.position;
    await page.keyboard.down('d');
    await page.waitForTimeout(700);
    await page.keyboard.up('d');
    const right = (await state(page)).player.position;
    await page.keyboard.down('a');
    await page.waitForTimeout(700);
    await page.keyboard.up('a');
    const left = (await state(page)).player.position;
    check(right[0] > before[0] + 0.5 && left[0] < right[0] - 0.5,
          `keys move the player (x ${before[0].toFixed(2)} -> D ${right[0].toFixed(2)} -> A ${left[0].toFixed(2)})`);

    // two fingers at once: the joystick still walks while another finger rests on the screen
    const cdp = await context.newCDPSession(page);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    const stick = { x: 195, y: 525, id: 1 };
    const other = { x: 640, y: 160, id: 2 };
    const start = (await state(page)).player.position;
    await touch('touchStart', [other]);
    await touch('touchStart', [other, stick]);
    for (let dx = 10; dx <= 80; dx += 10) {
      await touch('touchMove', [other, { ...stick, x: stick.x + dx }]);
      await page.waitForTimeout(30);
    }
    await page.waitForTimeout(600);
    const walked = (await state(page)).player.position;
    await touch('touchEnd', []);
    check(walked[0] > start[0] + 0.5,
          `the joystick walks with a second finger down (x ${start[0].toFixed(2)} -> ${walked[0].toFixed(2)})`);
    await page.waitForTimeout(300);

    // a tab put in the background pauses the game: its time stands still
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.waitForTimeout(300);
    const t0 = (await state(page)).time;
    await page.waitForTimeout(700);
    const t1 = (await state(page)).time;
    check(t1 === t0, `a hidden tab pauses the game (game time ${t0.toFixed(2)} s, then ${t1.toFixed(2)} s)`);
    await page.evaluate(() => delete document.hidden);

    // the save survives a reload: the consent is on file, so the page opens on the start screen
    await load(page);
    check(await waitForScene(page, 'show', 5000), 'after a reload the consent is still on file (start screen, no privacy)');

    check(record.errors.length === 0, `no console error (${record.errors.join(' | ') || 'none'})`);
    check(record.foreign.length === 0, `nothing asked of another host (${record.foreign.join(', ') || 'none'})`);

    // a damaged stored file, as on the desktop: the log says it could not be read and, in one warning, that it
    // was kept aside; the game goes on with the defaults (the consent is asked again)
    const errorsBefore = record.errors.length;
    await page.evaluate(() => {
      FS.writeFile('/data/playerPrivacyData.json', '{"agreed": tru');
      Module.vellmoraPersist();
    });
    await page.waitForTimeout(1000);
    const warningsBefore = record.warnings.length;
    await load(page);
    check(await waitForScene(page, 'privacy', 5000), 'a damaged stored consent is read as none: the privacy screen again');
    const files = await dataFiles(page);
    check(files.some((n) => n.startsWith('playerPrivacyData.json.damaged')), `the damaged file is kept aside (${files.join(', ')})`);
    const said = (lines) => lines.filter((w) => w.includes('playerPrivacyData.json'));
    const readErrors = said(record.errors.slice(errorsBefore));
    const keptWarnings = said(record.warnings.slice(warningsBefore)).filter((w) => w.includes('is damaged'));
    check(readErrors.length === 1 && readErrors[0].includes('not valid JSON') && keptWarnings.length === 1,
          `the log says so as on the desktop (${[...readErrors, ...keptWarnings].join(' | ')})`);
    await context.close();
  }

  // ---- the hub beside the desktop's: ?scene=Home&seed=3&lang=zh and vellmora-sim --scene Home --seed 3 --lang zh ----
  {
    const frames = 150;
    const nativeShot = path.join(outDir, 'hub-native.png');
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vellmora-web-test-'));
    // Both in Chinese, whatever the machine's and the browser's preferred languages.
    execFileSync(simProgram, ['--scene', 'Home', '--seed', '3', '--lang', 'zh', '--frames', String(frames), '--data-dir',
                              scratch, '--screenshot', nativeShot], { env: { ...process.env, SDL_AUDIODRIVER: 'dummy' }, stdio: 'inherit' });
    const { context, page, record } = await openProfile();
    await load(page, '?scene=Home&seed=3&lang=zh');
    await page.waitForFunction((n) => JSON.parse(Module.UTF8ToString(Module._vellmora_debug_state())).frameStats.frames >= n,
                               frames, { timeout: 30000, polling: 16 });
    const webShot = path.join(outDir, 'hub.png');
    await page.screenshot({ path: webShot });
    // Compared in 16-pixel blocks: a block far apart is a moving part (the characters, flames), the rest must match.
    const diff = await page.evaluate(async ([a, b]) => {
      const pixels = async (src) => {
        const img = new Image();
        img.src = src;
        await img.decode();
        const c = new OffscreenCanvas(img.width, img.height);
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        return g.getImageData(0, 0, img.width, img.height);
      };
      const [p, q] = [await pixels(a), await pixels(b)];
      if (p.width !== q.width || p.height !== q.height) return { size: `${p.width}x${p.height} / ${q.width}x${q.height}` };
      let total = 0, still = 0, stillCount = 0, moving = 0, blocks = 0;
      for (let by = 0; by < p.height; by += 16) {
        for (let bx = 0; bx < p.width; bx += 16) {
          let sum = 0, n = 0;
          for (let y = by; y < Math.min(by + 16, p.height); y++) {
            for (let x = bx; x < Math.min(bx + 16, p.width); x++) {
              const i = (y * p.width + x) * 4;
              sum += (Math.abs(p.data[i] - q.data[i]) + Math.abs(p.data[i + 1] - q.data[i + 1]) + Math.abs(p.data[i + 2] - q.data[i + 2])) / 3;
              n++;
            }
          }
          total += sum;
          blocks++;
          if (sum / n > 40) moving++;
          else { still += sum; stillCount += n; }
        }
      }
      return { mean: total / (p.width * p.height), stillMean: still / Math.max(stillCount, 1), movingShare: moving / blocks };
    }, [`data:image/png;base64,${fs.readFileSync(webShot).toString('base64')}`,
        `data:image/png;base64,${fs.readFileSync(nativeShot).toString('base64')}`]);
    results.hub = diff;
    check(diff.mean !== undefined && diff.stillMean <= 6 && diff.movingShare <= 0.15,
          `the hub matches the desktop's (mean difference ${diff.mean?.toFixed(2)}, ${diff.stillMean?.toFixed(2)} outside ` +
          `moving parts, ${(100 * (diff.movingShare ?? 1)).toFixed(1)}% of blocks moving${diff.size ? ', sizes ' + diff.size : ''})`);
    check(record.errors.length === 0, `no console error in the hub (${record.errors.join(' | ') || 'none'})`);
    await context.close();
  }

  // ---- Loop for 10 s: the frame figures, beside the desktop's software-rendered frame (same scene and seed) ----
  {
    const { context, page, record } = await openProfile();
    await load(page, '?scene=Loop&seed=3');
    await page.waitForTimeout(2000);
    await page.evaluate(() => Module._vellmora_reset_frame_stats());
    await page.waitForTimeout(10000);
    const web = (await state(page)).frameStats;
    await page.screenshot({ path: path.join(outDir, 'loop.png') });
    results.loopWeb = web;
    check(web.frames >= 10, `Loop ran ${web.frames} frames in 10 s (${web.fps.toFixed(1)} fps; work median ${web.workMedianMs.toFixed(2)} ms, p95 ${web.workP95Ms.toFixed(2)} ms)`);
    check(record.errors.length === 0, `no console error in Loop (${record.errors.join(' | ') || 'none'})`);
    await context.close();

    // The desktop game under Xvfb, drawn by SDL's software renderer, for the same 10 s after a 2 s start.
    const xvfb = spawnSync('sh', ['-c', 'command -v xvfb-run'], { encoding: 'utf8' }).stdout.trim();
    if (xvfb && fs.existsSync(gameProgram)) {
      const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vellmora-web-test-'));
      const run = spawnSync(xvfb, ['-a', '-s', '-screen 0 1280x720x24', gameProgram, '--scene', 'Loop', '--seed', '3',
                                   '--frames', '720', '--frame-stats', '--data-dir', scratch],
                            { encoding: 'utf8', env: { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_RENDER_DRIVER: 'software' } });
      const line = (run.stdout || '').split('\n').find((l) => l.startsWith('frames='));
      if (line) {
        const native = Object.fromEntries(line.split(' ').map((kv) => kv.split('=')).map(([k, v]) => [k, +v]));
        results.loopNative = native;
        results.workRatio = { median: +(web.workMedianMs / native.work_median_ms).toFixed(2), p95: +(web.workP95Ms / native.work_p95_ms).toFixed(2) };
        console.log(`     desktop (software renderer): ${native.fps} fps, work median ${native.work_median_ms} ms, p95 ${native.work_p95_ms} ms; ` +
                    `page / desktop: median x${results.workRatio.median}, p95 x${results.workRatio.p95}`);
      } else {
        console.log(`     (the desktop's figures could not be measured: ${(run.stderr || '').trim().split('\n').pop()})`);
      }
    }
  }

  // ---- a refused address says why in the page, with the command line's words ----
  {
    const { context, page } = await openProfile();
    for (const [query, words] of [['?scene=nosuch', "--scene needs Home, Loop, privacy, sandbox, show or training, not 'nosuch'"],
                                  ['?data-dir=/tmp', 'unknown option --data-dir']]) {
      await page.goto(`${origin}/index.html${query}`);
      await page.waitForFunction(() => Module.vellmoraStarted, null, { timeout: 60000 });
      const shown = await page.evaluate(() => document.getElementById('message').textContent);
      check(shown.includes(words), `${query} is refused in the page: "${shown.trim().split('\n')[0]}"`);
    }
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
  fs.writeFileSync(path.join(outDir, 'results.json'), JSON.stringify(results, null, 2) + '\n');
}
console.log(`start: ${results.startMs} ms from navigation to the first drawn frame; download ${results.downloadMB} MB`);
console.log(failures ? `${failures} check(s) failed` : 'all checks passed');
process.exit(failures ? 1 : 0);
