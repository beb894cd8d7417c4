// Where a join's time goes, read on the joining page: its requests (resource timing), the media
// server's signalling socket, its peer connections (ICE and DTLS done), the microphone's
// publication and its first packet sent. Every mark is the page's epoch clock in milliseconds.

/** An init script: keeps the marks of the page's signalling sockets and peer connections. */
export const TRACE_JOIN = `(() => {
  if (window.__joinTrace) return;
  const marks = {};
  const mark = (name) => { if (!(name in marks)) marks[name] = Date.now(); };
  window.__joinTrace = {
    marks,
    pcs: [],
    arm() {
      for (const key of Object.keys(marks)) delete marks[key];
      performance.clearResourceTimings();
      performance.setResourceTimingBufferSize(100000);
      this.pcs = this.pcs.filter((pc) => pc.connectionState !== 'closed');
      this.armed = true;
      clearInterval(this.timer);
      this.timer = setInterval(() => this.poll(), 5);
    },
    async poll() {
      for (const pc of this.pcs) {
        if (pc.connectionState === 'closed' || !pc.__traced) continue;
        for (const s of (await pc.getStats()).values()) {
          if (s.type === 'outbound-rtp' && s.kind === 'audio' && s.packetsSent > 0) mark('sent');
        }
      }
      if ('sent' in marks) clearInterval(this.timer);
    },
    requests() {
      const at = (part) => {
        const entry = performance.getEntriesByType('resource').find((e) => e.name.includes(part));
        return entry ? Math.round(performance.timeOrigin + entry.responseEnd) : null;
      };
      return { token: at('/voice/token'), join: at('/join'), accept: at('/accept') };
    },
  };
  const NativeSocket = window.WebSocket;
  window.WebSocket = function WebSocket(url, protocols) {
    const socket = protocols === undefined ? new NativeSocket(url) : new NativeSocket(url, protocols);
    if (String(url).includes('/rtc')) {
      mark('signal_open_call');
      socket.addEventListener('open', () => mark('signal_open'));
      socket.addEventListener('message', () => mark('signal_joined'));
    }
    return socket;
  };
  window.WebSocket.prototype = NativeSocket.prototype;
  Object.assign(window.WebSocket, { CONNECTING: 0, OPEN: 1, CLOSING: 2, CLOSED: 3 });
  const NativePc = window.RTCPeerConnection;
  window.RTCPeerConnection = function RTCPeerConnection(...args) {
    const pc = new NativePc(...args);
    window.__joinTrace.pcs.push(pc);
    pc.addEventListener('connectionstatechange', () => {
      if (pc.connectionState !== 'connected') return;
      mark('pc_connected');
      if (pc.__traced) mark('publisher_connected');
    });
    const publish = (native) => function (...a) {
      if (a[0] === 'audio' || a[0]?.kind === 'audio') { pc.__traced = true; mark('publish'); }
      return native.apply(this, a);
    };
    pc.addTransceiver = publish(pc.addTransceiver);
    pc.addTrack = publish(pc.addTrack);
    const offer = pc.setLocalDescription;
    pc.setLocalDescription = function (...a) {
      if ('publish' in marks) mark('publish_offer');
      return offer.apply(this, a);
    };
    const answer = pc.setRemoteDescription;
    pc.setRemoteDescription = function (...a) {
      const done = answer.apply(this, a);
      if ('publish_offer' in marks && a[0]?.type === 'answer') done.then(() => mark('publish_answered'));
      return done;
    };
    return pc;
  };
  window.RTCPeerConnection.prototype = NativePc.prototype;
  Object.setPrototypeOf(window.RTCPeerConnection, NativePc);
})();`;

/** The steps in the order a join takes them, with what each one ends on. */
export const JOIN_STEPS = [
  ["token", "the token answer"],
  ["join", "the join answer"],
  ["signal_open_call", "the room's connect (its signalling socket made)"],
  ["signal_open", "the signalling socket open"],
  ["signal_joined", "the media server's join answer"],
  ["pc_connected", "the first peer connection connected (ICE and DTLS)"],
  ["publish", "the microphone added to the publisher"],
  ["publish_offer", "the offer with the microphone made"],
  ["publish_answered", "the media server's answer to it applied"],
  ["publisher_connected", "the publisher connected"],
  ["sent", "the first packet sent"],
];

export function armTrace(page) {
  return page.evaluate(() => window.__joinTrace?.arm());
}

/** The same for accepting a direct call: the accept answer carries the token. */
export const ACCEPT_STEPS = [
  ["accept", "the accept answer"],
  ...JOIN_STEPS.slice(2),
];

/** Each step's time after `started`, or null where the page never got there. */
export async function readTrace(page, started, steps = JOIN_STEPS) {
  const marks = await page.evaluate(() =>
    window.__joinTrace
      ? { ...window.__joinTrace.marks, ...window.__joinTrace.requests() }
      : {},
  );
  const split = {};
  for (const [step] of steps)
    split[step] = marks[step] ? marks[step] - started : null;
  return split;
}
