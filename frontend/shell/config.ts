export interface BrivanSettings {
  apiUrl: string;
  mediaUrl: string;
  /** Other media-server origins a room address sent by the server may name. */
  mediaHosts: string[];
  contentUrl: string;
  inviteUrl: string;
  webUrl: string;
  oauthOrigin: string;
  /** The outside payment page's origin; a checkout address elsewhere is never opened. */
  checkoutOrigin: string;
  fontCssUrl: string;
  fontFileUrl: string;
  lolDataUrl: string;
  /** The League static-data version whose images the dashboards show. */
  lolDataVersion: string;
  lolCommunityUrl: string;
  steamImageUrl: string;
  cdnWildcardHost: string;
  valorantImageUrl: string;
  emojiUrl: string;
  emojiDefaultUrl: string;
  extraImageHosts: string[];
  /** Domains of the GIF providers: a message that is only an address on one of them is a GIF. */
  gifProviderDomains: string[];
  gifHosts: string[];
  updaterPubkey: string;
  updaterAllowInsecureLoopback: boolean;
}

/** Service addresses and outside hosts, fixed at build time from config/settings.json. */
export const settings: Readonly<BrivanSettings> = Object.freeze(__BRIVAN_SETTINGS__);

/** The maker's content host, without a trailing slash. */
export const CONTENT_URL = settings.contentUrl.replace(/\/+$/, '');
