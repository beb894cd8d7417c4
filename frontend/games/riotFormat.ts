// How the Riot dashboards write their figures, times and names.

const QUEUE_LABELS: Record<string, string> = {
  RANKED_SOLO_5x5: 'Solo/Duo',
  RANKED_FLEX_SR: 'Flex',
  CHERRY: 'Muhteşem İkili',
};

/** The queues with a rank card, in the order the cards are shown. */
export const RANKED_QUEUES = ['RANKED_SOLO_5x5', 'RANKED_FLEX_SR', 'CHERRY'] as const;

/** A queue type's label; an unknown type is shown as it is. */
export const queueLabel = (queueType: string) => QUEUE_LABELS[queueType] ?? queueType;

/** The regions a Riot account can be linked in, Türkiye first. */
export const RIOT_LINK_REGIONS = [
  { id: 'TR', name: 'Türkiye' },
  { id: 'EUW', name: 'EU West' },
  { id: 'EUNE', name: 'EU Nordic & East' },
  { id: 'NA', name: 'North America' },
  { id: 'KR', name: 'Korea' },
  { id: 'JP', name: 'Japan' },
  { id: 'BR', name: 'Brazil' },
  { id: 'OCE', name: 'Oceania' },
] as const;

/**
 * How long ago a time was: minutes under an hour, hours under a day, then days. A time ahead of
 * this clock (the two clocks disagree) reads as just now, never as a negative count.
 */
export function relativeTime(time: number, now = Date.now()): string {
  const minutes = Math.max(0, Math.floor((now - time) / 60_000)) || 0;
  if (minutes < 60) return `${minutes} dk önce`;
  const hours = Math.floor(minutes / 60);
  if (hours < 24) return `${hours} sa önce`;
  return `${Math.floor(hours / 24)} g önce`;
}

interface Kda {
  kills: number;
  deaths: number;
  assists: number;
}

/** One match's ratio: "Perfect" without deaths, else (kills + assists) ÷ deaths, one decimal. */
export const kdaRatio = ({ kills, deaths, assists }: Kda) =>
  deaths === 0 ? 'Perfect' : ((kills + assists) / deaths).toFixed(1);

/** Kills and assists of all matches over their deaths (at least 1), two decimals; "0" without. */
export function averageKda(matches: readonly Kda[]): string {
  if (matches.length === 0) return '0';
  const sum = (pick: (m: Kda) => number) => matches.reduce((total, m) => total + pick(m), 0);
  return (
    (sum((m) => m.kills) + sum((m) => m.assists)) /
    Math.max(
      1,
      sum((m) => m.deaths),
    )
  ).toFixed(2);
}

/** The rounded percentage of the items that pass; 0 for none. */
export function percentOf<T>(items: readonly T[], passes: (item: T) => boolean): number {
  if (items.length === 0) return 0;
  return Math.round((items.filter(passes).length / items.length) * 100);
}

/** A champion's name; the service's stand-in names ("Champion_…") become "Şampiyon #" and the id. */
export const championName = (name: string, id: number) =>
  name.startsWith('Champion_') ? `Şampiyon #${id}` : name;

/** A TFT trait without the set prefix. */
export const traitName = (trait: string) => trait.replace(/^Set12_/, '');

/** Whole minutes of a duration in seconds. */
export const wholeMinutes = (seconds: number) => Math.floor(seconds / 60);

/** Thousands with one decimal and "K" (gold, damage). */
export const inThousands = (value: number) => `${(value / 1000).toFixed(1)}K`;

const pad = (n: number) => String(n).padStart(2, '0');

/** Minutes and two-digit seconds (a live game's elapsed time). */
export const minutesAndSeconds = (seconds: number) =>
  `${Math.floor(seconds / 60)}:${pad(Math.floor(seconds % 60))}`;

/** Two-digit minutes and seconds (the link countdown). */
export const countdownText = (seconds: number) =>
  `${pad(Math.floor(seconds / 60))}:${pad(seconds % 60)}`;
