import type { ReactNode } from 'react';
import { formatClock } from '../../chat/format';
import { useMessageStore } from '../../chat/useMessageStore';
import { useT } from '../../shell/i18n/useT';
import type { Category, Channel } from '../types';
import {
  ArrowDownIcon,
  ArrowUpIcon,
  ChevronIcon,
  CodeIcon,
  GamepadIcon,
  GridIcon,
  NoteIcon,
} from './dashboardIcons';
import { categoryIcon } from './sections';
import { useLocale } from '../../shell/i18n/useLocale';

const ICONS = { gamepad: GamepadIcon, code: CodeIcon, music: NoteIcon, grid: GridIcon };

export interface CategorySectionProps {
  category: Category | null;
  channels: readonly Channel[];
  collapsed: boolean;
  onToggle: () => void;
  editMode: boolean;
  onMoveUp?: () => void;
  onMoveDown?: () => void;
  children: ReactNode;
}

/** The newest last message time among the channels, in the store's lists. */
function useNewest(channels: readonly Channel[]): string | null {
  return useMessageStore((s) => {
    let newest: string | null = null;
    for (const c of channels) {
      const list = s.messages[c.id];
      const last = list?.[list.length - 1]?.createdAt;
      if (last && (!newest || last > newest)) newest = last;
    }
    return newest;
  });
}

/** One section of the dashboard: its header (collapse, moves, newest time) and its grid. */
export function CategorySection(props: CategorySectionProps) {
  const { category, channels, collapsed, onToggle, editMode, onMoveUp, onMoveDown } = props;
  const t = useT();
  const locale = useLocale();
  const name = category ? category.name : t('server.general', 'General');
  const Icon = ICONS[categoryIcon(name)];
  const newest = useNewest(channels);
  const time = newest ? formatClock(newest, locale) : null;
  return (
    <section className="category-section" aria-label={name}>
      <div
        className="category-section__header"
        role="button"
        tabIndex={0}
        aria-expanded={!collapsed}
        onClick={onToggle}
        onKeyDown={(e) => {
          if (e.key === 'Enter' || e.key === ' ') {
            e.preventDefault();
            onToggle();
          }
        }}
      >
        <Icon />
        <span>{name}</span>
        {category?.color && (
          <span className="category-section__dot" style={{ background: category.color }} />
        )}
        {editMode && category && onMoveUp && (
          <button
            type="button"
            title="Yukarı Taşı"
            aria-label="Yukarı Taşı"
            onClick={(e) => {
              e.stopPropagation();
              onMoveUp();
            }}
          >
            <ArrowUpIcon />
          </button>
        )}
        {editMode && category && onMoveDown && (
          <button
            type="button"
            title="Aşağı Taşı"
            aria-label="Aşağı Taşı"
            onClick={(e) => {
              e.stopPropagation();
              onMoveDown();
            }}
          >
            <ArrowDownIcon />
          </button>
        )}
        <ChevronIcon className={collapsed ? 'chevron--collapsed' : undefined} />
        {time && <time className="category-section__time">{time}</time>}
      </div>
      {!collapsed && props.children}
    </section>
  );
}
