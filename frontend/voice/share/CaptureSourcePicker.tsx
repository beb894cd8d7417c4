import clsx from 'clsx';
import { useEffect, useState } from 'react';
import { isHostRuntime } from '../../shell/host/host';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { Modal } from '../../shell/ui/Modal';
import { SourceList, keyOf, type Listing } from './CaptureSourceList';
import { getCaptureSources, type CaptureSource } from './nativeCapture';
import {
  SCREEN_SHARE_PRESETS,
  isPresetAllowed,
  preselectedPreset,
  type ScreenSharePreset,
} from './presets';
import './share.css';

export interface CaptureSourcePickerProps {
  open: boolean;
  onClose: () => void;
  onSelect: (
    sourceId: number,
    sourceType: CaptureSource['sourceType'],
    preset: ScreenSharePreset,
    systemAudio: boolean,
    /** The chosen source's name (in the host), the share's name. */
    sourceName?: string,
  ) => void;
  maxWidth: number;
  maxHeight: number;
  maxFps: number;
}

type Tab = CaptureSource['sourceType'];

/** Chooses what to share (in the host) and at which quality, within the channel's limits. */
export function CaptureSourcePicker(props: CaptureSourcePickerProps) {
  const t = useT();
  // The body mounts afresh each time the picker opens: a new list, the preselection again.
  return (
    <Modal open={props.open} onClose={props.onClose} title={t('screenShare.title')} width="lg">
      <PickerBody {...props} />
    </Modal>
  );
}

function PickerBody({ onClose, onSelect, maxWidth, maxHeight, maxFps }: CaptureSourcePickerProps) {
  const t = useT();
  const limits = { maxWidth, maxHeight, maxFps };
  const [listing, setListing] = useState<Listing>({ state: 'loading' });
  const [tab, setTab] = useState<Tab>('screen');
  const [selected, setSelected] = useState<string | null>(null);
  const [presetIndex, setPresetIndex] = useState<number | null>(() => preselectedPreset(limits));
  const [systemAudio, setSystemAudio] = useState(false);

  useEffect(() => {
    if (!isHostRuntime) return;
    let current = true;
    getCaptureSources().then(
      (list) => {
        // An answer that arrives after the picker closed is dropped.
        if (!current) return;
        setListing({ state: 'ready', list });
        const screen = list.find((s) => s.sourceType === 'screen');
        if (screen) setSelected(keyOf(screen));
      },
      () => current && setListing({ state: 'failed' }),
    );
    return () => {
      current = false;
    };
  }, []);

  const sources = listing.state === 'ready' ? listing.list : [];
  const source = sources.find((s) => keyOf(s) === selected);
  const preset = presetIndex === null ? undefined : SCREEN_SHARE_PRESETS[presetIndex];
  const canShare =
    !!preset && isPresetAllowed(preset, limits) && (!isHostRuntime || source !== undefined);

  const share = () => {
    if (!canShare || !preset) return;
    if (source) onSelect(source.id, source.sourceType, preset, systemAudio, source.name);
    else onSelect(0, 'screen', preset, systemAudio);
  };

  return (
    <>
      {isHostRuntime ? (
        <SourceList
          listing={listing}
          tab={tab}
          onTab={setTab}
          selected={selected}
          onSelect={setSelected}
        />
      ) : (
        <p className="share-picker__text">
          {t(
            'screenShare.qualityDescription',
            'Kalite ve ses ayarlarını seçin. Paylaş butonuna bastığınızda ekran/pencere seçim ekranı açılacaktır.',
          )}
        </p>
      )}
      <div className="share-picker__row">
        <span className="share-picker__label">{t('screenShare.quality')}</span>
        <div className="share-picker__presets">
          {SCREEN_SHARE_PRESETS.map((p, i) => {
            const allowed = isPresetAllowed(p, limits);
            return (
              <button
                key={p.label}
                type="button"
                className={clsx('share-picker__preset', i === presetIndex && 'is-selected')}
                aria-pressed={i === presetIndex}
                disabled={!allowed}
                onClick={() => setPresetIndex(i)}
              >
                <span>{p.label}</span>
                {!allowed && <span className="share-picker__hint">Orbels</span>}
              </button>
            );
          })}
        </div>
      </div>
      <label className="share-picker__row">
        <span className="share-picker__label">{t('screenShare.systemAudio')}</span>
        <button
          type="button"
          role="switch"
          aria-checked={systemAudio}
          aria-label={t('screenShare.systemAudio')}
          className={clsx('share-picker__switch', systemAudio && 'is-on')}
          onClick={() => setSystemAudio((on) => !on)}
        />
      </label>
      <footer className="share-picker__footer">
        <Button variant="secondary" onClick={onClose}>
          {t('screenShare.cancel')}
        </Button>
        <Button disabled={!canShare} onClick={share}>
          {t('screenShare.share')}
        </Button>
      </footer>
    </>
  );
}
