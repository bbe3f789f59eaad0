// The browser test of the web build: serves the page on a loopback port, opens it in
// Debian's headless chromium, plays stage 0 from the title with the script runner
// (?script=...), reloads the page and checks that the clear is still stored, plays stage 1
// in Japanese and buys a hint of stage 2 with the house ad's video in Chinese (?stage=,
// ?lang=), then opens stage 0 again with the browser's own touch, two fingers and the mouse
// (checking that the first touch starts the sound and that Escape does not end the game),
// and saves a screenshot of each visit. Any page error fails it.
//
//   node backends/web/test/browser-test.mjs --site build/web/site --out build/web/test
import { spawn } from "node:child_process";
import { mkdirSync, readFileSync, rmSync, writeFileSync, existsSync } from "node:fs";
import { createServer } from "node:http";
import { networkInterfaces } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, word, i, all) => {
    if (word.startsWith("--")) pairs.push([word.slice(2), all[i + 1]]);
    return pairs;
  }, []),
);
const site = args.site;
const out = args.out || "build/web/test";
const browserPath = args.chromium || "/usr/bin/chromium";
// Generous: the software GPU of a busy machine draws slowly.
const scriptTimeoutMs = Number(args["timeout"] || 600) * 1000;
// Pictures seen for the first time are rasterised in the background and shown when they
// arrive: the screenshots wait until the screen has settled.
const settleMs = 3000;

if (!site || !existsSync(join(site, "index.html"))) {
  console.error(`browser test: no web build in ${site} (scripts/web builds it)`);
  process.exit(2);
}
mkdirSync(out, { recursive: true });
const logFile = join(out, "console.log");
const log = [];
function note(line) {
  log.push(line);
  writeFileSync(logFile, log.join("\n") + "\n");
}

// The page's own server, on a free loopback port.
function serve() {
  const portFile = join(out, "port");
  rmSync(portFile, { force: true });
  const server = spawn(
    "python3",
    [join(here, "..", "serve.py"), "--root", site, "--port", "0", "--quiet", "--port-file", portFile],
    { stdio: ["ignore", "inherit", "inherit"] },
  );
  return new Promise((resolve, reject) => {
    const started = Date.now();
    const poll = setInterval(() => {
      if (existsSync(portFile)) {
        const port = Number(readFileSync(portFile, "utf8").trim());
        if (port > 0) {
          clearInterval(poll);
          resolve({ server, port });
        }
      } else if (server.exitCode !== null || Date.now() - started > 10000) {
        clearInterval(poll);
        reject(new Error("the page's server did not start"));
      }
    }, 50);
  });
}

// Opens the page with a script and waits for the script's result.
async function visit(page, url, name) {
  note(`--- ${name}: ${url}`);
  await page.goto(url, { waitUntil: "load" });
  const isolated = await page.evaluate(() => self.crossOriginIsolated);
  if (!isolated) throw new Error("the page is not cross-origin isolated, so it cannot run threads");
  const handle = await page.waitForFunction(
    () => (window.Module && Module.trickletScript) || (window.Module && Module.trickletAborted),
    null,
    { timeout: scriptTimeoutMs, polling: 250 },
  );
  const result = await handle.jsonValue();
  return result;
}

// The game's own view of its screen (exported by app/web/main.cpp for this test).
async function until(page, path, ms) {
  await page.waitForFunction(
    (p) => window.Module && Module.calledRun && Module.ccall("trickletIsActive", "number", ["string"], [p]) === 1,
    path,
    { timeout: ms, polling: 100 },
  );
}

async function isActive(page, path) {
  return page.evaluate((p) => Module.ccall("trickletIsActive", "number", ["string"], [p]) === 1, path);
}

async function expectText(page, path, words) {
  const shown = await page.evaluate((p) => Module.ccall("trickletText", "string", ["string"], [p]), path);
  if (shown !== words) throw new Error(`${path} shows "${shown}", not "${words}"`);
}

// A hint's words in a language, from the game's own catalogue.
function hintText(stage, hint, language) {
  const catalogue = JSON.parse(readFileSync(join(here, "..", "..", "..", "content", "hints", "catalogue.json"), "utf8"));
  const entry = catalogue.stages.find((s) => s.stage === stage).hints.find((h) => h.hint === hint);
  return entry[language];
}

// The page's sound device (SDL's audio context): its state and its clock.
async function sound(page) {
  return page.evaluate(() => {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    return context ? { state: context.state, time: context.currentTime } : {};
  });
}

// Where an object's centre is on the page, in CSS pixels.
async function centreOf(page, path) {
  const at = await page.evaluate((p) => {
    const x = Module.ccall("trickletAimX", "number", ["string"], [p]);
    const y = Module.ccall("trickletAimY", "number", ["string"], [p]);
    const canvas = Module.canvas;
    const box = canvas.getBoundingClientRect();
    return { x: box.left + (x * box.width) / canvas.width, y: box.top + (y * box.height) / canvas.height };
  }, path);
  if (!Number.isFinite(at.x) || !Number.isFinite(at.y)) throw new Error(`${path} is not on the screen`);
  return at;
}

// One finger down on `first`, a second down on `second`, the second lifted, then the
// first: the touch device's own events, as the browser gets them from a screen.
async function twoFingers(page, first, second) {
  const a = await centreOf(page, first);
  const b = await centreOf(page, second);
  note(`--- two fingers at ${Math.round(a.x)},${Math.round(a.y)} and ${Math.round(b.x)},${Math.round(b.y)}`);
  const cdp = await page.context().newCDPSession(page);
  const one = { x: a.x, y: a.y, id: 1 };
  const two = { x: b.x, y: b.y, id: 2 };
  const send = (type, touchPoints) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
  await send("touchStart", [one]);
  await page.waitForTimeout(50);
  await send("touchStart", [one, two]);
  await page.waitForTimeout(100);
  await send("touchEnd", [one]);
  await page.waitForTimeout(100);
  await send("touchEnd", []);
  await cdp.detach();
}

// A tap on an object with the browser's own touch or mouse events, at its centre.
async function tapOn(page, path, how) {
  const at = await centreOf(page, path);
  note(`--- ${how} at ${Math.round(at.x)},${Math.round(at.y)}: ${path}`);
  if (how === "touch") await page.touchscreen.tap(at.x, at.y);
  else await page.mouse.click(at.x, at.y);
}

// Anything the page did not catch fails the test, whenever it came: an exception thrown to
// the page (a page error) and what the runtime reports of a thread that died or of itself
// giving up. The game's own log lines are printed at error level too, so only these count.
const runtimeFault = /^Uncaught|worker sent an error|^Aborted\(|RuntimeError|exception thrown/;
const faults = [];
function checkFaults(when) {
  if (faults.length > 0) throw new Error(`${when}: ${faults[0]}`);
}

// The other end of the game's own requests, on another port (so with the headers that let
// the page read its answers): a text, a redirect to wherever ?to= says, an answer slower
// than the test waits for (noting when the page gave up on it) and one over the size cap.
// It listens on this machine and, where there is one, on an outside address too: plain
// http there is refused by the game's address rules.
function answers() {
  const seen = { slowDropped: 0 };
  const handle = (request, response) => {
    const url = new URL(request.url, "http://here");
    const headers = { "Access-Control-Allow-Origin": "*", "Cache-Control": "no-store", "Content-Type": "text/plain" };
    if (url.pathname === "/redirect") {
      response.writeHead(302, { ...headers, Location: url.searchParams.get("to") });
      response.end();
    } else if (url.pathname === "/slow") {
      const timer = setTimeout(() => response.end("slow"), 3000);
      response.on("close", () => {
        if (!response.writableEnded) seen.slowDropped++;
        clearTimeout(timer);
      });
      response.writeHead(200, headers);
    } else if (url.pathname === "/large") {
      response.writeHead(200, headers);
      response.end("x".repeat(2 << 20));
    } else {
      response.writeHead(200, headers);
      response.end("hello");
    }
  };
  const listen = (host) =>
    new Promise((resolve) => {
      const server = createServer(handle);
      server.on("error", () => resolve(null));
      server.listen(0, host, () => resolve({ server, url: `http://${host}:${server.address().port}` }));
    });
  const outside = Object.values(networkInterfaces())
    .flat()
    .find((a) => a && a.family === "IPv4" && !a.internal);
  return Promise.all([listen("127.0.0.1"), outside ? listen(outside.address) : null]).then(([here, away]) => ({
    seen,
    here,
    away,
    close: () => [here, away].forEach((s) => s && s.server.close()),
  }));
}

// What the game's request for `url` ended with: "ok TEXT" or "error WHY".
async function fetched(page, url) {
  await page.evaluate((u) => Module.ccall("trickletFetch", null, ["string"], [u]), url);
  const outcome = await page.waitForFunction(() => Module.ccall("trickletFetched", "string", [], []) || null, null, {
    timeout: 40000,
    polling: 100,
  });
  return outcome.jsonValue();
}

let failed = false;
const { server, port } = await serve();
let browser;
// Stopped from outside: take the server and the browser down too.
for (const signal of ["SIGINT", "SIGTERM"]) {
  process.on(signal, async () => {
    server.kill();
    if (browser) await browser.close().catch(() => {});
    process.exit(1);
  });
}
try {
  browser = await chromium.launch({
    executablePath: browserPath,
    headless: true,
    // WebGL on the software GPU; root (CI) has no user namespaces for the sandbox.
    args: ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--no-sandbox"],
  });
  // One context for both visits: the browser's storage for the site is kept between them,
  // as for a player reloading the tab.
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, hasTouch: true });
  const page = await context.newPage();
  page.on("console", (message) => {
    note(`[${message.type()}] ${message.text()}`);
    if (message.type() === "error" && runtimeFault.test(message.text())) faults.push(message.text());
  });
  page.on("pageerror", (error) => {
    note(`[pageerror] ${error.message}`);
    faults.push(`page error: ${error.message}`);
  });
  page.on("crash", () => faults.push("the page crashed"));
  const base = `http://127.0.0.1:${port}/`;

  // The first visit: a new player's title, stage select, stage 0 and its clear.
  const first = await visit(page, `${base}?lang=en&script=title/stage0_clear`, "stage 0 from the title");
  if (!first.ok) throw new Error(`stage 0 from the title failed at line ${first.line}: ${first.message}`);
  // The clear is stored once the browser's storage has taken the store's last change.
  await page.waitForFunction(
    () => Module.trickletStorage && Module.trickletStorage.writes > 0 && Module.trickletStorage.settled(),
    null,
    { timeout: 30000 },
  );
  await page.waitForTimeout(settleMs);
  await page.screenshot({ path: join(out, "stage0-clear.png") });
  checkFaults("on the first visit");

  // The second visit: the same tab reloaded.
  const second = await visit(page, `${base}?lang=en&script=browser/progress_kept`, "after reloading");
  if (!second.ok) throw new Error(`after reloading, the progress check failed at line ${second.line}: ${second.message}`);
  await page.waitForTimeout(settleMs);
  await page.screenshot({ path: join(out, "after-reload.png") });
  checkFaults("after reloading");

  // Two more stages, each opened on its own (?stage=) in another of the game's languages:
  // stage 1 played to its clear in Japanese, and stage 2's first hint bought with the house
  // ad's video in Chinese.
  const third = await visit(page, `${base}?lang=ja&stage=1&script=stage1/clear`, "stage 1 in Japanese");
  if (!third.ok) throw new Error(`stage 1 in Japanese failed at line ${third.line}: ${third.message}`);
  await expectText(page, "Panel/SafeArea/ClearPanel/StageSelectBtn/Label", "ステージ選択");
  await page.waitForTimeout(settleMs);
  await page.screenshot({ path: join(out, "stage1-clear-ja.png") });
  checkFaults("on stage 1 in Japanese");

  const fourth = await visit(page, `${base}?lang=zh-Hans&stage=2&script=browser/hint_video`, "a hint in Chinese");
  if (!fourth.ok) throw new Error(`stage 2's hint in Chinese failed at line ${fourth.line}: ${fourth.message}`);
  await expectText(page, "Panel/SafeArea/HintPanel/HintText", hintText(2, 0, "zh"));
  await page.waitForTimeout(settleMs);
  await page.screenshot({ path: join(out, "stage2-hint-zh.png") });
  checkFaults("on stage 2's hint in Chinese");

  // The last visit: the player's own fingers and mouse, through the browser's events and on
  // the real clock. The first touch (on Start) also lets the page's sound start.
  note(`--- by touch and mouse: ${base}?lang=en`);
  // Headless chromium lets any page play sound, whatever its autoplay policy says: the
  // page's sound is held here as a player's browser holds it, until the page is touched.
  await page.addInitScript(() => {
    const Real = window.AudioContext;
    class HeldUntilTouched extends Real {
      constructor(...args) {
        super(...args);
        super.suspend();
      }
      resume() {
        return navigator.userActivation.hasBeenActive ? super.resume() : new Promise(() => {});
      }
    }
    window.AudioContext = HeldUntilTouched;
    window.webkitAudioContext = HeldUntilTouched;
  });
  await page.goto(`${base}?lang=en`, { waitUntil: "load" });
  await until(page, "Panel/SafeArea/StartBtn", scriptTimeoutMs);
  await page.waitForTimeout(1000);
  const soundBefore = await sound(page);
  note(`--- sound before the first touch: ${JSON.stringify(soundBefore)}`);
  if (!soundBefore.state) throw new Error("the page opened no sound device");
  if (soundBefore.state === "running") throw new Error("the sound ran before the player touched the page");
  await tapOn(page, "Panel/SafeArea/StartBtn", "touch");
  const tile = (n) => `SystemUIManager/SafeArea/StageSelectPanel/Grid/Stage${n}Btn`;
  await until(page, tile(1), 30000).catch(() => {
    throw new Error("a touch on Start did not open stage select");
  });
  const soundAfter = await sound(page);
  await page.waitForTimeout(500);
  const soundLater = await sound(page);
  note(`--- sound after it: ${JSON.stringify(soundAfter)}, then ${JSON.stringify(soundLater)}`);
  if (soundLater.state !== "running" || !(soundLater.time > soundAfter.time))
    throw new Error(`the first touch did not start the sound (${soundLater.state})`);
  await page.waitForTimeout(1000);
  // Two fingers at once are one finger to the game: the first one down is the one that
  // counts. A finger on stage 0's tile, a second on stage 1's, the second lifted first:
  // stage 0 opens, and the second finger did nothing.
  await twoFingers(page, tile(1), tile(2));
  await until(page, "Panel/SafeArea/StageScreen/StageArea/Stage00", 60000).catch(() => {
    throw new Error("two fingers on stage select did not open the first finger's stage 0");
  });
  if (await isActive(page, "Panel/SafeArea/StageScreen/StageArea/Stage01"))
    throw new Error("the second finger opened stage 1 too");
  await page.waitForTimeout(settleMs);
  await page.screenshot({ path: join(out, "stage0-by-hand.png") });
  // The mouse: a click on the hint button opens the hint list.
  await tapOn(page, "Panel/SafeArea/StageScreen/TopBar/HintBtn", "mouse");
  await until(page, "Panel/SafeArea/HintListPanel", 10000).catch(() => {
    throw new Error("a click on the hint button did not open the hint list");
  });
  await page.waitForTimeout(1000);
  await page.screenshot({ path: join(out, "hint-list-by-mouse.png") });
  // Escape leaves the browser's fullscreen; in a page it must not end the game.
  await page.keyboard.press("Escape");
  await page.waitForTimeout(500);
  if (await page.evaluate(() => Module.ccall("trickletQuitting", "number", [], [])))
    throw new Error("Escape ended the game in the page");
  // The game's own requests through the browser's fetch, against a server of the test's.
  const other = await answers();
  try {
    const to = (url) => `${other.here.url}/redirect?to=${encodeURIComponent(url)}`;
    const cases = [
      ["an answer from this machine", `${other.here.url}/text`, (r) => r === "ok hello"],
      ["a redirect within this machine", to(`${other.here.url}/text?again`), (r) => r === "ok hello"],
      ["an answer over the size cap", `${other.here.url}/large`, (r) => r.startsWith("error the answer is larger than")],
    ];
    if (other.away)
      cases.push([
        "a redirect to plain http elsewhere",
        to(`${other.away.url}/text`),
        (r) => r.startsWith(`error the answer came by a redirect to ${other.away.url}/text: `) && r.includes("plain http"),
      ]);
    else note("--- no outside address here: the refused redirect is not tried");
    for (const [what, url, good] of cases) {
      const outcome = await fetched(page, url);
      note(`--- request, ${what}: ${outcome.slice(0, 160)}`);
      if (!good(outcome)) throw new Error(`the game's request (${what}) ended with: ${outcome.slice(0, 160)}`);
    }
    // A request dropped on its way (the next one replaces it) is stopped in the browser, and
    // its late answer writes nowhere.
    await page.evaluate((u) => Module.ccall("trickletFetch", null, ["string"], [u]), `${other.here.url}/slow`);
    await page.waitForTimeout(300);
    if ((await fetched(page, `${other.here.url}/text?after`)) !== "ok hello")
      throw new Error("the request after a dropped one failed");
    await page.waitForTimeout(3500);
    if (other.seen.slowDropped !== 1) throw new Error("the dropped request was not stopped in the browser");
  } finally {
    other.close();
  }
  // A picture the page could not find is drawn as a placeholder and only logged: look for it.
  const missing = log.filter((line) => line.includes("drawing the placeholder"));
  if (missing.length > 0) throw new Error(`the page drew placeholders: ${missing[0]}`);
  checkFaults("by touch and mouse");
  console.log(`browser test: passed (screenshots and the console in ${out})`);
} catch (error) {
  failed = true;
  console.error(`browser test: FAILED: ${error.message}`);
  console.error(`browser test: the page's console is in ${logFile}; its last lines:`);
  for (const line of log.slice(-15)) console.error(`  ${line}`);
} finally {
  if (browser) await browser.close();
  server.kill();
}
process.exit(failed ? 1 : 0);
