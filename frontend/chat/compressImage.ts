export const MAX_IMAGE_WIDTH = 1920;
export const KEEP_BELOW_BYTES = 2 * 1024 * 1024;
const JPEG_QUALITY = 0.8;
const TOUCHED_TYPES = ['image/jpeg', 'image/png', 'image/webp'];
const ALPHA_TYPES = ['image/png', 'image/webp'];
const STRIP_ROWS = 256;

/** True when any pixel of the picture is not fully opaque. */
function hasTransparency(image: ImageBitmap): boolean {
  const canvas = document.createElement('canvas');
  canvas.width = image.width;
  canvas.height = image.height;
  const context = canvas.getContext('2d', { willReadFrequently: true });
  if (!context) return true;
  context.drawImage(image, 0, 0);
  // Read in strips so a large picture never needs one huge pixel buffer.
  for (let top = 0; top < image.height; top += STRIP_ROWS) {
    const rows = Math.min(STRIP_ROWS, image.height - top);
    const data = context.getImageData(0, 0 + top, image.width, rows).data;
    for (let i = 3; i < data.length; i += 4) if (data[i] !== 255) return true;
  }
  return false;
}

function encodeJpeg(image: ImageBitmap, width: number, height: number): Promise<Blob | null> {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  if (!context) return Promise.resolve(null);
  context.drawImage(image, 0, 0, width, height);
  return new Promise((resolve) => canvas.toBlob(resolve, 'image/jpeg', JPEG_QUALITY));
}

const jpegName = (name: string) => `${name.replace(/\.[^./\\]*$/, '')}.jpg`;

/**
 * Makes a photo lighter before upload: JPEG, PNG and WebP pictures wider than 1,920 px are scaled
 * to that width, and those over 2 MiB are re-encoded, as a JPEG of quality 0.8 whenever that is
 * smaller. Pictures with transparency, other types (GIF included) and pictures the engine cannot
 * decode are returned as they are. A failure to decode rejects.
 */
export async function compressImage(file: File): Promise<File> {
  if (!TOUCHED_TYPES.includes(file.type)) return file;
  const image = await createImageBitmap(file);
  try {
    const scale = image.width > MAX_IMAGE_WIDTH ? MAX_IMAGE_WIDTH / image.width : 1;
    const width = scale === 1 ? image.width : MAX_IMAGE_WIDTH;
    const height = scale === 1 ? image.height : Math.round(image.height * scale);
    if (scale === 1 && file.size <= KEEP_BELOW_BYTES) return file;
    // A JPEG has no transparency: such a picture would turn black where it was clear.
    if (ALPHA_TYPES.includes(file.type) && hasTransparency(image)) return file;
    const encoded = await encodeJpeg(image, width, height);
    if (!encoded || encoded.size >= file.size) return file;
    return new File([encoded], jpegName(file.name), {
      type: 'image/jpeg',
      lastModified: Date.now(),
    });
  } finally {
    image.close();
  }
}
