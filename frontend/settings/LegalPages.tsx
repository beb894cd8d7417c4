import DOMPurify from 'dompurify';
import { useMemo, type MouseEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation, useNavigate } from 'react-router-dom';
import { Button } from '../shell/ui/Button';
import { useSettingsStore } from '../shell/preferences/useSettingsStore';
import { linkKind, openOutside } from './legalLinks';
import { settingsReturnTab } from './settingsTabs';
import './legal.css';

const ALLOWED_TAGS = ['h2', 'h3', 'p', 'ul', 'ol', 'li', 'strong', 'em', 'a', 'br', 'span'];
const ALLOWED_ATTR = ['href', 'target', 'rel', 'class'];

/** The stored document HTML with only the tags and attributes a document needs. */
export function sanitizeLegalHtml(html: string): string {
  return DOMPurify.sanitize(html, { ALLOWED_TAGS, ALLOWED_ATTR });
}

export interface LegalPageProps {
  titleKey: string;
  contentKey: string;
}

/** One legal document of the string tables, sanitised, as a page of the main layout. */
export function LegalPage({ titleKey, contentKey }: LegalPageProps) {
  const { t, i18n } = useTranslation();
  const navigate = useNavigate();
  const location = useLocation();
  const language = i18n.language;
  const html = useMemo(
    () => sanitizeLegalHtml(i18n.t(contentKey, { lng: language, defaultValue: '' })),
    [i18n, language, contentKey],
  );

  // The app routes its own paths and hands outside addresses to the opener or a new tab;
  // nothing in a document navigates the app's page away.
  const onClick = (event: MouseEvent<HTMLDivElement>) => {
    const target = event.target as Element | null;
    const link = target?.closest('a');
    if (!link || !event.currentTarget.contains(link)) return;
    event.preventDefault();
    const href = link.getAttribute('href');
    const kind = linkKind(href);
    if (kind === 'app' && href) navigate(href);
    else if (kind === 'outside' && href) openOutside(href);
  };

  // Back where the user came from, with the settings open again at the tab the document was
  // opened from; a document opened in a window of its own goes home.
  const back = () => {
    const tab = settingsReturnTab(location.state);
    if (location.key === 'default') navigate('/');
    else navigate(-1);
    if (tab) useSettingsStore.getState().setShowSettingsModal(true, tab);
  };

  return (
    <div className="legal-page">
      <article className="legal-page__column">
        <Button variant="secondary" size="sm" onClick={back}>
          ← {t('common.back')}
        </Button>
        <h1 className="legal-page__title">{t(titleKey)}</h1>
        <div
          className="legal-content"
          onClick={onClick}
          // Sanitised above: only the document tags and link attributes survive.
          dangerouslySetInnerHTML={{ __html: html }}
        />
      </article>
    </div>
  );
}

export function KvkkPage() {
  return <LegalPage titleKey="legal.kvkk.title" contentKey="legal.kvkk.content" />;
}

export function PrivacyPage() {
  return <LegalPage titleKey="legal.privacy.title" contentKey="legal.privacy.content" />;
}

export function TermsPage() {
  return <LegalPage titleKey="legal.terms.title" contentKey="legal.terms.content" />;
}

export function CookiesPage() {
  return <LegalPage titleKey="legal.cookies.title" contentKey="legal.cookies.content" />;
}

export function DistanceSalesPage() {
  return (
    <LegalPage titleKey="legal.distanceSales.title" contentKey="legal.distanceSales.content" />
  );
}

export function PreInformationPage() {
  return (
    <LegalPage titleKey="legal.preInformation.title" contentKey="legal.preInformation.content" />
  );
}

export function CommunityGuidelinesPage() {
  return (
    <LegalPage
      titleKey="legal.communityGuidelines.title"
      contentKey="legal.communityGuidelines.content"
    />
  );
}
