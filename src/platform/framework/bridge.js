// Injected into every document of the app before its own scripts run.
// Gives the page one global, __BRIVAN_IPC__, through which it calls the host's
// commands, listens to host events and receives channel messages.
(function () {
  "use strict";
  if (window.__BRIVAN_IPC__) return;

  var label = "%BRIVAN_WINDOW_LABEL%";
  var nextCall = 1;
  var nextChannel = 1;
  var pending = new Map(); // call id -> { resolve, reject }
  var queue = []; // calls made before the host object is ready
  var listeners = new Map(); // event name -> Set of handlers
  var channels = new Map(); // channel id -> handler
  var host = null;

  // A typed array or DataView sends only the bytes it views, not the whole
  // buffer beneath it.
  function bytesToBase64(data) {
    var bytes = ArrayBuffer.isView(data)
      ? new Uint8Array(data.buffer, data.byteOffset, data.byteLength)
      : new Uint8Array(data);
    var chunks = [];
    for (var i = 0; i < bytes.length; i += 0x8000) {
      chunks.push(String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000)));
    }
    return btoa(chunks.join(""));
  }

  function base64ToBytes(text) {
    var raw = atob(text);
    var out = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; i++) out[i] = raw.charCodeAt(i);
    return out.buffer;
  }

  // Binary channel messages come over the host's loopback frame socket where it
  // has one: one connection per channel, each message an ArrayBuffer, no copy
  // through base64. The host closes the connection when its sender ends. Each
  // message is acknowledged with a short one back: the host keeps only a few
  // frames on their way, so a page that falls behind gets the newest. A channel
  // opened with manual acknowledgement answers each message once its handler
  // is done with it (a frame drawn or dropped), so frames the page could not
  // take in time are never sent at all.
  function openFrameSocket(id, onMessage, manual) {
    var frames = window.__BRIVAN_FRAMES__;
    if (!frames || typeof WebSocket === "undefined") return null;
    var socket;
    try {
      socket = new WebSocket(
        frames.url + "?token=" + encodeURIComponent(frames.token) + "&channel=" + encodeURIComponent(id),
      );
    } catch (e) {
      return null;
    }
    socket.binaryType = "arraybuffer";
    socket.onmessage = function (event) {
      var taken = event.data instanceof ArrayBuffer && channels.get(id) === onMessage;
      if (!taken || !manual) acknowledge(socket);
      if (taken) onMessage(event.data);
    };
    return socket;
  }

  function acknowledge(socket) {
    if (socket && socket.readyState === WebSocket.OPEN) socket.send("1");
  }

  function parse(text) {
    try {
      return JSON.parse(text);
    } catch (e) {
      return null;
    }
  }

  function send(call) {
    host.invoke(call.id, call.cmd, call.kind, call.payload);
  }

  function connect() {
    if (typeof qt === "undefined" || !qt.webChannelTransport || typeof QWebChannel === "undefined") {
      setTimeout(connect, 0);
      return;
    }
    new QWebChannel(qt.webChannelTransport, function (channel) {
      host = channel.objects.brivan;
      host.reply.connect(function (id, ok, payload) {
        var call = pending.get(id);
        if (!call) return;
        pending.delete(id);
        if (ok) call.resolve(parse(payload));
        else call.reject(payload);
      });
      host.event.connect(function (name, payload) {
        var set = listeners.get(name);
        if (!set) return;
        var value = parse(payload);
        Array.from(set).forEach(function (handler) {
          try {
            handler(value);
          } catch (e) {
            setTimeout(function () {
              throw e;
            });
          }
        });
      });
      host.channelMessage.connect(function (id, kind, payload) {
        var handler = channels.get(id);
        if (!handler) return;
        handler(kind === "bytes" ? base64ToBytes(payload) : parse(payload));
      });
      var waiting = queue;
      queue = [];
      waiting.forEach(send);
    });
  }

  var ipc = {
    label: label,
    invoke: function (cmd, args) {
      return new Promise(function (resolve, reject) {
        var call = { id: nextCall++, cmd: String(cmd), kind: "json", payload: "{}" };
        if (args instanceof ArrayBuffer || ArrayBuffer.isView(args)) {
          call.kind = "bytes";
          call.payload = bytesToBase64(args);
        } else if (args !== undefined && args !== null) {
          call.payload = JSON.stringify(args);
        }
        pending.set(call.id, { resolve: resolve, reject: reject });
        if (host) send(call);
        else queue.push(call);
      });
    },
    listen: function (event, handler) {
      var set = listeners.get(event);
      if (!set) {
        set = new Set();
        listeners.set(event, set);
      }
      set.add(handler);
      return function () {
        set.delete(handler);
      };
    },
    channel: function (onMessage, options) {
      var id = nextChannel++;
      channels.set(id, onMessage);
      var manual = !!options && options.acknowledge === "manual";
      var frames = openFrameSocket(id, onMessage, manual);
      return {
        id: id,
        close: function () {
          channels.delete(id);
          if (frames) frames.close();
        },
        acknowledge: function () {
          if (manual) acknowledge(frames);
        },
        toJSON: function () {
          return { __brivanChannel: id };
        },
      };
    },
  };
  Object.freeze(ipc);
  Object.defineProperty(window, "__BRIVAN_IPC__", { value: ipc, writable: false, configurable: false });

  // The app has one window. A new one would hold up the page's script in this
  // engine, so window.open answers null at once, like a refused popup, and the
  // address goes to the system browser when the opener's scope allows it.
  function openElsewhere(url) {
    if (url !== undefined && url !== null && String(url) !== "") {
      var address;
      try {
        address = new URL(String(url), location.href).href;
      } catch (e) {
        return null;
      }
      ipc.invoke("plugin:opener|open_url", { url: address }).catch(function () {});
    }
    return null;
  }
  Object.defineProperty(window, "open", { value: openElsewhere, writable: false, configurable: false });
  connect();
})();
