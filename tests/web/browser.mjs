// Headless Chromium for the web tests and figures: Debian's chromium through puppeteer-core,
// with a fresh profile and nothing that reaches the network on its own.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const puppeteer = require(path.resolve(import.meta.dirname, '../../web/node_modules/puppeteer-core'));

export function chromiumArgs(profile) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  // Chromium's sandbox cannot start as root (CI runs as root); a user keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

// Resolves to { browser, close }: close ends the browser and removes its profile.
export async function launch() {
  const profile = mkdtempSync(path.join(tmpdir(), 'cb-chromium-'));
  const browser = await puppeteer.launch({ executablePath: process.env.CB_CHROMIUM || '/usr/bin/chromium', headless: true,
                                           args: chromiumArgs(profile), defaultViewport: null });
  return { browser, close: async () => { await browser.close(); rmSync(profile, { recursive: true, force: true }); } };
}
