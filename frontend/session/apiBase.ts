import { settings } from '../shell/config';

/** The address every REST path of the API is relative to. */
export const API_BASE_URL = `${settings.apiUrl.replace(/\/+$/, '')}/api/v1`;
