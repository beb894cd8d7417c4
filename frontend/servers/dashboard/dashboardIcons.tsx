import { icon } from '../../shell/ui/icon';

export const HashIcon = icon(<path d="M4 9h16M4 15h16M10 3 8 21M16 3l-2 18" />);
export const SpeakerIcon = icon(
  <path d="M11 5 6 9H2v6h4l5 4V5ZM15.5 8.5a5 5 0 0 1 0 7M19 5a10 10 0 0 1 0 14" />,
);
export const VideoIcon = icon(<path d="m23 7-7 5 7 5V7ZM1 5h15v14H1z" />);
export const MegaphoneIcon = icon(<path d="M3 11v2l13 5V6L3 11Zm13-5 5-2v16l-5-2M7 14v5h3v-4" />);
export const GridIcon = icon(<path d="M3 3h7v7H3zM14 3h7v7h-7zM14 14h7v7h-7zM3 14h7v7H3z" />);
export const GamepadIcon = icon(
  <path d="M6 12h4M8 10v4M15 13h.01M18 11h.01M17.3 5H6.7a4 4 0 0 0-4 3.6L2 15a3 3 0 0 0 5.3 2l1.4-1.7h6.6l1.4 1.7A3 3 0 0 0 22 15l-.7-6.4A4 4 0 0 0 17.3 5Z" />,
);
export const CodeIcon = icon(<path d="m16 18 6-6-6-6M8 6l-6 6 6 6" />);
export const NoteIcon = icon(
  <path d="M9 18V5l12-2v13M9 18a3 3 0 1 1-6 0 3 3 0 0 1 6 0Zm12-2a3 3 0 1 1-6 0 3 3 0 0 1 6 0Z" />,
);
export const ChevronIcon = icon(<path d="m6 9 6 6 6-6" />);
export const ExpandIcon = icon(<path d="M15 3h6v6M9 21H3v-6M21 3l-7 7M3 21l7-7" />);
export const ArrowUpIcon = icon(<path d="M12 19V5M5 12l7-7 7 7" />);
export const ArrowDownIcon = icon(<path d="M12 5v14M19 12l-7 7-7-7" />);
export const EditIcon = icon(<path d="M12 20h9M16.5 3.5a2.1 2.1 0 0 1 3 3L7 19l-4 1 1-4Z" />);
