// The floor of a share: a bare page that draws the share bench scene onto a canvas of the
// preset's size and publishes the canvas's capture stream over a loopback peer connection with
// the encoding the share's sender ends up with (VP9, one layer, the preset's bitrate and rate,
// content hint "motion" and degradation "maintain-resolution": the media library publishes a
// VP9 share so). No capture, no decode, no media server: what it reaches is the engine's own
// limit for a canvas share of this scene on this machine. Run in the host's engine and in
// Chromium, and once more with the content hint "detail", which Chromium 102's VP9 encodes as
// screen content with a single layer of at most 5 frames a second, and once more beside a
// decode load: a JPEG of the scene decoded at the canvas's size at the host share's rate, as
// the host's page decodes the frames it receives, to tell what those decodes alone cost it.

/**
 * Starts the floor in `page`; answers once frames flow. `preset` is { width, height, fps, bitrate };
 * `tuning` may change the track's `hint`, the sender's `degradationPreference` (null: the
 * engine's default), the encoding's `scalabilityMode`, draw on a `timer` at the preset's
 * rate instead of at every animation frame, and decode a JPEG of the scene `decodeRate` times a
 * second beside it (at most three at once, as the host's page does; none when absent).
 */
export const startFloor = (page, preset, tuning = {}) =>
  page.evaluate(
    async ({ width, height, fps, bitrate, tuning }) => {
      // The engine offers loopback candidates only to a page that holds a media grant.
      try {
        const grant = await navigator.mediaDevices.getUserMedia({
          audio: true,
        });
        for (const track of grant.getTracks()) track.stop();
      } catch {
        // Without one the peer connection may find no path; the wait below says so.
      }
      const canvas = document.createElement("canvas");
      canvas.width = width;
      canvas.height = height;
      const context = canvas.getContext("2d", { alpha: false });
      // The scene of bench/share_scene.html, at the canvas's size.
      context.fillStyle = "#1e5aa0";
      context.fillRect(0, 0, width, height);
      context.fillStyle = "#f4f4f4";
      context.fillRect(40, 40, width - 600, height - 80);
      context.fillStyle = "#202020";
      context.font = "14px monospace";
      let seed = 7;
      for (let y = 70; y < height - 60; y += 20) {
        let line = "";
        for (let i = 0; i < 150; i += 1) {
          seed = (seed * 1103515245 + 12345) % 2147483648;
          line += seed % 7 === 0 ? " " : String.fromCharCode(97 + (seed % 26));
        }
        context.fillText(line, 60, y);
      }
      const box = { x: width - 520, y: 40, w: 480, h: 270 };
      let frame = 0;
      let running = true;
      const step = () => {
        if (!running) return;
        frame += 1;
        const t = frame / 60;
        context.fillStyle = `hsl(${(frame * 3) % 360}, 60%, 35%)`;
        context.fillRect(box.x, box.y, box.w, box.h);
        context.fillStyle = "#ffd000";
        context.beginPath();
        context.arc(
          box.x + box.w / 2 + Math.cos(t * 2) * 180,
          box.y + box.h / 2 + Math.sin(t * 3) * 90,
          30,
          0,
          2 * Math.PI,
        );
        context.fill();
        context.fillStyle = "#fff";
        context.font = "32px monospace";
        context.fillText(String(frame), box.x + 20, box.y + 50);
        next();
      };
      // Drawn at every animation frame, or (`tuning.timer`) on a timer at the preset's rate.
      const next = () =>
        tuning.timer
          ? setTimeout(step, 1000 / fps)
          : requestAnimationFrame(step);
      next();

      // The decode load: the scene as a quality-85 JPEG, decoded at the canvas's size on a timer,
      // each bitmap dropped at once. A tick that finds three decodes running starts none.
      const load = { decoded: 0, bytes: 0, timer: null };
      if (tuning.decodeRate > 0) {
        const jpeg = await new Promise((resolve) =>
          canvas.toBlob(resolve, "image/jpeg", 0.85),
        );
        load.bytes = jpeg?.size ?? 0;
        let inFlight = 0;
        load.timer = setInterval(() => {
          if (!jpeg || inFlight >= 3) return;
          inFlight += 1;
          createImageBitmap(jpeg, { resizeWidth: width, resizeHeight: height })
            .then((bitmap) => {
              bitmap.close();
              load.decoded += 1;
            })
            .catch(() => {})
            .finally(() => {
              inFlight -= 1;
            });
        }, 1000 / tuning.decodeRate);
      }

      const stream = canvas.captureStream(fps);
      const [track] = stream.getVideoTracks();
      track.contentHint = tuning.hint ?? "motion";
      const sender = new RTCPeerConnection();
      const receiver = new RTCPeerConnection();
      sender.onicecandidate = (e) =>
        e.candidate && receiver.addIceCandidate(e.candidate);
      receiver.onicecandidate = (e) =>
        e.candidate && sender.addIceCandidate(e.candidate);
      const transceiver = sender.addTransceiver(track, {
        direction: "sendonly",
        streams: [stream],
        sendEncodings: [
          {
            maxBitrate: bitrate,
            maxFramerate: fps,
            priority: "high",
            ...(tuning.scalabilityMode
              ? { scalabilityMode: tuning.scalabilityMode }
              : {}),
          },
        ],
      });
      const vp9 = RTCRtpSender.getCapabilities("video").codecs.filter((c) =>
        /vp9/i.test(c.mimeType),
      );
      transceiver.setCodecPreferences(vp9);
      await sender.setLocalDescription(await sender.createOffer());
      await receiver.setRemoteDescription(sender.localDescription);
      await receiver.setLocalDescription(await receiver.createAnswer());
      await sender.setRemoteDescription(receiver.localDescription);
      const degradation =
        tuning.degradationPreference === undefined
          ? "maintain-resolution"
          : tuning.degradationPreference;
      if (degradation) {
        const params = transceiver.sender.getParameters();
        params.degradationPreference = degradation;
        await transceiver.sender.setParameters(params);
      }
      // The receiving track exists once the offer is applied (its track event fired then).
      const video = document.createElement("video");
      video.muted = true;
      video.srcObject = new MediaStream(
        receiver.getReceivers().map((r) => r.track),
      );
      void video.play().catch(() => {});
      const stats = async () => {
        const out = {
          encoded: 0,
          encodeSeconds: 0,
          sent: 0,
          decoded: 0,
          codec: null,
          width: null,
          drawn: frame,
          loadDecoded: load.decoded,
          loadBytes: load.bytes,
        };
        for (const s of (await sender.getStats()).values()) {
          if (s.type === "outbound-rtp" && s.kind === "video") {
            out.encoded += s.framesEncoded ?? 0;
            out.encodeSeconds += s.totalEncodeTime ?? 0;
            out.sent += s.framesSent ?? 0;
            out.width = s.frameWidth ?? out.width;
            out.height = s.frameHeight ?? out.height;
            out.encoder = s.encoderImplementation ?? null;
            out.limitation = s.qualityLimitationReason ?? null;
            out.limitationDurations = s.qualityLimitationDurations ?? null;
            out.fps = s.framesPerSecond ?? null;
            out.targetBitrate = s.targetBitrate ?? null;
            out.scalabilityMode = s.scalabilityMode ?? null;
            out.bytesSent = s.bytesSent ?? null;
          }
          if (s.type === "media-source" && s.kind === "video") {
            out.sourceFrames = s.frames ?? null;
            out.sourceFps = s.framesPerSecond ?? null;
          }
          if (s.type === "codec" && /video/.test(s.mimeType))
            out.codec = s.mimeType;
        }
        for (const s of (await receiver.getStats()).values()) {
          if (s.type === "inbound-rtp" && s.kind === "video") {
            out.decoded += s.framesDecoded ?? 0;
            out.receivedWidth = s.frameWidth ?? null;
            out.receivedHeight = s.frameHeight ?? null;
          }
        }
        return out;
      };
      // How sharp the text arrives: the mean step in brightness between neighbouring pixels
      // over a block of the text, in the viewer's picture against the canvas drawn.
      const sharpness = () => {
        const edge = (source, w, h) => {
          const probe = document.createElement("canvas");
          probe.width = width;
          probe.height = height;
          const c = probe.getContext("2d");
          c.drawImage(source, 0, 0, w, h, 0, 0, width, height);
          const { data } = c.getImageData(60, 60, 800, 400);
          let sum = 0;
          for (let i = 4; i < data.length; i += 4) {
            if ((i / 4) % 800 === 0) continue;
            sum += Math.abs(data[i + 1] - data[i - 3]);
          }
          return sum / (800 * 400);
        };
        if (!video.videoWidth) return null;
        return (
          edge(video, video.videoWidth, video.videoHeight) /
          edge(canvas, width, height)
        );
      };
      window.__benchFloor = {
        stats,
        sharpness,
        stop() {
          running = false;
          clearInterval(load.timer);
          track.stop();
          sender.close();
          receiver.close();
          video.srcObject = null;
        },
      };
      const t0 = performance.now();
      while ((await stats()).encoded === 0) {
        if (performance.now() - t0 > 30000)
          throw new Error("the floor sent no frame in 30 s");
        await new Promise((r) => setTimeout(r, 200));
      }
    },
    { ...preset, tuning },
  );

export const floorStats = (page) =>
  page.evaluate(() => window.__benchFloor.stats());
export const floorSharpness = (page) =>
  page.evaluate(() => window.__benchFloor.sharpness());
export const stopFloor = (page) =>
  page.evaluate(() => window.__benchFloor?.stop()).catch(() => {});
