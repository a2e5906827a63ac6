// lighthouse_runs.mjs: Lighthouse's mobile performance of one or more served builds, HEXALUME_LIGHTHOUSE_RUNS
// runs each (default 5), the builds taking turns so that the machine's load falls on each alike; prints each
// run's performance score, total blocking time and largest contentful paint, and the load average.
// HEXALUME_URLS="new=http://127.0.0.1:8080/ old=http://127.0.0.1:8081/" names the builds (default: one,
// HEXALUME_URL); CHROMIUM the browser. HEXALUME_GPU_COMPOSITING=1 composites with the software GL, as a
// phone's GPU does, instead of reading every WebGL frame back on the page's thread (see the README).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const builds = (process.env.HEXALUME_URLS || `build=${process.env.HEXALUME_URL || 'http://127.0.0.1:8080/'}`)
  .split(/\s+/).filter(Boolean).map((entry) => {
    const at = entry.indexOf('=');
    return { label: entry.slice(0, at), url: entry.slice(at + 1) };
  });
const runs = Number(process.env.HEXALUME_LIGHTHOUSE_RUNS || 5);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const gpu = process.env.HEXALUME_GPU_COMPOSITING === '1' ? '--ignore-gpu-blocklist' : '--disable-gpu';

// One Lighthouse run of `url` in a fresh profile; its report.
function score(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'hexalume-lighthouse-'));
  const report = path.join(profile, 'report.json');
  const sandbox = process.getuid && process.getuid() === 0 ? ' --no-sandbox' : '';
  try {
    execFileSync(path.join(here, 'node_modules/.bin/lighthouse'), [url, '--quiet', '--only-categories=performance',
      '--output=json', `--output-path=${report}`,
      `--chrome-flags=--headless=new${sandbox} --use-angle=swiftshader --enable-unsafe-swiftshader ${gpu} ` +
      '--disable-quic --no-first-run --disable-background-networking --disable-component-update --disable-sync ' +
      `--user-data-dir=${profile}/chrome`], { env: { ...process.env, CHROME_PATH: chromium }, stdio: 'ignore' });
    return JSON.parse(fs.readFileSync(report, 'utf8'));
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const results = Object.fromEntries(builds.map((b) => [b.label, []]));
for (let run = 0; run < runs; ++run) {
  for (const b of builds) {
    const r = score(b.url);
    results[b.label].push({ performance: r.categories.performance.score, tbt: r.audits['total-blocking-time'].numericValue,
                            lcp: r.audits['largest-contentful-paint'].numericValue, load: os.loadavg()[0] });
  }
}
for (const b of builds) {
  const list = results[b.label];
  console.log(`${b.label}: Lighthouse mobile performance, ${list.length} runs: ${list.map((x) => x.performance.toFixed(2)).join(' ')} ` +
              `(lowest ${Math.min(...list.map((x) => x.performance)).toFixed(2)}); total blocking time ` +
              `${list.map((x) => x.tbt.toFixed(0)).join(' ')} ms; largest contentful paint ` +
              `${list.map((x) => x.lcp.toFixed(0)).join(' ')} ms; load average at each run ` +
              `${list.map((x) => x.load.toFixed(1)).join(' ')}`);
}
