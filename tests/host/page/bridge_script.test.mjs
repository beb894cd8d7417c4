// The page bridge script, run in a bare context with a stand-in web channel:
// what it hands to the host for each kind of argument, and window.open.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";
import vm from "node:vm";

const here = dirname(fileURLToPath(import.meta.url));
const source = readFileSync(
  join(here, "../../../src/platform/framework/bridge.js"),
  "utf8",
);

// A page with the bridge in it; `sent` collects what reached the host object.
function page() {
  const sent = [];
  const host = {
    invoke: (id, cmd, kind, payload) => sent.push({ id, cmd, kind, payload }),
    reply: { connect() {} },
    event: { connect() {} },
    channelMessage: { connect() {} },
  };
  const window = {
    location: { href: "app://localhost/login" },
    open: () => {
      throw new Error("a new window was asked of the engine");
    },
  };
  const context = vm.createContext({
    window,
    location: window.location,
    qt: { webChannelTransport: {} },
    QWebChannel: function QWebChannel(transport, ready) {
      ready({ objects: { brivan: host } });
    },
    setTimeout,
    btoa: (s) => Buffer.from(s, "binary").toString("base64"),
    atob: (s) => Buffer.from(s, "base64").toString("binary"),
    URL,
  });
  vm.runInContext(source.replace("%BRIVAN_WINDOW_LABEL%", "main"), context);
  return { window, sent, context };
}

test("a typed-array view sends only the bytes it views", () => {
  const { window, sent, context } = page();
  const run = (code) => vm.runInContext(code, context);
  run(`
    var buffer = new Uint8Array([0, 1, 2, 3, 4, 5, 6, 7]).buffer;
    window.__BRIVAN_IPC__.invoke('whole', buffer);
    window.__BRIVAN_IPC__.invoke('middle', new Uint8Array(buffer, 2, 3));
    window.__BRIVAN_IPC__.invoke('view', new DataView(buffer, 5, 2));
    window.__BRIVAN_IPC__.invoke('wide', new Uint16Array(buffer, 4, 1));
  `);
  assert.ok(window.__BRIVAN_IPC__);
  const bytes = Object.fromEntries(
    sent.map((s) => [s.cmd, [s.kind, [...Buffer.from(s.payload, "base64")]]]),
  );
  assert.deepEqual(bytes, {
    whole: ["bytes", [0, 1, 2, 3, 4, 5, 6, 7]],
    middle: ["bytes", [2, 3, 4]],
    view: ["bytes", [5, 6]],
    wide: ["bytes", [4, 5]],
  });
});

test("window.open answers null at once and hands the address to the opener", () => {
  const { sent, context } = page();
  const answers = vm.runInContext(
    `[window.open('https://brivan.example/terms', '_blank'), window.open('/settings'), window.open()]`,
    context,
  );
  assert.deepEqual([...answers], [null, null, null]);
  // The host's opener decides; relative addresses resolve against the page.
  assert.deepEqual(
    sent.map((s) => [s.cmd, JSON.parse(s.payload)]),
    [
      ["plugin:opener|open_url", { url: "https://brivan.example/terms" }],
      ["plugin:opener|open_url", { url: "app://localhost/settings" }],
    ],
  );
});

// A stand-in frame socket in the page; answers the list of sockets the page opens.
function frameSockets(window, context) {
  const sockets = [];
  context.WebSocket = class {
    static OPEN = 1;
    constructor(url) {
      this.url = url;
      this.readyState = 1;
      this.sent = [];
      sockets.push(this);
    }
    send(data) {
      this.sent.push(data);
    }
    close() {
      this.readyState = 3;
    }
  };
  window.__BRIVAN_FRAMES__ = { url: "ws://127.0.0.1:1/frames", token: "t" };
  return sockets;
}

test("each frame of a channel's socket is acknowledged and handed to the channel", () => {
  const { window, context } = page();
  const sockets = frameSockets(window, context);
  const taken = [];
  const channel = window.__BRIVAN_IPC__.channel((bytes) =>
    taken.push(bytes.byteLength),
  );
  assert.equal(sockets.length, 1);
  assert.equal(
    sockets[0].url,
    `ws://127.0.0.1:1/frames?token=t&channel=${channel.id}`,
  );
  const deliver = (data) => sockets[0].onmessage({ data });
  deliver(new vm.Script("new ArrayBuffer(3)").runInContext(context));
  deliver(new vm.Script("new ArrayBuffer(5)").runInContext(context));
  assert.deepEqual(taken, [3, 5]);
  assert.deepEqual(sockets[0].sent, ["1", "1"]);
  // After the channel closes nothing more is handed on or answered.
  channel.close();
  deliver(new vm.Script("new ArrayBuffer(7)").runInContext(context));
  assert.deepEqual(taken, [3, 5]);
  assert.deepEqual(sockets[0].sent, ["1", "1"]);
});

test("a channel with manual acknowledgement answers a frame only when the page is done with it", () => {
  const { window, context } = page();
  const sockets = frameSockets(window, context);
  const taken = [];
  const channel = window.__BRIVAN_IPC__.channel(
    (bytes) => taken.push(bytes.byteLength),
    { acknowledge: "manual" },
  );
  const deliver = (data) => sockets[0].onmessage({ data });
  deliver(new vm.Script("new ArrayBuffer(3)").runInContext(context));
  deliver(new vm.Script("new ArrayBuffer(5)").runInContext(context));
  assert.deepEqual(taken, [3, 5]);
  assert.deepEqual(sockets[0].sent, []);
  channel.acknowledge();
  assert.deepEqual(sockets[0].sent, ["1"]);
  // A message the page cannot take (not bytes) is answered at once, so the host never waits on it.
  deliver("text");
  assert.deepEqual(sockets[0].sent, ["1", "1"]);
  channel.close();
  channel.acknowledge();
  assert.deepEqual(sockets[0].sent, ["1", "1"]);
});
