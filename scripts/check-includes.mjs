// Checks that the host's includes run only downward through its layers:
// app -> platform -> core -> portable. A file includes only its own layer and
// those below it; only the platform layer includes the system pieces
// (src/platform/linux, src/platform/win), and neither of those the other;
// the Windows pieces include only the portable layer; the portable layer
// includes no Qt header; config/ includes nothing of src/.
// Prints each offending include and exits 1 when there is one.
//
//   node scripts/check-includes.mjs [ROOT]
import { readFileSync, readdirSync } from 'node:fs';
import { join, relative, resolve, sep } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

// The layers of src/, lowest first.
export const LAYERS = ['portable', 'core', 'platform', 'app'];
const WINDOWS_FOLDER = 'src/platform/win/';
const SYSTEM_FOLDERS = ['src/platform/linux/', WINDOWS_FOLDER];
const SOURCE_FILE = /\.(c|cc|cpp|h|hpp)$/;
const INCLUDE = /^\s*#\s*include\s*([<"])([^>"]+)[>"]/;

// The layer a path of the tree ("src/core/x.h") lies in, else null.
export function layerOf(path) {
  const match = /^src\/([^/]+)\//.exec(path);
  return match && LAYERS.includes(match[1]) ? match[1] : null;
}

// Why the file at `from` may not include `target` (a path from the root, or a
// <system> header when `system` is set), else null.
export function includeProblem(from, target, system = false) {
  const fromLayer = layerOf(from);
  if (system) {
    return fromLayer === 'portable' && /^Q/.test(target)
      ? 'the portable layer includes no Qt header'
      : null;
  }
  if (from.startsWith('config/')) {
    return target.startsWith('src/') ? 'config/ includes nothing of src/' : null;
  }
  if (!from.startsWith('src/')) return null;
  if (target.includes('../')) return 'includes name their file from the root of the tree';
  if (!target.startsWith('src/')) return null;
  const targetLayer = layerOf(target);
  if (!targetLayer) return `src/ holds only the layers ${LAYERS.join(', ')}`;
  if (!fromLayer) return `${from} lies in none of the layers ${LAYERS.join(', ')}`;
  if (LAYERS.indexOf(targetLayer) > LAYERS.indexOf(fromLayer)) {
    return `the ${fromLayer} layer includes only ${LAYERS.slice(0, LAYERS.indexOf(fromLayer) + 1).join(', ')}`;
  }
  const targetSystem = SYSTEM_FOLDERS.find((folder) => target.startsWith(folder));
  if (targetSystem && fromLayer !== 'platform') {
    return `only the platform layer includes ${targetSystem}; above it, through a platform interface`;
  }
  const ownSystem = SYSTEM_FOLDERS.find((folder) => from.startsWith(folder));
  if (targetSystem && ownSystem && targetSystem !== ownSystem)
    return `${ownSystem} does not include ${targetSystem}`;
  // The Windows build compiles these with the portable layer alone, without Qt.
  if (
    ownSystem === WINDOWS_FOLDER &&
    targetLayer !== 'portable' &&
    targetSystem !== WINDOWS_FOLDER
  ) {
    return `${WINDOWS_FOLDER} includes only src/portable/ and its own folder`;
  }
  return null;
}

// Every source file under `dir`, as paths from `root` with "/" between parts.
function sourceFiles(root, dir) {
  let entries;
  try {
    entries = readdirSync(join(root, dir), { withFileTypes: true });
  } catch {
    return [];
  }
  entries.sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
  return entries.flatMap((entry) => {
    const path = `${dir}/${entry.name}`;
    if (entry.isDirectory()) return sourceFiles(root, path);
    return SOURCE_FILE.test(entry.name) ? [path] : [];
  });
}

// The includes of src/ and config/ under `root` that break a rule:
// [{ file, line, target, problem }], in file order.
export function checkIncludes(root) {
  const problems = [];
  for (const file of [...sourceFiles(root, 'src'), ...sourceFiles(root, 'config')]) {
    readFileSync(join(root, file), 'utf8')
      .split('\n')
      .forEach((text, index) => {
        const match = INCLUDE.exec(text);
        if (!match) return;
        const [, opener, target] = match;
        const problem = includeProblem(file, target, opener === '<');
        if (problem) problems.push({ file, line: index + 1, target, problem });
      });
  }
  return problems;
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const here = fileURLToPath(new URL('..', import.meta.url));
  const root = resolve(process.argv[2] ?? here);
  const problems = checkIncludes(root);
  for (const { file, line, target, problem } of problems) {
    console.error(
      `${relative(process.cwd(), join(root, file)).split(sep).join('/')}:${line}: ${target}: ${problem}`,
    );
  }
  if (problems.length > 0) {
    console.error(`${problems.length} include(s) against the layers (see CONTRIBUTING.md)`);
    process.exit(1);
  }
  console.log('includes: every one runs downward through the layers');
}
