// What a profile shows beyond the user record: the banner photo, favourite games,
// the music a user is playing and their recent games per platform. Edits of the
// profile fields themselves are checked here with the limits the editor shows.
import { fail } from './errors.mjs';
import { addFeaturedMatch, featuredMatchesOf } from './featured-matches.mjs';
import { solidPng } from './pictures.mjs';
import { DEMO_USERS } from './state.mjs';
import { onReset } from './testing.mjs';
import { addFixture } from './uploads.mjs';
import { findUserByUsername, isValidUsername } from './users.mjs';

export const MUSIC_PLATFORMS = ['spotify', 'youtube_music'];
export const MAX_DISPLAY_NAME = 64;
export const MAX_BIO = 500;
export const MAX_CUSTOM_STATUS = 128;
export const BANNER_TYPES = ['image/jpeg', 'image/png', 'image/webp', 'image/gif'];
const BANNER_COLOR = /^#(?:[0-9a-fA-F]{3}|[0-9a-fA-F]{6})$/;

// Pictures of the demo world, served by the content host.
export const PROFILE_PICTURES = {
  album: '/storage/uploads/profiles/album.png',
  cover: '/storage/uploads/profiles/cover.png',
  game: '/storage/uploads/profiles/game.png',
};

// The profile fields of the demo accounts as they start; a reset puts them back.
const DEMO_PROFILE_FIELDS = ['displayName', 'avatarUrl', 'bio', 'status', 'customStatus', 'bannerColor', 'bannerUrl'];

const MIRA_SEED = {
  createdAt: '2024-03-15T12:00:00.000Z',
  bio: 'Support main. Duo queue after nine.',
  favoriteGames: [
    { id: 'fav-lol', gameName: 'League of Legends', coverUrl: PROFILE_PICTURES.cover, isFeatured: true, quote: 'One more game.' },
    { id: 'fav-valorant', gameName: 'Valorant', coverUrl: null, isFeatured: false, quote: null },
  ],
  music: {
    spotify: {
      isPlaying: true,
      progressMs: 42_000,
      durationMs: 215_000,
      imageUrl: PROFILE_PICTURES.album,
      gameName: 'Northern Lights',
      details: 'The Night Owls',
      state: 'Long Drive',
      trackUrl: 'https://open.spotify.com/track/demo',
    },
  },
  featuredMatches: [
    {
      matchId: 'EUW1_700000001',
      champion: 'Lulu',
      championIcon: '/storage/uploads/profiles/game.png',
      kills: 7,
      deaths: 2,
      assists: 5,
      cs: 41,
      duration: 1834,
      win: true,
      gameMode: 'Ranked Solo/Duo',
      timestamp: Date.parse('2024-05-01T18:00:00.000Z'),
    },
  ],
  recentGames: {
    steam: [
      { appId: '570', name: 'Dota 2', iconUrl: PROFILE_PICTURES.game, playtimeMinutes: 5400 },
      { appId: '730', name: 'Counter-Strike 2', iconUrl: PROFILE_PICTURES.game, playtimeMinutes: 1200 },
    ],
  },
};

/** Per user: favourite games, music per platform, recent games per platform. */
export function profileState(state) {
  if (!state.profileArea) {
    const area = { favoriteGames: new Map(), music: new Map(), recentGames: new Map() };
    state.profileArea = area;
    const starts = new Map(DEMO_USERS.map((u) => [u.id, pick(state.users.get(u.id) ?? {}, DEMO_PROFILE_FIELDS)]));
    // The areas this seed adds to put their own reset first, so the seed comes after it.
    featuredMatchesOf(state, 'u-mira');
    const seed = () => {
      area.favoriteGames.clear();
      area.music.clear();
      area.recentGames.clear();
      for (const [id, fields] of starts) {
        const user = state.users.get(id);
        if (user) Object.assign(user, Object.fromEntries(DEMO_PROFILE_FIELDS.map((k) => [k, fields[k] ?? null])));
      }
      const mira = state.users.get('u-mira');
      if (mira) {
        mira.createdAt = MIRA_SEED.createdAt;
        mira.bio = MIRA_SEED.bio;
        area.favoriteGames.set(mira.id, MIRA_SEED.favoriteGames.map((g) => ({ ...g })));
        area.music.set(mira.id, { ...MIRA_SEED.music });
        area.recentGames.set(mira.id, { ...MIRA_SEED.recentGames });
        for (const match of MIRA_SEED.featuredMatches) addFeaturedMatch(state, mira.id, match);
      }
    };
    addFixture(state, 'profiles/album.png', { type: 'image/png', bytes: solidPng(64, 64, [29, 185, 84]) });
    addFixture(state, 'profiles/cover.png', { type: 'image/png', bytes: solidPng(120, 60, [91, 78, 250]) });
    addFixture(state, 'profiles/game.png', { type: 'image/png', bytes: solidPng(32, 32, [27, 40, 56]) });
    seed();
    onReset(state, seed);
  }
  return state.profileArea;
}

function pick(record, keys) {
  return Object.fromEntries(keys.map((k) => [k, record[k] ?? null]));
}

export const favoriteGamesOf = (state, userId) => profileState(state).favoriteGames.get(userId) ?? [];

export const musicOf = (state, userId, platform) => profileState(state).music.get(userId)?.[platform] ?? null;

export const recentGamesOf = (state, userId, platform) => profileState(state).recentGames.get(userId)?.[platform] ?? [];

export function setMusic(state, userId, platform, activity) {
  const area = profileState(state);
  area.music.set(userId, { ...(area.music.get(userId) ?? {}), [platform]: activity });
}

export function setRecentGames(state, userId, platform, games) {
  const area = profileState(state);
  area.recentGames.set(userId, { ...(area.recentGames.get(userId) ?? {}), [platform]: games });
}

export function setFavoriteGames(state, userId, games) {
  profileState(state).favoriteGames.set(userId, games);
}

const optionalText = (body, key, max) => {
  const value = body[key];
  if (value === null) return null;
  if (typeof value !== 'string') fail(400, `${key} must be text`, 'BAD_REQUEST');
  if (value.length > max) fail(400, `${key} must be at most ${max} characters`, 'BAD_REQUEST');
  return value.trim() === '' ? null : value;
};

/**
 * The changes a PATCH of the user's own record makes, checked one field at a time; nothing
 * changes unless every field passes. `isGif(url)` tells whether an avatar address is a GIF.
 */
export function profileChanges(state, user, body, { animatedAvatar, isGif }) {
  const changes = {};
  if ('displayName' in body) changes.displayName = optionalText(body, 'displayName', MAX_DISPLAY_NAME);
  if ('bio' in body) changes.bio = optionalText(body, 'bio', MAX_BIO);
  if ('username' in body) {
    if (!isValidUsername(body.username)) {
      fail(400, 'The username must be 3-32 characters: letters, numbers and _', 'BAD_REQUEST');
    }
    const other = findUserByUsername(state, body.username);
    if (other && other.id !== user.id) fail(409, 'This username is already taken', 'USERNAME_TAKEN');
    changes.username = body.username;
  }
  if ('bannerColor' in body) {
    const color = body.bannerColor;
    if (color !== null && (typeof color !== 'string' || !BANNER_COLOR.test(color))) {
      fail(400, 'The banner colour must be # followed by 3 or 6 hexadecimal digits', 'BAD_REQUEST');
    }
    changes.bannerColor = color;
  }
  if ('avatarUrl' in body) {
    const url = body.avatarUrl;
    if (url !== null && (typeof url !== 'string' || url.length > 500)) fail(400, 'avatarUrl must be an address', 'BAD_REQUEST');
    if (url && isGif(url) && !animatedAvatar) {
      fail(403, 'Your plan does not allow animated avatars', 'PLAN_LIMIT_ANIMATED_AVATAR');
    }
    changes.avatarUrl = url;
  }
  return changes;
}
