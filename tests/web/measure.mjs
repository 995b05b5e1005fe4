// A hand measurement, not a test: how long the page takes from opening
// until it is ready, for one examination of a file (detect, listing,
// hex dump, check and convert in one call), and for making its recording
// (the button's click, in the command line's default form), in headless
// Chromium.
// Usage: node measure.mjs PAGE FILE [RUNS]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const [pagePath, file, runsText = '50'] = process.argv.slice(2);
const runs = Number(runsText);
const args = ['--headless', '--no-first-run', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--disable-gpu', '--disable-quic'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'korvatex-measure-'));
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', headless: true, args, userDataDir: profile });
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
try {
  const loads = [];
  for (let i = 0; i < 10; ++i) {
    const page = await browser.newPage();
    await page.goto(pathToFileURL(path.resolve(pagePath)).href);
    await page.waitForSelector('body[data-state="ready"]');
    // From the start of navigation until the core is ready.
    loads.push(await page.evaluate(() => performance.now()));
    await page.close();
  }
  const page = await browser.newPage();
  await page.goto(pathToFileURL(path.resolve(pagePath)).href);
  await page.waitForSelector('body[data-state="ready"]');
  const bytes = [...fs.readFileSync(file)];
  const { times, recordings, recordingBytes } = await page.evaluate((data, name, n) => {
    const u8 = new Uint8Array(data);
    const options = { text: 'auto', dialect: '', header: false, name: '', tape: 'ac1', rate: '44100', bits: '8' };
    const out = { times: [], recordings: [], recordingBytes: 0 };
    for (let i = 0; i < n; ++i) {
      const t0 = performance.now();
      const r = Module.examine(u8, name, options);
      out.times.push(performance.now() - t0);
      if (!r.output) throw new Error('not converted');
    }
    for (let i = 0; i < n; ++i) {
      const t0 = performance.now();
      const wav = Module.recording(u8, name, options);
      out.recordings.push(performance.now() - t0);
      if (!wav) throw new Error('not recorded');
      out.recordingBytes = wav.length;
    }
    return out;
  }, bytes, path.basename(file), runs);
  console.log(`load until ready: median ${median(loads).toFixed(1)} ms of 10`);
  console.log(`examine ${path.basename(file)} (${bytes.length} bytes): median ${median(times).toFixed(2)} ms of ${runs}, first ${times[0].toFixed(2)} ms`);
  console.log(`recording of ${path.basename(file)} (${recordingBytes} bytes): median ${median(recordings).toFixed(2)} ms of ${runs}, first ${recordings[0].toFixed(2)} ms`);
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
