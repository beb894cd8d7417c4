import type { MouseEvent, ReactNode } from 'react';
import { settings } from '../shell/config';
import { invokeHost, isHostRuntime } from '../shell/host/host';
import { useT } from '../shell/i18n/useT';

const WEB_URL = settings.webUrl.replace(/\/+$/, '');

// The legal pages of the web site open in the system browser; elsewhere in a new window. The host
// has no second window: a page the opener refuses stays unopened.
function openLegalPage(event: MouseEvent<HTMLAnchorElement>, path: string) {
  event.preventDefault();
  event.stopPropagation();
  const url = `${WEB_URL}${path}`;
  if (!isHostRuntime) {
    window.open(url, '_blank', 'noopener');
    return;
  }
  invokeHost('plugin:opener|open_url', { url }).catch(() => undefined);
}

function LegalLink({ path, text }: { path: string; text: string }) {
  return (
    <a href={`${WEB_URL}${path}`} className="auth-link" onClick={(e) => openLegalPage(e, path)}>
      {text}
    </a>
  );
}

interface ConsentBoxProps {
  checked: boolean;
  onChange: (value: boolean) => void;
  children: ReactNode;
}

/** One required box with its text. */
function ConsentBox({ checked, onChange, children }: ConsentBoxProps) {
  return (
    <label className="auth-consent">
      <input type="checkbox" checked={checked} onChange={(e) => onChange(e.target.checked)} />
      <span>
        {children}
        <span className="auth-consent__required"> *</span>
      </span>
    </label>
  );
}

interface ConsentBoxesProps {
  kvkkConsent: boolean;
  onKvkk: (value: boolean) => void;
  dataProcessingConsent: boolean;
  onDataProcessing: (value: boolean) => void;
}

/** The two required consent boxes of registration. */
export function ConsentBoxes(props: ConsentBoxesProps) {
  const t = useT();
  return (
    <div className="auth-consents">
      <ConsentBox checked={props.kvkkConsent} onChange={props.onKvkk}>
        <LegalLink path="/terms" text={t('register.termsOfService', 'Kullanım Şartları')} />
        {' ve '}
        <LegalLink path="/privacy" text={t('register.privacyPolicy', 'Gizlilik Politikası')} />
        {t('register.readAndAccepted', "'nı okudum, kabul ediyorum")}
      </ConsentBox>
      <ConsentBox checked={props.dataProcessingConsent} onChange={props.onDataProcessing}>
        <LegalLink path="/kvkk" text={t('register.kvkkDisclosure', 'KVKK Aydınlatma Metni')} />
        {t('register.kvkkSuffix', "'ni okudum, kişisel verilerimin işlenmesine onay veriyorum")}
      </ConsentBox>
    </div>
  );
}
