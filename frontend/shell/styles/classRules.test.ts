import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import ts from 'typescript';
import { describe, expect, test } from 'vitest';

// Every class name that the app's components write has a rule in a stylesheet that is loaded
// whenever the component is: one imported by a module of the same chunk (the static imports
// from the chunk's entry, an entry being the boot module or the target of an `import()`), or by
// a chunk loaded before it (the boot module's chunk, and the chunks that import this one). A
// class whose stylesheet only some other screen loads draws unstyled until that screen has
// been opened once. Class names are read where they are written as text: `className` values
// and the arguments of `clsx`.

const frontend = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const AREAS = ['shell', 'session', 'realtime', 'servers', 'chat', 'voice'];
AREAS.push('games', 'social', 'profile', 'shop', 'settings');
const ENTRY = 'shell/main.tsx';

// Classes that only scripts look for; no stylesheet is meant to style them.
const SCRIPT_HOOKS = new Set<string>([]);

const rel = (path: string) => relative(frontend, path);

function walk(dir: string, out: string[]) {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) walk(path, out);
    else if (/\.(tsx?|css)$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name)) out.push(path);
  }
  return out;
}

const files = AREAS.flatMap((area) =>
  existsSync(join(frontend, area)) ? walk(join(frontend, area), []) : [],
);

function resolveImport(from: string, specifier: string): string | null {
  if (!specifier.startsWith('.')) return null;
  const base = resolve(dirname(from), specifier);
  for (const candidate of [base, `${base}.ts`, `${base}.tsx`, join(base, 'index.ts')]) {
    if (existsSync(candidate) && statSync(candidate).isFile()) return candidate;
  }
  for (const candidate of [join(base, 'index.tsx')]) if (existsSync(candidate)) return candidate;
  return null;
}

interface ModuleFacts {
  staticImports: string[];
  lazyImports: string[];
  classes: Set<string>;
}

/** Class names in the places where an expression's value becomes the class text. */
function classesOfValue(node: ts.Node, out: Set<string>) {
  const addText = (text: string, openStart: boolean, openEnd: boolean) => {
    const words = text.split(/\s+/);
    words.forEach((word, i) => {
      // A word that runs into an interpolation is only part of a name.
      if (!word || (i === 0 && openStart) || (i === words.length - 1 && openEnd)) return;
      out.add(word);
    });
  };
  if (ts.isStringLiteral(node) || ts.isNoSubstitutionTemplateLiteral(node)) {
    addText(node.text, false, false);
  } else if (ts.isTemplateExpression(node)) {
    addText(node.head.text, false, node.templateSpans.length > 0);
    node.templateSpans.forEach((span, i) => {
      addText(span.literal.text, true, i < node.templateSpans.length - 1);
      // An interpolation between spaces is a whole name (or several); one joined to text is a part.
      const before = i === 0 ? node.head.text : node.templateSpans[i - 1]!.literal.text;
      const after = span.literal.text;
      const last = i === node.templateSpans.length - 1;
      if (
        (/\s$/.test(before) || (i === 0 && before === '')) &&
        (/^\s/.test(after) || (last && after === ''))
      )
        classesOfValue(span.expression, out);
    });
  } else if (ts.isParenthesizedExpression(node) || ts.isJsxExpression(node)) {
    if (node.expression) classesOfValue(node.expression, out);
  } else if (ts.isConditionalExpression(node)) {
    classesOfValue(node.whenTrue, out);
    classesOfValue(node.whenFalse, out);
  } else if (ts.isBinaryExpression(node)) {
    const op = node.operatorToken.kind;
    if (op === ts.SyntaxKind.AmpersandAmpersandToken) classesOfValue(node.right, out);
    if (op === ts.SyntaxKind.BarBarToken || op === ts.SyntaxKind.QuestionQuestionToken) {
      classesOfValue(node.left, out);
      classesOfValue(node.right, out);
    }
    if (op === ts.SyntaxKind.PlusToken) {
      classesOfValue(node.left, out);
      classesOfValue(node.right, out);
    }
  } else if (ts.isArrayLiteralExpression(node)) {
    node.elements.forEach((e) => classesOfValue(e, out));
  } else if (ts.isObjectLiteralExpression(node)) {
    for (const property of node.properties) {
      if (ts.isPropertyAssignment(property) || ts.isShorthandPropertyAssignment(property)) {
        const name = property.name;
        if (ts.isIdentifier(name) || ts.isStringLiteral(name)) addText(name.text, false, false);
      }
    }
  } else if (ts.isCallExpression(node) && isClsx(node)) {
    node.arguments.forEach((a) => classesOfValue(a, out));
  } else if (
    ts.isCallExpression(node) &&
    ts.isPropertyAccessExpression(node.expression) &&
    node.expression.name.text === 'join'
  ) {
    classesOfValue(node.expression.expression, out);
  }
}

const isClsx = (node: ts.CallExpression) =>
  ts.isIdentifier(node.expression) && node.expression.text === 'clsx';

function readModule(path: string): ModuleFacts {
  const facts: ModuleFacts = { staticImports: [], lazyImports: [], classes: new Set() };
  const source = ts.createSourceFile(
    path,
    readFileSync(path, 'utf8'),
    ts.ScriptTarget.Latest,
    true,
  );
  const visit = (node: ts.Node) => {
    if (
      (ts.isImportDeclaration(node) && !node.importClause?.isTypeOnly) ||
      (ts.isExportDeclaration(node) && !node.isTypeOnly)
    ) {
      const spec = node.moduleSpecifier;
      const target = spec && ts.isStringLiteral(spec) ? resolveImport(path, spec.text) : null;
      if (target) facts.staticImports.push(target);
    } else if (ts.isCallExpression(node) && node.expression.kind === ts.SyntaxKind.ImportKeyword) {
      const [spec] = node.arguments;
      const target = spec && ts.isStringLiteral(spec) ? resolveImport(path, spec.text) : null;
      if (target) facts.lazyImports.push(target);
    } else if (ts.isJsxAttribute(node) && node.name.getText(source) === 'className') {
      if (node.initializer) classesOfValue(node.initializer, facts.classes);
    } else if (ts.isCallExpression(node) && isClsx(node)) {
      classesOfValue(node, facts.classes);
    }
    ts.forEachChild(node, visit);
  };
  visit(source);
  return facts;
}

/** The class names that a stylesheet's selectors name. */
function classesOfStylesheet(css: string): Set<string> {
  const out = new Set<string>();
  const text = css.replace(/\/\*[\s\S]*?\*\//g, '');
  // Selectors are what stands before a `{`, after the last `{`, `}` or `;`.
  for (const match of text.matchAll(/([^{};]*)\{/g)) {
    const selector = match[1]!;
    if (selector.trim().startsWith('@')) continue;
    for (const name of selector.matchAll(/\.(-?[_a-zA-Z][\w-]*)/g)) out.add(name[1]!);
  }
  return out;
}

const modules = new Map<string, ModuleFacts>();
const stylesheetClasses = new Map<string, Set<string>>();
for (const file of files) {
  if (file.endsWith('.css'))
    stylesheetClasses.set(file, classesOfStylesheet(readFileSync(file, 'utf8')));
  else modules.set(file, readModule(file));
}

const entryPath = join(frontend, ENTRY);
const entries = new Set<string>([entryPath]);
for (const facts of modules.values()) facts.lazyImports.forEach((m) => entries.add(m));

/** The modules and stylesheets of an entry's chunk: its static imports, followed through. */
function closure(entry: string): Set<string> {
  const seen = new Set<string>();
  const stack = [entry];
  while (stack.length) {
    const path = stack.pop()!;
    if (seen.has(path)) continue;
    seen.add(path);
    modules.get(path)?.staticImports.forEach((m) => stack.push(m));
  }
  return seen;
}
const closures = new Map([...entries].map((e) => [e, closure(e)]));

/** The class names styled whenever an entry's chunk runs: its own and those loaded before it. */
const available = new Map<string, Set<string>>();
function availableFor(entry: string, visiting = new Set<string>()): Set<string> {
  const known = available.get(entry);
  if (known) return known;
  const out = new Set<string>();
  for (const path of closures.get(entry)!) stylesheetClasses.get(path)?.forEach((c) => out.add(c));
  visiting.add(entry);
  if (entry !== entryPath) {
    for (const other of entries) {
      if (visiting.has(other)) continue;
      const loadsIt = [...closures.get(other)!].some((m) =>
        modules.get(m)?.lazyImports.includes(entry),
      );
      if (loadsIt) availableFor(other, visiting).forEach((c) => out.add(c));
    }
  }
  visiting.delete(entry);
  if (visiting.size === 0) available.set(entry, out);
  return out;
}

function missingRules(): string[] {
  const problems = new Set<string>();
  for (const [entry, members] of closures) {
    const styled = availableFor(entry);
    for (const path of members) {
      for (const name of modules.get(path)?.classes ?? []) {
        if (!styled.has(name) && !SCRIPT_HOOKS.has(name)) {
          problems.add(`${rel(path)}: "${name}" (in the chunk of ${rel(entry)})`);
        }
      }
    }
  }
  return [...problems].sort();
}

describe('class names and their rules', () => {
  test('the reader finds the class names of className values and clsx', () => {
    const facts = new Set<string>();
    const source = ts.createSourceFile(
      'x.tsx',
      "<a className={clsx('one', on && 'two', { three: on }, `four ${x} fi${y} ${on ? 'eight' : ''} nine-${on ? 'ten' : ''}`, x ? 'six' : 'seven')} />",
      ts.ScriptTarget.Latest,
      true,
      ts.ScriptKind.TSX,
    );
    const visit = (node: ts.Node) => {
      if (ts.isCallExpression(node) && isClsx(node)) classesOfValue(node, facts);
      ts.forEachChild(node, visit);
    };
    visit(source);
    expect([...facts].sort()).toEqual(['eight', 'four', 'one', 'seven', 'six', 'three', 'two']);
    expect(
      [
        ...classesOfStylesheet(
          '.a:hover .b, x.c{color:red;background:url(x.png)} @media (max-width: 1px) { .d { } }',
        ),
      ].sort(),
    ).toEqual(['a', 'b', 'c', 'd']);
  });

  test('every class name has a rule in a stylesheet its chunk loads', () => {
    expect(modules.size).toBeGreaterThan(100);
    expect(missingRules()).toEqual([]);
  });
});
