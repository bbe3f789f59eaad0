// The browser test of the web build: serves the page on a loopback port, opens it in
// Debian's headless chromium, plays stage 0 from the title with the script runner
// (?script=...), reloads the page and checks that the clear is still stored, opens stage 0
// again with a touch and a click of the browser's own (and checks that Escape does not end
// the game), and saves a screenshot of each visit.
//
//   node backends/web/test/browser-test.mjs --site build/web/site --out build/web/test
import { spawn } from "node:child_process";
import { mkdirSync, readFileSync, rmSync, writeFileSync, existsSync } from "node:fs";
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

// A tap on an object with the browser's own touch or mouse events, at its centre.
async function tapOn(page, path, how) {
  const at = await page.evaluate((p) => {
    const x = Module.ccall("trickletAimX", "number", ["string"], [p]);
    const y = Module.ccall("trickletAimY", "number", ["string"], [p]);
    const canvas = Module.canvas;
    const box = canvas.getBoundingClientRect();
    return { x: box.left + (x * box.width) / canvas.width, y: box.top + (y * box.height) / canvas.height };
  }, path);
  if (!Number.isFinite(at.x) || !Number.isFinite(at.y)) throw new Error(`${path} is not on the screen`);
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

  // The third visit: the player's own finger and mouse, through the browser's events and
  // on the real clock: a touch on Start, a click on stage 0's tile.
  note(`--- by touch and mouse: ${base}?lang=en`);
  await page.goto(`${base}?lang=en`, { waitUntil: "load" });
  await until(page, "Panel/SafeArea/StartBtn", scriptTimeoutMs);
  await page.waitForTimeout(1000);
  await tapOn(page, "Panel/SafeArea/StartBtn", "touch");
  const tile = "SystemUIManager/SafeArea/StageSelectPanel/Grid/Stage1Btn";
  await until(page, tile, 30000).catch(() => {
    throw new Error("a touch on Start did not open stage select");
  });
  await page.waitForTimeout(1000);
  await tapOn(page, tile, "mouse");
  await until(page, "Panel/SafeArea/StageScreen", 60000).catch(() => {
    throw new Error("a click on stage 0's tile did not open the stage");
  });
  await page.waitForTimeout(settleMs);
  await page.screenshot({ path: join(out, "stage0-by-hand.png") });
  // Escape leaves the browser's fullscreen; in a page it must not end the game.
  await page.keyboard.press("Escape");
  await page.waitForTimeout(500);
  if (await page.evaluate(() => Module.ccall("trickletQuitting", "number", [], [])))
    throw new Error("Escape ended the game in the page");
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
