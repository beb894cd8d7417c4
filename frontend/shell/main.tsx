import './styles/emoji.css';
import './styles/index.css';
import './styles/themes.css';
import { useAuthStore } from '../session/useAuthStore';
import { chooseStartLanguage, detectLanguage, initI18n } from './i18n/i18n';
import { applyStoredAppearance } from './preferences/appearance';
import { bootPreferences } from './preferences/preferences';
import { preloadMainLayout } from './routes/lazyPages';

// Boot order: the session store, the preferences read once, the language, the appearance; then
// the application's module, which creates the other stores and connects the areas to each other
// (`composeApp` in ./composition: every realtime handler, resync step and sign-out reset); the
// page listeners; the render.
// Only what the first four steps need is imported here, so no other store exists before them.
// The host opens the boot document by its file name; the app's own address for it is "/".
if (location.pathname === '/index.html') {
  history.replaceState(history.state, '', `/${location.search}${location.hash}`);
}
const signedIn = Boolean(useAuthStore.getState().token);
const { stored, preferences } = bootPreferences();
const languageReady = initI18n(chooseStartLanguage(stored, detectLanguage()));
applyStoredAppearance(preferences);
// A stored session will most likely open the signed-in layout: its code is fetched meanwhile.
if (signedIn) preloadMainLayout();

const container = document.getElementById('root');
if (!container) throw new Error('The boot document has no #root element');

// A language other than English loads its table first, so the first render has its texts.
void Promise.all([import('./root'), languageReady]).then(([{ renderApp }]) => {
  renderApp(container);
});
