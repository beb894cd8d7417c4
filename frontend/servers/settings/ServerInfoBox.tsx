import { useTranslation } from 'react-i18next';
import { useT } from '../../shell/i18n/useT';
import type { Server } from '../types';

/** The facts of a server: id, members, creation date and boost level. */
export function ServerInfoBox({ server }: { server: Server }) {
  const t = useT();
  const { i18n } = useTranslation();
  const created = server.createdAt ? new Date(server.createdAt) : null;
  const createdText =
    created && !Number.isNaN(created.getTime())
      ? created.toLocaleDateString(i18n.language, {
          day: 'numeric',
          month: 'long',
          year: 'numeric',
        })
      : null;

  return (
    <section className="settings-info" aria-label={t('serverSettings.serverInfo')}>
      <h3 className="settings-info__title">{t('serverSettings.serverInfo')}</h3>
      <dl>
        <dt>{t('serverSettings.serverId')}</dt>
        <dd>
          <code>{server.id}</code>
        </dd>
        <dt>{t('serverSettings.members')}</dt>
        <dd>{t('server.memberCount', { count: server.memberCount })}</dd>
        {createdText && (
          <>
            <dt>{t('serverSettings.createdAt')}</dt>
            <dd>{createdText}</dd>
          </>
        )}
        <dt>{t('serverSettings.boostLevel')}</dt>
        <dd>
          {t('serverSettings.level')} {server.boostLevel ?? 0} ({server.boostCount ?? 0} boost)
        </dd>
      </dl>
    </section>
  );
}
