import { api } from './api';
import { apiPath } from './apiPath';
import type { AuthTokens, Session, SessionUser, User } from './types';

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
  register: async (body: RegisterBody) =>
    (await api.post<SignInAnswer>('/auth/register', body)).data,
  login: async (body: { email: string; password: string }) =>
    (await api.post<SignInAnswer>('/auth/login', body)).data,
  refreshToken: async (refreshToken: string) =>
    (await api.post<{ tokens: AuthTokens }>('/auth/refresh', { refreshToken })).data,
  logout: async (options?: { timeout?: number }): Promise<void> => {
    await api.post('/auth/logout', undefined, options);
  },
  getMe: async () => (await api.get<User>('/auth/me')).data,
  completeSetup: async (body: Record<string, unknown>) =>
    (await api.post<unknown>('/auth/complete-setup', body)).data,
  sendOtp: async (body: { email: string; type: OtpType; locale: string }) =>
    (await api.post<unknown>('/auth/otp/send', body)).data,
  verifyOtp: async (body: { email: string; code: string; type: OtpType }) =>
    (await api.post<{ verificationToken: string }>('/auth/otp/verify', body)).data,
  forgotPassword: async (email: string) =>
    (await api.post<unknown>('/auth/forgot-password', { email })).data,
  resetPassword: async (body: { email: string; verificationToken: string; newPassword: string }) =>
    (await api.post<unknown>('/auth/reset-password', body)).data,
  changePassword: async (body: { code: string; currentPassword: string; newPassword: string }) =>
    (await api.post<unknown>('/auth/change-password', body)).data,
  getSessions: async () => (await api.get<Session[]>('/auth/sessions')).data,
  revokeSession: async (sessionId: string) =>
    (await api.delete<unknown>(apiPath`/auth/sessions/${sessionId}`)).data,
  revokeAllSessions: async () => (await api.delete<unknown>('/auth/sessions')).data,
};
