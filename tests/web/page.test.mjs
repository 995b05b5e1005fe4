// The page korvatex.html in a real headless Chromium, against the command
// line: for every sample and example file it must show what detect, list,
// hexdump and check print, and offer for download exactly the bytes that
// `korvatex convert -o -` writes, with and without --header, and the
// recording that `convert --wav -o -` writes, in both tape formats; what the
// command line refuses it refuses with the same words and offers nothing.
//
// Environment: KORVATEX_PAGE (the built page), KORVATEX (the native
// program), KORVATEX_SAMPLES (the folder of real program files; skipped
// when missing), CHROMIUM (else chromium on PATH).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(here, '../..');
const pagePath = path.resolve(process.env.KORVATEX_PAGE ?? path.join(root, 'build/web/src/web/korvatex.html'));
const korvatex = path.resolve(process.env.KORVATEX ?? path.join(root, 'build/dev/src/cli/korvatex'));
const samples = path.resolve(process.env.KORVATEX_SAMPLES ?? path.join(root, '../shared/samples'));

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('chromium not found on PATH (or set CHROMIUM)');
}

// The native program on one file, run in the file's folder so that its
// messages name the file as the page does: by its name alone.
function native(args, file) {
  // A recording runs to megabytes: far beyond spawnSync's 1 MB default.
  const r = spawnSync(korvatex, [...args, '--', path.basename(file)], { cwd: path.dirname(file), maxBuffer: 1 << 30 });
  const stderr = r.stderr.toString('utf8');
  return {
    status: r.status,
    stdout: r.stdout,
    text: r.stdout.toString('utf8'),
    // "korvatex: FILE: message" as the page says it: "FILE: message".
    messages: stderr.split('\n').filter((l) => l !== '').map((l) => l.replace(/^korvatex: /, '')),
  };
}

function filesUnder(dir) {
  if (!fs.existsSync(dir)) return [];
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) return filesUnder(p);
    return e.isFile() && !/\.(md|py)$/.test(e.name) ? [p] : [];
  });
}

let browser;
let cdp;  // the browser's session: downloads go to the scratch folder
let scratch;
let downloads;
let page;
const requests = [];

async function openPage(url) {
  const p = await browser.newPage();
  p.on('request', (r) => requests.push(r.url()));
  // Keeps each blob the page offers, so that the test can read the very
  // bytes behind the download link without a download for every file.
  await p.evaluateOnNewDocument(() => {
    const offered = new Map();
    const make = URL.createObjectURL.bind(URL);
    URL.createObjectURL = (blob) => {
      const url = make(blob);
      offered.set(url, blob);
      return url;
    };
    window.korvatexOffered = offered;
    // And keeps what the page saves through a link that it clicks itself
    // (the recording), with a real download only where the test asks for
    // one: Chromium drops a page's downloads beyond ten a second.
    window.korvatexSaved = [];
    window.korvatexDownload = false;
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
      window.korvatexSaved.push({ href: this.href, name: this.download });
      if (window.korvatexDownload) click.call(this);
    };
    // And counts the files the page reads.
    window.korvatexReads = 0;
    for (const method of ['arrayBuffer', 'text', 'bytes', 'stream', 'slice']) {
      const original = Blob.prototype[method];
      if (!original) continue;
      Blob.prototype[method] = function (...args) {
        if (this instanceof File) window.korvatexReads += 1;
        return original.apply(this, args);
      };
    }
  });
  await p.goto(url);
  await p.waitForSelector('body[data-state="ready"]');
  return p;
}

before(async () => {
  assert.ok(fs.existsSync(pagePath), `the page is not built: ${pagePath}`);
  assert.ok(fs.existsSync(korvatex), `the native program is not built: ${korvatex}`);
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'korvatex-web-'));
  downloads = path.join(scratch, 'downloads');
  fs.mkdirSync(downloads);
  const args = ['--headless', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-gpu', '--disable-quic'];
  // Chromium will not start as root with its sandbox; nobody else needs this.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args,
    userDataDir: path.join(scratch, 'profile'),
  });
  cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allowAndName', downloadPath: downloads, eventsEnabled: true });
  cdp.on('Browser.downloadProgress', (e) => {
    if (e.state === 'inProgress') return;
    ended.set(e.guid, e.state);
    waiting.get(e.guid)?.();
  });
  page = await openPage(pathToFileURL(pagePath).href);
});

const ended = new Map();    // guid: how the download ended
const waiting = new Map();  // guid: who waits for it

after(async () => {
  await browser?.close();
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
});

// Sets the options as the page's controls hold them, then opens file and
// waits until the page has shown it.
async function show(file, { text = 'auto', dialect = '', header = false, name = '', tape = 'ac1', rate = '44100',
  bits = '8' } = {}, p = page) {
  const seen = await p.evaluate((o) => {
    const $ = (id) => document.getElementById(id);
    for (const [id, value] of Object.entries(o)) {
      if (id === 'header') $(id).checked = value;
      else $(id).value = value;
    }
    return Number(document.body.dataset.examined);
  }, { text, dialect, header, name, tape, rate, bits });
  const input = await p.$('#file');
  await input.uploadFile(file);
  await p.waitForFunction((n) => Number(document.body.dataset.examined) > n, {}, seen);
  return p.evaluate(() => {
    const $ = (id) => document.getElementById(id);
    const link = $('download');
    return {
      shown: !$('result').hidden,
      kind: $('kind').textContent,
      header: $('header-line').textContent,
      why: $('why').textContent,
      listing: $('listing').textContent,
      hexdump: $('hexdump').textContent,
      findings: $('findings').textContent,
      messages: [...document.querySelectorAll('#messages li')].map((li) => li.textContent),
      download: link.hidden ? null : link.getAttribute('download'),
      recording: $('recording').hidden ? null : $('recording-name').textContent,
    };
  });
}

// The bytes behind the page's download link.
async function offered(p = page) {
  const bytes = await p.evaluate(async () => {
    const blob = window.korvatexOffered.get(document.getElementById('download').href);
    return Array.from(new Uint8Array(await blob.arrayBuffer()));
  });
  return Buffer.from(bytes);
}

// Clicks the page's download (or the recording's button) and gives the name
// and bytes that arrived.
async function download(p = page, control = '#download') {
  const begun = new Promise((resolve) => cdp.once('Browser.downloadWillBegin', resolve));
  await p.evaluate(() => { window.korvatexDownload = true; });
  await p.click(control);
  const { guid, suggestedFilename } = await begun;
  await p.evaluate(() => { window.korvatexDownload = false; });
  if (!ended.has(guid)) await new Promise((resolve) => waiting.set(guid, resolve));
  waiting.delete(guid);
  assert.equal(ended.get(guid), 'completed');
  const file = path.join(downloads, guid);
  const bytes = fs.readFileSync(file);
  fs.rmSync(file);
  return { name: suggestedFilename, bytes };
}

// Clicks the page's recording button and gives the name and bytes that the
// page saves, without the download.
async function recorded(p = page) {
  const saved = await p.evaluate(() => window.korvatexSaved.length);
  await p.click('#recording');
  await p.waitForFunction((n) => window.korvatexSaved.length > n, {}, saved);
  const { name, base64 } = await p.evaluate(async () => {
    const save = window.korvatexSaved.at(-1);
    const url = await new Promise((resolve) => {
      const reader = new FileReader();
      reader.onload = () => resolve(reader.result);
      reader.readAsDataURL(window.korvatexOffered.get(save.href));
    });
    return { name: save.name, base64: url.slice(url.indexOf(',') + 1) };
  });
  return { name, bytes: Buffer.from(base64, 'base64') };
}

// The name convert gives its output for file with args, when it writes it
// beside the input: run on a copy in a folder of its own.
function nativeOutputName(args, file) {
  const dir = fs.mkdtempSync(path.join(scratch, 'named-'));
  try {
    const copy = path.join(dir, path.basename(file));
    fs.copyFileSync(file, copy);
    assert.equal(native(['convert', '-q', ...args], copy).status, 0, `${file} ${args.join(' ')}`);
    const made = fs.readdirSync(dir).filter((n) => n !== path.basename(file));
    assert.equal(made.length, 1, `${file} ${args.join(' ')}: ${made}`);
    return made[0];
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The recording the page shows for file (shown, with the tape options of
// args) against `convert --wav -o -`: the same bytes under the name convert
// gives it, and every line convert says shown; or, where convert refuses,
// no recording and its reason (the first line; a usage error's second
// points to --help) shown.
async function sameRecording(what, file, shown, args, p = page) {
  const convert = native(['convert', '--wav', '-o', '-', ...args], file);
  if (convert.status !== 0) {
    assert.equal(shown.recording, null, `${what}: a recording of what the command line refuses`);
    assert.ok(shown.messages.includes(convert.messages[0]), `${what}: "${convert.messages[0]}" not in ${shown.messages}`);
    return false;
  }
  assert.equal(shown.recording, nativeOutputName(['--wav', ...args], file), what);
  for (const m of convert.messages) assert.ok(shown.messages.includes(m), `${what}: "${m}" not in ${shown.messages}`);
  const got = await recorded(p);
  assert.equal(got.name, shown.recording, what);
  assert.ok(got.bytes.equals(convert.stdout),
    `${what}: ${got.bytes.length} bytes recorded, convert --wav wrote ${convert.stdout.length}`);
  return true;
}

const inputs = [...filesUnder(path.join(root, 'examples')), ...filesUnder(samples)].sort();

test('every sample and example: kind, listing, hex dump, findings and bytes as the command line gives them', async (t) => {
  if (!fs.existsSync(samples)) t.diagnostic(`no samples at ${samples}: only the examples are compared`);
  assert.ok(inputs.length >= 2);
  let converted = 0;
  const formats = new Set();  // those recorded
  for (const file of inputs) {
    // The recording does not depend on --header: each pass takes the other
    // tape format.
    for (const [header, tape] of [[false, 'ac1'], [true, 'turbo']]) {
      const what = `${path.relative(root, file)}${header ? ' --header' : ''}`;
      const shown = await show(file, { header, tape });
      assert.equal(shown.shown, true, what);
      const detect = native(['detect'], file).text;
      assert.equal(`${path.basename(file)}: ${shown.kind}\n`, detect, what);
      const verbose = native(['detect', '-v'], file).text.split('\n').slice(1).join('\n');
      assert.equal([shown.header, shown.why].filter((s) => s).join('\n').replace(/\n$/, ''),
        verbose.replace(/\n$/, ''), what);
      const list = native(['list'], file);
      assert.equal(shown.listing, list.text, what);
      const hexdump = native(['hexdump'], file);
      assert.equal(shown.hexdump, hexdump.text, what);
      const check = native(['check'], file);
      assert.equal(shown.findings, check.text, what);
      const convert = native(['convert', '-o', '-', ...(header ? ['--header'] : [])], file);
      if (convert.status === 0) {
        assert.ok(shown.download, `${what}: no download offered`);
        assert.deepEqual(await offered(), convert.stdout, what);
        ++converted;
      } else {
        assert.equal(shown.download, null, `${what}: a download of what the command line refuses`);
        for (const m of convert.messages) assert.ok(shown.messages.includes(m), `${what}: "${m}" not shown`);
      }
      if (await sameRecording(`${what} (--tape=${tape})`, file, shown, [`--tape=${tape}`])) formats.add(tape);
    }
  }
  assert.ok(converted > 0, 'nothing was converted');
  assert.deepEqual([...formats].sort(), ['ac1', 'turbo'], 'not recorded in both formats');
});

test('a click downloads the program or the recording, named as the command line names its output', async () => {
  const file = path.join(root, 'examples/reaktion.z80');
  for (const [header, name] of [[false, 'reaktion.ABC'], [true, 'reaktion.z80']]) {
    assert.equal((await show(file, { header })).download, name);
    const got = await download();
    assert.equal(got.name, name);
    assert.deepEqual(got.bytes, native(['convert', '-o', '-', ...(header ? ['--header'] : [])], file).stdout);
  }
  for (const tape of ['ac1', 'turbo']) {
    assert.equal((await show(file, { tape })).recording, 'reaktion.wav');
    // Twice: the second click saves the recording made at the first.
    for (const click of [1, 2]) {
      const got = await download(page, '#recording');
      assert.equal(got.name, 'reaktion.wav', `${tape}, click ${click}`);
      assert.ok(got.bytes.equals(native(['convert', '--wav', `--tape=${tape}`, '-o', '-'], file).stdout), `${tape}, click ${click}`);
    }
  }
});

// Files the command line refuses, each with the core's German reason.
test('too long, empty, not recognised and damaged files: the reason, and nothing to download or record', async () => {
  const make = (name, bytes) => {
    const p = path.join(scratch, name);
    fs.writeFileSync(p, bytes);
    return p;
  };
  const gs = fs.readFileSync(path.join(root, 'examples/reaktion.z80'));
  const cases = [
    { what: 'a byte over 64 KB', file: make('lang.z80', Buffer.alloc(65537, 0x41)), shown: false },
    { what: 'empty', file: make('leer.z80', Buffer.alloc(0)), shown: true },
    { what: 'no BASIC program', file: make('bild.bin', Buffer.from([0xc3, 0x00, 0x10, 0xff, 0x00])), shown: true },
    { what: 'a listing with a bad escape', file: make('kaputt.txt', Buffer.from('10 PRINT"\\Q"\r\n')), shown: true },
    // The first record's link points at itself: the link chain is broken.
    { what: 'a broken link', file: make('kreis.z80', Buffer.concat([gs.subarray(0, 32), Buffer.from([0xf7, 0x60]), gs.subarray(34)])), shown: true },
  ];
  const sample = (name) => filesUnder(samples).find((f) => f.endsWith(name));
  if (sample('/p.z1013_info.z80')) cases.push({ what: 'machine code', file: sample('/p.z1013_info.z80'), shown: true });
  if (sample('/b.variablen.z80')) cases.push({ what: 'a line without its end', file: sample('/b.variablen.z80'), shown: true });
  for (const c of cases) {
    for (const header of [false, true]) {
      const convert = native(['convert', '-o', '-', ...(header ? ['--header'] : [])], c.file);
      assert.notEqual(convert.status, 0, `${c.what}: the command line converts it`);
      assert.ok(convert.messages.length > 0, c.what);
      const reads = await page.evaluate(() => window.korvatexReads);
      const shown = await show(c.file, { header });
      assert.equal(shown.shown, c.shown, c.what);
      // A file too long is refused by its size, before it is read.
      assert.equal(await page.evaluate(() => window.korvatexReads), reads + (c.shown ? 1 : 0), c.what);
      assert.equal(shown.download, null, c.what);
      // Each reason once, as the command line gives it.
      for (const m of convert.messages)
        assert.equal(shown.messages.filter((s) => s === m).length, 1, `${c.what}: "${m}" not once in ${shown.messages}`);
      if (c.shown) assert.equal(await sameRecording(c.what, c.file, shown, []), false, c.what);
      else assert.equal(shown.recording, null, c.what);
    }
  }
});

test('an AC1-BASIC image is shown, listed and refused as the command line refuses it, but recorded', async () => {
  const image = path.join(scratch, 'reaktion.ABC');
  fs.writeFileSync(image, native(['convert', '-o', '-'], path.join(root, 'examples/reaktion.z80')).stdout);
  const shown = await show(image);
  assert.equal(shown.kind, 'Ac1Tokenized');
  assert.equal(shown.listing, native(['list'], image).text);
  assert.ok(shown.listing.includes('CURSOR'));
  assert.equal(shown.hexdump, native(['hexdump'], image).text);
  assert.equal(shown.download, null);
  const refusal = native(['convert', '-o', '-'], image);
  assert.notEqual(refusal.status, 0);
  for (const m of refusal.messages) assert.ok(shown.messages.includes(m), m);
  // A recording takes it over, as convert --wav does.
  assert.equal(await sameRecording('reaktion.ABC', image, shown, []), true);
  assert.equal(await sameRecording('reaktion.ABC --tape=turbo', image, await show(image, { tape: 'turbo' }),
    ['--tape=turbo']), true);
});

// The tape options and the name on the tape, as convert --wav takes them:
// the same recording, or the same refusal.
test('--tape, --rate, --bits and --name make the recording convert --wav makes', async () => {
  const reaktion = path.join(root, 'examples/reaktion.z80');
  const sterne = path.join(root, 'examples/sterne.txt');
  const gs = fs.readFileSync(reaktion);
  // A header's name with the AC1 format's block marks '<' and 'x'.
  const kiste = path.join(scratch, 'kiste.z80');
  fs.writeFileSync(kiste, Buffer.concat([gs.subarray(0, 16), Buffer.from('Box<1           '), gs.subarray(32)]));
  // A file name longer than the tape's 16 characters.
  const himmel = path.join(scratch, 'sternenhimmel_ueber_dem_ac1.txt');
  fs.copyFileSync(sterne, himmel);
  const cases = [
    { file: reaktion, o: { rate: '22050' }, args: ['--rate', '22050'] },
    { file: reaktion, o: { bits: '16' }, args: ['--bits', '16'] },
    { file: reaktion, o: { tape: 'turbo', rate: '22050', bits: '16' }, args: ['--tape=turbo', '--rate', '22050', '--bits', '16'] },
    { file: sterne, o: { name: 'Sterne' }, args: ['--name', 'Sterne'] },
    { file: sterne, o: { name: 'ÄÖÜ äöü ß', tape: 'turbo' }, args: ['--tape=turbo', '--name', 'ÄÖÜ äöü ß'] },
    { file: sterne, o: { name: 'Sterne', header: true }, args: ['--name', 'Sterne'] },
    { file: reaktion, o: { name: 'xy', tape: 'turbo' }, args: ['--tape=turbo', '--name', 'xy'] },
    { file: kiste, o: {}, args: [] },
    { file: kiste, o: { tape: 'turbo' }, args: ['--tape=turbo'] },
    { file: himmel, o: {}, args: [] },
    // Refused: the block marks in a name the user chose, in the AC1 format;
    // names the AC1 cannot hold at all.
    { file: reaktion, o: { name: 'xy' }, args: ['--name', 'xy'], refused: true },
    { file: reaktion, o: { name: 'A<B', header: true }, args: ['--name', 'A<B'], refused: true },
    { file: reaktion, o: { name: 'SIEBZEHN ZEICHEN!', tape: 'turbo' }, args: ['--tape=turbo', '--name', 'SIEBZEHN ZEICHEN!'], refused: true },
    { file: reaktion, o: { name: 'Grüße €' }, args: ['--name', 'Grüße €'], refused: true },
  ];
  for (const c of cases) {
    const what = `${path.basename(c.file)} ${JSON.stringify(c.o)}`;
    const shown = await show(c.file, c.o);
    assert.equal(await sameRecording(what, c.file, shown, c.args), !c.refused, what);
  }
});

// The text options read a listing as the command line's options do.
test('--text, --dialect and --name give what the command line gives', async () => {
  const text = (name, content) => {
    const p = path.join(scratch, name);
    fs.writeFileSync(p, content);
    return p;
  };
  const umlaut = text('gruss.txt', Buffer.from([...Buffer.from('10 PRINT"GR'), 0xdc, ...Buffer.from('SSE"\r\n')]));
  const ac1 = text('cursor.txt', '10 CURSOR 3,4:PRINT"A"\r\n');
  const sterne = path.join(root, 'examples/sterne.txt');
  const cases = [
    { file: umlaut, o: { text: 'cp1252' }, args: ['--text=cp1252'] },
    { file: umlaut, o: { text: 'raw' }, args: ['--text=raw'] },
    { file: umlaut, o: { text: 'utf8' }, args: ['--text=utf8'] },
    { file: umlaut, o: {}, args: [] },
    { file: ac1, o: {}, args: [] },
    { file: ac1, o: { dialect: 'ac1' }, args: ['--dialect=ac1'] },
    { file: ac1, o: { dialect: 'gs' }, args: ['--dialect=gs'] },
    { file: sterne, o: { dialect: 'ac1' }, args: ['--dialect=ac1'] },
    { file: sterne, o: { header: true, name: 'Sterne' }, args: ['--header', '--name', 'Sterne'] },
    { file: sterne, o: { header: true, name: 'ÄÖÜ äöü ß' }, args: ['--header', '--name', 'ÄÖÜ äöü ß'] },
  ];
  for (const c of cases) {
    const what = `${path.basename(c.file)} ${c.args.join(' ')}`;
    const convert = native(['convert', '-o', '-', ...c.args], c.file);
    const check = native(['check', ...c.args.filter((a) => a.startsWith('--text') || a.startsWith('--dialect'))], c.file);
    const shown = await show(c.file, c.o);
    assert.equal(shown.findings, check.text, what);
    if (convert.status === 0) {
      assert.ok(shown.download, what);
      assert.deepEqual(await offered(), convert.stdout, what);
    } else {
      assert.equal(shown.download, null, what);
      for (const m of convert.messages) assert.ok(shown.messages.includes(m), `${what}: "${m}" not in ${shown.messages}`);
    }
  }
});

test('a file\'s name and bytes are shown as text, never read as HTML', async () => {
  const file = path.join(scratch, '<img src=x onerror=alert(1)>.txt');
  fs.writeFileSync(file, '10 PRINT"<b>FETT</b>"\r\n');
  const shown = await show(file);
  assert.ok(shown.listing.includes('"<b>FETT</b>"'));
  assert.equal(await page.$$eval('#result img, #result b, #messages img', (e) => e.length), 0);
});

test('the page served over HTTP converts as the local file does', async () => {
  const html = fs.readFileSync(pagePath);
  const server = http.createServer((req, res) => {
    res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    res.end(html);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/korvatex.html`;
  const served = await openPage(url);
  try {
    const file = path.join(root, 'examples/reaktion.z80');
    const shown = await show(file, {}, served);
    assert.equal(shown.download, 'reaktion.ABC');
    assert.deepEqual((await download(served)).bytes, native(['convert', '-o', '-'], file).stdout);
    assert.equal(shown.recording, 'reaktion.wav');
    assert.ok((await download(served, '#recording')).bytes.equals(native(['convert', '--wav', '-o', '-'], file).stdout));
  } finally {
    await served.close();
    server.close();
  }
  // The page asks for nothing but itself: no script, font, image or data
  // from anywhere, and nothing is sent.
  const foreign = requests.filter((u) => !u.startsWith('file:') && !u.startsWith('blob:') &&
    !u.startsWith('data:') && u !== url);
  assert.deepEqual(foreign, []);
});
