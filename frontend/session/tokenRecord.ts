import { MAX_TEXT, filledText, v } from '../shell/records/check';
import type { AuthTokens } from './types';

/** A token pair: both tokens are required. */
export const authTokensSchema = v.object({
  accessToken: filledText(MAX_TEXT),
  refreshToken: filledText(MAX_TEXT),
}) satisfies v.GenericSchema<unknown, AuthTokens>;

/** The answer of POST "/auth/refresh". */
export const refreshAnswerSchema = v.object({ tokens: authTokensSchema });
