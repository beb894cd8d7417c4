import { settings } from '../shell/config';

const LOL_DATA_URL = settings.lolDataUrl.replace(/\/+$/, '');
const LOL_COMMUNITY_URL = settings.lolCommunityUrl.replace(/\/+$/, '');

/** A champion's square image on the League static-data host. */
export const championImageUrl = (champion: string) =>
  `${LOL_DATA_URL}/cdn/${settings.lolDataVersion}/img/champion/${encodeURIComponent(champion)}.png`;

/** A tier's rank emblem on the League community asset host. */
export const rankEmblemUrl = (tier: string) =>
  `${LOL_COMMUNITY_URL}/latest/plugins/rcp-fe-lol-shared-components/global/default/images/${encodeURIComponent(tier.toLowerCase())}.png`;
