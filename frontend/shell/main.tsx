import './styles/index.css';
import './styles/themes.css';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { BrowserRouter } from 'react-router-dom';
import { useAuthStore } from '../session/useAuthStore';
import { installDocumentListeners } from './guards/keyGuard';
import { chooseStartLanguage, detectLanguage, initI18n } from './i18n/i18n';
import { applyStoredAppearance } from './preferences/appearance';
import { loadSettings } from './preferences/preferences';
import { useSettingsStore } from './preferences/useSettingsStore';
import { preloadMainLayout } from './routes/lazyPages';
import { App } from './App';

// Boot order: session, language, appearance, the other stores, page listeners, render.
// A stored session will most likely open the signed-in layout: its code is fetched meanwhile.
if (useAuthStore.getState().token) preloadMainLayout();
const stored = loadSettings();
const languageReady = initI18n(chooseStartLanguage(stored, detectLanguage()));
applyStoredAppearance(stored);
useSettingsStore.getState();
installDocumentListeners();

const container = document.getElementById('root');
if (!container) throw new Error('The boot document has no #root element');

// A language other than English loads its table first, so the first render has its texts.
void languageReady.then(() => {
  createRoot(container).render(
    <StrictMode>
      <BrowserRouter>
        <App />
      </BrowserRouter>
    </StrictMode>,
  );
});
