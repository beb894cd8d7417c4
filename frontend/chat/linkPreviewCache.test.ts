import { afterEach, beforeEach, expect, test } from 'vitest';
import { resetUserStores } from '../session/resetRegistry';
import { deferred, fakeApi, type FakeOutcome } from '../session/testAdapter';
import { composeApp } from '../shell/composition';
import { cachedPreview, loadPreview } from './linkPreviewCache';

composeApp();

const page = { title: 'A page', description: 'About it' };
let api: ReturnType<typeof fakeApi>;
let answers: Array<FakeOutcome | Promise<FakeOutcome>>;

beforeEach(() => {
  answers = [];
  api = fakeApi(() => answers.shift() ?? { status: 500 });
  resetUserStores();
});
afterEach(() => api.restore());

test('one request per address while the page lives', async () => {
  answers.push({ status: 200, data: page });
  const url = 'https://example.test/one';
  await Promise.all([loadPreview(url), loadPreview(url)]);
  expect(await loadPreview(url)).toMatchObject({ url, title: 'A page' });
  expect(api.paths()).toHaveLength(1);
});

test('a sign-out forgets the previews: the next account asks again, and a late answer is not kept', async () => {
  const url = 'https://example.test/two';
  answers.push({ status: 503 });
  expect(await loadPreview(url)).toBeNull();
  resetUserStores();
  expect(cachedPreview(url)).toBeUndefined();

  const late = deferred<FakeOutcome>();
  answers.push(late.promise, { status: 200, data: page });
  const asked = loadPreview(url);
  resetUserStores();
  late.resolve({ status: 503 });
  expect(await asked).toBeNull();
  expect(cachedPreview(url)).toBeUndefined();
  expect(await loadPreview(url)).toMatchObject({ title: 'A page' });
});
