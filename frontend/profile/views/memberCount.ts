import type { Translate } from '../../shell/i18n/useT';

/** A server's member count followed by its word: "1 member", "5 members". */
export const membersText = (t: Translate, count: number): string =>
  `${count} ${t('common.members', { one: 'member', other: 'members' }, { count })}`;
