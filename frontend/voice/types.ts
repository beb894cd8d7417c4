/** Limits of one channel's media, from the API; every field may be absent. */
export interface QualityLimits {
  /** Bits per second; 64000 where absent. */
  maxAudioBitrate?: number;
  maxVideoWidth?: number;
  maxVideoHeight?: number;
  maxVideoFps?: number;
  /** 1920, 1080 and 30 where absent. */
  maxScreenWidth?: number;
  maxScreenHeight?: number;
  maxScreenFps?: number;
}

/** The answer of a token request. */
export interface VoiceToken {
  /** Access token for one media room. */
  token: string;
  /** An address the API sends; channel joins connect to `MEDIA_SERVER_URL` instead. */
  url: string;
  /** False when the API has no media server set up. */
  configured: boolean;
  /** Only in answers for channels. */
  qualityLimits?: QualityLimits | null;
}

/** The answer of a direct-call request. */
export interface DmCallToken extends VoiceToken {
  /** The conversation's call was already running: the caller is in it now, nobody is rung. */
  running?: boolean;
}

export const DEFAULT_MAX_AUDIO_BITRATE = 64000;
