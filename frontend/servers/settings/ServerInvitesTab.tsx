import { copyText } from '../../shell/clipboard';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';

/** The server's standing invite code, with a copy button. */
export function ServerInvitesTab({ inviteCode }: { inviteCode?: string | null }) {
  const t = useT();
  if (!inviteCode) return <p className="settings-empty">{t('serverSettings.noInviteCode')}</p>;
  return (
    <section className="settings-box" aria-label={t('server.inviteCode')}>
      <h4 className="settings-section-title">{t('server.inviteCode')}</h4>
      <div className="settings-code">
        <code>{inviteCode}</code>
        <Button
          onClick={() =>
            void copyText(inviteCode).then((copied) => {
              if (copied) toast.success(t('common.copied'));
            })
          }
        >
          {t('common.copy')}
        </Button>
      </div>
    </section>
  );
}
