import { MAX_TEXT, filledText, v } from '../shell/records/check';
import { answerOf } from './answers';
import { api } from './api';
import { apiPath } from './apiPath';
import type { AuthTokens, SessionUser } from './types';
import { refreshAnswerSchema } from './tokenRecord';
import { meSchema, sessionListSchema, signInAnswerSchema } from './userRecord';

export type OtpType = 'register' | 'reset' | 'change';

export interface RegisterBody {
  email: string;
  password: string;
  username: string;
  kvkkConsent: boolean;
  dataProcessingConsent: boolean;
  verificationToken?: string;
  oauthToken?: string;
}

export interface SignInAnswer {
  tokens: AuthTokens;
  user: SessionUser;
}

/** The sign-in endpoints of the API; each method answers the response body, errors pass through. */
export const authService = {
  register: (body: RegisterBody): Promise<SignInAnswer> =>
    answerOf(signInAnswerSchema, api.post('/auth/register', body), 'POST /auth/register'),
  login: (body: { email: string; password: string }): Promise<SignInAnswer> =>
    answerOf(signInAnswerSchema, api.post('/auth/login', body), 'POST /auth/login'),
  refreshToken: (refreshToken: string): Promise<{ tokens: AuthTokens }> =>
    answerOf(
      refreshAnswerSchema,
      api.post('/auth/refresh', { refreshToken }),
      'POST /auth/refresh',
    ),
  logout: async (options?: { timeout?: number }): Promise<void> => {
    await api.post('/auth/logout', undefined, options);
  },
  getMe: () => answerOf(meSchema, api.get('/auth/me'), 'GET /auth/me'),
  completeSetup: async (body: Record<string, unknown>) =>
    (await api.post<unknown>('/auth/complete-setup', body)).data,
  sendOtp: async (body: { email: string; type: OtpType; locale: string }) =>
    (await api.post<unknown>('/auth/otp/send', body)).data,
  verifyOtp: (body: { email: string; code: string; type: OtpType }) =>
    answerOf(
      v.object({ verificationToken: filledText(MAX_TEXT) }),
      api.post('/auth/otp/verify', body),
      'POST /auth/otp/verify',
    ),
  forgotPassword: async (email: string) =>
    (await api.post<unknown>('/auth/forgot-password', { email })).data,
  resetPassword: async (body: { email: string; verificationToken: string; newPassword: string }) =>
    (await api.post<unknown>('/auth/reset-password', body)).data,
  changePassword: async (body: { code: string; currentPassword: string; newPassword: string }) =>
    (await api.post<unknown>('/auth/change-password', body)).data,
  getSessions: () => answerOf(sessionListSchema, api.get('/auth/sessions'), 'GET /auth/sessions'),
  revokeSession: async (sessionId: string) =>
    (await api.delete<unknown>(apiPath`/auth/sessions/${sessionId}`)).data,
  revokeAllSessions: async () => (await api.delete<unknown>('/auth/sessions')).data,
};
