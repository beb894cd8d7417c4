import { useT } from '../shell/i18n/useT';
import { Button } from '../shell/ui/Button';
import { RIOT_LINK_REGIONS } from './riotFormat';

export interface RiotIdFields {
  gameName: string;
  tagLine: string;
  region: string;
}

interface Props {
  fields: RiotIdFields;
  onChange: (fields: RiotIdFields) => void;
  error: string;
  busy: boolean;
  onContinue: () => void;
}

/** The Riot ID (name, "#", tag) and the region of the account to link. */
export function RiotLinkInputStep({ fields, onChange, error, busy, onContinue }: Props) {
  const t = useT();
  const set = (patch: Partial<RiotIdFields>) => onChange({ ...fields, ...patch });
  return (
    <form
      className="riot-link__form"
      onSubmit={(e) => {
        e.preventDefault();
        if (!busy) onContinue();
      }}
    >
      <p className="riot-link__lead">
        {t('riot.enterRiotId', "Riot ID'nizi girin ve bölgenizi seçin.")}
      </p>
      <div className="riot-link__id">
        <input
          className="field__control riot-link__name"
          aria-label="Oyuncu Adı"
          placeholder="Oyuncu Adı"
          value={fields.gameName}
          maxLength={32}
          onChange={(e) => set({ gameName: e.target.value })}
        />
        <span className="riot-link__hash">#</span>
        <input
          className="field__control riot-link__tag"
          aria-label="TAG"
          placeholder="TAG"
          value={fields.tagLine}
          maxLength={8}
          onChange={(e) => set({ tagLine: e.target.value })}
        />
      </div>
      <select
        className="field__control"
        aria-label="Bölge"
        value={fields.region}
        onChange={(e) => set({ region: e.target.value })}
      >
        {RIOT_LINK_REGIONS.map((r) => (
          <option key={r.id} value={r.id}>
            {r.name}
          </option>
        ))}
      </select>
      {error && (
        <p className="riot-link__error" role="alert">
          {error}
        </p>
      )}
      <Button type="submit" fullWidth disabled={busy}>
        {busy ? 'Aranıyor...' : t('riot.continue', 'Devam Et')}
      </Button>
    </form>
  );
}
