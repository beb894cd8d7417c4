import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import ts from 'typescript';
import { describe, expect, test } from 'vitest';
import en from './en.json';

// The string tables against the keys the code passes. A table key that no code uses is dead
// weight in six languages; a key passed without a fixed text must be in the English table, or
// the screen shows the key itself. A key the tables leave out shows the text the code passes
// in every language, so which keys the tables hold decides what users read.

const frontend = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const SKIP = new Set(['node_modules', 'e2e', 'dist', 'test', 'public']);

function sources(dir: string, out: string[] = []): string[] {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) {
      if (!SKIP.has(entry.name)) sources(path, out);
    } else if (/\.tsx?$/.test(entry.name) && !/\.(test|d)\.tsx?$/.test(entry.name)) {
      out.push(path);
    }
  }
  return out;
}

function leaves(table: object, prefix = ''): string[] {
  return Object.entries(table).flatMap(([k, v]) =>
    typeof v === 'string' ? [`${prefix}${k}`] : leaves(v as object, `${prefix}${k}.`),
  );
}

const base = (key: string) => key.replace(/_(zero|one|two|few|many|other)$/, '');
const tableKeys = new Set(leaves(en).map(base));

interface Call {
  key: string;
  withText: boolean;
  where: string;
}

const literals = new Set<string>();
const prefixes = new Set<string>();
const calls: Call[] = [];

const isTranslate = (callee: ts.Expression) =>
  (ts.isIdentifier(callee) && callee.text === 't') ||
  (ts.isPropertyAccessExpression(callee) && callee.name.text === 't');

// A second argument that is a text, or a text with its plural, is the fixed text; an object
// of values is none; anything else (a variable) is taken on trust.
function passesText(arg: ts.Expression | undefined): boolean {
  if (!arg) return false;
  if (!ts.isObjectLiteralExpression(arg)) return true;
  return arg.properties.some((p) => p.name && ts.isIdentifier(p.name) && p.name.text === 'one');
}

for (const path of sources(frontend)) {
  const text = readFileSync(path, 'utf8');
  const file = ts.createSourceFile(path, text, ts.ScriptTarget.Latest, true);
  const visit = (node: ts.Node) => {
    if (ts.isStringLiteral(node) || ts.isNoSubstitutionTemplateLiteral(node)) {
      literals.add(node.text);
    } else if (ts.isTemplateExpression(node)) {
      prefixes.add(node.head.text);
    } else if (ts.isCallExpression(node) && isTranslate(node.expression)) {
      const [first, second] = node.arguments;
      if (first && (ts.isStringLiteral(first) || ts.isNoSubstitutionTemplateLiteral(first))) {
        const line = file.getLineAndCharacterOfPosition(node.getStart()).line + 1;
        calls.push({
          key: first.text,
          withText: passesText(second),
          where: `${relative(frontend, path)}:${line}`,
        });
      }
    }
    ts.forEachChild(node, visit);
  };
  visit(file);
}

describe('the string tables and the code', () => {
  test('the sources hold translated texts at all', () => {
    expect(calls.length).toBeGreaterThan(500);
  });

  test('every table key is used by some code', () => {
    const used = (key: string) =>
      literals.has(key) || [...prefixes].some((p) => p.includes('.') && key.startsWith(p));
    expect([...tableKeys].filter((key) => !used(key))).toEqual([]);
  });

  test('every key passed without a fixed text is in the English table', () => {
    const bare = calls.filter((c) => !c.withText && !tableKeys.has(c.key));
    expect(bare.map((c) => `${c.key} at ${c.where}`)).toEqual([]);
  });
});
