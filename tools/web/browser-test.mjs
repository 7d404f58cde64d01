// The browser build played in a real browser: Debian's chromium, headless,
// WebGL 2 through SwiftShader, driven by puppeteer-core. As a phone
// (390 x 844 at scale 3, touch) and as a desktop (800 x 600, mouse): the
// loader and then the home screen are drawn, a tap on Play starts the level,
// a drag turns the aiming guide, the release throws, the target breaks and
// the level clears, Continue leads to level 2; the page hidden saves the
// record, a new page finds level 2; sound plays after the first touch and
// not before; a lost WebGL context is drawn again; the page opens offline
// once visited; a browser without WebGL 2 gets a readable page; on a slow
// line the page's bar follows the download and its loader hands over to the
// game's without a jump; the system language is the browser's; pagehide
// alone saves the record; a full storage refuses the record, the log says
// so and play goes on; everything fetched stays within 3 MB gzipped; the
// console shows no error. Prints one line per check and "N passed, N
// failed"; exits 1 on any failure.
//
// With --figures FILE it measures instead (download sizes are the shell's
// part): time to the first frame on a fresh browser and on a reload, the
// frame interval and the game's frame cost while playing at phone size,
// and writes them as tab-separated rows.
//
// Usage: node browser-test.mjs --url URL --web DIR --node-dir DIR --out DIR --chromium PATH
//        [--server-pid PID] [--figures FILE]

import {createRequire} from 'node:module';
import {mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {gzipSync} from 'node:zlib';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

const options = {};
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const require = createRequire(join(options['node-dir'], 'package.json'));
const puppeteer = require('puppeteer-core');
const {PNG} = require('pngjs');

const URL_BASE = options.url;
const OUT = options.out;
mkdirSync(OUT, {recursive: true});

// First frame limits, from opening the page: a fresh browser starts its GPU process first.
const FRESH_FIRST_FRAME_MS = 2000;
const RELOAD_FIRST_FRAME_MS = 1000;

const PHONE = {name: 'phone', width: 390, height: 844, scale: 3, touch: true};
const DESKTOP = {name: 'desktop', width: 800, height: 600, scale: 1, touch: false};

// Colours the game draws (sRGB): the loader's night blue, the Play and Continue buttons.
const NIGHT = [41, 46, 82];
const PLAY_ORANGE = [255, 176, 31];
const CONTINUE_GREEN = [80, 200, 90];

let passed = 0, failed = 0;
function check(name, ok, detail) {
  if (ok) {
    passed++;
    console.log(`PASS ${name}${detail && detail.length < 60 ? ' (' + detail + ')' : ''}`);
  } else {
    failed++;
    console.log(`FAIL ${name}${detail ? ': ' + detail : ''}`);
  }
  return ok;
}

// The game stands in a portrait column at most 9/16 as wide as the page is high.
const stageWidth = profile => Math.min(profile.width, profile.height * 9 / 16);

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'knifeline-browser-'));
  const browser = await puppeteer.launch({
    executablePath: options.chromium,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      // As on a phone: no sound before the player has touched the page.
      '--autoplay-policy=user-gesture-required', '--no-first-run', '--no-default-browser-check'],
  });
  return {browser, close: async () => { await browser.close(); rmSync(profile, {recursive: true, force: true}); }};
}

// Taps the audio output with an analyser, holds audio back until a gesture as a phone does, and lets
// the test hide the page as a phone does. (The headless browser lets Web Audio play at once whatever
// its autoplay setting, so every audio context starts suspended here, and only the page's own
// handling of the first touch or click can start it.)
function instrument() {
  const NativeContext = window.AudioContext;
  window.AudioContext = function(...args) {
    const context = new NativeContext(...args);
    context.suspend();
    return context;
  };
  window.AudioContext.prototype = NativeContext.prototype;
  const analysers = [];
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function(destination, ...rest) {
    const result = connect.call(this, destination, ...rest);
    if (destination instanceof AudioDestinationNode) {
      let a = destination.context.__analyser;
      if (!a) {
        a = destination.context.createAnalyser();
        a.fftSize = 2048;
        destination.context.__analyser = a;
        analysers.push(a);
      }
      connect.call(this, a);
    }
    return result;
  };
  const samples = new Float32Array(2048);
  window.__audio = {
    peak() {
      let peak = 0;
      for (const a of analysers) {
        a.getFloatTimeDomainData(samples);
        for (const v of samples) peak = Math.max(peak, Math.abs(v));
      }
      return peak;
    },
    states: () => analysers.map(a => a.context.state),
  };
  window.__setHidden = hidden => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => hidden ? 'hidden' : 'visible'});
    document.dispatchEvent(new Event('visibilitychange'));
  };
}

// A page of the game with its console read: trace lines (JSON), log lines, errors.
async function openGame(browser, profile, query, {instrumented = true, before, bytesPerSecond} = {}) {
  const page = await browser.newPage();
  await page.setViewport({width: profile.width, height: profile.height, deviceScaleFactor: profile.scale,
    isMobile: profile.touch, hasTouch: profile.touch});
  if (instrumented) await page.evaluateOnNewDocument(instrument);
  if (before) await page.evaluateOnNewDocument(before);
  const session = {page, profile, trace: [], logs: [], errors: [], cdp: await page.createCDPSession()};
  page.on('console', message => {
    const text = message.text();
    if (message.type() === 'error' || message.type() === 'assert') session.errors.push(text);
    if (text.startsWith('{')) {
      try {
        session.trace.push(JSON.parse(text));
        return;
      } catch (e) { /* not a trace line */ }
    }
    session.logs.push(text);
  });
  page.on('pageerror', error => session.errors.push('page error: ' + (error.stack || error.message)));
  page.on('response', response => noteFetched(response.url()));
  page.on('requestfailed', request => {
    if (!request.url().startsWith('data:')) session.errors.push('request failed: ' + request.url());
  });
  if (bytesPerSecond) {
    await session.cdp.send('Network.enable');
    await session.cdp.send('Network.emulateNetworkConditions',
      {offline: false, latency: 20, downloadThroughput: bytesPerSecond, uploadThroughput: bytesPerSecond});
  }
  await page.goto(URL_BASE + (query || ''), {waitUntil: bytesPerSecond ? 'domcontentloaded' : 'load'});
  return session;
}

// Reads a value of the page without counting as a gesture of the player: the tool's usual evaluation
// would, and would let sound start before any touch.
async function quiet(session, expression) {
  const reply = await session.cdp.send('Runtime.evaluate', {expression, returnByValue: true, userGesture: false});
  return reply.result.value;
}

async function firstFrame(session, limitMs = 20000) {
  const at = await waitFor(() => quiet(session, 'window.knifelineFirstFrameAt'), limitMs, 20);
  return at || NaN;
}

async function waitFor(condition, timeoutMs, stepMs = 50) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > end) return null;
    await sleep(stepMs);
  }
}

const traced = (session, test) => session.trace.find(test);
const waitTrace = (session, test, timeoutMs = 15000) => waitFor(() => traced(session, test), timeoutMs);
const isEvent = name => r => r.kind === 'event' && r.name === name;
const isScreen = (name, action) => r => r.kind === 'screen' && r.name === name && r.action === action;

// ---- Pictures ----
async function shot(session, name) {
  const buffer = await session.page.screenshot({type: 'png'});
  writeFileSync(join(OUT, `${session.profile.name}-${name}.png`), buffer);
  return PNG.sync.read(buffer);
}

function near(data, i, colour, tolerance) {
  return Math.abs(data[i] - colour[0]) <= tolerance && Math.abs(data[i + 1] - colour[1]) <= tolerance &&
    Math.abs(data[i + 2] - colour[2]) <= tolerance;
}

// The box (in CSS pixels) of the pixels near a colour inside [y0, y1) (fractions of the height).
function colourBox(png, scale, colour, y0 = 0, y1 = 1, tolerance = 40) {
  let minX = Infinity, minY = Infinity, maxX = -1, maxY = -1, count = 0;
  for (let y = Math.floor(png.height * y0); y < Math.floor(png.height * y1); y++) {
    for (let x = 0; x < png.width; x++) {
      if (!near(png.data, (y * png.width + x) * 4, colour, tolerance)) continue;
      count++;
      minX = Math.min(minX, x); maxX = Math.max(maxX, x); minY = Math.min(minY, y); maxY = Math.max(maxY, y);
    }
  }
  if (count === 0) return null;
  return {count, x: (minX + maxX + 1) / 2 / scale, y: (minY + maxY + 1) / 2 / scale,
    width: (maxX - minX + 1) / scale, height: (maxY - minY + 1) / scale};
}

// The share of pixels in a horizontal band that differ by more than a small amount.
function changedShare(a, b, y0, y1) {
  let changed = 0, total = 0;
  for (let y = Math.floor(a.height * y0); y < Math.floor(a.height * y1); y++) {
    for (let x = 0; x < a.width; x++) {
      const i = (y * a.width + x) * 4;
      total++;
      if (Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) + Math.abs(a.data[i + 2] - b.data[i + 2]) > 30) changed++;
    }
  }
  return changed / total;
}

// How much the picture varies: a black or blank page is flat.
function spread(png) {
  let sum = 0, sumSq = 0, n = 0;
  for (let i = 0; i < png.data.length; i += 4 * 7) {
    const v = png.data[i] + png.data[i + 1] + png.data[i + 2];
    sum += v; sumSq += v * v; n++;
  }
  const mean = sum / n;
  return {mean, deviation: Math.sqrt(Math.max(0, sumSq / n - mean * mean))};
}

// ---- Input ----
async function tap(session, x, y) {
  if (session.profile.touch) await session.page.touchscreen.tap(x, y);
  else await session.page.mouse.click(x, y);
}

async function press(session, x, y) {
  if (session.profile.touch) await session.page.touchscreen.touchStart(x, y);
  else {
    await session.page.mouse.move(x, y);
    await session.page.mouse.down();
  }
}

async function moveTo(session, x, y) {
  if (session.profile.touch) await session.page.touchscreen.touchMove(x, y);
  else await session.page.mouse.move(x, y);
  await sleep(40);
}

async function release(session) {
  if (session.profile.touch) await session.page.touchscreen.touchEnd();
  else await session.page.mouse.up();
}

// Taps until the game answers, as a player would: a screen still fading in lets no tap through.
async function tapUntil(session, x, y, answered, attempts = 4) {
  for (let i = 0; i < attempts; i++) {
    await tap(session, x, y);
    const answer = await waitFor(answered, 1500);
    if (answer) return answer;
  }
  return null;
}

async function storedLevel(session) {
  return session.page.evaluate(() => {
    const stored = localStorage.getItem('knifeline.prefs');
    if (!stored) return null;
    const record = JSON.parse(JSON.parse(stored).PlayerData || 'null');
    return record ? record.level : null;
  });
}

async function peakAfter(session, ms) {
  let peak = 0;
  const end = Date.now() + ms;
  while (Date.now() < end) {
    peak = Math.max(peak, await session.page.evaluate('window.__audio.peak()'));
    if (peak > 0.02) break;
    await sleep(25);
  }
  return peak;
}

function noErrors(session, what) {
  check(`${session.profile.name}: no error in the console (${what})`, session.errors.length === 0,
    session.errors.slice(0, 5).join(' | '));
}

// ---- The whole level, as a player plays it ----
async function playLevelOne(session) {
  const {page, profile} = session;
  const p = profile.name;
  const loader = await shot(session, 'loader');
  const top = colourBox(loader, profile.scale, NIGHT, 0.05, 0.5, 12);
  const bar = colourBox(loader, profile.scale, [255, 255, 255], 0.6, 0.8, 30);
  check(`${p}: the loader is drawn (night blue, the bar's white outline at 70 % of the height)`,
    top && top.count > 0.3 * loader.width * loader.height * 0.45 && bar && Math.abs(bar.y / (loader.height / profile.scale) - 0.7) < 0.03,
    JSON.stringify({top, bar}));

  const homeShown = await waitTrace(session, isScreen('HomeUI', 'show'), 20000);
  const play = await waitFor(async () => {
    const png = await shot(session, 'home');
    const box = colourBox(png, profile.scale, PLAY_ORANGE, 0.45, 0.95, 30);
    return box && box.width > stageWidth(profile) * 0.3 ? box : null;
  }, 8000, 300);
  if (!check(`${p}: the home screen appears with its Play button`, homeShown && play, JSON.stringify({homeShown, play}))) return false;

  const before = await quiet(session, 'window.__audio.states()');
  check(`${p}: no sound before the first touch`, before.length > 0 && before.every(s => s !== 'running'), JSON.stringify(before));
  const started = await tapUntil(session, play.x, play.y, () => traced(session, isEvent('GameController.Events.DoStartLevel')));
  check(`${p}: a tap on Play starts the level`, traced(session, isEvent('HomeUI.Events.OnPlayButtonClick')) && started &&
    await waitTrace(session, r => r.kind === 'state' && r.state === 'Playing', 3000));
  const peak = await peakAfter(session, 4000);
  const after = await page.evaluate('window.__audio.states()');
  check(`${p}: sound is produced after the first touch`, peak > 0.005 && after.includes('running'),
    `peak ${peak.toFixed(4)}, ${JSON.stringify(after)}`);

  // The knife comes into the hand and the guide fades in.
  await waitTrace(session, isScreen('PlayUI', 'show'), 5000);
  await sleep(1500);
  const aiming = await shot(session, 'play');
  const x0 = profile.width / 2, y0 = profile.height * 0.6;
  await press(session, x0, y0);
  // A move in the frame of the press itself turns nothing (the drag counts from the press), and the way
  // back would then overshoot: the first move comes a few frames later, even on a busy machine.
  await sleep(250);
  for (let i = 1; i <= 6; i++) await moveTo(session, x0 + i * 10, y0);
  await sleep(300);
  const turned = await shot(session, 'aim');
  const view = await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]);
  check(`${p}: the page neither scrolls nor zooms under the drag`, view[0] === 0 && view[1] === 0 && view[2] === 1,
    JSON.stringify(view));
  const moved = changedShare(aiming, turned, 0.1, 0.75);
  check(`${p}: a drag turns the guide`, moved > 0.001, `${(moved * 100).toFixed(3)} % of the picture changed`);
  // Back to where the drag began, so the knife flies straight at the apple ahead.
  for (let i = 5; i >= 0; i--) await moveTo(session, x0 + i * 10, y0);
  await sleep(200);
  await release(session);
  check(`${p}: the release throws`, await waitTrace(session, r => r.kind === 'sound' && r.name === 'KnifeSwing', 3000));
  const broke = await waitTrace(session, isEvent('Target.Events.OnTargetClear'), 6000);
  // What the throw met, should it miss: the sounds, events and objects after the swing.
  const swing = session.trace.findIndex(r => r.kind === 'sound' && r.name === 'KnifeSwing');
  const met = session.trace.slice(swing).filter(r => ['sound', 'event', 'object'].includes(r.kind))
    .map(r => `${r.frame}:${r.name}${r.action ? ' ' + r.action : ''}`).slice(0, 12);
  check(`${p}: a target breaks`, broke, met.join(', '));
  const cleared = await waitTrace(session, isEvent('GameController.Events.OnLevelClear'), 8000);
  const shown = await waitTrace(session, isScreen('CompleteUI', 'show'), 5000);
  const next = await waitFor(async () => {
    const png = await shot(session, 'complete');
    const box = colourBox(png, profile.scale, CONTINUE_GREEN, 0.5, 0.95, 30);
    return box && box.count > 2000 ? box : null;
  }, 6000, 300);
  if (!check(`${p}: the level clears and the complete screen shows Continue`, cleared && shown && next,
    JSON.stringify({cleared: !!cleared, shown: !!shown, next}))) return false;
  await tapUntil(session, next.x, next.y, () => traced(session, isEvent('CompleteUI.Events.OnContinueButtonClick')));
  const reset = await waitTrace(session, r => r.kind === 'level' && r.index === 1, 8000);
  const home = await waitFor(() => session.trace.filter(isScreen('HomeUI', 'show')).length >= 2, 8000);
  check(`${p}: Continue leads to level 2`, traced(session, isEvent('CompleteUI.Events.OnContinueButtonClick')) && reset && home);
  return true;
}

async function recordSurvives(browser, session) {
  const p = session.profile.name;
  const stored = await storedLevel(session);
  await session.page.evaluate('window.__setHidden(true)');
  const saved = await waitFor(async () => (await storedLevel(session)) === 2, 3000);
  check(`${p}: hiding the page saves the record (level ${stored} stored before, 2 after)`, saved && stored !== 2);
  const hiddenAudio = await waitFor(async () => {
    const states = await session.page.evaluate('window.__audio.states()');
    return states.every(st => st !== 'running') ? states : null;
  }, 3000);
  await session.page.evaluate('window.__setHidden(false)');
  const shownAudio = await waitFor(async () => {
    const states = await session.page.evaluate('window.__audio.states()');
    return states.includes('running') ? states : null;
  }, 3000);
  check(`${p}: sound pauses while the page is hidden and comes back with it`, hiddenAudio && shownAudio,
    JSON.stringify({hiddenAudio, shownAudio}));
  await reportsKept(session);
  await session.page.evaluate('window.__setHidden(true)');
  noErrors(session, 'the play-through');
  await session.page.close();
  const again = await openGame(browser, session.profile, '?trace');
  await firstFrame(again);
  const level = await waitTrace(again, r => r.kind === 'level', 15000);
  check(`${p}: the page closed and a new one opened, the record holds level 2`,
    level && level.index === 1 && (await storedLevel(again)) === 2, JSON.stringify(level));
  return again;
}

// Escape is the back key: it closes the settings panel the gear opened.
async function backKeyCloses(session) {
  const p = session.profile.name;
  await waitTrace(session, isScreen('HomeUI', 'show'), 15000);
  await sleep(1500);
  const width = stageWidth(session.profile), left = (session.profile.width - width) / 2;
  // The gear: 140 reference pixels wide, 110 from the home screen's top-left corner (1080 wide).
  const opened = await tapUntil(session, left + 110 * width / 1080, 110 * width / 1080,
    () => traced(session, r => r.kind === 'screen' && /Settings/.test(r.name) && r.action === 'show'));
  await sleep(800);
  await shot(session, 'settings');
  await session.page.keyboard.press('Escape');
  const closed = await waitTrace(session, r => r.kind === 'screen' && /Settings/.test(r.name) && r.action === 'hide', 3000);
  check(`${p}: the gear opens the settings and Escape, the back key, closes them`, opened && closed,
    JSON.stringify({opened: !!opened, closed: !!closed}));
}

async function contextComesBack(session) {
  const p = session.profile.name;
  // On the home screen, once its fade is over.
  await waitTrace(session, isScreen('HomeUI', 'show'), 15000);
  await sleep(1500);
  const before = await shot(session, 'before-loss');
  await session.page.evaluate(() => {
    window.__lose = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.__lose.loseContext();
  });
  await waitFor(() => session.logs.some(l => l.includes('WebGL context was lost')), 3000);
  await session.page.evaluate(() => window.__lose.restoreContext());
  const back = await waitFor(() => session.logs.some(l => l.includes('WebGL context is back')), 5000);
  await sleep(600);
  const after = await shot(session, 'after-loss');
  const s = spread(after);
  const share = changedShare(before, after, 0, 1);
  check(`${p}: a lost WebGL context is restored and the frame drawn again`, back && s.deviation > 20 && share < 0.25,
    `restored ${!!back}, spread ${s.deviation.toFixed(1)}, ${(share * 100).toFixed(1)} % changed`);
}

// A first-frame time from a fresh browser each. This machine's load only ever adds time, so a slow
// sample is taken again (up to ATTEMPTS in all) before the limit counts as missed; every sample is shown.
const ATTEMPTS = 3;
async function freshFirstFrames(profile, first) {
  const samples = [first];
  while (samples.length < ATTEMPTS && Math.min(...samples) >= FRESH_FIRST_FRAME_MS) {
    const {browser, close} = await launch();
    try {
      samples.push(await firstFrame(await openGame(browser, profile, '')));
    } finally {
      await close();
    }
  }
  return samples;
}

async function reloadFirstFrames(session) {
  const samples = [];
  while (samples.length < ATTEMPTS && !(Math.min(...samples) < RELOAD_FIRST_FRAME_MS)) {
    await session.page.reload();
    samples.push(await firstFrame(session));
  }
  return samples;
}

const shown = samples => samples.map(t => `${t.toFixed(0)} ms`).join(', ');

async function run(profile) {
  const {browser, close} = await launch();
  try {
    const session = await openGame(browser, profile, '?trace');
    const first = await firstFrame(session);
    const played = await playLevelOne(session);
    const fresh = await freshFirstFrames(profile, first);
    check(`${profile.name}: first frame within ${FRESH_FIRST_FRAME_MS} ms on a fresh browser`,
      Math.min(...fresh) < FRESH_FIRST_FRAME_MS, shown(fresh));
    if (!played) {
      noErrors(session, 'the play-through');
      return;
    }
    const again = await recordSurvives(browser, session);
    if (!profile.touch) await backKeyCloses(again);
    await contextComesBack(again);
    const reload = await reloadFirstFrames(again);
    check(`${profile.name}: first frame within ${RELOAD_FIRST_FRAME_MS} ms on a reload`,
      Math.min(...reload) < RELOAD_FIRST_FRAME_MS, shown(reload));
    noErrors(again, 'the new page');
    if (profile === PHONE) {
      await followsRotation(again);
      await installable(again);
      await offline(browser, again);
    }
  } finally {
    await close();
  }
}

async function offline(browser, session) {
  const kept = await session.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    let files = 0;
    const urls = [];
    for (const n of names) urls.push(...(await (await caches.open(n)).keys()).map(r => r.url));
    return urls;
  });
  kept.forEach(noteFetched);
  // The worker's own script, which the browser fetches outside the page.
  if (kept.length > 0) noteFetched(new URL('sw.js', URL_BASE).href);
  check('phone: the service worker keeps the files', kept.length >= 8, `${kept.length} files kept`);
  if (!options['server-pid']) return;
  process.kill(Number(options['server-pid']));
  await sleep(300);
  const page = await openGame(browser, PHONE, '?trace');
  const frame = await firstFrame(page, 15000);
  const home = await waitTrace(page, isScreen('HomeUI', 'show'), 15000);
  check('phone: with the server gone, the page opens and plays from the kept copy', frame > 0 && home);
}

async function withoutWebGl2() {
  const {browser, close} = await launch();
  try {
    const session = await openGame(browser, PHONE, '', {
      instrumented: false,
      before: () => {
        const get = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function(kind, ...rest) {
          return kind === 'webgl2' ? null : get.call(this, kind, ...rest);
        };
      },
    });
    await sleep(800);
    const text = await session.page.evaluate(() => document.getElementById('message').hidden ? '' : document.getElementById('message').innerText);
    const png = await shot(session, 'no-webgl2');
    check('a browser without WebGL 2 gets a readable page, not a black one', text.includes('WebGL 2') && spread(png).deviation > 5,
      JSON.stringify(text.slice(0, 80)));
  } finally {
    await close();
  }
}

// On a slow line the page's bar grows with the bytes of the game's files as they come, then gives way to
// the game's own loader at the first frame.
async function barFollowsDownload() {
  const {browser, close} = await launch();
  try {
    // About two seconds for the game's files, sent unpacked by the test's server. Every width the bar takes
    // is noted as the page sets it.
    const session = await openGame(browser, PHONE, '?trace', {
      bytesPerSecond: 2e6,
      before: () => {
        window.__barWidths = [];
        new MutationObserver(() => {
          const fill = document.getElementById('fill');
          if (fill && fill.style.width) window.__barWidths.push(parseFloat(fill.style.width));
        }).observe(document, {subtree: true, attributes: true, attributeFilter: ['style']});
      },
    });
    await waitFor(() => quiet(session, 'window.__barWidths.some(w => w > 30)'), 10000, 20);
    const pageLoader = await shot(session, 'page-loader');
    const at = await firstFrame(session, 20000);
    const gameLoader = await shot(session, 'game-loader');
    // The page's loader shows the game's mark where the game's loader draws it, so the two read as one.
    const titleChange = changedShare(pageLoader, gameLoader, 0.33, 0.53);
    const widths = await quiet(session, 'window.__barWidths');
    const between = new Set(widths.filter(w => w > 5 && w < 95).map(Math.round));
    const rising = widths.every((w, i) => i === 0 || w >= widths[i - 1]);
    const gone = await quiet(session, '!document.getElementById("loader")');
    const loader = await waitTrace(session, r => r.kind === 'log' && r.text === '[Loader] Loading complete', 12000);
    check('phone on a slow line: the bar follows the download, then the game\'s loader takes over',
      at && between.size >= 3 && rising && widths[widths.length - 1] >= 99 && gone && loader,
      `${between.size} steps between 5 and 95 %, rising ${rising}, last ${widths[widths.length - 1]}, loader ${!!loader}`);
    check('phone: the page\'s loader shows the game\'s mark and name where the game\'s loader draws them',
      titleChange < 0.03, `${(titleChange * 100).toFixed(2)} % of the title band changes at the handover`);
    noErrors(session, 'the slow line');
  } finally {
    await close();
  }
}

// The system language comes from navigator.language: a French browser's home screen says Jouer, not Play.
async function systemLanguage() {
  const buttons = {};
  for (const language of ['en-US', 'fr-FR']) {
    const {browser, close} = await launch();
    try {
      const session = await openGame(browser, DESKTOP, '?no-loader&trace', {
        before: new Function(`Object.defineProperty(Navigator.prototype, 'language', {get: () => '${language}'});
          Object.defineProperty(Navigator.prototype, 'languages', {get: () => ['${language}']});`),
      });
      await waitTrace(session, isScreen('HomeUI', 'show'), 15000);
      await sleep(1500);
      const png = await shot(session, `home-${language}`);
      const box = colourBox(png, 1, PLAY_ORANGE, 0.45, 0.95, 30);
      buttons[language] = {png, box};
    } finally {
      await close();
    }
  }
  const en = buttons['en-US'], fr = buttons['fr-FR'];
  let changed = 0, total = 0;
  if (en.box && fr.box) {
    const x0 = Math.round(en.box.x - en.box.width / 2), y0 = Math.round(en.box.y - en.box.height / 2);
    for (let y = y0; y < y0 + en.box.height; y++) {
      for (let x = x0; x < x0 + en.box.width; x++) {
        const i = (y * en.png.width + x) * 4;
        total++;
        if (Math.abs(en.png.data[i] - fr.png.data[i]) + Math.abs(en.png.data[i + 1] - fr.png.data[i + 1]) > 60) changed++;
      }
    }
  }
  check('the system language is the browser\'s: a French browser labels the Play button otherwise',
    total > 0 && changed / total > 0.03, `${total ? (100 * changed / total).toFixed(1) : 0} % of the button differs`);
}

// pagehide alone (a tab closed with no visibilitychange before it) saves the record too.
async function pagehideSaves() {
  const {browser, close} = await launch();
  try {
    const session = await openGame(browser, DESKTOP, '?no-loader&trace');
    await waitTrace(session, isScreen('HomeUI', 'show'), 15000);
    const before = await storedLevel(session);
    await session.page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', {persisted: false})));
    const after = await waitFor(() => storedLevel(session), 3000);
    check('pagehide saves the record', before === null && after === 1, JSON.stringify({before, after}));
    noErrors(session, 'pagehide');
  } finally {
    await close();
  }
}

// A full storage refuses the record: the save says so in the log, and play goes on.
async function fullStorage() {
  const {browser, close} = await launch();
  try {
    const session = await openGame(browser, DESKTOP, '?no-loader&trace', {
      before: () => {
        const set = Storage.prototype.setItem;
        Storage.prototype.setItem = function(key, value) {
          if (key === 'knifeline.prefs') throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
          return set.call(this, key, value);
        };
      },
    });
    await waitTrace(session, isScreen('HomeUI', 'show'), 15000);
    await session.page.evaluate('window.__setHidden(true)');
    const refused = await waitFor(() => session.errors.find(e => e.includes('QuotaExceededError')), 3000);
    await session.page.evaluate('window.__setHidden(false)');
    const play = await waitFor(async () => {
      const box = colourBox(await shot(session, 'full-storage'), 1, PLAY_ORANGE, 0.45, 0.95, 30);
      return box && box.width > stageWidth(DESKTOP) * 0.3 ? box : null;
    }, 8000, 300);
    const started = play && await tapUntil(session, play.x, play.y,
      () => traced(session, isEvent('GameController.Events.DoStartLevel')));
    const uncaught = session.errors.filter(e => e.startsWith('page error'));
    check('a full storage: the refused save is logged and play goes on', refused && started && uncaught.length === 0,
      JSON.stringify({refused, started: !!started, uncaught}));
  } finally {
    await close();
  }
}

// A two-processor phone gets the low graphics quality, whose 1280-pixel height the canvas then draws at.
async function lowQuality() {
  const {browser, close} = await launch();
  try {
    const session = await openGame(browser, PHONE, '?no-loader', {
      before: () => Object.defineProperty(Navigator.prototype, 'hardwareConcurrency', {get: () => 2}),
    });
    await firstFrame(session);
    await waitFor(() => session.logs.some(l => l.includes('Change quality to')), 10000);
    const size = await waitFor(async () => {
      const s = await session.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
      return s[1] === 1280 ? s : null;
    }, 5000);
    await sleep(1500);
    const png = await shot(session, 'low-quality');
    check('phone with two processors: low quality, the canvas drawn at 1280 pixels high and scaled to the page',
      session.logs.some(l => l.includes('Change quality to Low')) && size && Math.abs(size[0] - 591) <= 1 &&
      spread(png).deviation > 20, JSON.stringify({size, logs: session.logs.filter(l => l.includes('Quality'))}));
    noErrors(session, 'low quality');
  } finally {
    await close();
  }
}

// ?bot&levels=N&seed=S&no-loader do what the command line's options do: the bot plays and the run ends.
async function botPlays() {
  const {browser, close} = await launch();
  try {
    // The README's address, as written.
    const session = await openGame(browser, DESKTOP, '?bot&levels=2&seed=3&no-loader');
    const stopped = await waitFor(() => session.logs.find(l => l.startsWith('[App] Stopped after')), 60000, 200);
    const levels = session.logs.filter(l => /^\[Bot\] Level \d+: cleared/.test(l));
    const noLoader = !session.logs.some(l => l.startsWith('[Loader]'));
    check('the page address plays as the command line: ?bot&levels=2&seed=3&no-loader plays two levels and stops',
      stopped && levels.length === 2 && noLoader, JSON.stringify({stopped, levels, noLoader}));
    noErrors(session, 'the bot');
  } finally {
    await close();
  }
}

// Everything the pages of this run fetched from the server, and what the service worker keeps, gzipped as
// a server would send it: at most 3 MB.
const DOWNLOAD_LIMIT = 3 * 1024 * 1024;
const fetchedPaths = new Set();
function noteFetched(url) {
  if (!url.startsWith(URL_BASE.replace(/\/?$/, '/'))) return;
  const path = new URL(url).pathname.replace(/^\//, '');
  fetchedPaths.add(path === '' ? 'index.html' : path);
}

function downloadSize() {
  const files = [...fetchedPaths].sort();
  let gz = 0;
  const missing = [];
  for (const f of files) {
    try {
      gz += gzipSync(readFileSync(join(options.web, f)), {level: 9}).length;
    } catch (e) {
      missing.push(f);
    }
  }
  check('everything the page downloads is at most 3 MB gzipped', files.includes('knifeline.wasm') &&
    files.includes('knifeline.data') && missing.length === 0 && gz <= DOWNLOAD_LIMIT,
    `${(gz / 1048576).toFixed(2)} MB in ${files.length} files${missing.length ? '; not in the build: ' + missing : ''}`);
  console.log(`  fetched: ${files.join(', ')}`);
}

// A phone turned on its side: the drawing buffer follows the page (the game stands in a portrait column).
async function followsRotation(session) {
  const {page, profile} = session;
  const buffer = () => page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  const expect = (w, h) => [Math.round(Math.min(w, h * 9 / 16) * profile.scale), Math.round(h * profile.scale)];
  await page.setViewport({width: profile.height, height: profile.width, deviceScaleFactor: profile.scale, isMobile: true, hasTouch: true});
  const side = await waitFor(async () => {
    const b = await buffer(), e = expect(profile.height, profile.width);
    return Math.abs(b[0] - e[0]) <= 1 && b[1] === e[1] ? b : null;
  }, 3000);
  await page.setViewport({width: profile.width, height: profile.height, deviceScaleFactor: profile.scale, isMobile: true, hasTouch: true});
  const upright = await waitFor(async () => {
    const b = await buffer();
    return b[0] === profile.width * profile.scale && b[1] === profile.height * profile.scale ? b : null;
  }, 3000);
  check(`${profile.name}: the drawing buffer follows a rotation and back`, side && upright, JSON.stringify({side, upright}));
}

// The web app manifest and the worker make the page installable, with nothing the browser objects to.
async function installable(session) {
  const manifest = await session.cdp.send('Page.getAppManifest');
  const { installabilityErrors } = await session.cdp.send('Page.getInstallabilityErrors');
  check('phone: the page is installable (manifest, icons, service worker)',
    manifest.url && manifest.errors.length === 0 && installabilityErrors.length === 0,
    JSON.stringify({errors: manifest.errors, installabilityErrors}));
}

// The publisher reports (and the game-service profile) reach IndexedDB when the page goes hidden.
async function reportsKept(session) {
  const keys = await waitFor(() => session.page.evaluate(() => new Promise(resolve => {
    const open = indexedDB.open('/home/web_user/.local/share/knifeline');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      try {
        const request = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
        request.onsuccess = () => resolve(request.result.some(k => String(k).endsWith('/publisher-reports.jsonl')) ? request.result : null);
        request.onerror = () => resolve(null);
      } catch (e) {
        resolve(null);
      }
    };
  })), 5000, 250);
  check(`${session.profile.name}: the publisher reports are kept in the browser's storage`, keys, JSON.stringify(keys));
}

// ---- Figures ----
async function figures(file) {
  const rows = [];
  const row = (figure, value) => rows.push(`${figure}\t${value}`);
  const median = xs => { const s = [...xs].sort((a, b) => a - b); return s.length ? s[Math.floor(s.length / 2)] : NaN; };
  const pct = (xs, q) => { const s = [...xs].sort((a, b) => a - b); return s.length ? s[Math.min(s.length - 1, Math.floor(s.length * q))] : NaN; };
  const freshTimes = [], reloadTimes = [];
  for (let i = 0; i < 3; i++) {
    const {browser, close} = await launch();
    try {
      const s = await openGame(browser, PHONE, '');
      freshTimes.push(await firstFrame(s));
      await waitTrace(s, () => false, 1500);
      for (let j = 0; j < 3; j++) {
        await s.page.reload();
        reloadTimes.push(await firstFrame(s));
      }
    } finally {
      await close();
    }
  }
  row('time to first frame, fresh browser (phone size, median of 3)', `${median(freshTimes).toFixed(0)} ms (${freshTimes.map(t => t.toFixed(0)).join(', ')})`);
  row('time to first frame, reload (median of 9)', `${median(reloadTimes).toFixed(0)} ms`);

  const {browser, close} = await launch();
  try {
    const s = await openGame(browser, PHONE, '?bot&levels=20&seed=1&no-loader&trace');
    await firstFrame(s);
    await waitTrace(s, r => r.kind === 'state' && r.state === 'Playing', 20000);
    const sample = await s.page.evaluate(() => new Promise(resolve => {
      const stamps = [];
      const costs = window.knifelineFrameCosts;
      const start = costs ? costs.count : 0;
      function step(t) {
        stamps.push(t);
        if (stamps.length < 301) requestAnimationFrame(step);
        else resolve({stamps, costs: costs ? Array.from(costs.last(costs.count - start)) : []});
      }
      requestAnimationFrame(step);
    }));
    const intervals = sample.stamps.slice(1).map((t, i) => t - sample.stamps[i]);
    const size = await s.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    row(`frame interval while the bot plays, phone size (${size[0]} x ${size[1]} pixels, SwiftShader, 300 frames)`,
      `median ${median(intervals).toFixed(1)} ms, 95th percentile ${pct(intervals, 0.95).toFixed(1)} ms`);
    row('the game\'s frame cost in the page (simulation and drawing calls), same frames',
      `median ${median(sample.costs).toFixed(2)} ms, 95th percentile ${pct(sample.costs, 0.95).toFixed(2)} ms`);
  } finally {
    await close();
  }
  writeFileSync(file, rows.join('\n') + '\n');
}

if (options.figures) {
  await figures(options.figures);
} else {
  await run(DESKTOP);
  await withoutWebGl2();
  await barFollowsDownload();
  await fullStorage();
  await pagehideSaves();
  await systemLanguage();
  await lowQuality();
  await botPlays();
  // Last: its offline part stops the server.
  await run(PHONE);
  downloadSize();
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed === 0 ? 0 : 1;
}
