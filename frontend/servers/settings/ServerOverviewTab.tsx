import { useT } from '../../shell/i18n/useT';
import { Input, TextArea } from '../../shell/ui/Input';
import { serverService } from '../serverService';
import type { Server } from '../types';
import { useServerStore } from '../useServerStore';
import { ServerIconPicker } from './ServerIconPicker';
import { ServerInfoBox } from './ServerInfoBox';
import { SERVER_DESCRIPTION_MAX, SERVER_NAME_MAX } from './settingsTabs';
import { UnsavedBar } from './UnsavedBar';
import { useDraftReport } from './useDraftReport';
import { useNameAndText } from './useNameAndText';

export interface ServerOverviewTabProps {
  server: Server;
  initialName: string;
  initialDescription: string;
  /** Whether the user may change the server (owner or `manage_server`); else it is shown read-only. */
  editable: boolean;
  /** Told whenever the form comes to differ from what is saved, or no longer does. */
  onDraftChange?: (changed: boolean) => void;
}

/** Icon, name and description of the server, and its facts. */
export function ServerOverviewTab({
  server,
  initialName,
  initialDescription,
  editable,
  onDraftChange,
}: ServerOverviewTabProps) {
  const t = useT();
  const form = useNameAndText({ name: initialName, text: initialDescription }, async (edited) => {
    // A blank description goes as null, so the server clears it too.
    const description = edited.text.trim();
    const answer = await serverService.updateServer(server.id, {
      name: edited.name.trim(),
      description: description === '' ? null : description,
    });
    useServerStore.getState().updateServer(server.id, answer);
    return { name: answer.name, text: answer.description ?? '' };
  });
  useDraftReport(form.changed, onDraftChange);

  return (
    <div>
      <div className="settings-overview__top">
        <ServerIconPicker server={server} editable={editable} />
        <div className="settings-overview__fields">
          <Input
            id="server-settings-name"
            label={t('server.serverName')}
            value={form.name}
            maxLength={SERVER_NAME_MAX}
            readOnly={!editable}
            onChange={(e) => form.setName(e.target.value)}
          />
          <TextArea
            id="server-settings-description"
            label={t('server.description')}
            rows={4}
            maxLength={SERVER_DESCRIPTION_MAX}
            placeholder={editable ? t('server.descriptionPlaceholder') : undefined}
            readOnly={!editable}
            value={form.text}
            onChange={(e) => form.setText(e.target.value)}
          >
            {editable && <span className="settings-counter">{form.text.length}/500</span>}
          </TextArea>
        </div>
      </div>
      <ServerInfoBox server={server} />
      {editable && form.changed && (
        <UnsavedBar
          hint={t('profile.unsavedChanges')}
          resetLabel={t('common.cancel')}
          saveLabel={t('common.save')}
          saving={form.saving}
          onReset={form.reset}
          onSave={() => void form.save()}
        />
      )}
    </div>
  );
}
