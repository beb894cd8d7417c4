// A "browser" for the desktop's opener that only writes down the address it is given. The
// desktop's opener prefers its default web handler to BROWSER, so the script is that handler too.
import {
  chmodSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  writeFileSync,
} from 'node:fs';
import { join } from 'node:path';

/** The lines written to a log file so far. */
export const loggedLines = (log) =>
  existsSync(log) ? readFileSync(log, 'utf8').split('\n').filter(Boolean) : [];

/** Makes the shell script `body` (its address in $1) the desktop's browser; answers its path. */
export function browserScript(desktop, body) {
  const dir = mkdtempSync(join(desktop.home, 'browser-'));
  const script = join(dir, 'record-url');
  writeFileSync(script, `#!/bin/sh\n${body}`);
  chmodSync(script, 0o755);
  const applications = join(desktop.env.XDG_DATA_HOME, 'applications');
  mkdirSync(applications, { recursive: true });
  writeFileSync(
    join(applications, 'brivan-test-browser.desktop'),
    `[Desktop Entry]\nType=Application\nName=Test browser\nExec=${script} %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n`,
  );
  writeFileSync(
    join(desktop.env.XDG_CONFIG_HOME, 'mimeapps.list'),
    '[Default Applications]\nx-scheme-handler/http=brivan-test-browser.desktop\nx-scheme-handler/https=brivan-test-browser.desktop\n',
  );
  return script;
}

export function recordingBrowser(desktop) {
  const log = join(mkdtempSync(join(desktop.home, 'opened-')), 'opened.txt');
  const script = browserScript(desktop, `printf '%s\\n' "$1" >> '${log}'\n`);
  return { script, opened: () => loggedLines(log) };
}
