// Ed25519 key pairs and detached signatures in the minisign file formats, made
// with Node's own crypto. The tests sign installers with them; the app verifies
// the signatures against the public key its test build carries.
import {
  createHash,
  createPrivateKey,
  createPublicKey,
  generateKeyPairSync,
  randomBytes,
  sign,
} from 'node:crypto';

const b64 = (bytes) => Buffer.from(bytes).toString('base64');

function rawPublicKey(publicKey) {
  return Buffer.from(publicKey.export({ format: 'jwk' }).x, 'base64url');
}

function keyIdHex(keyId) {
  return Buffer.from(keyId).reverse().toString('hex').toUpperCase();
}

/** A new key pair: { keyId, privateKey, publicKeyFile, setting }. */
export function generateKeyPair() {
  const { privateKey, publicKey } = generateKeyPairSync('ed25519');
  return fromParts(randomBytes(8), privateKey, publicKey);
}

function fromParts(keyId, privateKey, publicKey) {
  const publicKeyFile =
    `untrusted comment: minisign public key ${keyIdHex(keyId)}\n` +
    `${b64(Buffer.concat([Buffer.from('Ed'), keyId, rawPublicKey(publicKey)]))}\n`;
  // The build setting: base64 of the two-line public-key file.
  return { keyId, privateKey, publicKeyFile, setting: b64(publicKeyFile) };
}

/** Keys as JSON text (the secret part stays with the tests). */
export function exportKeyPair(keys) {
  return JSON.stringify({
    keyId: keys.keyId.toString('hex'),
    privateKey: keys.privateKey.export({ format: 'pem', type: 'pkcs8' }),
  });
}

export function importKeyPair(text) {
  const { keyId, privateKey } = JSON.parse(text);
  const key = createPrivateKey(privateKey);
  const publicKey = createPublicKey(key);
  return fromParts(Buffer.from(keyId, 'hex'), key, publicKey);
}

/**
 * The text of a signature file for `bytes`: prehashed (BLAKE2b-512, the current
 * format) unless `legacy`, with a trusted comment covered by the global signature.
 */
export function signBytes(
  keys,
  bytes,
  { trustedComment = 'brivan installer', legacy = false } = {},
) {
  const message = legacy ? Buffer.from(bytes) : createHash('blake2b512').update(bytes).digest();
  const signature = sign(null, message, keys.privateKey);
  const global = sign(
    null,
    Buffer.concat([signature, Buffer.from(trustedComment)]),
    keys.privateKey,
  );
  return (
    'untrusted comment: signature from a brivan test key\n' +
    `${b64(Buffer.concat([Buffer.from(legacy ? 'Ed' : 'ED'), keys.keyId, signature]))}\n` +
    `trusted comment: ${trustedComment}\n` +
    `${b64(global)}\n`
  );
}
