import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { BrowserRouter } from 'react-router-dom';
import { App } from './App';
import { composeApp } from './composition';
import { AppFailed } from './errors/AppFailed';
import { ErrorBoundary } from './errors/ErrorBoundary';
import { installDocumentListeners } from './guards/keyGuard';

/**
 * The application's module, loaded once the session, the language and the appearance are set:
 * importing it creates the other stores. Connects the areas to each other (`composeApp`),
 * installs the page listeners and renders.
 */
export function renderApp(container: HTMLElement): void {
  composeApp();
  installDocumentListeners();
  createRoot(container).render(
    <StrictMode>
      <ErrorBoundary fallback={() => <AppFailed />}>
        <BrowserRouter>
          <App />
        </BrowserRouter>
      </ErrorBoundary>
    </StrictMode>,
  );
}
