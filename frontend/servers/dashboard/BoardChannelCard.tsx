import { useT } from '../../shell/i18n/useT';
import { Spinner } from '../../shell/ui/Spinner';
import { BoardPostPreview } from '../boards/BoardPostPreview';
import { BOARD_POST_TYPES, boardTypeIcon, type BoardPost } from '../boards/types';
import type { Channel } from '../types';
import { ChannelTypeIcon } from './ChannelTypeIcon';
import { EditIcon } from './dashboardIcons';

export interface BoardChannelCardProps {
  channel: Channel;
  posts: BoardPost[] | undefined;
  loading: boolean;
  onCreatePost: () => void;
  onVote: (optionIdx: number) => void;
  onToggleCheck: (itemIdx: number) => void;
}

/** A board card: its first post, and the button that adds or edits it. */
export function BoardChannelCard(props: BoardChannelCardProps) {
  const { channel, posts, loading, onCreatePost } = props;
  const t = useT();
  const first = posts?.[0];
  const kind = first && BOARD_POST_TYPES.find((k) => k.type === first.type);
  const open = (e: { stopPropagation: () => void }) => {
    e.stopPropagation();
    onCreatePost();
  };
  return (
    <div>
      <div className="channel-card__head">
        <ChannelTypeIcon type={channel.type} icon={channel.icon} />
        <span className="channel-card__name" style={{ color: channel.textColor ?? undefined }}>
          {channel.name}
        </span>
        {first && (
          <span className="channel-card__kind">{`${boardTypeIcon(first.type)} ${kind?.label ?? ''}`}</span>
        )}
        {first ? (
          <button
            type="button"
            className="channel-card__edit"
            title={t('board.editPost', 'İçeriği Düzenle')}
            aria-label={t('board.editPost', 'İçeriği Düzenle')}
            onClick={open}
          >
            <EditIcon size={14} />
          </button>
        ) : (
          <button type="button" className="btn btn--secondary btn--sm" onClick={open}>
            {t('board.addPost', 'Post Ekle')}
          </button>
        )}
      </div>
      {loading ? (
        <Spinner />
      ) : first ? (
        <BoardPostPreview post={first} onVote={props.onVote} onToggleCheck={props.onToggleCheck} />
      ) : (
        <p className="channel-card__empty">{t('board.empty', 'Henüz post yok')}</p>
      )}
    </div>
  );
}
