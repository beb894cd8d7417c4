// The colours a slider draws on its track, read from the window's own pixels.

/** The colour of the page's pixel at the given point of the window, as [r, g, b]. */
export async function pixelAt(page, x, y) {
  const shot = await page.screenshot({ clip: { x, y, width: 1, height: 1 } });
  return page.evaluate(
    async (bytes) => {
      const png = new Blob([new Uint8Array(bytes)], { type: 'image/png' });
      const bitmap = await createImageBitmap(png);
      const context = new OffscreenCanvas(1, 1).getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return [...context.getImageData(0, 0, 1, 1).data.slice(0, 3)];
    },
    [...shot],
  );
}

/**
 * Where a slider set half way (or further) is read: a point on the filled part (a fifth along)
 * and one past the thumb (`beyond` along), with the accent and track colours they should show.
 */
export async function sliderTrack(page, slider, beyond = 0.85) {
  const box = await slider.boundingBox();
  const y = Math.round(box.y + box.height / 2);
  const [accent, track] = await page.evaluate(() =>
    ['--accent-primary', '--bg-surface-3'].map((name) =>
      getComputedStyle(document.documentElement).getPropertyValue(name).trim(),
    ),
  );
  const rgb = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
  return {
    accent: rgb(accent),
    track: rgb(track),
    filled: await pixelAt(page, Math.round(box.x + box.width * 0.2), y),
    beyond: await pixelAt(page, Math.round(box.x + box.width * beyond), y),
  };
}

/** Whether two colours are the same but for rounding and smoothing. */
export const near = (one, two, by = 12) => one.every((c, i) => Math.abs(c - two[i]) <= by);
