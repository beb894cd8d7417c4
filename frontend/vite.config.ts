import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import react from '@vitejs/plugin-react';
import type { Plugin } from 'vite';
import { defineConfig } from 'vitest/config';

const root = dirname(fileURLToPath(import.meta.url));

// Service addresses are shared with the host build; BRIVAN_SETTINGS names another file.
function readSettings(): Record<string, unknown> {
  const file = process.env.BRIVAN_SETTINGS ?? resolve(root, '../config/settings.json');
  const parsed: unknown = JSON.parse(readFileSync(file, 'utf8'));
  if (typeof parsed !== 'object' || parsed === null || Array.isArray(parsed)) {
    throw new Error(`${file}: expected a JSON object of settings`);
  }
  const settings = { ...(parsed as Record<string, unknown>) };
  delete settings.comment;
  return settings;
}

function requireUrl(settings: Record<string, unknown>, key: string): URL {
  const value = settings[key];
  if (typeof value !== 'string' || value === '') {
    throw new Error(`settings: "${key}" must be a non-empty address`);
  }
  return new URL(value);
}

const FONT_FAMILIES = [
  'DM+Sans:ital,opsz,wght@0,9..40,300;0,9..40,400;0,9..40,500;0,9..40,600;0,9..40,700;1,9..40,400',
  'Exo+2:wght@400..800',
  'JetBrains+Mono:wght@400;500',
];

function escapeAttribute(value: string): string {
  return value.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');
}

// Fills the web-font placeholders of index.html from the settings.
function fontHostsPlugin(settings: Record<string, unknown>): Plugin {
  const cssUrl = requireUrl(settings, 'fontCssUrl');
  const fileUrl = requireUrl(settings, 'fontFileUrl');
  const base = cssUrl.href.replace(/\/$/, '');
  const stylesheet = `${base}/css2?${FONT_FAMILIES.map((f) => `family=${f}`).join('&')}&display=swap`;
  const values: Record<string, string> = {
    '%FONT_CSS_ORIGIN%': cssUrl.origin,
    '%FONT_FILE_ORIGIN%': fileUrl.origin,
    '%FONT_STYLESHEET%': stylesheet,
  };
  return {
    name: 'brivan-font-hosts',
    transformIndexHtml: {
      order: 'pre',
      handler: (html) =>
        html.replace(/%FONT_[A-Z_]+%/g, (token) => {
          const value = values[token];
          if (value === undefined) throw new Error(`index.html: unknown placeholder ${token}`);
          return escapeAttribute(value);
        }),
    },
  };
}

const VENDOR_CHUNKS: ReadonlyArray<readonly [string, RegExp]> = [
  [
    'vendor-react',
    /[\\/]node_modules[\\/](react|react-dom|scheduler|react-router|react-router-dom|@remix-run[\\/]router)[\\/]/,
  ],
  ['vendor-motion', /[\\/]node_modules[\\/](framer-motion|motion-dom|motion-utils)[\\/]/],
  ['vendor-livekit', /[\\/]node_modules[\\/](livekit-client|@livekit[\\/][^\\/]+)[\\/]/],
];

function vendorChunk(id: string): string | undefined {
  return VENDOR_CHUNKS.find(([, pattern]) => pattern.test(id))?.[0];
}

// The boot document preloads the three library chunks, including the media-room
// library that is only imported later by the voice screens.
function vendorPreloadPlugin(): Plugin {
  return {
    name: 'brivan-vendor-preload',
    apply: 'build',
    buildStart() {
      this.emitFile({
        type: 'chunk',
        id: 'livekit-client',
        name: 'vendor-livekit',
        preserveSignature: 'strict',
      });
    },
    transformIndexHtml: {
      order: 'post',
      handler(html, ctx) {
        if (!ctx.bundle) return html;
        const files = Object.values(ctx.bundle)
          .filter(
            (out) => out.type === 'chunk' && VENDOR_CHUNKS.some(([name]) => out.name === name),
          )
          .map((out) => out.fileName)
          .filter((file) => !html.includes(`/${file}"`));
        if (files.length === 0) return html;
        const links = files.map((file) => `<link rel="modulepreload" crossorigin href="/${file}">`);
        // Keep the preloads together, between the main script and the app stylesheet.
        const anchor = [
          ...html.matchAll(
            /<link rel="modulepreload"[^>]*>|<script type="module"[^>]*><\/script>/g,
          ),
        ].pop();
        if (!anchor || anchor.index === undefined)
          throw new Error('index.html: the main script is missing');
        const at = anchor.index + anchor[0].length;
        return `${html.slice(0, at)}\n    ${links.join('\n    ')}${html.slice(at)}`;
      },
    },
  };
}

// The entry imports the application's root module only once the boot steps have run, which
// would fetch it and its imports only then; the boot document names them at once, so that they
// arrive beside the entry (their scripts are fetched and parsed, not run, and their styles
// wait in the cache for the import to apply them).
function firstScreenPreloadPlugin(): Plugin {
  return {
    name: 'brivan-first-screen-preload',
    apply: 'build',
    transformIndexHtml: {
      order: 'post',
      handler(html, ctx) {
        const bundle = ctx.bundle;
        if (!bundle) return html;
        const chunks = new Map(
          Object.values(bundle).flatMap((out) =>
            out.type === 'chunk' ? [[out.fileName, out]] : [],
          ),
        );
        const entry = [...chunks.values()].find((chunk) => chunk.isEntry);
        const rootFile = entry?.dynamicImports.find((file) =>
          chunks.get(file)?.facadeModuleId?.replace(/\\/g, '/').endsWith('/shell/root.tsx'),
        );
        if (!entry || !rootFile) throw new Error('index.html: the entry imports no shell/root');
        const scripts: string[] = [];
        const styles: string[] = [];
        const visit = (file: string) => {
          const chunk = chunks.get(file);
          if (!chunk || file === entry.fileName || scripts.includes(file)) return;
          scripts.push(file);
          styles.push(...(chunk.viteMetadata?.importedCss ?? []));
          chunk.imports.forEach(visit);
        };
        visit(rootFile);
        const links = [
          ...scripts
            .filter((file) => !html.includes(`/${file}"`))
            .map((file) => `<link rel="modulepreload" crossorigin href="/${file}">`),
          ...[...new Set(styles)]
            .filter((file) => !html.includes(`/${file}"`))
            .map((file) => `<link rel="preload" as="style" crossorigin href="/${file}">`),
        ];
        return html.replace('</head>', `  ${links.join('\n    ')}\n  </head>`);
      },
    },
  };
}

const settings = readSettings();

export default defineConfig({
  root,
  plugins: [react(), fontHostsPlugin(settings), vendorPreloadPlugin(), firstScreenPreloadPlugin()],
  define: {
    __BRIVAN_SETTINGS__: JSON.stringify(settings),
  },
  build: {
    target: 'chrome102',
    // BRIVAN_DIST builds (and previews) another folder, e.g. against other settings.
    outDir: process.env.BRIVAN_DIST ?? 'dist',
    emptyOutDir: true,
    assetsInlineLimit: 0,
    modulePreload: { polyfill: false },
    chunkSizeWarningLimit: 1200,
    rollupOptions: {
      output: {
        manualChunks: vendorChunk,
      },
    },
  },
  preview: {
    host: '127.0.0.1',
    strictPort: true,
  },
  test: {
    environment: 'jsdom',
    include: [
      '{shell,session,realtime,servers,chat,voice,games,social,profile,shop,settings}/**/*.test.{ts,tsx}',
    ],
    setupFiles: ['./test/setup.ts'],
    restoreMocks: true,
    // A loaded machine can take seconds to transform the app's module graph on first import.
    testTimeout: 30_000,
  },
});
