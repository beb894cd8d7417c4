// The include check of scripts/check-includes.mjs: the host's own tree passes,
// and each rule of the layers fails on an include that breaks it.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { checkIncludes, includeProblem } from '../../scripts/check-includes.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const script = join(root, 'scripts/check-includes.mjs');
const scratch = mkdtempSync(join(tmpdir(), 'brivan-check-includes-test-'));
after(() => rmSync(scratch, { recursive: true, force: true }));

// A tree under the scratch folder holding `files` ({path: text}).
function tree(name, files) {
  const dir = join(scratch, name);
  for (const [path, text] of Object.entries(files)) {
    mkdirSync(dirname(join(dir, path)), { recursive: true });
    writeFileSync(join(dir, path), text);
  }
  return dir;
}

test("the host's own tree has no include against the layers", () => {
  assert.deepEqual(checkIncludes(root), []);
});

test('each layer includes its own and the lower layers only', () => {
  // [including file, included file, allowed]
  const cases = [
    ['src/app/tray.cpp', 'src/app/tray.h', true],
    ['src/app/tray.cpp', 'src/platform/tray/platform_tray.h', true],
    ['src/app/tray.cpp', 'src/core/window_sizes.h', true],
    ['src/app/tray.cpp', 'src/portable/utf8.h', true],
    ['src/platform/framework/platform_app.cpp', 'src/core/platform_types.h', true],
    ['src/platform/framework/platform_app.cpp', 'src/app/app_run.h', false],
    ['src/core/command_table.h', 'src/platform/framework/platform_app.h', false],
    ['src/core/command_table.h', 'src/app/native_commands.h', false],
    ['src/core/capture/capture_loop.h', 'src/portable/utf8_text.h', true],
    ['src/portable/game_table.h', 'src/core/json_text.h', false],
    ['src/portable/game_table.h', 'src/platform/linux/process_list_linux.h', false],
    ['src/platform/win/system_win.cpp', 'src/portable/utf8_text.h', true],
    ['src/platform/win/system_win.cpp', 'src/platform/win/system_win.h', true],
  ];
  for (const [from, target, allowed] of cases) {
    assert.equal(includeProblem(from, target) === null, allowed, `${from} -> ${target}`);
  }
});

test('the system pieces are included by the platform layer only, and not by each other', () => {
  const cases = [
    [
      'src/platform/deep_link/platform_url_scheme.cpp',
      'src/platform/linux/url_scheme_linux.h',
      true,
    ],
    ['src/platform/linux/url_scheme_linux.cpp', 'src/platform/linux/desktop_entry_linux.h', true],
    ['src/app/setup_host.cpp', 'src/platform/linux/url_scheme_linux.h', false],
    ['src/app/setup_host.cpp', 'src/platform/win/url_scheme_win.h', false],
    ['src/core/game_detection.cpp', 'src/platform/linux/process_list_linux.h', false],
    [
      'src/platform/linux/single_instance_linux.cpp',
      'src/platform/win/single_instance_win.h',
      false,
    ],
    [
      'src/platform/win/single_instance_win.cpp',
      'src/platform/linux/single_instance_linux.h',
      false,
    ],
    // The Windows build has the portable layer only.
    ['src/platform/win/system_win.cpp', 'src/core/json_text.h', false],
    ['src/platform/win/autostart_win.cpp', 'src/platform/framework/platform_facility.h', false],
  ];
  for (const [from, target, allowed] of cases) {
    assert.equal(includeProblem(from, target) === null, allowed, `${from} -> ${target}`);
  }
});

test('includes outside the layers, Qt in the portable layer and src/ in config/ are refused', () => {
  const cases = [
    ['src/core/dotenv.cpp', 'src/lib/utf8.h', false, false],
    ['src/core/dotenv.cpp', '../portable/utf8.h', false, false],
    ['src/stray.cpp', 'src/core/dotenv.h', false, false],
    ['src/portable/utf8.cpp', 'QString', true, false],
    ['src/portable/utf8.cpp', 'string_view', true, true],
    ['src/core/dotenv.cpp', 'QString', true, true],
    ['config/app_config.h', 'config/app_identity.h', false, true],
    ['config/app_config.h', 'src/core/platform_types.h', false, false],
    ['tests/host/dotenv_test.cpp', 'src/platform/linux/desktop_entry_linux.h', false, true],
  ];
  for (const [from, target, system, allowed] of cases) {
    assert.equal(includeProblem(from, target, system) === null, allowed, `${from} -> ${target}`);
  }
});

test('the script names each offending include with its line and fails', () => {
  const dir = tree('upward', {
    'src/core/window_sizes.h':
      '#pragma once\n\n#include "src/portable/utf8.h"\n#include "src/app/tray.h"\n',
    'src/app/setup_host.cpp':
      '#include "src/app/setup_host.h"\n  #  include "src/platform/linux/url_scheme_linux.h"\n',
    'src/portable/utf8.h': '#pragma once\n#include <QString>\n',
    'src/platform/framework/bridge.js': '#include "src/app/tray.h"\n',
  });
  const result = spawnSync(process.execPath, [script, dir], { cwd: dir, encoding: 'utf8' });
  assert.equal(result.status, 1);
  const lines = result.stderr.trim().split('\n');
  assert.deepEqual(
    lines.map((line) => line.split(': ')[0]),
    [
      'src/app/setup_host.cpp:2',
      'src/core/window_sizes.h:4',
      'src/portable/utf8.h:2',
      '3 include(s) against the layers (see CONTRIBUTING.md)',
    ],
  );
});

test('the script passes a tree whose includes all run downward', () => {
  const dir = tree('downward', {
    'src/app/tray.cpp': '#include "src/app/tray.h"\n#include "src/platform/tray/platform_tray.h"\n',
    'src/platform/tray/platform_tray.cpp':
      '#include "src/platform/linux/tray_linux.h"\n#include <QSystemTrayIcon>\n',
    'src/core/window_sizes.cpp': '#include "src/portable/utf8.h"\n',
    'src/portable/utf8.cpp': '#include <string>\n',
  });
  const result = spawnSync(process.execPath, [script, dir], { cwd: dir, encoding: 'utf8' });
  assert.equal(result.status, 0, result.stderr);
});
