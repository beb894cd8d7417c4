import { useEffect, useRef, useState } from 'react';
import { copyText } from '../shell/clipboard';
import { toast } from '../shell/feedback/useToastStore';
import { useT } from '../shell/i18n/useT';
import { Button } from '../shell/ui/Button';
import { Select } from '../shell/ui/Select';
import {
  buildInviteLink,
  DEFAULT_INVITE_EXPIRY,
  INVITE_EXPIRY_OPTIONS,
  INVITE_MAX_USES_OPTIONS,
} from './inviteLinks';
import { inviteService } from './inviteService';
import type { InviteExpiry } from './types';

const COPIED_MS = 2000;

export interface InviteLinkMakerProps {
  serverId: string;
  link: string | null;
  onLink: (link: string) => void;
}

/** Expiry and use limit, then the link in a read-only field with a copy button. */
export function InviteLinkMaker({ serverId, link, onLink }: InviteLinkMakerProps) {
  const t = useT();
  const [expiresIn, setExpiresIn] = useState<InviteExpiry>(DEFAULT_INVITE_EXPIRY);
  const [maxUses, setMaxUses] = useState(0);
  const [busy, setBusy] = useState(false);
  const [copied, setCopied] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);

  const create = async () => {
    setBusy(true);
    try {
      const invite = await inviteService.createInvite(serverId, {
        expiresIn,
        ...(maxUses > 0 ? { maxUses } : {}),
      });
      onLink(buildInviteLink(invite.code));
    } catch {
      toast.error(t('invite.createFailed'));
    } finally {
      setBusy(false);
    }
  };
  const copy = async () => {
    if (!link || !(await copyText(link))) return;
    toast.success(t('invite.linkCopied'));
    setCopied(true);
    clearTimeout(timer.current);
    timer.current = setTimeout(() => setCopied(false), COPIED_MS);
  };

  return (
    <section className="invite-link">
      <p className="invite-link__or">{t('invite.orCreateLink')}</p>
      <div className="invite-link__options">
        <Select
          id="invite-expiry"
          label={t('invite.expireAfter')}
          value={expiresIn}
          options={INVITE_EXPIRY_OPTIONS.map((o) => ({
            value: o.value,
            label: t(o.labelKey, o.label),
          }))}
          onChange={(event) => setExpiresIn(event.target.value as InviteExpiry)}
        />
        <Select
          id="invite-max-uses"
          label={t('invite.maxUses')}
          value={String(maxUses)}
          options={INVITE_MAX_USES_OPTIONS.map((n) => ({
            value: String(n),
            label: n === 0 ? t('invite.unlimited') : String(n),
          }))}
          onChange={(event) => setMaxUses(Number(event.target.value))}
        />
      </div>
      {link ? (
        <div className="invite-link__result">
          <input
            className="field__control"
            readOnly
            value={link}
            aria-label={t('invite.createLink')}
          />
          <Button variant="secondary" onClick={() => void copy()}>
            {copied ? t('invite.copied') : t('invite.copy')}
          </Button>
        </div>
      ) : (
        <Button fullWidth loading={busy} onClick={() => void create()}>
          {t('invite.createLink')}
        </Button>
      )}
    </section>
  );
}
