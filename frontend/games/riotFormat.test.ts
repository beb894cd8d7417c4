import { describe, expect, it } from 'vitest';
import {
  averageKda,
  championName,
  countdownText,
  inThousands,
  kdaRatio,
  minutesAndSeconds,
  percentOf,
  queueLabel,
  relativeTime,
  traitName,
} from './riotFormat';

const NOW = 1_700_000_000_000;
const MINUTE = 60_000;

describe('relativeTime', () => {
  it.each([
    [0, '0 dk önce'],
    [59 * MINUTE, '59 dk önce'],
    [60 * MINUTE, '1 sa önce'],
    [23 * 60 * MINUTE + 59 * MINUTE, '23 sa önce'],
    [48 * 60 * MINUTE, '2 g önce'],
    [-5 * MINUTE, '0 dk önce'], // a time ahead of this clock
  ])('%i ms ago reads %j', (age, text) => {
    expect(relativeTime(NOW - age, NOW)).toBe(text);
  });
});

describe('match figures', () => {
  const match = (kills: number, deaths: number, assists: number) => ({ kills, deaths, assists });

  it('20 matches with 11 wins give 55 %; none give 0', () => {
    const matches = Array.from({ length: 20 }, (_, i) => ({ win: i < 11 }));
    expect(percentOf(matches, (m) => m.win)).toBe(55);
    expect(percentOf([], () => true)).toBe(0);
  });

  it.each([
    [match(9, 0, 7), 'Perfect'],
    [match(7, 2, 5), '6.0'],
    [match(1, 3, 1), '0.7'],
  ])('%j has the ratio %s', (m, text) => {
    expect(kdaRatio(m)).toBe(text);
  });

  it('the average KDA sums kills and assists over at least one death, two decimals', () => {
    expect(averageKda([match(9, 0, 7), match(2, 3, 4)])).toBe('7.33');
    expect(averageKda([match(5, 0, 5)])).toBe('10.00');
    expect(averageKda([])).toBe('0');
  });

  it('writes thousands, elapsed time and the countdown', () => {
    expect(inThousands(12_345)).toBe('12.3K');
    expect(minutesAndSeconds(754)).toBe('12:34');
    expect(minutesAndSeconds(65)).toBe('1:05');
    expect(countdownText(600)).toBe('10:00');
    expect(countdownText(9)).toBe('00:09');
  });
});

describe('names', () => {
  it.each([
    ['Champion_901', 901, 'Şampiyon #901'],
    ['Ahri', 103, 'Ahri'],
  ])('champion %s (%i) is shown as %s', (name, id, text) => {
    expect(championName(name, id)).toBe(text);
  });

  it('drops the set prefix of TFT traits', () => {
    expect(['Set12_Frost', 'Set12_Arcana', 'Mage'].map(traitName)).toEqual([
      'Frost',
      'Arcana',
      'Mage',
    ]);
  });

  it.each([
    ['RANKED_SOLO_5x5', 'Solo/Duo'],
    ['RANKED_FLEX_SR', 'Flex'],
    ['CHERRY', 'Muhteşem İkili'],
    ['RANKED_TFT', 'RANKED_TFT'],
  ])('queue %s is labelled %s', (type, label) => {
    expect(queueLabel(type)).toBe(label);
  });
});
