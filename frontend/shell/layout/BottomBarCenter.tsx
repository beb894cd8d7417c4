import { Suspense, useEffect, useRef } from 'react';
import { MessageComposer } from '../../chat/lazyChatParts';
import { stickerService } from '../../chat/stickerService';
import { draftKeyOf, useChatInputStore } from '../../chat/useChatInputStore';
import { useMessageStore } from '../../chat/useMessageStore';
import { useVoiceStore } from '../../voice/useVoiceStore';
import { VoiceIsland } from '../../voice/VoiceIsland';
import { useT } from '../i18n/useT';
import { ActivityStrip } from './ActivityStrip';
import '../../chat/composer.css';

const FOCUS_TRIES = 21;

/** Lowers the slow-mode cooldown by one each second until it reaches 0. */
function useSlowModeCountdown(cooldown: number): void {
  useEffect(() => {
    if (cooldown <= 0) return;
    const timer = setTimeout(
      () => useMessageStore.getState().setSlowModeCooldown(Math.max(0, cooldown - 1)),
      1000,
    );
    return () => clearTimeout(timer);
  }, [cooldown]);
}

/** A channel's name after "# "; a direct conversation's title, a person or a group, after "@ ". */
export function composerPlaceholder(props: {
  placeholder?: string;
  channelId?: string;
}): string | undefined {
  if (!props.placeholder) return undefined;
  return `${props.channelId ? '#' : '@'} ${props.placeholder}`;
}

export function BottomBarCenter() {
  const t = useT();
  const isConnected = useVoiceStore((s) => s.isConnected);
  const chatProps = useChatInputStore((s) => s.chatProps);
  const cooldown = useMessageStore((s) => s.slowModeCooldown);
  const composerRef = useRef<HTMLDivElement>(null);
  useSlowModeCountdown(cooldown);

  // Focus the composer's text area on every registration and placeholder change, trying on
  // each frame until the text area exists.
  const placeholder = chatProps?.placeholder;
  useEffect(() => {
    if (!chatProps) return;
    let tries = 0;
    let frame = 0;
    const attempt = () => {
      const area = composerRef.current?.querySelector('textarea');
      if (area) {
        area.focus();
        return;
      }
      tries += 1;
      if (tries < FOCUS_TRIES) frame = requestAnimationFrame(attempt);
    };
    frame = requestAnimationFrame(attempt);
    return () => cancelAnimationFrame(frame);
  }, [chatProps, placeholder]);

  return (
    <div className="bottom-bar-center">
      {isConnected && <VoiceIsland />}
      {chatProps ? (
        <div className="bottom-bar-center__composer" ref={composerRef}>
          {cooldown > 0 && (
            <span className="bottom-bar-center__slow" role="status">
              {t('slowMode.waitSeconds', { seconds: cooldown })}
            </span>
          )}
          <Suspense fallback={<div className="message-composer message-composer--inline" />}>
            {/* One composer per draft: what is typed, attached or picked for one channel or
                conversation never goes to the next one. */}
            <MessageComposer
              key={draftKeyOf(chatProps)}
              draftKey={draftKeyOf(chatProps)}
              serverId={chatProps.serverId}
              inline
              onSend={chatProps.onSend}
              onUploadFile={chatProps.onUploadFile}
              onTyping={chatProps.onTyping}
              placeholder={composerPlaceholder(chatProps)}
              disabled={cooldown > 0}
              channelId={chatProps.channelId}
              onSendSticker={(stickerId) => {
                if (chatProps.channelId)
                  void stickerService.sendSticker(stickerId, chatProps.channelId).catch(() => {});
              }}
            />
          </Suspense>
        </div>
      ) : (
        <ActivityStrip />
      )}
    </div>
  );
}
