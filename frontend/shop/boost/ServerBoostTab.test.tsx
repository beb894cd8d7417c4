import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test } from 'vitest';
import { fakeApi, type FakeOutcome } from '../../session/testAdapter';
import { useToastStore } from '../../shell/feedback/useToastStore';
import { ServerBoostTab } from './ServerBoostTab';

let server: ReturnType<typeof fakeApi>;
let statusAnswer: FakeOutcome;
let boostAnswer: FakeOutcome;

beforeEach(() => {
  useToastStore.setState({ toasts: [] });
  boostAnswer = { status: 200, data: {} };
  server = fakeApi((request) => {
    if (request.method === 'GET' && request.path === '/servers/s1/boost') return statusAnswer;
    if (request.method === 'POST' && request.path === '/servers/s1/boost') return boostAnswer;
    return { status: 404 };
  });
});
afterEach(() => server.restore());

async function showTab() {
  render(<ServerBoostTab serverId="s1" />);
  await act(async () => {});
  await screen.findByText('Boost Levels');
}

const litCards = () =>
  [1, 2, 3].filter((n) =>
    screen.getByRole('article', { name: `Level ${n}` }).hasAttribute('data-lit'),
  );
const bar = () => screen.getByRole('progressbar');
const benefits = () =>
  within(screen.getByRole('region', { name: 'Current Benefits' }))
    .getAllByRole('definition')
    .map((d) => d.textContent);
const toasts = () => useToastStore.getState().toasts.map((t) => [t.type, t.message]);

describe('the boost tab', () => {
  test.each<[string, FakeOutcome, number, string, number[]]>([
    [
      'level 1 with 5',
      { status: 200, data: { level: 1, boostCount: 5, boosters: [] } },
      50,
      '5/7 boosts for Level 2',
      [1],
    ],
    [
      'level 3 with 20',
      { status: 200, data: { level: 3, boostCount: 20, boosters: [] } },
      100,
      '20/15 boosts for Level 3',
      [1, 2, 3],
    ],
    [
      'level 0 with 0',
      { status: 200, data: { level: 0, boostCount: 0, boosters: [] } },
      0,
      '0/3 boosts for Level 1',
      [],
    ],
    ['no status', { status: 500 }, 0, '0/3 boosts for Level 1', []],
    [
      'a count under its level',
      { status: 200, data: { level: 2, boostCount: 5, boosters: [] } },
      0,
      '5/15 boosts for Level 3',
      [1, 2],
    ],
    [
      'a count past the next level',
      { status: 200, data: { level: 1, boostCount: 40, boosters: [] } },
      100,
      '40/7 boosts for Level 2',
      [1],
    ],
  ])('%s', async (_, answer, percent, text, lit) => {
    statusAnswer = answer;
    await showTab();
    expect(bar().getAttribute('aria-valuenow')).toBe(String(percent));
    expect((bar().firstChild as HTMLElement).style.width).toBe(`${percent}%`);
    expect(screen.getByText(text)).toBeTruthy();
    expect(litCards()).toEqual(lit);
  });

  test('the current benefits follow the level, with the frame rate only above 30', async () => {
    statusAnswer = { status: 200, data: { level: 0, boostCount: 0, boosters: [] } };
    await showTab();
    expect(benefits()).toEqual(['854x480', '64kbps', '20', '10MB']);
    expect(screen.getByText('Level 0 — 0 boost')).toBeTruthy();
  });

  test('level 3 shares the screen at 1920x1080 60fps', async () => {
    statusAnswer = { status: 200, data: { level: 3, boostCount: 20, boosters: [] } };
    await showTab();
    expect(benefits()[0]).toBe('1920x1080 60fps');
  });

  test('a boost reads the status again; the boosters show with their counts', async () => {
    statusAnswer = { status: 200, data: { level: 0, boostCount: 1, boosters: [] } };
    await showTab();
    expect(screen.queryByRole('region', { name: 'Boosters' })).toBeNull();
    statusAnswer = {
      status: 200,
      data: { level: 0, boostCount: 2, boosters: [{ userId: 'u1', username: 'ada', count: 2 }] },
    };
    fireEvent.click(screen.getByRole('button', { name: 'Boost This Server' }));
    const boosters = await screen.findByRole('region', { name: 'Boosters' });
    expect(boosters.textContent).toContain('adax2');
    expect(screen.getByText('2/3 boosts for Level 1')).toBeTruthy();
    expect(toasts()).toEqual([['success', 'Success']]);
    expect(server.seen.filter((r) => r.method === 'POST')).toHaveLength(1);
  });

  test.each<[string, FakeOutcome, string[][]]>([
    [
      'a refusal shows its reason',
      { status: 400, data: { message: 'No boosts left' } },
      [['error', 'No boosts left']],
    ],
    [
      'a plan refusal leaves it to the prompt',
      { status: 403, data: { message: 'Your plan', upgradeRequired: true } },
      [],
    ],
  ])('%s', async (_, answer, expected) => {
    statusAnswer = { status: 200, data: { level: 0, boostCount: 0, boosters: [] } };
    boostAnswer = answer;
    await showTab();
    fireEvent.click(screen.getByRole('button', { name: 'Boost This Server' }));
    await act(async () => {});
    expect(toasts().filter(([type]) => type !== 'warning')).toEqual(expected);
    expect(screen.getByText('0/3 boosts for Level 1')).toBeTruthy();
  });
});

describe('thin and malformed boost answers', () => {
  test.each<[string, unknown, string, string, number[]]>([
    ['an empty body', '', '0/3 boosts for Level 1', 'Level 0 — 0 boost', []],
    ['a text', 'level 3', '0/3 boosts for Level 1', 'Level 0 — 0 boost', []],
    ['no fields', {}, '0/3 boosts for Level 1', 'Level 0 — 0 boost', []],
    [
      'no boosters',
      { level: 1, boostCount: 4 },
      '4/7 boosts for Level 2',
      'Level 1 — 4 boost',
      [1],
    ],
    [
      'boosters that are no list',
      { level: 1, boostCount: 4, boosters: 'ada' },
      '4/7 boosts for Level 2',
      'Level 1 — 4 boost',
      [1],
    ],
    [
      'a level past 3 and a huge count',
      { level: 1e308, boostCount: 1e308, boosters: [] },
      '1000000/15 boosts for Level 3',
      'Level 3 — 1000000 boost',
      [1, 2, 3],
    ],
    [
      'a negative level and count of the wrong type',
      { level: -2, boostCount: '9' },
      '0/3 boosts for Level 1',
      'Level 0 — 0 boost',
      [],
    ],
  ])('%s', async (_, data, progress, level, lit) => {
    statusAnswer = { status: 200, data };
    await showTab();
    expect(screen.getByText(progress)).toBeTruthy();
    expect(screen.getByText(level)).toBeTruthy();
    expect(litCards()).toEqual(lit);
    expect(Number(bar().getAttribute('aria-valuenow'))).toBeLessThanOrEqual(100);
    expect(screen.queryByRole('region', { name: 'Boosters' })).toBeNull();
  });

  test('boosters without an id are left out, thin ones count 0', async () => {
    statusAnswer = {
      status: 200,
      data: {
        level: 0,
        boostCount: 1,
        boosters: [
          null,
          { username: 'ghost', count: 1 },
          { userId: 'u1' },
          { userId: 'u2', username: {}, count: -1 },
        ],
      },
    };
    await showTab();
    const boosters = screen.getByRole('region', { name: 'Boosters' });
    expect(boosters.querySelectorAll('.boost-booster')).toHaveLength(2);
    expect(boosters.textContent).not.toContain('ghost');
    expect(boosters.textContent).toContain('x0');
  });
});
